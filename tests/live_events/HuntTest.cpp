// The weekly hunt on a virtual clock: pouring the pool level by level, the pouring widget that pays
// each finished level once (one widget of two pours; a restart in the middle of a payment pays
// once; a level without rewards completes), the collect button of a paid level, the in-level cache
// and the weekly reset.
#include <gtest/gtest.h>

#include "support/LogCheck.h"

#include "LiveFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "events/hunt/DiamondHuntData.h"
#include "events/hunt/DiamondHuntScreens.h"

using namespace game;

namespace {

// Plays the weekly hunt on a small ladder with a virtual clock. AddPoint fills the pool,
// UpdateLevel pours from it into the current level, and an enabled DiamondHuntProcessUI does the
// pouring over time, pays each full level and marks it done so the next can fill. The ladder's
// assets must be written before Hunt() first loads them, and Hunt() initialises the data once for
// each start of the game. Restart forgets the scene and that flag, so whatever a test finds
// afterwards came from the store.
class HuntTest : public livetest::LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    WriteHunt({10, 20}, true);
  }
  // Writes the whole hunt: its variables, one level and one reward for each goal, and the asset
  // that joins them. Level n pays 100 x n coins, or has no reward list when rewarded is false. A
  // test may call it again before its first Hunt() to replace the ladder from SetUp.
  void WriteHunt(const std::vector<int>& goals, bool rewarded) {
    auto var = [this](const std::string& name, const char* type, nlohmann::json value, bool persist = true) {
      nlohmann::json v = {{"type", type}, {"_value", value}, {"_defaultValue", value}};
      // A variable with a data key is kept with the game data and survives Restart. "show" and
      // "gate" are written without one.
      if (persist) v.update({{"_persistWithGameData", true}, {"_dataKey", "hunt_" + name}});
      WriteAsset("hunt/" + name, v);
    };
    var("point", "IntVariable", 0);
    var("cache", "IntVariable", 0);
    var("first", "BoolVariable", false);
    var("check", "BoolVariable", false);
    var("show", "BoolVariable", true, false);
    var("unlocked", "BoolVariable", false);
    var("gate", "IntVariable", 3, false);
    var("level", "IntVariable", 5);
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < goals.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      nlohmann::json reward = {{"type", "DiamondHuntLevelRewardData"}, {"id", "hunt_reward_" + n}};
      if (rewarded) reward["listReward"] = {Coin(100 * int(i + 1))};
      WriteAsset("hunt/reward_" + n, reward);
      WriteAsset("hunt/level_" + n, {{"type", "DiamondHuntLevelData"}, {"id", "hunt_level_" + n}, {"point", goals[i]},
                                    {"rewardData", "hunt/reward_" + n}});
      // The order of this list is the order in which the levels fill.
      list.push_back("hunt/level_" + n);
    }
    // The current level 5 is past the gate of 3, so the hunt can run. resetDay 1 with hour and
    // minute 0 puts the reset at Monday midnight.
    WriteAsset("hunt/hunt", {{"type", "DiamondHuntData"}, {"id", "hunt"}, {"point", "hunt/point"}, {"pointCache", "hunt/cache"},
                             {"isFirstStart", "hunt/first"}, {"isCheck", "hunt/check"}, {"isShow", "hunt/show"},
                             {"isUnlocked", "hunt/unlocked"}, {"levelUnlock", "hunt/gate"}, {"levelCurrent", "hunt/level"},
                             {"resetDay", 1}, {"resetHour", 0}, {"resetMinute", 0}, {"listLevelData", list}});
  }
  DiamondHuntData* Hunt() {
    auto* h = Load<DiamondHuntData>("hunt/hunt");
    // Initialize runs once per start; a second run within a test could disturb the state being
    // checked.
    if (!started_) {
      h->Initialize();
      started_ = true;
    }
    return h;
  }
  // n counts from 1, as in the asset names.
  DiamondHuntLevelData* Level(int n) { return Hunt()->listLevelData[size_t(n - 1)].Get(); }
  /// A pouring widget in a scene of its own, initialised and enabled as a scene would.
  DiamondHuntProcessUI* Widget(bool runtime = true) {
    if (!scene_) scene_ = engine_->world().CreateScene("hunt_test");
    engine::GameObject* o = scene_->CreateObject("Widget" + std::to_string(widgets_++));
    // The object stays inactive until its fields are set and Initialize has run, so the widget is
    // not enabled without its data.
    o->SetActive(false);
    auto* w = o->AddComponent<DiamondHuntProcessUI>();
    w->diamondHuntData = Hunt();
    w->rewardManager = Load<RewardManager>("lv/reward_manager");
    w->isUpdateRuntime = runtime;
    w->Initialize();
    o->SetActive(true);
    return w;
  }
  void Restart() {
    // The scene pointer belongs to the game that is ending, so it is dropped and Widget() makes a
    // new scene afterwards.
    scene_ = nullptr;
    started_ = false;
    LiveTest::Restart();
  }
  engine::Scene* scene_ = nullptr;
  int widgets_ = 0;
  bool started_ = false;
};

TEST_F(HuntTest, PouringFillsOneLevelPerCallAndNeverPastItsGoal) {
  DiamondHuntData* h = Hunt();
  Level(1)->SetValue(4);
  h->AddPoint(25);
  h->UpdateLevel();
  EXPECT_EQ(Level(1)->Value(), 10) << "goal 10 with 4 poured takes 6";
  EXPECT_EQ(h->Point(), 19);
  EXPECT_TRUE(Level(1)->IsUnlocked());
  // The second call does not move on to level 2: a full level stays the current one until it is
  // marked done, which happens with its payment.
  h->UpdateLevel();
  EXPECT_EQ(Level(1)->Value(), 10) << "a full level that is not done takes nothing more";
  EXPECT_EQ(h->Point(), 19);
  EXPECT_EQ(h->GetLevelDataCurrent(), Level(1));
}

TEST_F(HuntTest, TheWidgetPaysEachFinishedLevelOnceAndPoursOnIntoTheNext) {
  DiamondHuntData* h = Hunt();
  // Level 1 takes 10 and pays 100. The remaining 15 stay below level 2's goal of 20, so its 200
  // coins are not paid.
  h->AddPoint(25);
  DiamondHuntProcessUI* w = Widget();
  ASSERT_TRUE(w->IsPourer());
  Run(3);
  EXPECT_TRUE(Level(1)->IsDone());
  EXPECT_TRUE(Level(1)->RewardData()->IsClaimed());
  EXPECT_EQ(UserData::Coin(), 100) << "level 1 paid once";
  EXPECT_EQ(Level(2)->Value(), 15) << "the rest flows into level 2";
  EXPECT_EQ(h->Point(), 0);
  EXPECT_FALSE(w->IsBlocked());
  // More time with an empty pool, to show that the finished level is not paid again.
  Run(2);
  EXPECT_EQ(UserData::Coin(), 100);
}

TEST_F(HuntTest, OfTwoPouringWidgetsOnePays) {
  DiamondHuntData* h = Hunt();
  DiamondHuntProcessUI* a = Widget();
  DiamondHuntProcessUI* b = Widget();
  // The first enabled widget takes the pour and the second stands by. If both poured, level 1
  // could be paid twice.
  EXPECT_TRUE(a->IsPourer());
  EXPECT_FALSE(b->IsPourer());
  h->AddPoint(10);
  Run(3);
  EXPECT_EQ(UserData::Coin(), 100);
  EXPECT_TRUE(Level(1)->IsDone());
}

TEST_F(HuntTest, AGameStoppedDuringAPaymentPaysOnceAfterTheRestart) {
  DiamondHuntData* h = Hunt();
  h->AddPoint(10);
  // No widget exists yet, so the level is filled but nobody pays it.
  h->UpdateLevel();  // poured, and the game ends before the level is paid
  EXPECT_EQ(Level(1)->Value(), 10);
  EXPECT_FALSE(Level(1)->IsDone());
  Restart();
  Widget();
  // The pool is empty after the restart, so the new widget has to pay because it finds a full
  // level that is not done, not because it poured.
  Run(3);
  EXPECT_EQ(UserData::Coin(), 100);
  // The second restart shows that the payment itself was stored, not just remembered by the
  // widget.
  Restart();
  Widget();
  Run(3);
  EXPECT_EQ(UserData::Coin(), 100) << "a paid level never pays again";
}

TEST_F(HuntTest, AWidgetMadeWhileTheHuntWasCompleteTakesThePourAtTheReset) {
  Hunt();
  // Done() marks a level finished without paying it, so the 100 coins at the end come only from
  // the level refilled after the reset.
  Level(1)->Done();
  Level(2)->Done();
  DiamondHuntProcessUI* w = Widget();
  EXPECT_FALSE(w->IsPourer()) << "nothing to pour into";
  Hunt()->ResetAll();  // a new week while the home screen is open
  // The widget that was already there takes the pour; it does not have to be made or enabled
  // again.
  EXPECT_TRUE(w->IsPourer());
  Hunt()->AddPoint(10);
  Run(3);
  EXPECT_TRUE(Level(1)->IsDone());
  EXPECT_EQ(UserData::Coin(), 100);
}

TEST_F(HuntTest, ALevelWithoutRewardsCompletes) {
  // Replaces the ladder from SetUp before anything has loaded it. Of the 7 points, 5 fill level 1
  // and 2 go on to level 2.
  WriteHunt({5, 5}, false);
  DiamondHuntData* h = Hunt();
  h->AddPoint(7);
  DiamondHuntProcessUI* w = Widget();
  Run(3);
  EXPECT_TRUE(Level(1)->IsDone());
  EXPECT_EQ(Level(2)->Value(), 2);
  // With no reward to show, the widget must still finish its payment step, or the block would keep
  // the player from the screen.
  EXPECT_FALSE(w->IsBlocked()) << "the input block comes down";
}

TEST_F(HuntTest, ThePaidLevelsCollectButtonPaysNothing) {
  DiamondHuntData* h = Hunt();
  h->AddPoint(10);
  Widget();
  Run(3);
  ASSERT_EQ(UserData::Coin(), 100);
  engine::GameObject* o = scene_->CreateObject("Element");
  auto* e = o->AddComponent<DiamondHuntElementUI>();
  e->rewardManager = Load<RewardManager>("lv/reward_manager");
  e->Setup(Level(1)->RewardData());
  EXPECT_FALSE(e->IsCanCollect());
  e->Claim();
  EXPECT_EQ(UserData::Coin(), 100);
  // A finished level left unpaid is collected once by its button.
  Level(2)->RewardData()->Complete();
  e->Setup(Level(2)->RewardData());
  EXPECT_TRUE(e->IsCanCollect());
  e->Claim();
  e->Claim();
  // 100 from the widget and 200 from level 2's button; the second Claim adds nothing.
  EXPECT_EQ(UserData::Coin(), 300);
}

TEST_F(HuntTest, ALevelGivenUpDropsItsDiamondsAndAWinKeepsThem) {
  DiamondHuntData* h = Hunt();
  // Diamonds found in a level wait in the cache, apart from the pool. Break() empties the cache
  // and moves nothing into the pool.
  h->AddPointCache(3);
  EXPECT_TRUE(h->IsRunning());
  EXPECT_EQ(h->Description(), "3");
  h->Break();
  EXPECT_EQ(Load<IntVariable>("hunt/cache")->GetValue(), 0);
  EXPECT_EQ(h->Point(), 0);
  EXPECT_FALSE(h->IsRunning());
  h->AddPointCache(0);
  h->AddPointCache(-2);
  EXPECT_EQ(Load<IntVariable>("hunt/cache")->GetValue(), 0) << "no count below 1 is added";
  // The variable refuses changes while it is read-only, so the flag is lifted before the hunt is
  // switched off.
  Load<BoolVariable>("hunt/show")->_readOnly = false;
  Load<BoolVariable>("hunt/show")->SetValue(false);
  // A hunt that is not shown counts as complete although neither level is done.
  EXPECT_TRUE(h->IsComplete());
}

TEST_F(HuntTest, TheWeekIsCheckedBeforeEveryPourSoLastWeeksLadderTakesNothing) {
  // 14 February 2026 is a Saturday: the next reset is Monday the 16th at midnight.
  DiamondHuntData* h = Hunt();
  EXPECT_EQ(h->TimeNextToResetSave().ticks, DateTime::FromFields(2026, 2, 16, 0, 0, 0, 0, DateTimeKind::Local).ticks);
  h->AddPoint(10);
  h->UpdateLevel();
  EXPECT_EQ(Level(1)->Value(), 10);
  SetNow(2026, 2, 16, 0, 0, 5);  // the moment has passed; nothing has checked yet
  // Needs no separate call to UpdateTime: adding to the cache runs the weekly check first, so the
  // old ladder is cleared and the new diamond then counts as 1.
  h->AddPointCache(1);             // a diamond of this week: the week is checked first
  EXPECT_EQ(Level(1)->Value(), 0) << "last week's ladder is cleared";
  EXPECT_FALSE(Level(1)->IsDone());
  EXPECT_EQ(Load<IntVariable>("hunt/cache")->GetValue(), 1) << "this week's diamond stays";
  EXPECT_EQ(h->TimeNextToResetSave().ticks, DateTime::FromFields(2026, 2, 23, 0, 0, 0, 0, DateTimeKind::Local).ticks);
  h->AddPoint(1);
  h->UpdateLevel();
  EXPECT_EQ(Level(1)->Value(), 1) << "poured into this week's ladder";
  // The saved reset is now the 23rd. Neither the 17th nor the step back to the 10th reaches it, so
  // the week's progress of 1 stays.
  SetNow(2026, 2, 17);
  SetNow(2026, 2, 10);  // the device's clock set back a week
  EXPECT_FALSE(h->UpdateTime()) << "no second reset";
  EXPECT_EQ(Level(1)->Value(), 1);
}

TEST_F(HuntTest, TheNextResetIsAlwaysAfterNow) {
  SetNow(2026, 2, 16, 0, 0, 0);  // a Monday at the reset moment exactly
  // At the exact moment the answer is a full week later. A reset equal to now would be due again
  // at once.
  EXPECT_EQ(Hunt()->GetNextWeeklyReset().ticks, DateTime::FromFields(2026, 2, 23, 0, 0, 0, 0, DateTimeKind::Local).ticks);
}

}  // namespace
