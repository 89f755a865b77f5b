// Scripted action steps on the virtual clock: when each step counts as done, what Stop cancels,
// and the shared shake asset keeping each target's run apart.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "scene/actions/CharacterCustomAction.h"
#include "scene/actions/VibrateAnimationAction.h"
#include "scene/bots/BotAnimation.h"
#include "tests/scene2/ActionFixture.h"

namespace scenetest {
namespace {

class ActionsTest : public ActionFixture {};

TEST_F(ActionsTest, MoveToTargetTimingTable) {
  struct Case {
    const char* name;
    bool hasTarget;
    float distance, speed, seconds;
  } cases[] = {
      {"speed 5 units over 2 units", true, 200, 500, 0.4f},
      {"a short hop takes the minimum", true, 10, 500, 0.05f},
      {"no speed takes the minimum", true, 200, 0, 0.05f},
      {"no target is done at once", false, 200, 500, 0},
  };
  auto* sound = NewAsset<game::PlaySoundEvent>();
  auto* clip = NewAsset<game::SoundData>();
  int sounds = 0;
  auto sub = sound->Listen([&sounds](game::SoundData* const&) { ++sounds; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sounds = 0;
    engine::GameObject* o = At("Walker", {0, 0});
    auto* step = o->AddComponent<game::MoveToTargetAction>();
    if (c.hasTarget) step->target.Set(At("Goal", {c.distance, 0}));
    step->useSpeed = true;
    step->speed = c.speed;
    step->playSoundEvent = sound;
    step->soundStart = clip;
    step->Execute();
    if (!c.hasTarget) {
      EXPECT_TRUE(step->IsDone());
      EXPECT_EQ(sounds, 0);
    } else {
      EXPECT_FLOAT_EQ(step->Duration(), c.seconds);
      EXPECT_EQ(sounds, 1);
      EXPECT_NEAR(SecondsUntil([&] { return step->IsDone(); }), c.seconds, kDt + 1e-4f);
      EXPECT_FLOAT_EQ(o->transform().position().x, c.distance);
    }
    engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(ActionsTest, DoorSwingsOpenAndSlidesInOnePointThreeSeconds) {
  engine::GameObject* o = At("Victim", {0, 0});
  engine::GameObject* door = At("Door", {100, 50});
  engine::GameObject* fx = At("Fx", {0, 0});
  fx->SetActive(false);
  auto* step = o->AddComponent<game::DeadByDoor>();
  step->target.Set(o);
  step->fx.Set(fx);
  step->door.Set(door);
  step->delayTime = 0.3f;
  step->offsetMove = {0, -40};
  step->Execute();
  EXPECT_FALSE(o->activeSelf());
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_NEAR(SecondsUntil([&] { return step->IsDone(); }), 1.3f, kDt + 1e-4f);
  EXPECT_FLOAT_EQ(door->transform().localRotation(), 90);
  EXPECT_FLOAT_EQ(door->transform().position().y, 10);
}

TEST_F(ActionsTest, StepsDoneBeforeTheirWorkEnds) {
  // The move back is done in the frame it starts while the mover travels at the set-up pace.
  auto* setup = NewAsset<game::IntGameEvent>();
  engine::GameObject* o = At("Cart", {0, 0});
  o->SetActive(false);
  auto* back = o->AddComponent<game::MoveBackAction>();
  back->target.Set(At("Home", {600, 0}));
  back->levelSetupTime = setup;
  o->SetActive(true);
  setup->Raise(60);
  EXPECT_FLOAT_EQ(back->Speed(), 10);
  back->Execute();
  EXPECT_TRUE(back->IsDone());
  Run(30);
  EXPECT_NEAR(o->transform().position().x, 300, 1);
  setup->Raise(0);  // no pace from a zero time: the last one stays, nothing divides by zero
  EXPECT_FLOAT_EQ(back->Speed(), 10);

  // The rotation is done at the first tween update, while it runs for its whole duration.
  engine::GameObject* wheel = At("Wheel", {0, 0});
  auto* rotate = wheel->AddComponent<game::RotateAction>();
  rotate->rotateTarget.Set(wheel);
  rotate->targetRotation = 450;  // literally, past a full turn
  rotate->scale = {1, 1};
  rotate->Execute();
  EXPECT_FALSE(rotate->IsDone());
  Frames(1);
  EXPECT_TRUE(rotate->IsDone());
  EXPECT_LT(wheel->transform().rotation(), 100);
  Run(1.05f);
  EXPECT_FLOAT_EQ(wheel->transform().rotation(), 450);

  // isDoneDefault: done as soon as it starts, the wait goes on.
  auto* wait = wheel->AddComponent<game::DelayAction>();
  wait->isDoneDefault = true;
  wait->Execute();
  EXPECT_TRUE(wait->IsDone());
  auto* plain = wheel->AddComponent<game::DelayAction>();
  plain->delay = 0.5f;
  plain->Execute();
  EXPECT_NEAR(SecondsUntil([&] { return plain->IsDone(); }), 0.5f, kDt + 1e-4f);
}

TEST_F(ActionsTest, MoveAndDeactivateShrinksAndHidesButIsNeverDone) {
  engine::GameObject* o = At("Coin", {0, 0});
  auto* step = o->AddComponent<game::MoveAndDeactivate>();
  step->target.Set(At("Bag", {100, 0}));
  step->Execute();
  Run(1.5f);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(step->IsDone());
}

TEST_F(ActionsTest, ShakeReplayedWithinItsTimeRunsItsFullTimeAndEndsAtTheFirstStart) {
  auto* shake = NewAsset<game::VibrateAnimationAction>();
  engine::GameObject* a = At("A", {0, 0});
  engine::GameObject* b = At("B", {500, 0});
  shake->SetTarget(a);
  shake->Play();
  Run(0.6f);
  shake->Stop();
  EXPECT_FLOAT_EQ(a->transform().position().x, 0) << "stopped where it started";
  shake->Play();
  shake->SetTarget(b);  // the same asset serves another character meanwhile
  shake->Play();
  Run(0.5f);
  shake->SetTarget(a);
  EXPECT_TRUE(shake->IsPlaying()) << "the first play's end call no longer ends the new shake";
  Run(0.55f);
  EXPECT_FALSE(shake->IsPlaying());
  EXPECT_FLOAT_EQ(a->transform().position().x, 0);
  shake->SetTarget(b);
  EXPECT_FALSE(shake->IsPlaying());
  EXPECT_FLOAT_EQ(b->transform().position().x, 500) << "each target back at its own start";
}

TEST_F(ActionsTest, ShakeRunsOnUnscaledTime) {
  auto* shake = NewAsset<game::VibrateAnimationAction>();
  engine::GameObject* a = At("A", {0, 0});
  shake->SetTarget(a);
  engine::Time::SetTimeScale(0);
  shake->Play();
  Run(1.05f);
  EXPECT_FALSE(shake->IsPlaying());
  engine::Time::SetTimeScale(1);
}

TEST_F(ActionsTest, AShakeServesAsABotClipsAction) {
  // One family of animation actions: a bot's clip plays the shake through the family's base.
  auto* shake = NewAsset<game::VibrateAnimationAction>();
  game::AnimationSoundConfig clip;
  clip.animationAction = shake;
  engine::GameObject* a = At("A", {0, 0});
  game::AnimationAction* action = clip.animationAction.Get();
  action->SetTarget(a);
  action->Play();
  EXPECT_TRUE(action->IsPlaying());
  Run(0.1f);
  EXPECT_NE(a->transform().position().x, 0) << "the bot's clip shook its target";
  action->Stop();
  EXPECT_FALSE(action->IsPlaying());
  EXPECT_FLOAT_EQ(a->transform().position().x, 0);
}

}  // namespace
}  // namespace scenetest
