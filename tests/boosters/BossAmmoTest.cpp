// Boss-level ammunition on the virtual clock: a match of four with one free slot sends the first
// token into the bar 2 s after the match (landing 1 s later) while the others lie and fade 3 s after
// landing; shots free slots for the oldest lying tokens; a shot without ammunition still flies and
// hits; destroying the manager mid-flight disposes the pool after its tweens.
#include <gtest/gtest.h>

#include <memory>

#include "board/ammo/BossAmmo.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"

namespace {

using namespace game;

class BossAmmoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    engine::Random::Seed(3);
    App::Create(e.world());
    scene = e.world().CreateScene("boss");
    added = std::make_unique<IntGameEvent>();
    attack = std::make_unique<GameEvent>();
    damage = std::make_unique<IntGameEvent>();
    state = std::make_unique<FloatVariable>();

    engine::GameObject* barObj = scene->CreateObject("Bar");
    barObj->transform().SetPosition({10, 10});
    bar = barObj->AddComponent<BulletBar>();
    engine::GameObject* content = scene->CreateObject("Content");
    content->SetParent(barObj);
    engine::GameObject* icon = scene->CreateObject("Icon");
    icon->SetParent(barObj);
    auto* iconC = icon->AddComponent<BulletBarIcon>();
    engine::GameObject* filled = scene->CreateObject("Filled");
    filled->SetParent(icon);
    iconC->model.Set(filled);
    icon->SetActive(false);
    bar->content.Set(content);
    bar->iconTemplate.Set(icon);

    engine::GameObject* ground = scene->CreateObject("Ground");
    ground->transform().SetPosition({0, -5});
    engine::GameObject* token = scene->CreateObject("Token");
    auto* tv = token->AddComponent<BulletVirtual>();
    tv->model.Set(token->AddComponent<engine::SpriteRenderer>());

    engine::GameObject* managerObj = scene->CreateObject("Manager");
    managerObj->SetActive(false);  // the fields are set before it is enabled, as a scene load does
    manager = managerObj->AddComponent<MatchLevelBossManager>();
    manager->bulletBar.Set(bar);
    manager->ground.Set(ground);
    manager->bulletTemplate.Set(token);
    manager->onAddBulletEvent = added.get();

    engine::GameObject* shooterObj = scene->CreateObject("Shooter");
    shooterObj->SetActive(false);
    engine::GameObject* projectile = scene->CreateObject("Projectile");
    projectile->AddComponent<Bullet>();
    engine::GameObject* muzzle = scene->CreateObject("Muzzle");
    engine::GameObject* boss = scene->CreateObject("Boss");
    boss->transform().SetPosition({20, 0});
    shooter = shooterObj->AddComponent<BotShootController>();
    shooter->bulletBar.Set(bar);
    shooter->maxBulletAmount = 1;
    shooter->bulletTemplate.Set(projectile);
    shooter->bulletStartPosition.Set(muzzle);
    shooter->bulletTarget.Set(boss);
    shooter->onAddBulletAmountEvent = added.get();
    shooter->onAttackEvent = attack.get();
    shooter->dameEvent = damage.get();
    shooter->statePointValue = state.get();
    managerObj->SetActive(true);
    shooterObj->SetActive(true);
    hits = damage->Listen([this](const int32_t& d) { damageTotal += d; });
    Run(0.05);
  }
  void TearDown() override { hits.Reset(); }
  void Run(double seconds) {
    const int frames = int(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) e.Frame(1.0f / 60);
  }

  engine::Engine e;
  engine::Scene* scene = nullptr;
  std::unique_ptr<IntGameEvent> added, damage;
  std::unique_ptr<GameEvent> attack;
  std::unique_ptr<FloatVariable> state;
  BulletBar* bar = nullptr;
  MatchLevelBossManager* manager = nullptr;
  BotShootController* shooter = nullptr;
  Subscription hits;
  int damageTotal = 0;
};

TEST_F(BossAmmoTest, TheTokenTimelineOfAMatchOfFourWithOneFreeSlot) {
  ASSERT_EQ(bar->Max(), 1);
  EXPECT_EQ(state->GetValue(), 1.0f) << "out of ammunition";
  manager->OnMatchPositions({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_EQ(bar->Amount(), 1) << "the first token reserved the slot";
  EXPECT_EQ(bar->ShownCount(), 0) << "the icon fills only when the token arrives";
  EXPECT_EQ(manager->TokensOut(), 4u);
  Run(1.45);
  EXPECT_EQ(manager->LyingCount(), 0u) << "still falling";
  Run(0.1);  // 1.55 s: landed
  EXPECT_EQ(manager->LyingCount(), 3u);
  Run(1.4);  // 2.95 s: jumping
  EXPECT_EQ(shooter->Amount(), 0);
  Run(0.1);  // 3.05 s: arrived
  EXPECT_EQ(shooter->Amount(), 1);
  EXPECT_EQ(bar->ShownCount(), 1);
  EXPECT_EQ(state->GetValue(), 0.0f);
  Run(1.4);  // 4.45 s: the lying tokens wait 3 s from landing at 1.5 s
  EXPECT_EQ(manager->LyingCount(), 3u);
  Run(0.1);  // 4.55 s: fading
  EXPECT_EQ(manager->LyingCount(), 0u);
  EXPECT_EQ(manager->TokensOut(), 3u);
  Run(0.5);  // faded and back in the pool
  EXPECT_EQ(manager->TokensOut(), 0u);
}

TEST_F(BossAmmoTest, AShotFreesASlotForTheOldestLyingTokenWhichNeverFades) {
  manager->OnMatchPositions({{0, 0}, {1, 0}, {2, 0}});
  Run(3.1);  // one in the bar, two lying since 1.5 s
  ASSERT_EQ(shooter->Amount(), 1);
  ASSERT_EQ(manager->LyingCount(), 2u);
  attack->Raise();
  EXPECT_EQ(shooter->Amount(), 0);
  EXPECT_EQ(manager->LyingCount(), 1u) << "the oldest token jumps into the freed slot";
  EXPECT_EQ(bar->Amount(), 1);
  Run(1.05);
  EXPECT_EQ(damageTotal, 15) << "the projectile hit";
  EXPECT_EQ(shooter->Amount(), 1) << "the taken token arrived";
  Run(2.0);
  EXPECT_EQ(manager->LyingCount(), 0u) << "the other one faded";
  EXPECT_EQ(manager->TokensOut(), 0u);
}

TEST_F(BossAmmoTest, AShotWithoutAmmunitionStillHitsAndSevenHitsMake105) {
  for (int i = 0; i < 7; ++i) {
    attack->Raise();
    Run(1.05);
  }
  EXPECT_EQ(damageTotal, 105);
  EXPECT_EQ(shooter->Amount(), 0);
  EXPECT_EQ(bar->Amount(), 0);
}

TEST_F(BossAmmoTest, BarAmountsClampAndEveryRemovalNotifies) {
  bar->Setup(10);
  int removed = 0;
  bar->RemoveEvent.push_back([&] { ++removed; });
  bar->AddAmount(8);
  bar->AddAmount(5);
  EXPECT_EQ(bar->Amount(), 10);
  EXPECT_EQ(bar->ShownCount(), 10);
  bar->RemoveAmount(9);
  bar->RemoveAmount(3);
  EXPECT_EQ(bar->Amount(), 0);
  EXPECT_EQ(removed, 2);
}

TEST_F(BossAmmoTest, DestroyingTheManagerWithTokensInFlightLeavesNoTweenBehind) {
  manager->OnMatchPositions({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
  Run(0.5);
  engine::Destroy(manager->gameObject());
  Run(5.0);  // the tweens of the destroyed tokens must not run
  EXPECT_EQ(e.tweens().ActiveCount(), 0u) << "the tokens' tweens went with them";
}

}  // namespace
