// State values, the countdown helper and the drill finale.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "scene/bots/StateValues.h"
#include "scene/spawn/ObjectSpawn.h"
#include "tests/scene_bots/BotFixture.h"
#include "tests/support/LogCapture.h"

namespace botstest {
namespace {

// Steps small scene components by hand: trigger calls fill the zone, raised events drive the time
// share and the drill finale, and Execute moves the countdown. Each test wires a component's
// fields first and activates its object afterwards.
class StateValues : public BotFixture {};

TEST_F(StateValues, RockZoneCheckTakesItsContentAfterTheDelayAsFullAndWaitsOutAnEmptyStart) {
  auto* zone = Object<game::RockZoneCheck>("Zone");
  auto* fill = NewAsset<game::FloatVariable>();
  // A start value that the zone would not produce when empty, so a variable left alone can be told
  // from a written one.
  fill->SetValue(0.5f);
  zone->fillValue = fill;
  engine::GameObject* rocks = scene->CreateObject("Rocks");
  rocks->SetActive(false);
  std::vector<engine::Collider2D*> cs;
  for (int i = 0; i < 50; ++i) {
    engine::GameObject* r = rocks->CreateChild("Rock");
    r->AddComponent<game::ObjectSpawn>();
    cs.push_back(r->AddComponent<engine::BoxCollider2D>());
  }
  // Makes exactly the first n rocks be inside, whatever was inside before.
  auto put = [&](int n) {
    for (int i = 0; i < 50; ++i) {
      if (i < n) zone->OnTriggerEnter2D(cs[size_t(i)]);
      else zone->OnTriggerExit2D(cs[size_t(i)]);
    }
  };
  zone->gameObject()->SetActive(true);
  Run(1.2f);
  EXPECT_EQ(zone->MaxRocks(), 0);
  EXPECT_EQ(fill->Value(), 0.5f) << "empty at calibration: nothing is written (no division by zero)";
  // The first content found after the delay becomes the full mark: 40 rocks are 1, then 10 / 40 =
  // 0.25 and 50 / 40 = 1.25. These are exact in binary, so plain equality works.
  put(40);
  Frames(1);
  EXPECT_EQ(zone->MaxRocks(), 40);
  EXPECT_EQ(fill->Value(), 1.f);
  put(10);
  Frames(1);
  EXPECT_EQ(fill->Value(), 0.25f);
  put(50);
  Frames(1);
  EXPECT_EQ(fill->Value(), 1.25f) << "not clamped";
}

TEST_F(StateValues, TimeShareFollowsTheCountdownOnceTheLevelTimeIsKnown) {
  auto* c = Object<game::CharacterTimeStateController>("Time");
  auto* setup = NewAsset<game::IntGameEvent>();
  auto* countdown = NewAsset<game::IntGameEvent>();
  auto* share = NewAsset<game::FloatVariable>();
  share->SetValue(0.9f);
  c->levelSetupTime = setup;
  c->onTimeCountDownUpdateEvent = countdown;
  c->characterStatePoint = share;
  c->gameObject()->SetActive(true);
  countdown->Raise(30);
  EXPECT_EQ(share->Value(), 0.9f) << "a report before the level time keeps the previous value";
  setup->Raise(60);
  // The level time alone writes nothing; the share changes with the next report, 45 / 60 = 0.75.
  EXPECT_EQ(share->Value(), 0.9f);
  countdown->Raise(45);
  EXPECT_EQ(share->Value(), 0.75f);
}

TEST_F(StateValues, CounterTimeCallsOnceAndNotAfterCancel) {
  game::CounterTime c;
  int done = 0;
  c.Start([&] { ++done; }, 0.5f);
  EXPECT_TRUE(c.IsRunning());
  // The steps run past the 0.5 s, so a callback that repeated would be counted.
  for (int i = 0; i < 40; ++i) c.Execute(kDt);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(c.IsRunning());
  // The same counter is used again after it finished. Cancel comes 0.1 s into the new run, and the
  // steps after it would otherwise reach the end.
  c.Start([&] { ++done; }, 0.5f);
  c.Execute(0.1f);
  c.Cancel();
  for (int i = 0; i < 40; ++i) c.Execute(kDt);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(c.IsRunning());
}

TEST_F(StateValues, DrillSlidesOntoThePlayerInParentSpaceSmokesAndHidesOnce) {
  auto* lose = NewAsset<game::GameEvent>();
  auto* d = Object<game::DrillManagerController>("Drills");
  engine::GameObject* group = scene->CreateObject("Group");
  group->transform().SetPosition({200, 0});
  // With the parent at x = 200 and scale 2, world x 600 is local x (600 - 200) / 2 = 200. A slide
  // that took the world value as local would end at 1400.
  group->transform().SetLocalScale({2, 2});
  engine::GameObject* drill = group->CreateChild("Drill");
  engine::GameObject* hero = scene->CreateObject("Hero");
  engine::GameObject* target = hero->CreateChild("Target");
  target->transform().SetPosition({600, 50});
  engine::GameObject* smoke = drill->CreateChild("Smoke");
  d->onLevelLose = lose;
  d->drillTransform.Set(drill);
  d->playerTarget.Set(target);
  d->player.Set(hero);
  d->groupDrill.Set(group);
  d->smokeFx.Set(smoke);
  d->gameObject()->SetActive(true);
  EXPECT_FALSE(smoke->activeSelf());
  lose->Raise();
  Run(0.25f);
  lose->Raise();  // ignored while the finale runs
  Run(0.35f);
  EXPECT_NEAR(drill->transform().position().x, 600, 0.01f) << "world x of the target reached through a scaled, moved parent";
  // Only x follows the target; the smoke takes both coordinates.
  EXPECT_EQ(drill->transform().position().y, 0);
  EXPECT_TRUE(smoke->activeSelf());
  // The group is hidden at the end, and smoke still under the drill would be hidden with it.
  EXPECT_EQ(smoke->parent(), nullptr) << "detached before playing";
  EXPECT_EQ(smoke->transform().position(), (engine::Vec2{600, 50}));
  EXPECT_FALSE(hero->activeSelf());
  EXPECT_FALSE(group->activeSelf());

  testsupport::LogCapture log;
  // Has neither drill nor target. The first loss warns and still counts as handled, which keeps
  // the second one quiet.
  auto* bare = Object<game::DrillManagerController>("Bare");
  bare->onLevelLose = lose;
  bare->gameObject()->SetActive(true);
  lose->Raise();
  lose->Raise();
  const std::string text = log.text();
  const auto first = text.find("missing drillTransform or playerTarget");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("missing drillTransform or playerTarget", first + 1), std::string::npos) << "one warning";
  EXPECT_TRUE(bare->HasHandledLose());
}

}  // namespace
}  // namespace botstest
