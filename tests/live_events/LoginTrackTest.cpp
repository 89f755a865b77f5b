// The login track on a virtual clock: days reached, missed days that block later ones until bought
// back, claims that pay once however often they are asked for, doubling, the cap at the last day,
// and a clock that stands before the start.
#include <gtest/gtest.h>

#include "support/LogCheck.h"

#include "LiveFixture.h"
#include "events/login/BeginReward.h"

using namespace game;

namespace {

// Checks a seven-day login track by moving the clock, restarting the process and claiming days in
// different ways. SetUp writes the track's assets, Track loads and initializes the manager, and
// ComeBackAfter plays a later visit. A restart rebuilds the engine and its assets, so tests go on
// with the manager that ComeBackAfter returns, not with the earlier one. The coin balance is the
// main witness, since it shows both what was granted and what was charged.
class LoginTrackTest : public livetest::LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    nlohmann::json days = nlohmann::json::array();
    for (int d = 1; d <= 7; ++d) {
      // Day d pays d times 10 coins, so the balance tells which days have paid: days 1 and 2 make
      // 30, day 4 adds 40.
      WriteAsset("lv/day_" + std::to_string(d), {{"type", "BeginReward"}, {"id", "day_" + std::to_string(d)}, {"rewards", {Coin(d * 10)}}});
      days.push_back("lv/day_" + std::to_string(d));
    }
    WriteAsset("lv/track", {{"type", "BeginRewardManager"}, {"id", "track"}, {"rewards", days},
                            {"rewardManager", "lv/reward_manager"}, {"coinClaimBack", 300}});
  }
  BeginRewardManager* Track() {
    BeginRewardManager* m = Load<BeginRewardManager>("lv/track");
    // Initialize runs after every load, because a visit is registered there and not by loading the
    // asset.
    m->Initialize();
    return m;
  }
  /// The next day's start: a new process on a new day, as the player comes in.
  BeginRewardManager* ComeBackAfter(int days) {
    // The clock moves before the restart, so the new process sees the new day from its first look.
    AddDays(days);
    Restart();
    return Track();
  }
};

TEST_F(LoginTrackTest, VisitsOnDaysOneTwoAndFourBuyBackDayThreeThenDayFourIsFree) {
  BeginRewardManager* m = Track();
  EXPECT_EQ(m->DaysPassed(), 1);
  EXPECT_EQ(Data::Get<int64_t>("track_start_time", 0), BeginRewardManager::TodayNumber()) << "the start day is stored";
  EXPECT_TRUE(m->DayAt(1)->FreeClaim());
  EXPECT_TRUE(m->Claim(1, EBeginRewardClaim::Free));
  EXPECT_EQ(UserData::Coin(), 10);
  m = ComeBackAfter(1);
  EXPECT_TRUE(m->Claim(2, EBeginRewardClaim::Free));
  m = ComeBackAfter(2);  // no visit on day 3
  // The start day counts as day 1, so three days after it the track stands on day 4.
  EXPECT_EQ(m->DaysPassed(), 4);
  EXPECT_TRUE(m->DayAt(3)->Missed());
  EXPECT_EQ(m->FirstMissedDay(), 3);
  EXPECT_TRUE(m->DayAt(4)->FreeClaim());
  EXPECT_FALSE(m->DayAt(4)->CanClaim()) << "day 3 blocks day 4";
  EXPECT_FALSE(m->Claim(4, EBeginRewardClaim::Free));
  EXPECT_FALSE(m->Claim(3, EBeginRewardClaim::Free)) << "a missed day is not free";
  // Replaces the coins earned so far with one less than the price of 300, to test the exact limit;
  // the refusal must leave the balance alone.
  UserData::SetCoin(299);
  EXPECT_FALSE(m->Claim(3, EBeginRewardClaim::Coins)) << "299 coins do not buy it back";
  EXPECT_EQ(UserData::Coin(), 299);
  UserData::SetCoin(300);
  EXPECT_TRUE(m->Claim(3, EBeginRewardClaim::Coins));
  EXPECT_EQ(UserData::Coin(), 30) << "300 paid, day 3's 30 granted";
  EXPECT_TRUE(m->Claim(4, EBeginRewardClaim::Free));
  // The 30 left after the purchase plus day 4's 40.
  EXPECT_EQ(UserData::Coin(), 70);
  EXPECT_FALSE(m->IsCanClaim());
}

TEST_F(LoginTrackTest, ADoublePressOrTwoAdAnswersPayOnce) {
  BeginRewardManager* m = Track();
  EXPECT_TRUE(m->Claim(1, EBeginRewardClaim::Free));
  EXPECT_FALSE(m->Claim(1, EBeginRewardClaim::Free));
  EXPECT_FALSE(m->Claim(1, EBeginRewardClaim::Double));
  EXPECT_EQ(UserData::Coin(), 10);
  m = ComeBackAfter(2);  // day 2 missed, day 3 today
  UserData::SetCoin(1000);
  EXPECT_TRUE(m->Claim(2, EBeginRewardClaim::Ad));
  EXPECT_FALSE(m->Claim(2, EBeginRewardClaim::Ad)) << "the second ad answer finds the day claimed";
  EXPECT_FALSE(m->Claim(2, EBeginRewardClaim::Coins)) << "nor does a coin press charge for it";
  // 1000 plus day 2's 20, granted once; neither refused claim pays or charges.
  EXPECT_EQ(UserData::Coin(), 1020);
}

TEST_F(LoginTrackTest, DoublingGrantsEachRewardTwice) {
  BeginRewardManager* m = Track();
  EXPECT_FALSE(m->Claim(2, EBeginRewardClaim::Double)) << "day 2 has not come";
  EXPECT_TRUE(m->Claim(1, EBeginRewardClaim::Double));
  // Day 1's 10 coins twice; the refused claim on day 2 adds nothing.
  EXPECT_EQ(UserData::Coin(), 20);
}

TEST_F(LoginTrackTest, OpenedOnTheTenthDayTheTrackStandsOnItsLastDay) {
  BeginRewardManager* m = Track();
  m = ComeBackAfter(9);
  // Nine days after the start would be day 10, but the count stops at 7, the number of rewards.
  EXPECT_EQ(m->DaysPassed(), 7);
  EXPECT_TRUE(m->DayAt(7)->IsThisDay());
  EXPECT_TRUE(m->DayAt(7)->FreeClaim());
  for (int d = 2; d <= 6; ++d) EXPECT_TRUE(m->DayAt(d)->Missed()) << "day " << d;
  EXPECT_FALSE(m->DayAt(1)->Missed()) << "day 1 was visited";
  EXPECT_EQ(m->FirstMissedDay(), 1 + 1);
  int completes = 0;
  auto sub = m->OnComplete.Connect(m->Id(), [&] { ++completes; });
  // Five missed days, 2 to 6, at 300 each.
  UserData::SetCoin(300 * 5);
  // A day that was visited but not claimed stays free, even nine days later.
  EXPECT_TRUE(m->Claim(1, EBeginRewardClaim::Free));
  // Claimed in rising order, because a missed day blocks the days after it.
  for (int d = 2; d <= 6; ++d) EXPECT_TRUE(m->Claim(d, EBeginRewardClaim::Coins)) << "day " << d;
  EXPECT_FALSE(m->IsComplete());
  EXPECT_TRUE(m->Claim(7, EBeginRewardClaim::Free));
  EXPECT_TRUE(m->IsComplete());
  EXPECT_EQ(completes, 1);
}

TEST_F(LoginTrackTest, AClockBeforeTheStartReachesNoDay) {
  // A store whose start day lies ahead of this device's clock (copied from a device set ahead).
  Data::Set("track_start_time", BeginRewardManager::TodayNumber() + 3);
  // A start three days ahead would put today at day -2, hence the check for zero or less rather
  // than for one value.
  BeginRewardManager* m = Track();
  EXPECT_LE(m->DaysPassed(), 0);
  EXPECT_FALSE(m->IsCanClaim());
  EXPECT_FALSE(m->IsCurrentDayClaim());
  // Registering a login must not unlock anything either, so it runs before the days are checked.
  m->LoginDay();
  for (int d = 1; d <= 7; ++d) {
    EXPECT_FALSE(m->DayAt(d)->Unlocked()) << "day " << d;
    EXPECT_FALSE(m->Claim(d, EBeginRewardClaim::Free)) << "day " << d;
  }
  EXPECT_EQ(UserData::Coin(), 0);
}

TEST_F(LoginTrackTest, AClockSetBackLowersNoDayCount) {
  // A restart on the same day; this first load makes today the start day.
  BeginRewardManager* m = ComeBackAfter(0);
  m = ComeBackAfter(3);
  EXPECT_EQ(m->DaysPassed(), 4);
  // The clock goes back without a restart, so the latest day seen is still in memory; by the
  // device clock alone it would be day 2.
  AddDays(-2);
  EXPECT_EQ(m->DaysPassed(), 4) << "the events' clock keeps the latest day seen";
}

}  // namespace
