// The wallet: stored balances across a restart, notifications, the checked spend, saturation; the
// heads-up counters and the mission counter.
#include <gtest/gtest.h>

#include <climits>

#include "GrantFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/runner/App.h"
#include "framework/variables/MissionVariable.h"
#include "ui/wallet/TextDisplay.h"

using namespace game;
using namespace granttest;

// Each balance has its own key, made of the application id and a suffix, and a key without a
// stored value reads as 0.
TEST_F(GrantTest, CoinsAndStarsSurviveARestartUnderTheApplicationKeys) {
  EXPECT_EQ(UserData::Coin(), 0) << "a fresh store";
  EXPECT_EQ(UserData::Star(), 0);
  UserData::AddCoin(250);
  UserData::AddStar(7);
  ASSERT_TRUE(Data::Save());

  Start();  // a new process reading the saved file
  EXPECT_EQ(UserData::Coin(), 250);
  EXPECT_EQ(UserData::Star(), 7);
  // Reads the store directly. If the key changed, Coin() could still agree with itself here while
  // players lost the balances saved under the old key.
  EXPECT_EQ(Data::Get<int32_t>(UserData::Id() + "_coin", 0), 250);
  EXPECT_EQ(Data::Get<int32_t>(UserData::Id() + "_star", 0), 7);
}

// A checked spend refuses a negative amount or one above the balance, returns false and changes
// nothing. MinusCoin makes no such check and may go below zero: 300 - 500 = -200.
TEST_F(GrantTest, TheCheckedSpendRefusesWhenShortAndMinusCoinKeepsItsOldContract) {
  int coinCalls = 0;
  Subscription sub = UserData::OnCoinChanged.Connect(engine::ObjectId{}, [&] { ++coinCalls; });
  UserData::SetCoin(300);
  struct Case {
    int32_t spend;
    bool ok;
    int32_t after;
  };
  // The cases run on one balance: two refusals leave 300, spending 300 leaves 0, and spending 0
  // from 0 still succeeds and notifies.
  for (const Case& c : {Case{500, false, 300}, Case{-50, false, 300}, Case{300, true, 0}, Case{0, true, 0}}) {
    // Compared as a difference, so calls made by the setup and by earlier cases do not count.
    const int before = coinCalls;
    EXPECT_EQ(UserData::TrySpendCoin(c.spend), c.ok) << c.spend;
    EXPECT_EQ(UserData::Coin(), c.after) << c.spend;
    EXPECT_EQ(coinCalls - before, c.ok ? 1 : 0) << "only a spend notifies";
  }
  UserData::SetStar(5);
  EXPECT_FALSE(UserData::TrySpendStar(6));
  EXPECT_TRUE(UserData::TrySpendStar(5));
  EXPECT_EQ(UserData::Star(), 0);

  UserData::SetCoin(300);
  UserData::MinusCoin(500);
  EXPECT_EQ(UserData::Coin(), -200) << "callers that checked the balance themselves keep the unchecked form";
}

// A result outside the int32_t range stops at the nearer end instead of changing sign.
TEST_F(GrantTest, BalancesSaturateInsteadOfWrapping) {
  struct Case {
    int32_t start;
    // Both operations are static functions, so plain function pointers fit and one table covers
    // adding and subtracting.
    void (*op)(int32_t);
    int32_t amount;
    int32_t expected;
  };
  // The second case fits the range and must come out exact. The last one would be 2147483648, one
  // above INT_MAX, and shows that subtracting cannot be done by negating the amount, since INT_MIN
  // has no positive int32_t counterpart.
  const Case cases[] = {
      {INT_MAX - 5, &UserData::AddCoin, 100, INT_MAX},
      {100, &UserData::AddCoin, INT_MIN, INT_MIN + 100},
      {INT_MIN + 5, &UserData::MinusCoin, 100, INT_MIN},
      {0, &UserData::MinusCoin, INT_MIN, INT_MAX},
  };
  for (const Case& c : cases) {
    UserData::SetCoin(c.start);
    c.op(c.amount);
    EXPECT_EQ(UserData::Coin(), c.expected) << c.start << " and " << c.amount;
  }
  UserData::SetStar(INT_MAX);
  UserData::AddStar(1);
  EXPECT_EQ(UserData::Star(), INT_MAX);
}

namespace {
// Both pointers belong to the counter's game object and dangle once that is destroyed.
struct Counter {
  CoinDisplay* display;
  engine::Text* text;
};
}  // namespace

// Adds a canvas and the assets a coin counter needs to the grant fixture. The mission's
// availability variable starts true, so gains reach the mission from the outset.
class CounterTest : public GrantTest {
 protected:
  void SetUp() override {
    GrantTest::SetUp();
    scene = engine_->world().CreateScene("hud");
    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    WriteAsset("hud/amount", {{"type", "IntVariable"}});
    WriteAsset("hud/gold_stat", {{"type", "IntVariable"}});
    WriteAsset("hud/coin_target", {{"type", "GameObjectGameEvent"}});
    WriteAsset("hud/mission_on", {{"type", "BoolVariable"}, {"_value", true}});
    WriteAsset("hud/collect_coin", {{"type", "MissionVariable"}, {"id", "mission_collect_coin"},
                                    {"isAvailable", "hud/mission_on"}});
  }
  Counter AddCoinCounter(const std::string& amountKey = "hud/amount") {
    engine::GameObject* o = canvas->CreateChild("Coins");
    // Kept inactive while the fields are filled in, because enabling makes the counter show the
    // balance, announce its icon and start listening.
    o->SetActive(false);
    auto* text = o->AddComponent<engine::Text>();
    auto* d = o->AddComponent<CoinDisplay>();
    d->text = text;
    // An empty key leaves amount unset, the case of a counter that shares no variable.
    if (!amountKey.empty()) d->amount = Load<IntVariable>(amountKey);
    d->goldObtainedStat = Load<IntVariable>("hud/gold_stat");
    d->onSetCoinMoveTo = Load<GameObjectGameEvent>("hud/coin_target");
    d->collectCoinMission = Load<MissionVariable>("hud/collect_coin");
    d->icon = o->CreateChild("Icon");
    o->SetActive(true);
    return {d, text};
  }
  // Takes a frame as 0.02 s, so 0.5 s is 25 frames. Adding 0.5 rounds to the nearest count, as the
  // cast would otherwise turn 14.999 into 14.
  void Run(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

  engine::Scene* scene = nullptr;
  engine::GameObject* canvas = nullptr;
};

TEST_F(CounterTest, GainsCountUpWhilePausedAndFeedTheStatisticAndTheMission) {
  UserData::SetCoin(100);
  engine::GameObject* target = nullptr;
  // Has to listen before the counter is made, as the event is raised while it is being enabled.
  Subscription sub = Load<GameObjectGameEvent>("hud/coin_target")->Listen([&](engine::GameObject* const& o) { target = o; });
  Counter c = AddCoinCounter();
  EXPECT_EQ(c.text->text(), "100");
  EXPECT_EQ(target, c.display->icon.Get()) << "the icon is named as the coin landing point";
  EXPECT_EQ(IntOf("hud/gold_stat"), 100) << "the statistic never shows less than the balance";

  int settled = 0;
  c.display->ActionCompleted = [&] { ++settled; };
  // Pausing sets the time scale to 0, so the count-up below can finish only if it runs on unscaled
  // time.
  App::PauseGame();
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  UserData::AddCoin(150);
  Run(0.5f);
  // The value is checked between its ends and not against an exact number, which leaves the shape
  // of the count-up free to change.
  const int halfway = std::stoi(c.text->text());
  EXPECT_GT(halfway, 100);
  EXPECT_LT(halfway, 250);
  Run(0.6f);
  EXPECT_EQ(c.text->text(), "250");
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(IntOf("hud/gold_stat"), 250);
  // The mission gets the gain of 150 and not the 100 held before the counter appeared, unlike the
  // statistic.
  EXPECT_EQ(Load<MissionVariable>("hud/collect_coin")->Count(), 150);

  UserData::MinusCoin(150);
  Run(1.1f);
  EXPECT_EQ(c.text->text(), "100");
  EXPECT_EQ(IntOf("hud/gold_stat"), 250) << "spending changes only the text";
  EXPECT_EQ(Load<MissionVariable>("hud/collect_coin")->Count(), 150);

  // Counting down to 100 has already raised settled to 2, so it must stay at 2 here.
  c.display->ChangeValue(100);
  Run(1.1f);
  EXPECT_EQ(settled, 2) << "counting to the value shown does nothing";
  // The time scale is global, so the pause is undone before the test ends.
  App::ResumeGame();
}

// Counters on the same amount variable share the record of what has been counted. The second gain
// of 10 is taken once for each of the two variables: 40 + 10 + 10 = 60. No frames run, so the
// statistic changes with the balance and does not wait for the count-up.
TEST_F(CounterTest, TwoCountersCountAGainOncePerAmountVariable) {
  WriteAsset("hud/amount2", {{"type", "IntVariable"}});
  AddCoinCounter();
  AddCoinCounter();
  UserData::AddCoin(40);
  EXPECT_EQ(IntOf("hud/gold_stat"), 40) << "two counters sharing one amount count the gain once";
  AddCoinCounter("hud/amount2");
  UserData::AddCoin(10);
  EXPECT_EQ(IntOf("hud/gold_stat"), 60) << "a counter with its own amount counts it again";
}

// The second gain arrives while the text is still between 100 and 120. Measuring it from the
// number shown would count part of the first gain twice, so the total must be 20 + 30 = 50.
TEST_F(CounterTest, TwoGainsDuringOneCountUpCountOnce) {
  for (const char* amountKey : {"hud/amount", ""}) {
    SCOPED_TRACE(amountKey);
    UserData::SetCoin(100);
    Counter c = AddCoinCounter(amountKey);
    // The second round begins with the totals of the first, so both are compared as differences.
    const int stat = IntOf("hud/gold_stat"), mission = Load<MissionVariable>("hud/collect_coin")->Count();
    UserData::AddCoin(20);
    Run(0.3f);  // still counting up
    UserData::AddCoin(30);
    Run(1.5f);
    EXPECT_EQ(c.text->text(), "150");
    EXPECT_EQ(IntOf("hud/gold_stat") - stat, 50);
    EXPECT_EQ(Load<MissionVariable>("hud/collect_coin")->Count() - mission, 50);
    // Removed before the next round, whose gains it would otherwise count as well.
    engine::Destroy(c.display->gameObject());
    Frames();
  }
}

// Covers a counter switched off and then destroyed, and one destroyed while active. A handler left
// behind would call into a destroyed component, so the subscriber count has to end at 0.
TEST_F(CounterTest, ADisabledCounterStopsListening) {
  Counter c = AddCoinCounter();
  c.display->gameObject()->SetActive(false);
  UserData::AddCoin(40);
  EXPECT_EQ(IntOf("hud/gold_stat"), 0);
  Counter live = AddCoinCounter();
  engine::Destroy(c.display->gameObject());
  engine::Destroy(live.display->gameObject());  // destroyed while still counting
  Frames();
  UserData::AddCoin(1);  // nothing left subscribed to call
  EXPECT_EQ(UserData::Coin(), 41);
  EXPECT_EQ(UserData::OnCoinChanged.Count(), 0u);
}

// Add takes negative amounts too: 3 + 3 - 2 = 4. While the variable is off the count is frozen and
// keeps its value, but a reset still clears it.
TEST_F(GrantTest, AMissionCountsOnlyWhileAvailableAndResetsAnyway) {
  WriteAsset("m/on", {{"type", "BoolVariable"}, {"_value", true}});
  WriteAsset("m/win_level", {{"type", "MissionVariable"}, {"id", "mission_win_level"}, {"isAvailable", "m/on"}});
  auto* mission = Load<MissionVariable>("m/win_level");
  auto* on = Load<BoolVariable>("m/on");
  mission->Add(3);
  mission->Add(3);
  EXPECT_EQ(mission->Count(), 6);
  mission->Add(-2);
  EXPECT_EQ(mission->Count(), 4);
  on->SetValue(false);
  mission->Add(3);
  EXPECT_EQ(mission->Count(), 4);
  // The count is stored under the mission's id followed by "_count".
  EXPECT_EQ(Data::Get<int32_t>("mission_win_level_count", 0), 4);
  mission->ResetAll();
  EXPECT_EQ(mission->Count(), 0);
}
