// Bosses on the virtual clock: BossNew's attack cycle and spread, BossHit's countdown steps, hits
// and lose finish.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "scene/bosses/Bosses.h"
#include "tests/scene/SceneFixture.h"
#include "ui/characters/AnimatorComponent.h"

namespace scenetest {
namespace {

// Drives two bosses with events and frames and checks their shots, steps and the clip on track 0,
// which is read here and comes back empty when nothing plays. Figure returns an inactive object
// with skeleton and animator; Boss and Make add the boss component, fill its references and only
// then activate it. BossHit gets its level time from raised countdown values, while its moves play
// out on the virtual clock.
std::string Playing(engine::GameObject* o) {
  auto* s = o->GetComponent<engine::SkeletonAnimation>();
  engine::TrackEntryHandle e = s->state()->GetCurrent(0);
  return e ? e->animation().name : std::string();
}

class BossesTest : public SceneFixture {
 protected:
  // The object comes back inactive, so the caller can add components and set fields first and has
  // to activate it at the end.
  engine::GameObject* Figure(const char* name) {
    engine::GameObject* o = scene->CreateObject(name);
    o->SetActive(false);
    o->AddComponent<engine::SkeletonAnimation>()->skeletonData = engine_->assets().Load<engine::SkeletonData>("skeletons/king");
    o->AddComponent<game::AnimatorSkeleton>();
    return o;
  }
  game::BossNew* Boss() {
    engine::GameObject* o = Figure("Boss");
    auto* b = o->AddComponent<game::BossNew>();
    b->animator.Set(o->GetComponent<game::AnimatorSkeleton>());
    b->idleAnimations = {{"idle", {}, true}};
    b->attackIdle = {"push", {}, false};  // 0.6 s
    b->pointVariable = NewAsset<game::IntVariable>();
    b->pointTargetVariable = NewAsset<game::IntVariable>();
    engine::GameObject* bullet = o->CreateChild("Bullet");
    bullet->SetActive(false);
    b->bulletTemplate.Set(bullet);
    engine::GameObject* from = scene->CreateObject("Muzzle");
    engine::GameObject* to = scene->CreateObject("Aim");
    to->transform().SetPosition({500, 0});
    b->bulletStartPosition.Set(from);
    b->bulletTarget.Set(to);
    o->SetActive(true);
    return b;
  }
};

TEST_F(BossesTest, BossNewShootsAt2And4And6AndTheFourthAttackIsAComboOfThree) {
  game::BossNew* b = Boss();
  Frames(1);  // the first idle
  std::vector<float> shots;
  float t = 0;
  int seen = 0;
  while (t < 10.5f) {
    Frames(1);
    t += kDt;
    // Compares with the last count seen, so a frame with several shots adds one entry; combo shots
    // that fell together would make the list too short.
    if (b->ShotsFired() > seen) {
      seen = b->ShotsFired();
      shots.push_back(t);
    }
  }
  // Attacks start at 2, 4, 6 and 8 s and a shot leaves 0.1 s later. The fourth attack fires three,
  // 0.6 s apart (one push clip): 8.1, 8.7 and 9.3. The next shot at 10.1 shows that the combo does
  // not push back the two-second cycle.
  const float expect[] = {2.1f, 4.1f, 6.1f, 8.1f, 8.7f, 9.3f, 10.1f};
  ASSERT_EQ(shots.size(), std::size(expect));
  // The clock restarts at 0 at each attack (the part of a frame past it is dropped): at most a frame
  // late per period so far.
  for (size_t i = 0; i < shots.size(); ++i)
    EXPECT_NEAR(shots[i], expect[i], kDt * (1 + std::floor(expect[i] / 2))) << "shot " << i;
  for (engine::Vec2 aim : b->AimPoints()) {
    EXPECT_LE(engine::Vec2::Distance(aim, {500, 0}), 50.001f) << "within half a unit of the target";
  }
}

TEST_F(BossesTest, BossNewWithoutIdleAttackOnlyAttacksOnRequestAndTheWinCancelsTheShot) {
  game::BossNew* b = Boss();
  b->isAttackWhenIdle = false;
  auto* request = NewAsset<game::GameEvent>();
  b->playAttackEvent = request;
  Frames(1);
  b->Initialize();  // listens to the request (set after the first start here)
  Run(5);
  EXPECT_EQ(b->ShotsFired(), 0);
  request->Raise();
  Run(0.2f);
  EXPECT_EQ(b->ShotsFired(), 1);
  request->Raise();
  // The win comes in the same frame as the request, before the shot has left, so the count must
  // stay at 1.
  b->OnLevelWin();
  Run(0.5f);
  EXPECT_EQ(b->ShotsFired(), 1) << "the pending shot died with the win";
}

class BossHitTest : public BossesTest {
 protected:
  void SetUp() override {
    BossesTest::SetUp();
    setup = NewAsset<game::IntGameEvent>();
    countdown = NewAsset<game::IntGameEvent>();
    damage = NewAsset<game::IntGameEvent>();
    points = NewAsset<game::IntVariable>();
  }
  // Waypoint i lies at x = 100 * (i + 1), so Make(4) gives 100, 200, 300 and 400, and Make(0)
  // leaves the list empty.
  game::BossHit* Make(int waypoints) {
    engine::GameObject* o = Figure("BossHit");
    auto* c = o->AddComponent<game::CharacterBase>();
    c->animator.Set(o->GetComponent<game::AnimatorSkeleton>());
    auto* b = o->AddComponent<game::BossHit>();
    b->character.Set(c);
    b->idle = {"idle", {}, true};
    b->Attack = {"push", {}, false};
    b->hit = {"sad", {}, false};
    b->die = {"cheer", {}, false};
    // The boss moves its own object, so the tests can read its progress from the target's
    // position.
    b->target.Set(o);
    for (int i = 0; i < waypoints; ++i) {
      engine::GameObject* w = scene->CreateObject("Waypoint");
      w->transform().SetPosition({100.0f * float(i + 1), 0});
      b->moveTos.emplace_back(w);
    }
    b->levelSetupTime = setup;
    b->onTimeCountDownUpdateEvent = countdown;
    b->shootDameEvent = damage;
    b->levelPointCount = points;
    o->SetActive(true);
    Frames(1);
    return b;
  }
  game::IntGameEvent *setup = nullptr, *countdown = nullptr, *damage = nullptr;
  game::IntVariable* points = nullptr;
};

TEST_F(BossHitTest, StepsAt45And30And15AndTheLastWaypointOnTheLoseFinish) {
  game::BossHit* b = Make(4);
  setup->Raise(60);
  std::vector<int> stepsAt;
  // Four waypoints split 60 s into steps of 15 s, so the index rises at 45, 30 and 15 and ends at
  // 2. At 0 nothing more happens, since index 3 is kept for the lose finish.
  for (int left = 59; left >= 0; --left) {
    const int before = b->LastIndex();
    countdown->Raise(left);
    if (b->LastIndex() != before) stepsAt.push_back(left);
    // A countdown second takes 0.1 s here: the steps follow the raised values, not the time that
    // has passed.
    Run(0.1f);
  }
  EXPECT_EQ(stepsAt, (std::vector<int>{45, 30, 15}));
  Run(1.5f);
  EXPECT_FLOAT_EQ(b->target->transform().position().x, 300) << "at waypoint 2";
  b->OnLevelLoseFinish();
  Run(1.5f);
  EXPECT_FLOAT_EQ(b->target->transform().position().x, 400) << "waypoint 3 only on the lose finish";
}

TEST_F(BossHitTest, AddedTimeHoldsTheBossUntilTheCountdownFallsBack) {
  game::BossHit* b = Make(4);
  setup->Raise(60);
  for (int left = 59; left >= 40; --left) countdown->Raise(left);
  EXPECT_EQ(b->LastIndex(), 0);
  // The first fall to 40 passed 45 and took the boss to index 0. The added time lifts the
  // countdown to 50, and passing 45 a second time must not count as a new step; the next one is
  // due at 30.
  for (int left = 50; left > 30; --left) countdown->Raise(left);
  EXPECT_EQ(b->LastIndex(), 0);
  countdown->Raise(30);
  EXPECT_EQ(b->LastIndex(), 1);
}

TEST_F(BossHitTest, HitsAddTheirDamageAndAnimateOnlyWhenAllowed) {
  game::BossHit* b = Make(4);
  engine::GameObject* o = b->gameObject();
  // Points go 3, 5, 9 through the three phases: a hit is counted even when its animation is held
  // back.
  damage->Raise(3);
  EXPECT_EQ(points->Value(), 3);
  EXPECT_EQ(Playing(o), "sad");
  // Puts the boss into its step attack, whose push clip the next hit must not replace.
  b->OnStatusChanged(0);
  damage->Raise(2);
  EXPECT_EQ(points->Value(), 5);
  EXPECT_EQ(Playing(o), "push") << "no hit animation during the step attack";
  b->OnLevelWin();
  damage->Raise(4);
  EXPECT_EQ(points->Value(), 9);
  EXPECT_EQ(Playing(o), "cheer") << "after the win a hit plays nothing";
}

TEST_F(BossHitTest, WithoutWaypointsTheLoseFinishSkipsTheMove) {
  game::BossHit* b = Make(0);
  setup->Raise(10);
  countdown->Raise(5);
  // Half the time is gone, yet the index keeps its starting value of -1, as there is no waypoint
  // to go to.
  EXPECT_EQ(b->LastIndex(), -1);
  const engine::Vec2 before = b->transform().position();
  b->OnLevelLoseFinish();
  Run(1.5f);
  EXPECT_EQ(b->transform().position(), before);
}

TEST_F(BossHitTest, ZeroLengthStepsMoveAtEveryUpdateUpToTheSecondToLast) {
  game::BossHit* b = Make(20);
  setup->Raise(10);
  // In whole seconds a step lasts 10 / 20 = 0, so raising the same 10 again moves the boss on.
  // From -1 it takes 19 raises to reach index 18; the other 11 must not touch index 19, the last
  // one.
  for (int i = 0; i < 30; ++i) countdown->Raise(10);
  EXPECT_EQ(b->LastIndex(), 18);
}

}  // namespace
}  // namespace scenetest
