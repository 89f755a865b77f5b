/*
 * Pins down how routines behave under the engine's frame loop: when each kind of wait resumes, how
 * they end, and what they allocate. The tests start coroutines with an owner object or none, run
 * whole frames and compare recorded frame indexes, logs and destruction counts. StartRoutine runs
 * the body at once up to its first real wait, and waits are then checked once per tick; the
 * expected numbers follow from that order. The coroutine lambdas capture test locals by reference,
 * so the lambda objects and those locals must outlive the frames being run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "AllocationCounter.h"
#include "support/SceneTest.h"
#include "support/LogCheck.h"

using namespace engine;

namespace {

class RoutineTest : public testsupport::SceneTest {
 protected:
  RoutineTest() : SceneTest("routine") {}
  // Member initializers run after the base constructor, which must already have made scene.
  GameObject* owner = scene->CreateObject("owner");
};

// Counts destructions, to see a cancelled routine's locals go.
struct Probe {
  // Points at a test local, which has to outlive the coroutine frame holding the probe.
  int* destroyed;
  ~Probe() { ++*destroyed; }
};

// Parameters are copied into the coroutine frame, so the wait object lives on through the
// suspension. The tests preset the target to -1, which then means not resumed yet.
Routine RecordAfter(auto wait, int64_t* frame) {
  co_await wait;
  *frame = Time::frameCount();
}

}  // namespace

// At half speed one scaled second takes 120 frames and ends at index 119, while a real second ends
// at index 59. At scale 0 a scaled wait makes no progress at all.
TEST_F(RoutineTest, ScaledAndUnscaledSecondsFollowTheTimeScale) {
  int64_t scaled = -1, real = -1;
  Time::SetTimeScale(0.5f);
  StartRoutine(owner, RecordAfter(WaitForSeconds(1), &scaled));
  StartRoutine(owner, RecordAfter(WaitForSecondsRealtime(1), &real));
  // Stops one frame short, so that resuming too early fails as well as resuming too late.
  Frames(59);
  EXPECT_EQ(real, -1);
  Frames(1);
  EXPECT_EQ(real, 59);  // 60 frames of 1/60 s: the 60th frame (index 59)
  Frames(59);
  EXPECT_EQ(scaled, -1);
  Frames(1);
  EXPECT_EQ(scaled, 119);

  int64_t paused = -1;
  Time::SetTimeScale(0);
  StartRoutine(owner, RecordAfter(WaitForSeconds(0.1f), &paused));
  Frames(120);
  EXPECT_EQ(paused, -1);
}

TEST_F(RoutineTest, FramesResumeInTheNthFollowingTick) {
  struct Case {
    int frames;
    int64_t expected;
  };
  for (Case c : {Case{1, 1}, Case{3, 3}, Case{0, 0}}) {
    SCOPED_TRACE(c.frames);
    // The cases follow one another on the same engine, so the resume is measured from the frame
    // count at the start.
    int64_t start = Time::frameCount(), at = -1;
    StartRoutine(owner, RecordAfter(WaitFrames(c.frames), &at));
    Frames(5);
    EXPECT_EQ(at - start, c.expected);  // 0 frames does not suspend at all
  }
}

TEST_F(RoutineTest, ConditionsAreCheckedOncePerTick) {
  bool open = false;
  int checks = 0;
  int64_t until = -1, whileAt = -1;
  StartRoutine(owner, RecordAfter(WaitUntil([&] { ++checks; return open; }), &until));
  StartRoutine(owner, RecordAfter(WaitWhile([&] { return !open; }), &whileAt));
  Frames(3);
  EXPECT_EQ(checks, 4);  // once at the await, then once in each of three ticks
  // Frames 0 to 2 have run by now, so the change is first seen in frame 3.
  open = true;
  Frames(1);
  EXPECT_EQ(until, 3);
  EXPECT_EQ(whileAt, 3);
}

// The first SetResult wins and later ones return false, for the void form as well. The waiter gets
// a tick to pick each result up before it is checked.
TEST_F(RoutineTest, CompletionSourceDeliversItsValueOnce) {
  CompletionSource<std::string> source;
  CompletionSource<void> done;
  std::string got;
  bool finished = false;
  auto waiter = [&]() -> Routine {
    got = co_await source;
    co_await done;
    finished = true;
  };
  StartRoutine(owner, waiter());
  Frames(2);
  EXPECT_EQ(got, "");
  EXPECT_TRUE(source.SetResult("gem"));
  EXPECT_FALSE(source.SetResult("coin"));  // ignored and logged
  Frames(1);
  EXPECT_EQ(got, "gem");
  EXPECT_FALSE(finished);
  done.SetResult();
  EXPECT_FALSE(done.SetResult());
  Frames(1);
  EXPECT_TRUE(finished);

  // Already set: awaiting does not suspend.
  int value = 0;
  CompletionSource<int> ready;
  ready.SetResult(42);
  auto direct = [&]() -> Routine { value = co_await ready; };
  StartRoutine(owner, direct());
  // No frame has run: the routine passed the ready source and finished inside StartRoutine.
  EXPECT_EQ(value, 42);
}

// Awaiting a routine runs it in the parent's place, and the parent goes on in the tick in which
// the child ends.
TEST_F(RoutineTest, NestedRoutinesRunInOrderAndPassExceptionsUp) {
  std::vector<std::string> log;
  auto child = [&](std::string name, int frames) -> Routine {
    log.push_back(name + " begin");
    co_await WaitFrames(frames);
    log.push_back(name + " end");
  };
  auto failing = [&]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("child failed");
  };
  auto parent = [&]() -> Routine {
    co_await child("a", 2);
    co_await child("b", 1);
    try {
      // The child's exception comes out at this co_await, so an ordinary try block catches it and
      // the parent carries on.
      co_await failing();
    } catch (const std::exception& e) {
      log.push_back(e.what());
    }
    log.push_back("parent end");
  };
  RoutineHandle h = StartRoutine(owner, parent());
  EXPECT_EQ(log, (std::vector<std::string>{"a begin"}));
  // Frames 0 to 2: "a" resumes in frame 2 and "b" begins in the same tick. Frame 3 then ends "b"
  // and starts the failing child, which throws in frame 4.
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a begin", "a end", "b begin"}));
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a begin", "a end", "b begin", "b end", "child failed", "parent end"}));
  EXPECT_FALSE(h.IsRunning());
}

// Stopping the outer routine also destroys the one it awaits. Their destructors run at once, but
// nothing after the pending co_await does.
TEST_F(RoutineTest, StopDestroysTheFrameWithoutResuming) {
  int destroyed = 0;
  bool resumed = false;
  auto inner = [&]() -> Routine {
    Probe p{&destroyed};
    co_await WaitForSeconds(10);
    resumed = true;
  };
  auto outer = [&]() -> Routine {
    Probe p{&destroyed};
    co_await inner();
    resumed = true;
  };
  RoutineHandle h = StartRoutine(owner, outer());
  Frames(2);
  EXPECT_TRUE(h.IsRunning());
  h.Stop();
  EXPECT_EQ(destroyed, 2);  // both nested frames' locals
  EXPECT_FALSE(h.IsRunning());
  h.Stop();  // inert
  // 700 frames of 1/60 s are over 11 s, past the 10 s wait, so a routine still scheduled would
  // have resumed by then.
  Frames(700);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

// A running coroutine cannot destroy its own frame, so Stop takes effect at the next co_await: the
// first step counts, the second does not.
TEST_F(RoutineTest, StoppingItselfEndsAtItsNextWait) {
  int destroyed = 0, steps = 0;
  RoutineHandle self;
  auto body = [&]() -> Routine {
    Probe p{&destroyed};
    // This wait is needed: self is assigned when StartRoutine returns, and stopping before that
    // would act on an empty handle.
    co_await NextFrame();
    self.Stop();
    ++steps;
    co_await NextFrame();
    ++steps;
  };
  self = StartRoutine(owner, body());
  Frames(3);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(destroyed, 1);
}

// Both routines of the destroyed owner go, one probe each, while the routine on the other object
// keeps running.
TEST_F(RoutineTest, DestroyingTheOwnerCancelsItsRoutines) {
  GameObject* other = scene->CreateObject("other");
  int destroyed = 0, otherTicks = 0;
  bool resumed = false;
  auto doomed = [&]() -> Routine {
    Probe p{&destroyed};
    co_await WaitFrames(5);
    resumed = true;
  };
  auto survivor = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      ++otherTicks;
    }
  };
  StartRoutine(owner, doomed());
  StartRoutine(owner, doomed());
  StartRoutine(other, survivor());
  Frames(1);
  Destroy(owner);
  Frames(10);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(destroyed, 2);
  // Started before frame 0, the survivor first resumes in frame 1. The single frame run before the
  // destruction therefore adds nothing, and the ten after it add ten.
  EXPECT_EQ(otherTicks, 10);
  EXPECT_EQ(engine.routines().RunningCount(), 1u);

  // The survivor loops forever, so it has to be stopped through its owner.
  engine.routines().StopAll(other);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  // Declares the logged error as expected, since an exception nobody catches is reported under
  // this tag.
  testsupport::ExpectLoggedError("[Routine]");
  int ticks = 0, destroyed = 0;
  auto thrower = [&]() -> Routine {
    Probe p{&destroyed};
    co_await NextFrame();
    throw std::runtime_error("bad routine");
  };
  auto steady = [&]() -> Routine {
    for (int i = 0; i < 5; ++i) {
      co_await NextFrame();
      ++ticks;
    }
  };
  RoutineHandle bad = StartRoutine(owner, thrower());
  StartRoutine(owner, steady());
  // The first NextFrame resumes in frame 1, so five ticks need six frames.
  Frames(6);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(ticks, 5);
}

// In frame 1 the child runs inside StartRoutine, so its line comes before the starter's. The
// source is set later in that frame, yet the child resumes in frame 2.
TEST_F(RoutineTest, StartedDuringATickRunsAtOnceAndWaitsFromTheNext) {
  std::vector<std::string> log;
  CompletionSource<void> go;
  auto child = [&]() -> Routine {
    log.push_back("child " + std::to_string(Time::frameCount()));
    co_await go;  // set later in this same tick, but the child is checked from the next one
    log.push_back("child resumed " + std::to_string(Time::frameCount()));
  };
  auto starter = [&]() -> Routine {
    co_await NextFrame();
    StartRoutine(owner, child());
    log.push_back("starter " + std::to_string(Time::frameCount()));
    go.SetResult();
  };
  StartRoutine(owner, starter());
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"child 1", "starter 1", "child resumed 2"}));
}

// An empty routine and a default handle both answer that they are not running, so callers can ask
// without checking first.
TEST_F(RoutineTest, OwnerlessRoutineRunsToTheEndAndMisuseIsHarmless) {
  bool done = false;
  auto body = [&]() -> Routine {
    co_await WaitFrames(2);
    done = true;
  };
  RoutineHandle h = StartRoutine(nullptr, body());
  Frames(3);  // started before frame 0: resumes in the tick of frame 2
  EXPECT_TRUE(done);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(StartRoutine(owner, Routine{}).IsRunning());
  EXPECT_FALSE(RoutineHandle{}.IsRunning());
}

TEST_F(RoutineTest, TicksAllocateNothingBeyondCoroutineFrames) {
  bool flag = false;
  auto body = [&](int i) -> Routine {
    for (;;) {
      // Waits of 1, 2 or 3 frames, depending on i, spread the resumes over different ticks.
      co_await WaitFrames(1 + i % 3);
      // The flag stays false, so this wait passes straight through and the loop suspends at the
      // other two.
      co_await WaitUntil([&] { return !flag; });
      co_await WaitForSeconds(0.05f);
    }
  };
  for (int i = 0; i < 30; ++i) StartRoutine(owner, body(i));
  // Warm-up: the routines and the scheduler take their memory here, before the scope starts
  // counting.
  Frames(10);
  test_alloc::Scope scope;
  Frames(60);
  EXPECT_EQ(scope.made(), 0);
  EXPECT_EQ(engine.routines().RunningCount(), 30u);
}

// A routine started over and over (a bot's next action, nested steps included) takes the frames
// the ended ones left: once warm, starting and finishing them reaches the heap no more.
TEST_F(RoutineTest, FramesOfEndedRoutinesAreReusedByTheNextOnes) {
  int steps = 0;
  auto step = [&](int n) -> Routine {
    for (int i = 0; i < n; ++i) co_await NextFrame();
    ++steps;
  };
  auto action = [&](int n) -> Routine {
    co_await step(n);
    co_await step(1);
  };
  RoutineHandle h;
  auto cycle = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      // Two frames finish at most the first step, and that only when n is 1. The next round's Stop
      // cuts the action short, so frames freed by stopping are reused as well as those of finished
      // steps.
      h.Stop();
      h = StartRoutine(owner, action(1 + i % 3));
      Frames(2);
    }
  };
  cycle(10);
  const int before = steps;
  test_alloc::Scope scope;
  cycle(50);
  EXPECT_EQ(scope.made(), 0);
  // Guards against an empty success, as zero allocations would also be seen if nothing had run.
  EXPECT_GT(steps, before) << "the routines ran";
}

TEST_F(RoutineTest, ARoutineStartedAfterOneOfItsSizeEndedTakesItsFrameAgain) {
  int ended = 0;
  auto body = [&ended]() -> Routine {
    co_await WaitFrames(1);
    ++ended;
  };
  // Two are alive at once, so two frames must be kept when they end; running them one after the
  // other could leave just one.
  StartRoutine(owner, body());
  StartRoutine(owner, body());
  Frames(3);
  ASSERT_EQ(ended, 2);
  test_alloc::Scope scope;
  StartRoutine(owner, body());
  StartRoutine(owner, body());
  // Checked before any frame runs, so the count covers the two starts alone.
  EXPECT_EQ(scope.made(), 0) << "two frames of that size were kept";
  Frames(3);
  EXPECT_EQ(ended, 4);
}
