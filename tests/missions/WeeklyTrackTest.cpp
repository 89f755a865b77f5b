// The weekly points track on a virtual clock: its next reset moment, the first start, chests that
// keep their drawn content, points that reach a chest, and the event clock's guard against a
// device clock set back.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "framework/data/Data.h"

using namespace game;

namespace {

// The fixture writes a track with chests at 30 and 100 points that resets on Mondays, on top of
// the pool assets of PoolTest. Tests add points, claim chests and move `now`; UpdateTime turns the
// week when the event clock passes the stored reset moment. That clock does not follow the device
// backwards, and it keeps its latest moment in stored data, so tests that go back in time must
// clear it first.
class WeeklyTest : public missiontest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    WriteAsset("w/point", {{"type", "IntVariable"}, {"_persistWithGameData", true}, {"_dataKey", "w_point"}});
    for (int i = 1; i <= 3; ++i)
      WriteAsset("w/f" + std::to_string(i), {{"type", "RewardCoinData"}, {"id", "f" + std::to_string(i)},
                                             {"rewardType", "Coin"}, {"count", 100 * i}});
    // Chest 30: one slot of two entries, 2 of the five pool rewards then the three fixed ones.
    WriteAsset("w/chest30", {{"type", "DailyMissionWeeklyItemData"}, {"id", "chest30"}, {"point", 30},
                             {"rewardSlots", {{{"datas", {{{"randomReward", true}, {"randomRewardCount", 2},
                                                           {"list", {"m/r1", "m/r2", "m/r3", "m/r4", "m/r5"}}},
                                                          {{"randomRewardCount", -1}, {"list", {"w/f1", "w/f2", "w/f3"}}}}}}}}});
    // Covers two edge cases: a count of 0, which takes the whole list, and an entry with an empty
    // list, which contributes nothing.
    WriteAsset("w/chest100", {{"type", "DailyMissionWeeklyItemData"}, {"id", "chest100"}, {"point", 100},
                              {"rewardSlots", {{{"datas", {{{"randomRewardCount", 0}, {"list", {"w/f3"}}},
                                                           {{"list", nlohmann::json::array()}}}}}}}});
    WriteAsset("w/track", {{"type", "DailyMissionWeeklyData"}, {"id", "week"}, {"point", "w/point"},
                           {"datas", {"w/chest30", "w/chest100"}}, {"resetDay", 1}});
  }
  DailyMissionWeeklyData* Track() { return Load<DailyMissionWeeklyData>("w/track"); }
  DailyMissionWeeklyItemData* Chest(int p) { return Load<DailyMissionWeeklyItemData>("w/chest" + std::to_string(p)); }
  // Rewards are compared by id, because pointers from before a Restart() say nothing about the
  // objects loaded after it.
  static std::vector<std::string> IdsOf(const std::vector<RewardData*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->id);
    return out;
  }
};

TEST_F(WeeklyTest, TheNextResetIsTheComingMondayMidnight) {
  struct Case {
    DateTime now, expected;
  };
  const std::vector<Case> cases = {
      {DateTime::FromFields(2026, 12, 28, 0, 0, 0), DateTime::FromFields(2027, 1, 4, 0, 0, 0)},       // Monday 00:00
      {DateTime::FromFields(2026, 12, 27, 23, 59, 0), DateTime::FromFields(2026, 12, 28, 0, 0, 0)},   // Sunday 23:59
      {DateTime::FromFields(2026, 12, 26, 10, 0, 0), DateTime::FromFields(2026, 12, 28, 0, 0, 0)},    // Saturday
  };
  for (const Case& c : cases) {
    // The cases run backwards, from 28 to 26 December. Unless both the clock's memory and its
    // stored latest moment are cleared, the guard would hold the later cases at the first one's
    // time.
    EventClock::Forget();
    Data::Remove(EventClock::kLatestKey);
    now = DateTime{c.now.ticks, DateTimeKind::Local};
    // At exactly Monday 00:00 the next reset is a full week away, 4 January, not the present
    // moment. Comparing ticks leaves the DateTime kind out of it.
    EXPECT_EQ(Track()->GetNextWeeklyReset().ticks, c.expected.ticks) << now.ToIsoString();
  }
}

TEST_F(WeeklyTest, TheFirstStartResetsAndChestsKeepTheirContentUntilTheWeekTurns) {
  // Points and a claim are put in before Initialize so that the reset has something visible to
  // clear.
  Track()->point->SetValue(40);
  Chest(30)->Claim();
  Track()->Initialize();
  EXPECT_EQ(Track()->Point(), 0) << "no stored moment: the first start resets";
  EXPECT_FALSE(Chest(30)->IsClaimed());
  EXPECT_EQ(Track()->TimeNextToResetSave().ticks, DateTime::FromFields(2026, 12, 28).ticks);

  const auto content = IdsOf(Chest(30)->ResolveRewards());
  // Two drawn from the pool and three fixed ones. The draws come first, so the fixed rewards can
  // be checked in order from index 2.
  ASSERT_EQ(content.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(content.begin() + 2, content.end()), (std::vector<std::string>{"f1", "f2", "f3"}));
  EXPECT_NE(content[0], content[1]);
  EXPECT_EQ(IdsOf(Chest(100)->ResolveRewards()), (std::vector<std::string>{"f3"})) << "a count of 0 gives the whole list";
  // The key ends in slot 0, entry 1: the empty second entry of the chest's single slot.
  EXPECT_FALSE(Data::Contains("chest100_picked_rewards_0_1")) << "an empty entry stores nothing";

  Restart();
  Track()->Initialize();
  // The chest is loaded anew here, so the same ids can come only from the stored picks.
  EXPECT_EQ(IdsOf(Chest(30)->ResolveRewards()), content) << "the same five after a restart";

  // Monday: the week turns, the content is drawn again at the next look.
  now = DateTime::FromFields(2026, 12, 28, 0, 0, 1, 0, DateTimeKind::Local);
  // Claim on the chest itself marks it without looking at the points, which are 0 here; the
  // threshold is checked by the track's ClaimChest. The mark is made so that the weekly reset has
  // something to undo.
  Chest(30)->Claim();
  EXPECT_TRUE(Track()->UpdateTime());
  EXPECT_FALSE(Chest(30)->IsClaimed());
  EXPECT_FALSE(Data::Contains("chest30_selected_slot"));
  EXPECT_FALSE(Track()->UpdateTime()) << "once a week";
}

TEST_F(WeeklyTest, PointsReachAChestWhichPaysOnceAndNeverBelowItsThreshold) {
  Track()->Initialize();
  Track()->Add(25);
  EXPECT_FALSE(Track()->IsCanClaimReward());
  // An empty list is the refusal, and a refused claim must not mark the chest, or it would be lost
  // once the points arrive.
  EXPECT_TRUE(Track()->ClaimChest(Chest(30)).empty()) << "below its threshold";
  EXPECT_FALSE(Chest(30)->IsClaimed());
  Track()->Add(10);
  EXPECT_EQ(Track()->Point(), 35);
  EXPECT_TRUE(Track()->IsCanClaimReward());
  EXPECT_EQ(Track()->ClaimChest(Chest(30)).size(), 5u);
  EXPECT_TRUE(Track()->ClaimChest(Chest(30)).empty()) << "a second tap pays nothing";
  // Chest 30 is claimed and 35 points do not reach chest 100, so nothing is left to claim.
  EXPECT_FALSE(Track()->IsCanClaimReward());
}

TEST_F(WeeklyTest, AClockSetBackReopensNothingAndAStepForwardResetsOnce) {
  Track()->Initialize();
  Track()->Add(50);
  const int32_t remain = Track()->TimeRemain();
  // 14 hours left of Saturday and 24 of Sunday make 38.
  EXPECT_EQ(remain, 38 * 3600) << "Saturday 10:00 to Monday 00:00";

  now.ticks -= 86400 * DateTime::kTicksPerSecond;  // a day back
  EXPECT_FALSE(Track()->UpdateTime());
  EXPECT_EQ(Track()->TimeRemain(), remain) << "the countdown does not lengthen";
  // The device says Friday 10:00, but the event clock stays at Saturday 10:00, the latest moment
  // it has seen. Midnight is therefore 14 hours away.
  EXPECT_EQ(EventClock::Now().ticks, DateTime::FromFields(2026, 12, 26, 10, 0, 0).ticks);
  EXPECT_EQ(EventClock::SecondsToMidnight(), 14 * 3600);
  EXPECT_TRUE(Logged("[EventClock] the device clock"));
  EXPECT_EQ(Track()->Point(), 50);

  // Three days on from the set-back Friday is Monday 28 December 10:00, ten hours past the reset.
  now.ticks += 3 * 86400 * DateTime::kTicksPerSecond;  // forward past Monday
  EXPECT_TRUE(Track()->UpdateTime());
  EXPECT_EQ(Track()->Point(), 0);
  Track()->Add(5);
  // The reset moment has moved to the following Monday, so the 5 new points stay.
  EXPECT_FALSE(Track()->UpdateTime());
  EXPECT_EQ(Track()->Point(), 5);

  // The guard's moment is kept across a restart.
  Restart();
  // The device is back at Saturday 10:00. After the restart the Monday moment can come only from
  // stored data.
  now.ticks -= 2 * 86400 * DateTime::kTicksPerSecond;
  EXPECT_EQ(EventClock::Now().ticks, DateTime::FromFields(2026, 12, 28, 10, 0, 0).ticks);
}

TEST_F(WeeklyTest, TheDailyPoolOpensAtItsLevelAndItsDotIncludesAReachedChest) {
  WriteAsset("w/unlock", {{"type", "IntVariable"}, {"_value", 3}, {"_defaultValue", 3}});
  WriteAsset("m/daily", {{"type", "DailyMissionSource"}, {"id", "daily"}, {"isReset", "m/reset"},
                         {"listData", {"m/e1", "m/e2"}}, {"configs", {Rule("easy", "easy", 1)}},
                         {"levelUnlock", "w/unlock"}, {"levelCurrent", "m/level"}, {"weeklyData", "w/track"}});
  auto* daily = Load<DailyMissionSource>("m/daily");
  daily->Initialize();
  EXPECT_FALSE(daily->IsUnlock());
  Load<IntVariable>("m/level")->SetValue(3);
  EXPECT_TRUE(daily->IsUnlock());
  EXPECT_FALSE(daily->IsCanClaimReward());
  // The points go to the weekly track, where 30 is exactly chest 30's threshold: reaching it is
  // enough.
  daily->AddWeeklyPoint(30);
  EXPECT_TRUE(daily->IsCanClaimReward()) << "no mission to claim, a chest reached";
  daily->CleanUp();
}

}  // namespace
