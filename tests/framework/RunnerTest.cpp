// The global runner: tick lists, delays, pause, notifications and the main-thread queue.
#include <atomic>
#include <stdexcept>
#include <thread>

#include "FrameworkFixture.h"
#include "support/LogCheck.h"

using namespace game;
using gametest::Join;

namespace {
// Checks the order and timing of what the global runner does in a frame, mostly through marks that
// callbacks push into trace and Take reads and empties. Engine time moves only when a test calls
// Frames, by 0.02 s a step, so expected frame numbers can be worked out by hand. Within one frame
// the order is fixed ticks, ticks, delays, the main-thread queue, then late ticks. A closure stays
// subscribed while the test holds its Subscription, and Reset ends it.
class RunnerTest : public gametest::FrameworkTest {
 protected:
  std::vector<std::string> trace;
  std::string Take() {
    std::string s = Join(trace);
    trace.clear();
    return s;
  }
};

struct Counter {
  int ticks = 0;
  void Tick() { ++ticks; }
};
using Cb = Delegate<void()>;
}  // namespace

// Unlike an event's AddListener, SubTick keeps duplicates. The first frame adds 2 ticks; after one
// unsubscribe the second adds 1, making 3; with the other entry removed too, the count stays at 3.
TEST_F(RunnerTest, SameCallbackTwiceRunsTwiceAndOneUnsubRemovesOne) {
  Counter c;
  auto d = Cb::Bind<&Counter::Tick>(&c);
  App::SubTick(d);
  App::SubTick(d);
  Frames();
  EXPECT_EQ(c.ticks, 2);
  App::UnsubTick(Cb::Bind<&Counter::Tick>(&c));  // a fresh delegate: equal by object and member
  Frames();
  EXPECT_EQ(c.ticks, 3);
  App::UnsubTick(d);
  App::UnsubTick(d);  // nothing left: no effect
  Frames();
  EXPECT_EQ(c.ticks, 3);
}

TEST_F(RunnerTest, TickListChangedDuringThePassNeitherSkipsNorRepeats) {
  // Declared before the closures, which capture these handles by reference and reset or assign
  // them while the pass runs.
  Subscription a, b, c, d, late;
  b = App::SubTick([&] { trace.push_back("B"); });
  // Subscribed after B, but registered in A's closure below; order is by subscription.
  a = App::SubTick([&] {
    trace.push_back("A");
    a.Reset();  // itself
  });
  c = App::SubTick([&] {
    trace.push_back("C");
    if (!d.Active()) d = App::SubTick([&] { trace.push_back("D"); });  // starts next pass
  });
  auto killer = App::SubTick([&] {
    trace.push_back("K");
    b.Reset();  // already ran this pass
    late.Reset();  // not yet run: must not run
  });
  late = App::SubTick([&] { trace.push_back("L"); });
  Frames();
  // L was removed by K before its turn, and D was added too late for this pass.
  EXPECT_EQ(Take(), "B A C K");
  Frames();
  EXPECT_EQ(Take(), "C K D");
  EXPECT_EQ(runner->TickCount(), 3u);
}

TEST_F(RunnerTest, AThrowingCallbackDoesNotEndItsPass) {
  testsupport::ExpectLoggedError("[GlobalRunner]");
  auto t1 = App::SubTick([&] { trace.push_back("t1"); });
  auto bad = App::SubTick([] { throw std::runtime_error("tick boom"); });
  auto t2 = App::SubTick([&] { trace.push_back("t2"); });
  auto l1 = App::SubLateTick([] { throw std::runtime_error("late boom"); });
  auto l2 = App::SubLateTick([&] { trace.push_back("late"); });
  // Throws an int, so catching std::exception alone would not be enough to keep the pass going.
  auto f1 = App::SubFixedTick([] { throw 42; });
  auto f2 = App::SubFixedTick([&] { trace.push_back("fixed"); });
  App::Delay(0, [] { throw std::runtime_error("delay boom"); });
  App::Delay(0, [&] { trace.push_back("delay"); });
  App::ExecuteOnMainThread([] { throw std::runtime_error("queue boom"); });
  App::ExecuteOnMainThread([&] { trace.push_back("queued"); });
  Frames();
  EXPECT_EQ(Take(), "fixed t1 t2 delay queued late");
}

// ---- delays ----

namespace {
// Where a delay is started matters because new delays wait as pending until a frame's delay pass
// picks them up. A tick runs before that pass, so a delay started there still counts the same
// frame; one started in a delay callback first counts in the next.
enum class Where { BeforeFrame, InTick, InDelayCallback };
struct DelayCase {
  const char* name;
  bool frames;  // frame delay, else seconds
  float amount;
  bool ignoreTimeScale;
  float timeScale;
  Where where;
  int firesIn;  // frame number, 0: never within the run
};
// The frame that first picks a delay up counts in full. 0.05 s needs frame 3, as 0.02 and 0.04 are
// too little and 0.06 is enough. At half time scale a frame is worth 0.01 s, so 0.02 s takes 2
// frames. At time scale zero a scaled delay does not advance, while unscaled seconds and frame
// counts go on.
const DelayCase kDelays[] = {
    {"ZeroSeconds", false, 0, false, 1, Where::BeforeFrame, 1},
    {"ZeroFrames", true, 0, false, 1, Where::BeforeFrame, 1},
    {"OneFrame", true, 1, false, 1, Where::BeforeFrame, 1},
    {"TwoFrames", true, 2, false, 1, Where::BeforeFrame, 2},
    {"SecondsCountTheFirstFrame", false, 0.05f, false, 1, Where::BeforeFrame, 3},
    {"HalfTimeScale", false, 0.02f, false, 0.5f, Where::BeforeFrame, 2},
    {"OneFrameFromATickFiresThatFrame", true, 1, false, 1, Where::InTick, 1},
    {"OneFrameFromADelayFiresNextFrame", true, 1, false, 1, Where::InDelayCallback, 2},
    {"ZeroSecondsFromADelayFiresNextFrame", false, 0, false, 1, Where::InDelayCallback, 2},
    {"ScaledAtTimeScaleZeroNeverFires", false, 0.04f, false, 0, Where::BeforeFrame, 0},
    {"UnscaledAtTimeScaleZeroFires", false, 0.04f, true, 0, Where::BeforeFrame, 2},
    {"FramesIgnoreTimeScaleZero", true, 3, false, 0, Where::BeforeFrame, 3},
};
}  // namespace

TEST_F(RunnerTest, DelayTable) {
  for (const DelayCase& c : kDelays) {
    SCOPED_TRACE(c.name);
    TearDown();  // a fresh engine and runner per case
    SetUp();
    // SetUp does not reset this counter, and the expected frame numbers count from 1 in every
    // case.
    frame = 0;
    engine::Time::SetTimeScale(c.timeScale);
    std::vector<int> fired;
    auto start = [&] {
      if (c.frames)
        App::Delay(static_cast<int32_t>(c.amount), [&] { fired.push_back(frame); });
      else
        App::Delay(c.amount, [&] { fired.push_back(frame); }, c.ignoreTimeScale);
    };
    Subscription tick;
    if (c.where == Where::BeforeFrame) start();
    if (c.where == Where::InTick)
      tick = App::SubTick([&] {
        if (frame == 1) start();
      });
    if (c.where == Where::InDelayCallback) App::Delay(0, start);
    Frames(8);
    if (c.firesIn == 0)
      EXPECT_TRUE(fired.empty());
    else
      EXPECT_EQ(fired, std::vector<int>{c.firesIn});
    // A delay that fired has left both lists, and one that never fires still sits in one of them.
    EXPECT_EQ(runner->ActiveDelayCount() + runner->PendingDelayCount(), c.firesIn == 0 ? 1u : 0u);
    tick.Reset();
  }
}

TEST_F(RunnerTest, DelayHandlesPauseResumeAndCancel) {
  int fired = 0;
  DelayHandle paused = App::Delay(2, [&] { ++fired; });
  Frames();  // counted 1 of 2
  paused.Pause();
  // Paused frames are not counted: 1 before the pause, none of these 3, and 1 after Resume make
  // the 2 it needs.
  Frames(3);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(paused.ElapsedFrames(), 1);
  paused.Resume();
  Frames();
  EXPECT_EQ(fired, 1);
  paused.Cancel();  // after firing: harmless
  EXPECT_TRUE(paused.IsDone());

  // Cancelled before its first pass: moved, not counted, dropped.
  DelayHandle early = App::Delay(0, [&] { ++fired; });
  early.Cancel();
  Frames();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(early.ElapsedFrames(), 0);
  EXPECT_EQ(runner->ActiveDelayCount(), 0u);

  // Pause/ResumeAll touch active delays only.
  DelayHandle active = App::Delay(3, [&] { ++fired; });
  // This frame makes `active` an active delay with 1 of its 3 frames counted, while `pending` is
  // registered later and has not met a pass when PauseAllDelays is called.
  Frames();
  DelayHandle pending = App::Delay(1, [&] { ++fired; });
  App::PauseAllDelays();
  EXPECT_TRUE(active.IsPaused());
  EXPECT_FALSE(pending.IsPaused());
  Frames(4);
  EXPECT_EQ(fired, 2);  // the pending one
  App::ResumeAllDelays();
  Frames(2);
  EXPECT_EQ(fired, 3);
}

TEST_F(RunnerTest, CancelAllDelaysFromADelayCallback) {
  std::vector<std::string> order;
  App::Delay(0, [&] { order.push_back("first"); });
  App::Delay(0, [&] {
    order.push_back("canceller");
    // Still pending when CancelAllDelays runs on the next line, which therefore must cover pending
    // delays as well as active ones.
    App::Delay(0, [&] { order.push_back("registered-then-cancelled"); });
    App::CancelAllDelays();
  });
  DelayHandle later = App::Delay(0, [&] { order.push_back("after"); });
  DelayHandle longer = App::Delay(5, [&] { order.push_back("long"); });
  Frames(8);
  EXPECT_EQ(Join(order), "first canceller");
  EXPECT_TRUE(later.IsCancelled());
  EXPECT_TRUE(longer.IsDone());
  EXPECT_EQ(runner->ActiveDelayCount() + runner->PendingDelayCount(), 0u);
}

// ---- pause ----

TEST_F(RunnerTest, PauseDoesNotNestAndResumeSetsTimeScaleToOne) {
  std::vector<bool> notes;
  auto sub = App::OnPauseEvent([&](bool p) { notes.push_back(p); });
  App::PauseGame(true);
  App::PauseGame(true);
  EXPECT_TRUE(App::IsGameCurrentlyPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  engine::Time::SetTimeScale(0.5f);
  // Resume does not bring back the 0.5 set during the pause; it writes 1.
  App::ResumeGame(true);
  EXPECT_FALSE(App::IsGameCurrentlyPaused());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  App::ResumeGame(true);  // not paused: nothing, no notification
  EXPECT_EQ(notes, (std::vector<bool>{true, false}));

  App::PauseGame(false);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  App::ResumeGame(false);
  sub.Reset();
  App::PauseGame(true);
  EXPECT_EQ(notes.size(), 4u);
}

TEST_F(RunnerTest, WhilePausedListsAndDelaysStandStillButTheQueueDrains) {
  auto t = App::SubTick([&] { trace.push_back("tick"); });
  auto l = App::SubLateTick([&] { trace.push_back("late"); });
  auto f = App::SubFixedTick([&] { trace.push_back("fixed"); });
  DelayHandle unscaled = App::Delay(0.02f, [&] { trace.push_back("unscaled"); }, true);
  App::PauseGame(false);  // keep the time scale so fixed steps still happen
  App::ExecuteOnMainThread([&] { trace.push_back("answer"); });
  Frames(3);
  EXPECT_EQ(Take(), "answer");
  // Three frames, 0.06 s in all, passed during the pause and none of it was credited, even to an
  // unscaled delay.
  EXPECT_EQ(unscaled.ElapsedTime(), 0);
  App::ResumeGame(false);
  Frames();
  EXPECT_EQ(Take(), "fixed tick unscaled late");
}

TEST_F(RunnerTest, ApplicationNotifications) {
  std::vector<std::string> notes;
  auto p = App::OnPauseEvent([&](bool v) { notes.push_back(v ? "bg" : "fg"); });
  auto fo = App::OnFocusEvent([&](bool v) { notes.push_back(v ? "focus" : "blur"); });
  auto q = App::OnQuitEvent([&] { notes.push_back("quit"); });
  App::NotifyApplicationPause(true);
  EXPECT_FALSE(App::IsGameCurrentlyPaused());  // going to the background does not pause the game
  App::NotifyApplicationFocus(false);
  App::NotifyApplicationPause(false);
  App::NotifyApplicationFocus(true);
  App::NotifyApplicationQuit();
  fo.Reset();
  App::NotifyApplicationFocus(false);
  EXPECT_EQ(Join(notes), "bg blur fg focus quit");
}

// ---- main-thread queue ----

TEST_F(RunnerTest, MainThreadQueueFromSeveralThreadsRunsEachOnceInOrderPerThread) {
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::vector<int>> seen(kThreads);  // touched on the main thread only
  std::atomic<int> done{0};
  const auto mainId = std::this_thread::get_id();
  std::atomic<bool> offMain{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      // Half through ExecuteOnMainThread, half through a wrapped two-argument callback.
      auto wrapped = App::WrapToMainThread(std::function<void(int, int)>([&](int who, int i) {
        if (std::this_thread::get_id() != mainId) offMain = true;
        seen[who].push_back(i);
      }));
      // Both ways into the queue must share one order: odd numbers go through wrapped and even
      // ones directly, and seen[t] has to come out as 0, 1, 2 and so on.
      for (int i = 0; i < kEach; ++i) {
        if (i % 2)
          wrapped(t, i);
        else
          App::ExecuteOnMainThread([&, t, i] {
            if (std::this_thread::get_id() != mainId) offMain = true;
            seen[t].push_back(i);
          });
      }
      ++done;
    });
  while (done.load() < kThreads) Frames();
  for (auto& w : workers) w.join();
  // Runs what was queued after the last drain, now that no worker can add more.
  Frames();
  EXPECT_FALSE(offMain.load());
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), size_t(kEach)) << "thread " << t;
    for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST_F(RunnerTest, CallbacksQueuedWhileTheQueueRunsWaitForTheNextFrame) {
  App::ExecuteOnMainThread([&] {
    trace.push_back("first");
    // Queued while the queue is being drained, so it must not join that drain; otherwise a
    // callback that queues itself would never let the frame end.
    App::ExecuteOnMainThread([&] { trace.push_back("second"); });
  });
  App::ExecuteOnMainThread(nullptr);  // ignored
  Frames();
  EXPECT_EQ(Take(), "first");
  Frames();
  EXPECT_EQ(Take(), "second");
  auto nothing = App::WrapToMainThread(std::function<void(int)>());
  nothing(1);  // a shared no-op
  Frames();
  EXPECT_EQ(Take(), "");
}
