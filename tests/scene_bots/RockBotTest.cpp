// The rock-pushing bot: its state table over the rock zone's fill.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "scene/bots/BotControllers.h"
#include "scene/spawn/ObjectSpawn.h"
#include "tests/scene_bots/BotFixture.h"

namespace botstest {
namespace {

using game::BotController2;

// Wires a bot to a real rock zone, a clip player and an animation driver, so that a test sets the
// zone's content with Fill, brings the bot to its first state with Start and then steps time while
// reading state and position. The zone takes 1000 rocks as full, so one rock is 0.001 of the fill
// and a threshold can be met exactly or missed by one rock.
class RockBot : public BotFixture {
 protected:
  void SetUp() override {
    BotFixture::SetUp();
    zone = Object<game::RockZoneManager>("Zone");
    zone->count = 1000;
    engine::GameObject* rocks = scene->CreateObject("Rocks");
    // The rocks stay under an inactive parent; they enter and leave the zone only through the
    // direct trigger calls in Fill.
    rocks->SetActive(false);
    for (int i = 0; i < 1000; ++i) {
      engine::GameObject* r = rocks->CreateChild("Rock");
      r->AddComponent<game::ObjectSpawn>();
      colliders.push_back(r->AddComponent<engine::BoxCollider2D>());
    }
    bot = Object<BotController2>("Bot");
    engine::GameObject* o = bot->gameObject();
    player = o->AddComponent<game::BotClipPlayer>();
    driver = o->AddComponent<game::BotAnimatorController>();
    driver->clipPlayer.Set(player);
    driver->timeNextStartAnim = 0;
    bot->botAnimationController.Set(driver);
    bot->rockZoneManager.Set(zone);
    engine::GameObject* back = scene->CreateObject("Retreat");
    // From x = 0 the retreat is 100 px long and the full push 300 px; the expected speeds and
    // targets are worked out from these two distances.
    back->transform().SetPosition({-100, 0});
    engine::GameObject* front = scene->CreateObject("Push");
    front->transform().SetPosition({300, 0});
    bot->retreatPoint.Set(back);
    bot->pushPoint.Set(front);
  }
  /// Makes `thousandths` of the 1000 rocks be inside the zone.
  void Fill(int thousandths) {
    // Each rock gets an enter or an exit, whatever it had before, so the fill can go up or down.
    // The expected fills hold only while a repeated enter counts once and the exit of a rock
    // outside takes nothing off.
    for (int i = 0; i < 1000; ++i) {
      if (i < thousandths) zone->OnTriggerEnter2D(colliders[size_t(i)]);
      else zone->OnTriggerExit2D(colliders[size_t(i)]);
    }
  }
  /// Starts the bot and runs until its start-up clips are over and it has a state.
  void Start() {
    bot->gameObject()->SetActive(true);
    for (int i = 0; i < 10 && !bot->stateMachine.c_StateMachine; ++i) Frames(1);
    // A failed ASSERT leaves only this helper, which is why callers wrap Start in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_NE(bot->stateMachine.c_StateMachine, nullptr);
  }
  float X() const { return bot->gameObject()->transform().position().x; }
  bool Is(game::StateMachine::State s) const { return bot->stateMachine.IsState(s); }

  game::RockZoneManager* zone = nullptr;
  std::vector<engine::Collider2D*> colliders;
  BotController2* bot = nullptr;
  game::BotClipPlayer* player = nullptr;
  game::BotAnimatorController* driver = nullptr;
};

TEST_F(RockBot, AFullZoneRetreatsOverTheLevelTimeAndWithoutLevelTimeOverOneSecond) {
  Fill(1000);
  auto* setup = NewAsset<game::IntGameEvent>();
  bot->levelSetupTime = setup;
  bot->gameObject()->SetActive(true);
  // Raised before the first state begins, so that the 50 s are known when Retreat works out its
  // speed: 100 / 50 = 2.
  setup->Raise(50);
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(Is(&BotController2::Retreat));
  EXPECT_NEAR(bot->retreatSpeed, 2, 1e-4) << "100 px over 50 s";
  Run(10);
  EXPECT_NEAR(X(), -20, 0.5f);

  bot->maxTime = 0;
  // Entering Retreat again works the speed out anew: from about -20 to -100 there are 80 px left.
  bot->stateMachine.ChangeState(&BotController2::Retreat);
  EXPECT_NEAR(bot->retreatSpeed, 80, 0.5f) << "no level time: the whole remaining distance per second";
}

// Fill when Retreat is entered -> the state after the first frame, the push fraction's target and speed.
struct FirstFrameCase {
  int fill;
  game::StateMachine::State state;
  // Compared only for the Push rows; the zeros in the other rows are not checked.
  float targetX, speed;
};

TEST_F(RockBot, FirstFrameOutOfRetreatFollowsTheThresholds) {
  const FirstFrameCase cases[] = {
      {200, &BotController2::Push, 100, 4},  // t = 1/3: a third of the way, 2 + 6/3
      {300, &BotController2::Push, 0, 2},    // exactly the push threshold: t = 0
      {50, &BotController2::WinIdle, 0, 0},  // exactly the win threshold
      {301, &BotController2::Retreat, 0, 0},
  };
  Fill(1000);
  ASSERT_NO_FATAL_FAILURE(Start());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fill);
    // A push target is measured from where the bot stands when the push begins, so what an earlier
    // case moved has to be undone.
    bot->gameObject()->transform().SetPosition({0, 0});
    Fill(c.fill);
    bot->stateMachine.ChangeState(&BotController2::Retreat);
    Frames(1);
    EXPECT_TRUE(Is(c.state));
    if (c.state == &BotController2::Push) {
      Frames(1);  // the push's first frame
      EXPECT_NEAR(bot->currentTargetX, c.targetX, 1e-3);
      EXPECT_NEAR(bot->currentPushSpeed, c.speed, 1e-4);
    }
  }
}

TEST_F(RockBot, OnTargetItIdlesAfterTheWaitAndASmallDropKeepsItIdle) {
  // A fill of 0.3 gives a push of length 0, so the bot is on target at once and only the wait
  // holds it in Push.
  Fill(300);
  ASSERT_NO_FATAL_FAILURE(Start());
  Frames(1);
  ASSERT_TRUE(Is(&BotController2::Push));
  Run(0.1f);
  EXPECT_TRUE(Is(&BotController2::Push)) << "0.15 s on target first";
  Run(0.1f);
  ASSERT_TRUE(Is(&BotController2::Idle));
  EXPECT_NEAR(bot->lastRockPercentage, 0.3f, 1e-6);

  // Sets the level that drops are measured from: 0.25 - 0.241 = 0.009 keeps the idle, 0.25 - 0.24
  // = 0.01 ends it.
  bot->lastRockPercentage = 0.25f;
  Fill(241);
  Frames(2);
  EXPECT_TRUE(Is(&BotController2::Idle)) << "a drop of 0.009 is below the change threshold";
  Fill(240);
  Frames(1);
  EXPECT_TRUE(Is(&BotController2::Push)) << "a drop of 0.01 pushes again";
  EXPECT_TRUE(bot->stateMachine.IsP_State(&BotController2::Idle));
  Frames(1);
  const float target = bot->currentTargetX;
  // 300 * 0.06 / 0.3 = 60.
  EXPECT_NEAR(target, 0 + 300 * (0.3f - 0.24f) / 0.3f, 1e-2) << "pushing from where the first push began";

  Fill(50);
  Frames(1);
  EXPECT_TRUE(Is(&BotController2::WinIdle));
}

TEST_F(RockBot, WinKicksTheDoorAndEmptiesTheMachine) {
  auto* kick = NewAsset<game::PlaySoundOneShotEvent>();
  int kicks = 0;
  auto sub = kick->Listen([&] { ++kicks; });
  bot->playSoundEvent = kick;
  Fill(500);
  ASSERT_NO_FATAL_FAILURE(Start());
  bot->HandleLevelWin({"normal", 1});
  EXPECT_TRUE(Is(&BotController2::Empty));
  EXPECT_EQ(kicks, 1) << "raised even without a kick sound; the sound player ignores an empty clip";
  // An empty zone is below the win threshold, so a machine that still ran a state could move on to
  // WinIdle here.
  Fill(0);
  Run(1);
  EXPECT_TRUE(Is(&BotController2::Empty)) << "stays empty";
}

}  // namespace
}  // namespace botstest
