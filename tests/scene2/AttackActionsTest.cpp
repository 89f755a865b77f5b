// Attack steps: when each is done (the themed ones on unscaled time), the beam's timing and what
// it shows, the shots.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "scene/actions/AttackActions.h"
#include "tests/scene2/ActionFixture.h"

namespace scenetest {
namespace {

// Builds attack steps on the headless scene and checks them at chosen virtual seconds. A test
// places its objects with At, wires them into a step component and calls Execute. It then either
// measures the time to IsDone with SecondsUntil or runs a fixed stretch and looks at positions and
// active flags. Steps that are not done after their work are judged by what they show or hide.
class AttackActionsTest : public ActionFixture {};

TEST_F(AttackActionsTest, ThemedStepsAreDoneOnUnscaledTimeEvenWhenTheGameIsPaused) {
  auto* shake = NewAsset<game::CameraShakeEvent>();
  int shakes = 0;
  auto sub = shake->Listen([&](const game::CameraShakeInfo&) { ++shakes; });
  engine::GameObject* o = At("Steps", {0, 0});
  auto* lava = o->AddComponent<game::LavaUntilAction>();
  lava->onCameraShakeEvent = shake;
  auto* forest = o->AddComponent<game::ForestUntilAction>();
  engine::GameObject* vines = At("Vines", {0, 0});
  forest->attack.Set(vines);
  auto* winter = o->AddComponent<game::WinterUntilAction>();
  Frames(1);
  EXPECT_FALSE(vines->activeSelf()) << "hidden at the step's first frame";
  engine::Time::SetTimeScale(0);
  struct Case {
    const char* name;
    game::CharacterCustomAction* step;
    float seconds;
  } cases[] = {{"lava 1.5 s", lava, 1.5f}, {"forest 0.5 + 0.5 s", forest, 1.0f}, {"winter without its attack, 0.5 s", winter, 0.5f}};
  // The steps run one after another and SecondsUntil counts frames from its own call, so lava's
  // 1.5 s are not part of forest's 1.0 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.step->Execute();
    EXPECT_NEAR(SecondsUntil([&] { return c.step->IsDone(); }), c.seconds, 2 * kDt);
  }
  // The scale is set on engine::Time itself, not on the scene, so the test puts 1 back instead of
  // leaving the clock stopped.
  engine::Time::SetTimeScale(1);
  // The event is wired to lava alone, so one shake means it was raised once over its whole run.
  EXPECT_EQ(shakes, 1);
  EXPECT_TRUE(vines->activeSelf()) << "the forest's strike stays shown";
}

TEST_F(AttackActionsTest, BeamStartsAfterTheWaitReachesTheTargetAndShowsTheHit) {
  engine::GameObject* o = At("Gunner", {0, 0});
  o->SetActive(false);
  auto* step = o->AddComponent<game::LazerAttackAction>();
  engine::GameObject* muzzle = At("Muzzle", {0, 0});
  engine::GameObject* victim = At("Victim", {300, 0});
  engine::GameObject* head = At("Head", {0, 0});
  engine::GameObject* hit = At("Hit", {0, 0});
  auto* line = At("Beam", {0, 0})->AddComponent<game::LineRenderer>();
  step->shootPoint.Set(muzzle);
  step->player.Set(victim);
  step->beamLine.Set(line);
  step->headEffect.Set(head);
  step->bulletEffect.Set(hit);
  // No frame runs between this and the next two checks, so the hit and the beam must be hidden
  // during activation, with the references already set.
  o->SetActive(true);
  EXPECT_FALSE(hit->activeSelf());
  EXPECT_FALSE(line->gameObject()->activeSelf());
  step->Execute();
  Run(0.08f);
  EXPECT_FALSE(line->gameObject()->activeSelf()) << "not before 0.1 s";
  // Now 0.28 s after Execute, the head is still under way between 50 and 300; at 0.43 s, after the
  // next run, it has arrived.
  Run(0.2f);
  EXPECT_TRUE(line->gameObject()->activeSelf());
  EXPECT_GT(head->transform().position().x, 50);
  EXPECT_LT(head->transform().position().x, 300);
  Run(0.15f);
  EXPECT_FLOAT_EQ(head->transform().position().x, 300);
  EXPECT_FALSE(victim->activeSelf());
  EXPECT_TRUE(hit->activeSelf());
  EXPECT_FLOAT_EQ(hit->transform().position().x, 300);
  EXPECT_FALSE(step->IsDone()) << "a beam step is never done";
}

TEST_F(AttackActionsTest, BeamWithoutALineOnlyWaits) {
  engine::GameObject* o = At("Gunner", {0, 0});
  auto* step = o->AddComponent<game::LazerAttackAction>();
  engine::GameObject* victim = At("Victim", {300, 0});
  step->shootPoint.Set(o);
  step->player.Set(victim);
  step->targetPos.Set(victim);
  step->Execute();
  Run(1);
  // With a line the victim is hidden by 0.43 s; here a full second passes and it stays shown.
  EXPECT_TRUE(victim->activeSelf());
  EXPECT_FALSE(step->IsDone());
}

TEST_F(AttackActionsTest, NormalShotIsDoneWhenItsBulletLands) {
  engine::GameObject* o = At("Shooter", {0, 0});
  auto* step = o->AddComponent<game::ShootNormalAction>();
  engine::GameObject* bullet = o->CreateChild("Bullet");
  bullet->SetActive(false);
  step->bulletTemplate.Set(bullet);
  step->bulletStartPosition.Set(o);
  step->bulletTarget.Set(At("Target", {400, 100}));
  step->Execute();
  // SecondsUntil gives up after 5 s by default, so a shot that never lands fails this check
  // instead of hanging the test.
  EXPECT_NEAR(SecondsUntil([&] { return step->IsDone(); }), 1.0f, 2 * kDt);
}

TEST_F(AttackActionsTest, PoliceBulletFliesAlongXAndHidesThePlayer) {
  engine::GameObject* o = At("Police", {0, 0});
  auto* step = o->AddComponent<game::PoliceAttackAction>();
  engine::GameObject* templ = o->CreateChild("Bullet");
  templ->SetActive(false);
  engine::GameObject* thief = At("Thief", {250, 80});
  step->bulletTemplate.Set(templ);
  step->shootPoint.Set(At("Gun", {0, 20}));
  step->player.Set(thief);
  step->Execute();
  Run(0.5f);
  // An assertion that ends the test, since the next lines read through this pointer.
  ASSERT_NE(step->CurrentBullet(), nullptr);
  // The end point mixes two objects: x = 250 from the thief, y = 20 from the gun, although the
  // thief stands at y = 80.
  EXPECT_FLOAT_EQ(step->CurrentBullet()->transform().position().x, 250);
  EXPECT_FLOAT_EQ(step->CurrentBullet()->transform().position().y, 20) << "along x only";
  EXPECT_FALSE(thief->activeSelf());
  EXPECT_FALSE(step->IsDone());
}

}  // namespace
}  // namespace scenetest
