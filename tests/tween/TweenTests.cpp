/*
 * Starts tweens, steps the engine a counted number of frames and compares positions, callback logs
 * and handles with values worked out from the elapsed time. The ease curves are checked on their
 * own first, since the motion checks build on them. Fixture tests share one scene object and its
 * transform, so a test that runs several cases puts the transform back itself. A tween is started
 * and its options are chained before the first frame; from then on the handle tells whether it
 * still runs. Later tests cover ownership, slot reuse, routines, engine shutdown and allocations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "AllocationCounter.h"
#include "support/SceneTest.h"
#include "support/LogCheck.h"

using namespace engine;

namespace {

// One frame at 60 per second. Frame counts in these tests read as sixtieths of a second: 30 frames
// are 0.5 s, 75 are 1.25 s.
constexpr float kDt = 1.0f / 60;

// go must stay declared before tr: members are initialised in declaration order and tr is bound to
// go's transform. A test that destroys go must not use tr afterwards.
class TweenTest : public testsupport::SceneTest {
 protected:
  TweenTest() : SceneTest("tween") {}
  GameObject* go = scene->CreateObject("box");
  Transform& tr = go->transform();
};

// Holds a value a tween writes through its owner; after destruction a stray write is a use-after-free.
struct Fader : Component {
  float alpha = 1;
};

}  // namespace

// The ends are compared exactly, because a curve that gave 0.9999 at 1 would leave a finished
// tween short of its target. Looping up to Count takes in each curve declared before it.
TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < int(Ease::Count); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Evaluate(Ease(i), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(Ease(i), 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(Ease(i), -0.5f), 0.0f);  // clamped outside [0, 1]
    EXPECT_EQ(Evaluate(Ease(i), 1.5f), 1.0f);
  }
}

TEST(Ease, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the formulas: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, OutQuint at 0.5
  // is 1 - 0.5^5 = 0.96875, InExpo is 2^-5 = 0.03125, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
  // InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.29289322f}, {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::InCirc, 0.6f, 0.2f},       {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBack, 0.5f, 0.5f},    {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  // Back overshoots: below zero early for In, above one late for Out.
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
}

TEST_F(TweenTest, TransformTweensLandExactlyOnTheirTargets) {
  struct Case {
    const char* name;
    TweenHandle (*start)(Transform&);
    bool (*reached)(Transform&);
  };
  // Numbers such as 3.3 have no exact binary form, so start + (end - start) may round to a
  // neighbour of the target; the checks therefore use == with no tolerance given. Shake and punch
  // cases expect the start value back.
  const Case cases[] = {
      {"Move", [](Transform& t) { return Tween::Move(t, {3.3f, -1.7f}, 1); },
       [](Transform& t) { return t.position() == Vec2{3.3f, -1.7f}; }},
      {"LocalMove", [](Transform& t) { return Tween::LocalMove(t, {0.1f, 0.7f}, 1); },
       [](Transform& t) { return t.localPosition() == Vec2{0.1f, 0.7f}; }},
      {"Scale", [](Transform& t) { return Tween::Scale(t, {2.2f, 0.3f}, 1); },
       [](Transform& t) { return t.localScale() == Vec2{2.2f, 0.3f}; }},
      {"Rotate", [](Transform& t) { return Tween::Rotate(t, 270.3f, 1).SetEase(Ease::OutBack); },
       [](Transform& t) { return t.rotation() == 270.3f; }},
      {"Jump", [](Transform& t) { return Tween::Jump(t, {4, 0.3f}, 2, 3, 1); },
       [](Transform& t) { return t.position() == Vec2{4, 0.3f}; }},
      {"ShakePosition", [](Transform& t) { return Tween::ShakePosition(t, 1, {0.5f, 0.5f}); },
       [](Transform& t) { return t.position() == Vec2{1, 2}; }},
      {"PunchScale", [](Transform& t) { return Tween::PunchScale(t, {0.4f, 0.4f}, 1); },
       [](Transform& t) { return t.localScale() == Vec2{1, 1}; }},
      {"PunchRotation", [](Transform& t) { return Tween::PunchRotation(t, 30, 1); },
       [](Transform& t) { return t.rotation() == 0; }},
      {"Path", [](Transform& t) {
         // static keeps the points alive after the lambda returns, while the tween is still
         // running.
         static const Vec2 pts[] = {{2, 2}, {2, 5}, {-1, 5.5f}};
         return Tween::Path(t, pts, 1, PathType::CatmullRom);
       },
       [](Transform& t) { return t.position() == Vec2{-1, 5.5f}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one object, and the shake and punch cases compare with exactly these values,
    // so each case has to begin from them.
    tr.SetLocalPosition({1, 2});
    tr.SetLocalRotation(0);
    tr.SetLocalScale({1, 1});
    TweenHandle h = c.start(tr);
    Frames(30);
    EXPECT_TRUE(h.IsActive());
    // Halfway, no case may stand on its target yet. For shake and punch, whose target is the start
    // value, this is the check that shows they moved at all.
    EXPECT_FALSE(c.reached(tr));
    Frames(30);
    EXPECT_TRUE(c.reached(tr));
    // 30 + 30 frames make up the whole 1 s, so the tween has to land and end on the 60th frame,
    // not one later.
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, ShapedMotionsLeaveTheStraightLineInFlight) {
  tr.SetLocalPosition({0, 0});
  Tween::Jump(tr, {4, 0}, 2, 1, 1).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(tr.position().x, 2, 1e-4f);
  EXPECT_NEAR(tr.position().y, 2, 1e-4f);  // the peak of a single jump is at half time

  // Equal-length linear path: half time is the corner.
  GameObject* other = scene->CreateObject("walker");
  // The walker's own position, (0, 0), is the start and is not listed. The legs (0, 0) to (1, 0)
  // and (1, 0) to (1, 1) are both 1 long, so each takes half of the second.
  const Vec2 pts[] = {{1, 0}, {1, 1}};
  Tween::Path(other->transform(), pts, 1, PathType::Linear);
  Frames(30);
  EXPECT_NEAR(other->transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(other->transform().position().y, 0, 1e-4f);
}

TEST_F(TweenTest, ShakeRepeatsWithTheSameSeed) {
  auto sample = [&] {
    // The shake draws from Random, so equal paths need the seed set again before each run, along
    // with the same start position.
    Random::Seed(7);
    tr.SetLocalPosition({0, 0});
    Tween::ShakePosition(tr, 1, {1, 1}, 10, 90);
    std::vector<Vec2> path;
    for (int i = 0; i < 20; ++i) {
      Frames(1);
      path.push_back(tr.position());
    }
    // Only 20 of the shake's 60 frames were sampled. The rest must run out here, or the first
    // shake would still be moving the object during the second sample.
    Frames(60);
    return path;
  };
  std::vector<Vec2> a = sample(), b = sample();
  EXPECT_EQ(a, b);
  // Two runs that never moved would be equal too; this rules that out.
  EXPECT_NE(a[5], Vec2(0, 0));
}

TEST_F(TweenTest, DelayWaitsAndCapturesTheStartWhenItBegins) {
  tr.SetLocalPosition({0, 0});
  int started = 0;
  Tween::Move(tr, {10, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
  Frames(15);
  EXPECT_EQ(started, 0);
  EXPECT_EQ(tr.position(), Vec2(0, 0));
  tr.SetLocalPosition({6, 0});  // moved during the delay: the tween starts from here
  Frames(30);
  EXPECT_EQ(started, 1);
  // 45 frames are 0.75 s, so 0.25 s of the 0.5 s move have run: halfway from 6 to 10 is 8. A start
  // captured when the tween was created would give 5 instead.
  EXPECT_NEAR(tr.position().x, 8, 1e-3f);
  Frames(15);
  EXPECT_EQ(tr.position(), Vec2(10, 0));
}

TEST_F(TweenTest, LoopStyles) {
  struct Case {
    LoopType type;
    float atOnePointTwoFive, atEnd;
  };
  // At 1.25 s the second loop is a quarter done, which is 0.5 of the 2 units. Restart counts from
  // 0 and gives 0.5, Yoyo comes back from 2 and gives 1.5, Incremental goes on from 2 and gives
  // 2.5.
  const Case cases[] = {{LoopType::Restart, 0.5f, 2}, {LoopType::Yoyo, 1.5f, 0}, {LoopType::Incremental, 2.5f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    tr.SetLocalPosition({0, 0});
    int completed = 0;
    TweenHandle h = Tween::Move(tr, {2, 0}, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] { ++completed; });
    Frames(75);
    EXPECT_NEAR(tr.position().x, c.atOnePointTwoFive, 1e-3f);
    Frames(45);
    EXPECT_NEAR(tr.position().x, c.atEnd, 1e-4f);
    // OnComplete belongs to the whole tween, so two loops still give one call.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenTest, InfiniteLoopRunsUntilCompletedAtTheEndOfItsLoop) {
  tr.SetLocalPosition({0, 0});
  int completed = 0;
  TweenHandle h = Tween::Move(tr, {1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
  Frames(600);
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(completed, 0);
  Frames(45);  // 10.75 s: inside an odd (backward) loop
  // 10.75 s are 21.5 loops of 0.5 s, so loop index 21 is running, and odd loops go from 1 back to
  // 0. Complete therefore lands on 0; within an even loop it would land on 1.
  h.Complete();
  EXPECT_EQ(tr.position(), Vec2(0, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertAndCallbacksInTimeOrder) {
  GameObject* b = scene->CreateObject("b");
  std::vector<std::string> log;
  // The callbacks run long after note returns, so each holds its own copy of the text; only log is
  // held by reference.
  auto note = [&](std::string what) { return [&log, what] { log.push_back(what); }; };
  tr.SetLocalPosition({0, 0});
  Sequence s = Tween::Sequence();
  // Append moves the end of the line on, Join starts with the last appended tween, and Insert
  // takes an absolute time. So A runs 0 to 0.5, B 0 to 0.25 beside it, D fires at 0.1, and F runs
  // 0.3 to 0.4.
  s.Append(Tween::Move(tr, {1, 0}, 0.5f).OnStart(note("A start")).OnComplete(note("A end")))
      .Join(Tween::Scale(b->transform(), 2, 0.25f).OnComplete(note("B end")))
      .AppendInterval(0.25f)
      .AppendCallback(note("C"))                   // at 0.75
      .InsertCallback(0.1f, note("D"))
      .Append(Tween::Move(tr, {1, 1}, 0.5f).OnComplete(note("E end")))  // 0.75 .. 1.25
      .Insert(0.3f, Tween::Rotate(b->transform(), 90, 0.1f).OnComplete(note("F end")));
  s.OnComplete(note("seq end"));
  // 0.5 for A, 0.25 of interval and 0.5 for E; the joined and inserted parts lie inside that span
  // and add nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

  Frames(31);  // just past 0.5 s
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "D", "B end", "F end", "A end"}));
  EXPECT_EQ(b->transform().localScale(), Vec2(2, 2));
  EXPECT_EQ(tr.position(), Vec2(1, 0));
  Frames(16);  // just past 0.75 s
  EXPECT_EQ(log.back(), "C");
  EXPECT_EQ(tr.position().x, 1);  // E starts from where A left it
  EXPECT_GT(tr.position().y, 0);
  Frames(30);
  EXPECT_EQ(tr.position(), Vec2(1, 1));
  // The last child's OnComplete comes before the sequence's own, though both fall at 1.25 s.
  EXPECT_EQ(log, (std::vector<std::string>{"A start", "D", "B end", "F end", "A end", "C", "E end", "seq end"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceFiresCallbacksInOrderWithinOneLongStep) {
  std::vector<int> log;
  Sequence s = Tween::Sequence();
  // The parts are added in the order 2, 3, 1, 4, but their times put 0.2 before 0.5 before 0.75
  // before the end of the move. One step of 10 s crosses all of them, so the sequence itself has
  // to sort out the order.
  s.Append(Tween::DelayedCall(nullptr, 0.5f, [&] { log.push_back(2); }))
      .InsertCallback(0.75f, [&] { log.push_back(3); })
      .InsertCallback(0.2f, [&] { log.push_back(1); })
      .Append(Tween::Move(tr, {5, 5}, 1).OnComplete([&] { log.push_back(4); }));
  s.SetUpdate(true);  // unscaled: the frame is not clipped to maximumDeltaTime
  engine.Frame(10);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(tr.position(), Vec2(5, 5));
}

TEST_F(TweenTest, SequenceRestartLoopRewindsChildrenToTheirStart) {
  tr.SetLocalPosition({0, 0});
  Sequence s = Tween::Sequence();
  s.Append(Tween::Move(tr, {1, 0}, 0.5f).SetEase(Ease::Linear)).Append(Tween::Move(tr, {1, 1}, 0.5f).SetEase(Ease::Linear));
  s.SetLoops(2);
  Frames(75);  // second loop, 0.25 s in: the first move again, halfway
  EXPECT_NEAR(tr.position().x, 0.5f, 1e-3f);
  // The first pass left y at 1. It is 0 again only if the second move was rewound as well as the
  // first.
  EXPECT_NEAR(tr.position().y, 0, 1e-5f);
  Frames(45);
  EXPECT_EQ(tr.position(), Vec2(1, 1));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPaused) {
  GameObject* other = scene->CreateObject("paused");
  Tween::Move(tr, {1, 0}, 0.5f).SetUpdate(true);
  TweenHandle scaled = Tween::Move(other->transform(), {1, 0}, 0.5f);
  Time::SetTimeScale(0);
  Frames(60);
  EXPECT_EQ(tr.position(), Vec2(1, 0));
  EXPECT_EQ(other->transform().position(), Vec2(0, 0));
  EXPECT_TRUE(scaled.IsActive());
  Time::SetTimeScale(1);
  // No scaled time passed during the pause, so the second tween still has its full 0.5 s to run,
  // which is these 30 frames.
  Frames(30);
  EXPECT_EQ(other->transform().position(), Vec2(1, 0));
}

TEST_F(TweenTest, DestroyingTargetOrOwnerKillsTheTween) {
  Fader* fader = go->AddComponent<Fader>();
  GameObject* target = scene->CreateObject("target");
  int completed = 0, killed = 0;
  // The getter and setter hold a bare pointer to the fader. Passing the fader as owner is what
  // ends the tween before that pointer goes stale.
  TweenHandle fade = Tween::Fade(
      fader, [fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0, 1);
  fade.OnComplete([&] { ++completed; });
  TweenHandle move = Tween::Move(target->transform(), {5, 5}, 1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
  Frames(10);
  EXPECT_LT(fader->alpha, 1);
  Destroy(go);
  Destroy(target);
  // 10 + 120 frames are well past the 1 s both tweens last, so one that had survived would have
  // completed and raised the count.
  Frames(120);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(killed, 1);  // no owner: OnKill still runs
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllByOwnerOrTargetAndKillWithComplete) {
  GameObject* other = scene->CreateObject("other");
  int completed = 0;
  Tween::Move(tr, {1, 0}, 1);
  Tween::Rotate(tr, 90, 1);
  TweenHandle keep = Tween::Move(other->transform(), {3, 0}, 1);
  Tween::DelayedCall(go, 1, [&] { ++completed; });
  // KillAll matches target and owner alike: the move and the rotation act on go's transform, and
  // the delayed call is owned by go.
  EXPECT_EQ(Tween::KillAll(go), 3);
  Frames(1);
  EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
  // Kill(true) finishes the tween first, so it jumps to its target and calls OnComplete. The
  // delayed call was killed without that, which leaves completed at 1.
  keep.OnComplete([&] { ++completed; }).Kill(true);
  EXPECT_EQ(other->transform().position(), Vec2(3, 0));
  EXPECT_EQ(completed, 1);
}

// KillAll skips objects no tween names; the count behind that must follow owners that change,
// tweens that end and objects given a new id.
TEST_F(TweenTest, KillAllFollowsOwnersThatChangeTweensThatEndAndObjectsGivenANewId) {
  GameObject* a = scene->CreateObject("a");
  GameObject* b = scene->CreateObject("b");
  // Handing the tween to b must lower the count for a and raise the one for b; the two KillAll
  // results below check both sides.
  TweenHandle moved = Tween::DelayedCall(a, 1, [] {}).SetOwner(b);
  EXPECT_EQ(Tween::KillAll(a), 0);
  EXPECT_EQ(Tween::KillAll(b), 1);
  EXPECT_FALSE(moved.IsActive());

  Tween::Move(tr, {1, 0}, 0.1f);
  Frames(10);  // ended and released
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
  Tween::Move(tr, {2, 0}, 1);
  EXPECT_EQ(Tween::KillAll(go), 1) << "a tween after an ended one is still found";

  // A new id: the tweens of the old one stop at the next tick without touching the object.
  tr.SetLocalPosition({0, 0});
  int killed = 0;
  TweenHandle old = Tween::Move(tr, {5, 0}, 1).OnKill([&] { ++killed; });
  // ReissueId changes the id but not the object. The running tween still names the old id, which
  // no longer resolves, so neither KillAll nor the next tick can connect it with go.
  const ObjectId before = go->Id();
  go->ReissueId();
  EXPECT_NE(go->Id(), before);
  EXPECT_EQ(Object::Resolve(before), nullptr);
  EXPECT_EQ(Object::Resolve(go->Id()), go);
  EXPECT_EQ(Tween::KillAll(go), 0) << "no tween names the new id";
  Frames(2);
  EXPECT_FALSE(old.IsActive());
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(tr.position(), Vec2(0, 0));
  Tween::Move(tr, {1, 0}, 1);
  EXPECT_EQ(Tween::KillAll(go), 1);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  tr.SetLocalPosition({0, 0});
  TweenHandle h = Tween::Move(tr, {1, 0}, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  h.Pause();
  Vec2 held = tr.position();
  Frames(60);
  EXPECT_EQ(tr.position(), held);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  h.Play();
  // 15 frames before the pause and 15 after make up the 0.5 s; the 60 paused frames must not
  // count, or the move would have ended early.
  Frames(15);
  EXPECT_EQ(tr.position(), Vec2(1, 0));
}

TEST_F(TweenTest, FinishedHandleIsInertAndSlotsAreReused) {
  TweenHandle first = Tween::Move(tr, {1, 0}, 0.1f);
  Frames(10);
  ASSERT_FALSE(first.IsActive());
  size_t capacity = engine.tweens().PoolCapacity();

  TweenHandle second = Tween::Move(tr, {2, 0}, 0.1f);  // takes the freed slot
  // Both calls go through a handle whose tween has ended while its slot serves second. If they
  // reached the slot, second would be killed or held back 5 s and could not arrive within 10
  // frames.
  first.Kill();
  first.SetDelay(5);
  EXPECT_TRUE(second.IsActive());
  EXPECT_NE(first, second);
  Frames(10);
  EXPECT_EQ(tr.position(), Vec2(2, 0));  // the stale handle changed nothing

  // Each 0.05 s tween takes 3 frames and gets 4, so its slot is free again before the next one
  // starts and the pool has no need to grow.
  for (int i = 0; i < 50; ++i) {
    Tween::Scale(tr, float(i), 0.05f);
    Frames(4);
  }
  EXPECT_EQ(engine.tweens().PoolCapacity(), capacity);
}

TEST_F(TweenTest, ThrowingCallbackIsContained) {
  testsupport::ExpectLoggedError("[Tween]");
  int completed = 0;
  // An exception from OnUpdate must neither stop the move nor keep OnComplete from running.
  Tween::Move(tr, {1, 0}, 0.1f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { ++completed; });
  Frames(10);
  EXPECT_EQ(tr.position(), Vec2(1, 0));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, GenericValueTweensAndRelative) {
  Color c = Color::Black();
  Vec2 v{1, 1};
  Tween::To<Color>(nullptr, [&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0.25f, 0}, 0.5f);
  // SetRelative makes the end value an offset from the start: (1, 1) + (2, -3) = (3, -2). With a
  // null owner no object ends these tweens, so the locals they refer to must outlive them, which
  // the 30 frames ensure.
  Tween::To<Vec2>(nullptr, [&] { return v; }, [&](Vec2 x) { v = x; }, {2, -3}, 0.5f).SetRelative();
  Frames(30);
  EXPECT_EQ(c, (Color{1, 0.5f, 0.25f, 0}));
  EXPECT_EQ(v, Vec2(3, -2));
}

TEST_F(TweenTest, RoutineAwaitsTweenCompletion) {
  bool after = false;
  int64_t frame = -1;
  int64_t completedIn = -1;
  TweenHandle h = Tween::Move(tr, {1, 0}, 0.5f).OnComplete([&] { completedIn = Time::frameCount(); });
  // A coroutine lambda's captures live in the lambda object, not in the coroutine's frame, so wait
  // has to stay in scope until the routine is done.
  auto wait = [&]() -> Routine {
    co_await h.WaitForCompletion();
    after = tr.position() == Vec2(1, 0);
    frame = Time::frameCount();
  };
  StartRoutine(go, wait());
  Frames(40);
  EXPECT_TRUE(after);
  // Frames count from 0, so the 30th frame, in which the 0.5 s are full, is number 29.
  EXPECT_EQ(completedIn, 29);
  EXPECT_EQ(frame, 30);  // tweens run after routines, so the routine sees the end one frame later
}

TEST_F(TweenTest, MisuseReturnsInertHandles) {
  Transform loose;  // belongs to no object
  EXPECT_FALSE(Tween::Move(loose, {1, 1}, 1).IsActive());
  TweenHandle started = Tween::Move(tr, {1, 0}, 1);
  Frames(1);
  Sequence s = Tween::Sequence();
  s.Append(started);  // already running: refused
  EXPECT_TRUE(s.IsActive());
  // A refused tween adds no time to the sequence and goes on running by itself.
  EXPECT_FLOAT_EQ(s.Duration(), 0);
  EXPECT_TRUE(started.IsActive());
  EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST(TweenShutdown, RoutineLocalsMayTouchTweensWhileTheEngineGoesDown) {
  // The engine frees tweens before routines; a routine's guard that kills its tween on the way
  // out must find an inert handle, not a freed manager.
  bool guardRan = false;
  // The destructor runs when the suspended coroutine's frame is destroyed, which here happens
  // inside the engine's own destructor. The result goes through a pointer to a flag declared
  // outside the engine's block, so it can still be read afterwards.
  struct KillOnExit {
    TweenHandle h;
    bool* ran;
    ~KillOnExit() {
      h.Kill();
      *ran = !h.IsActive();
    }
  };
  {
    Engine engine;
    GameObject* go = engine.world().CreateScene("s")->CreateObject("o");
    TweenHandle h = Tween::Move(go->transform(), {1, 0}, 10);
    // Handle and flag come in as parameters because those are copied into the coroutine's frame.
    // Captures would die with body, which is destroyed before the engine that holds the routine.
    auto body = [](TweenHandle t, bool* ran) -> Routine {
      KillOnExit guard{t, ran};
      co_await WaitForSeconds(100);
    };
    StartRoutine(nullptr, body(h, &guardRan));
    // After this frame the routine is waiting with its guard built; without a started routine
    // there would be no guard to destroy.
    engine.Frame(kDt);
  }
  EXPECT_TRUE(guardRan);
}

TEST_F(TweenTest, FramesAllocateNothingOnceThePoolIsWarm) {
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 40; ++i) boxes.push_back(scene->CreateObject("b"));
  // The fades keep references to the elements, so the vector has its full size from the start and
  // must not grow while they run.
  std::vector<float> alphas(40, 1.0f);
  Color tint{};
  auto wave = [&] {
    for (GameObject* b : boxes) {
      Tween::Move(b->transform(), {1, 2}, 0.2f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
      Tween::ShakeRotation(b->transform(), 0.3f);
    }
    // Fades through a getter and a setter, as rising texts make them at every point.
    for (float& a : alphas) {
      a = 1;
      Tween::Fade(nullptr, [&a] { return a; }, [&a](float v) { a = v; }, 0.0f, 0.2f);
    }
    tint = {};
    Tween::To<Color>(nullptr, [&tint] { return tint; }, [&tint](Color c) { tint = c; }, Color{1, 0.5f, 0.25f, 1}, 0.2f);
    Sequence s = Tween::Sequence();
    s.Append(Tween::Scale(boxes[0]->transform(), 2, 0.1f)).AppendInterval(0.1f).Append(Tween::Scale(boxes[0]->transform(), 1, 0.1f));
    // The longest tween is the move, two loops of 0.2 s. 0.5 s therefore end them all, and the
    // next wave finds the pool's slots free.
    Frames(30);
  };
  wave();  // warm-up: the pool and its lists grow here
  test_alloc::Scope scope;
  // The same wave again asks for no more slots than the first did, so any allocation counted here
  // comes from starting or running tweens.
  wave();
  EXPECT_EQ(scope.made(), 0);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
  EXPECT_EQ(alphas.back(), 0.0f);
  EXPECT_FLOAT_EQ(tint.g, 0.5f);
}
