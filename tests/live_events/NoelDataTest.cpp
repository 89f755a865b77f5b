// The Christmas event's moments on the events' clock, its season-bound start and the points shop.
#include <gtest/gtest.h>

#include "events/noel/NoelData.h"
#include "framework/data/Data.h"
#include "LiveEventsFixture.h"

using namespace game;

namespace {

// Checks the event's phases, its start in one season and its points shop on small assets with
// known prices. SetUp writes two shop items, the shop, the points and started variables, and the
// event with its three moments. Tests move the clock with At, set the balance with Points and buy
// through the shop. The events' clock keeps the latest moment it has seen, so a test has to go
// through its moments in rising order.
class NoelDataTest : public liveevents::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    WriteAsset("n/points", {{"type", "IntVariable"}, {"_persistWithGameData", true}, {"_dataKey", "n_points"}});
    WriteAsset("n/started", {{"type", "BoolVariable"}, {"_persistWithGameData", true}, {"_dataKey", "n_started"}});
    WriteAsset("n/coin", {{"type", "RewardCoinData"}, {"id", "n_coin"}, {"rewardType", "Coin"}, {"count", 100}});
    // At 100 points the balance would pay for three of these, so buyMax 2 is the limit that is
    // reached first.
    WriteAsset("n/item", {{"type", "NoelRewardData"}, {"id", "item"}, {"reward", "n/coin"}, {"price", 30}, {"buyMax", 2}});
    // The low price makes sure that only the missing turns can stop a purchase.
    WriteAsset("n/none", {{"type", "NoelRewardData"}, {"id", "none"}, {"reward", "n/coin"}, {"price", 1}, {"buyMax", 0}});
    WriteAsset("n/shop", {{"type", "NoelRewardSource"}, {"id", "shop"}, {"point", "n/points"}, {"listData", {"n/item", "n/none"}}});
    Season("2024-12-20 00:00:00");
  }
  void Season(const std::string& start) {
    WriteAsset("n/noel", {{"type", "NoelData"}, {"id", "noel"}, {"rewardSource", "n/shop"}, {"isStarted", "n/started"},
                          {"timeStart", start}, {"timeEnd", "2024-12-31 23:59:59"}, {"timeClose", "2025-01-03 00:00:00"}});
  }
  NoelData* Noel() { return Load<NoelData>("n/noel"); }
  NoelRewardSource* Shop() { return Load<NoelRewardSource>("n/shop"); }
  NoelRewardData* Item() { return Load<NoelRewardData>("n/item"); }
  void Points(int n) { Load<IntVariable>("n/points")->SetValue(n); }
};

TEST_F(NoelDataTest, TheMomentsGiveThePhasesAndASetBackClockNeverReopens) {
  // The rows sit on the edges: one second before the start nothing holds, the end second still
  // counts as playing, and the close moment itself is already closed.
  struct Case {
    int y, mo, d, h, mi, s;
    bool playing, closing, closed;
  } cases[] = {
      {2024, 12, 19, 23, 59, 59, false, false, false},
      {2024, 12, 25, 12, 0, 0, true, false, false},
      {2024, 12, 31, 23, 59, 59, true, true, false},  // the end moment: both hold, screens test playing first
      {2025, 1, 1, 10, 0, 0, false, true, false},
      {2025, 1, 3, 0, 0, 0, false, false, true},
  };
  for (const auto& c : cases) {
    At(c.y, c.mo, c.d, c.h, c.mi, c.s);
    SCOPED_TRACE(std::to_string(c.mo) + "/" + std::to_string(c.d));
    EXPECT_EQ(Noel()->IsPlaying(), c.playing);
    EXPECT_EQ(Noel()->IsClosing(), c.closing);
    EXPECT_EQ(Noel()->IsClosed(), c.closed);
  }
  At(2024, 12, 25, 12, 0, 0);  // the device clock set back after the close
  EXPECT_TRUE(Noel()->IsClosed());
  EXPECT_FALSE(Noel()->IsPlaying());
}

TEST_F(NoelDataTest, OnlyTheExactFormReadsAsAMoment) {
  EXPECT_EQ(NoelData::ParseDate("2024-12-20 00:00:00").ticks,
            DateTime::FromFields(2024, 12, 20, 0, 0, 0, 0, DateTimeKind::Local).ticks);
  // Each text breaks the form in its own way: a missing part, a wrong separator, a value out of
  // range, or an extra character at either end. An impossible day such as 30 February must give
  // the minimum moment and not roll over into March.
  for (const char* bad : {"", "2024-12-20", "2024/12/20 00:00:00", "2024-12-20T00:00:00", "2024-13-01 00:00:00",
                          "2024-02-30 00:00:00", "2024-12-20 24:00:00", " 2024-12-20 00:00:00", "2024-12-20 00:00:00Z"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(NoelData::ParseDate(bad).ticks, EventClock::Min().ticks);
  }
}

TEST_F(NoelDataTest, TheCountdownRunsToTheEnd) {
  At(2024, 12, 31, 23, 0, 0);
  // From 23:00:00 to 23:59:59 there are 59 minutes and 59 seconds, 3599 seconds.
  EXPECT_EQ(Noel()->TimeRemain(), 3599);
}

TEST_F(NoelDataTest, StartingBelongsToOneSeasonAndEmptiesTheCountsOnce) {
  Noel()->Initialize();
  EXPECT_TRUE(Noel()->IsCanClaim()) << "before the start the dot is on";
  Noel()->Started();
  EXPECT_TRUE(Noel()->IsStarted());
  Points(100);
  ASSERT_NE(Shop()->Buy(Item()), nullptr);
  Noel()->Started();  // a second start in the same season keeps the purchases
  EXPECT_EQ(Item()->BuyCount(), 1);

  // Next December: another start moment. The old flag does not count, the old counts are gone.
  Noel()->timeStart = "2025-12-20 00:00:00";
  Noel()->timeEnd = "2025-12-31 23:59:59";
  At(2025, 12, 22, 10, 0, 0);
  // Initialize by itself notices the new start moment and empties the counts, before the player
  // starts the event again.
  Noel()->Initialize();
  EXPECT_FALSE(Noel()->IsStarted());
  EXPECT_EQ(Item()->BuyCount(), 0) << "emptied at the new season";
  Points(100);
  // Bought before the new season is started, so the next call would wipe this purchase if starting
  // emptied the counts a second time.
  ASSERT_NE(Shop()->Buy(Item()), nullptr);
  Noel()->Started();
  EXPECT_EQ(Item()->BuyCount(), 1) << "emptied once per season, not again at its start";
}

TEST_F(NoelDataTest, ABuyPaysPointsAndATurnBeforeItGrants) {
  Points(100);
  EXPECT_TRUE(Shop()->IsCanClaim());
  int bought = 0;
  // Two purchases take 100 points to 70 and then to 40. The remaining 40 would still pay for a
  // third, so it is the turns that refuse the last three taps.
  for (int tap = 0; tap < 5; ++tap) bought += Shop()->Buy(Item()) ? 1 : 0;
  EXPECT_EQ(bought, 2) << "a burst of taps buys only the turns there are";
  EXPECT_EQ(Load<IntVariable>("n/points")->Value(), 40);
  EXPECT_FALSE(Item()->IsCanBuy());
  EXPECT_FLOAT_EQ(Item()->Progress(), 1.0f);

  auto* none = Load<NoelRewardData>("n/none");
  EXPECT_FALSE(none->IsCanBuy());
  EXPECT_EQ(Shop()->Buy(none), nullptr) << "buyMax 0 never buys";
  // With no turns at all the progress must be a plain 0, not the result of dividing by zero.
  EXPECT_FLOAT_EQ(none->Progress(), 0.0f);
  // The 40 points left cover both prices, so the dot depends on the turns as well as on the
  // balance.
  EXPECT_FALSE(Shop()->IsCanClaim()) << "neither item lights the dot";

  // Gives the turns back, so that the next refusal can only come from the points.
  Shop()->ResetAll();
  Points(20);
  EXPECT_EQ(Shop()->Buy(Item()), nullptr) << "20 points do not pay 30";
  // A refused purchase leaves both the turn count and the balance untouched.
  EXPECT_EQ(Item()->BuyCount(), 0);
  EXPECT_EQ(Load<IntVariable>("n/points")->Value(), 20);
}

}  // namespace
