// Routines on the runner object and the awaitable delay.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/runner/GlobalRunner.h"
#include "tests/framework/FrameworkFixture.h"

namespace {
using gametest::FrameworkTest;
using RunnerRoutineTest = FrameworkTest;

// Drives a coroutine on the global runner and checks when it continues after an awaited delay.
// WaitThenMark leaves marks around two waits, first one in seconds and then one in frames, so the
// trace shows how far it got. The trace must outlive the routine, which holds just a pointer to
// it.
engine::Routine WaitThenMark(std::vector<std::string>* trace) {
  trace->push_back("start");
  co_await game::App::DelayAsync(0.1f, [trace] { trace->push_back("delay done"); });
  trace->push_back("after delay");
  co_await game::App::DelayAsync(int32_t{2});
  trace->push_back("after frames");
}
}  // namespace

TEST_F(RunnerRoutineTest, DelayAsyncResumesTheAwaitingRoutineAfterItsDelay) {
  std::vector<std::string> trace;
  engine::RoutineHandle h = game::App::StartRoutine(WaitThenMark(&trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
  Frames(4);  // 0.08 s
  EXPECT_EQ(trace.size(), 1u);
  // Six frames make 0.12 s, past the 0.1 s delay. The delay's own callback marks before the
  // awaiting routine resumes.
  Frames(2);
  EXPECT_EQ(gametest::Join(trace), "start delay done after delay");
  Frames(4);
  EXPECT_EQ(trace.back(), "after frames");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RunnerRoutineTest, StopAllRoutinesAndCancelledDelaysNeverResume) {
  std::vector<std::string> trace;
  game::App::StartRoutine(WaitThenMark(&trace));
  game::App::StopAllRoutines();
  Frames(20);
  EXPECT_EQ(trace, (std::vector<std::string>{"start"}));

  trace.clear();
  engine::RoutineHandle h = game::App::StartRoutine(WaitThenMark(&trace));
  game::App::CancelAllDelays();
  Frames(20);
  EXPECT_EQ(trace, (std::vector<std::string>{"start"})) << "a cancelled delay leaves its awaiter waiting";
  EXPECT_TRUE(h.IsRunning());
  game::App::StopRoutine(h);
  Frames(1);
  EXPECT_FALSE(h.IsRunning());
  // An empty routine gives a handle that is not running.
  EXPECT_FALSE(game::App::StartRoutine(engine::Routine{}).IsRunning());
}
