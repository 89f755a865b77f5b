// The weekly online board's period and its rewarded players over the game-services stand-in: the
// period arithmetic in whole UTC seconds (a missed stretch reached in one step, a clock set back
// ignored), the remembered players read back member by member, the archive read once per version,
// and how another player's entry is shown (metadata and name are outside input).
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "framework/data/Data.h"
#include "home/rank/RankEntry.h"
#include "home/rank/WeeklyData.h"
#include "platform/core/Dispatch.h"
#include "platform/gameservices/LocalGameServices.h"
#include "shell/startup/OnlineServices.h"
#include "framework/time/TimeUtils.h"
#include "support/LogCheck.h"

namespace {

using game::DateTime;
using game::DateTimeKind;

DateTime Utc(const char* iso) {
  auto d = DateTime::ParseIso(iso);
  EXPECT_TRUE(d && d->kind == DateTimeKind::Utc) << iso;
  return d.value_or(DateTime{});
}

class WeeklyDataTest : public datatest::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    Start();
    platform::Dispatch::Reset();
    game::TimeUtils::SetClock([this] { return now_; });
    weekly_.id = "weekly_rank";
  }
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    game::OnlineServices::Install(nullptr);
    platform::Dispatch::Reset();
    DataFolderTest::TearDown();
  }
  // The stand-in backend in the data folder, on the test's clock, signed in as this device.
  platform::LocalGameServices& Backend() {
    if (!services_) {
      std::ofstream(dir_ / "boards.json")
          << R"({"boards": [{"id": "WEEK", "period": "weekly", "start": "2025-10-01T00:00:00Z"}]})";
      platform::LocalGameServicesConfig c;
      c.boardsPath = (dir_ / "boards.json").string();
      c.clock = [this] { return now_.ticks / DateTime::kTicksPerSecond; };
      services_ = std::make_shared<platform::LocalGameServices>(c);
      game::OnlineServices::Install(services_);
      services_->Initialize(nullptr);
      services_->SignInAnonymously(nullptr);
      Run();
    }
    return *services_;
  }
  static void Run() {
    for (int i = 0; i < 40; ++i) platform::Dispatch::Tick(0.05);
  }
  std::optional<bool> Check(int top) {
    std::optional<bool> out;
    weekly_.CheckTopPlayer("WEEK", top, [&](bool ok) { out = ok; });
    Run();
    return out;
  }

  DateTime now_ = Utc("2025-10-15T10:00:00Z");
  game::WeeklyData weekly_;
  std::shared_ptr<platform::LocalGameServices> services_;
};

TEST_F(WeeklyDataTest, PeriodsCountInWholeUtcSecondsAndAMissedStretchIsReachedInOneStep) {
  // the default start, nothing stored: two periods in, six days fourteen hours left
  EXPECT_EQ(weekly_.GetLastResetFromStart(weekly_.StartUtc(), now_).ToIsoString(), "2025-10-15T00:00:00Z");
  EXPECT_EQ(weekly_.SecondsToPeriodEnd(), (6 * 24 + 14) * 3600);
  EXPECT_FALSE(weekly_.CheckAndResetWeekly()) << "the first look marks the period";
  EXPECT_EQ(weekly_.LastDayReset().ToIsoString(), "2025-10-15T00:00:00Z");

  // four periods missed: one reset, straight to the current period
  weekly_.SetLastDayReset(Utc("2025-10-01T00:00:00Z"));
  now_ = Utc("2025-10-29T00:00:00Z");
  EXPECT_TRUE(weekly_.CheckAndResetWeekly());
  EXPECT_EQ(weekly_.LastDayReset().ToIsoString(), "2025-10-29T00:00:00Z");
  EXPECT_FALSE(weekly_.CheckAndResetWeekly()) << "the next opening resets nothing";
  EXPECT_EQ(weekly_.SecondsToPeriodEnd(), 7 * 86400);

  // a clock set back changes nothing, and the countdown never reads below zero
  now_ = Utc("2025-10-20T00:00:00Z");
  EXPECT_FALSE(weekly_.CheckAndResetWeekly());
  EXPECT_EQ(weekly_.LastDayReset().ToIsoString(), "2025-10-29T00:00:00Z");
  weekly_.SetLastDayReset(Utc("2025-10-01T00:00:00Z"));
  EXPECT_EQ(weekly_.SecondsToPeriodEnd(), 0);

  // before the start: the start, no reset
  now_ = Utc("2025-09-20T00:00:00Z");
  EXPECT_EQ(weekly_.GetLastResetFromStart(weekly_.StartUtc(), now_).ToIsoString(), "2025-10-01T00:00:00Z");

  testsupport::ExpectLoggedError("resetWeeklyDays is 0");
  game::WeeklyData zero;
  zero.id = "zero";
  zero.resetWeeklyDays = 0;
  zero.OnLoaded();
  EXPECT_EQ(zero.resetWeeklyDays, 7) << "refused at load";
}

TEST_F(WeeklyDataTest, StoredRewardedPlayersAreReadMemberByMember) {
  testsupport::ExpectLoggedError("rewarded player 1 is damaged");
  testsupport::ExpectLoggedError("rewarded player 2 is damaged");
  testsupport::ExpectLoggedError("rewarded player 3 is damaged");
  testsupport::ExpectLoggedError("rewarded player 4 is damaged");
  game::Data::Set<std::string>("weekly_rank_rewarded_players",
                               R"([{"PlayerId":"a","Rank":3},{"PlayerId":5,"Rank":1},{"PlayerId":"b","Rank":0},)"
                               R"({"PlayerId":"c\u0007","Rank":2},{"PlayerId":"d","Rank":"1"}])");
  ASSERT_EQ(weekly_.ListPlayerReward().size(), 1u);
  EXPECT_EQ(weekly_.RewardedRank("a"), 3);
  weekly_.AddPlayerReward("a", 1);  // listed already
  weekly_.AddPlayerReward("e", 2);
  weekly_.SaveRewardedPlayers();
  EXPECT_EQ(game::Data::Get<std::string>("weekly_rank_rewarded_players", ""),
            R"([{"PlayerId":"a","Rank":3},{"PlayerId":"e","Rank":2}])");
  weekly_.RemovePlayerReward("a");
  EXPECT_EQ(weekly_.RewardedRank("a"), 0);

  testsupport::ExpectLoggedError("the rewarded players are damaged");
  game::Data::Set<std::string>("other_rewarded_players", "{not json");
  game::WeeklyData other;
  other.id = "other";
  EXPECT_TRUE(other.ListPlayerReward().empty());
}

TEST_F(WeeklyDataTest, TheArchiveOfAWeekRewardsItsTopPlayersOnceAndOnlyANewerWeekRewardsAgain) {
  platform::LocalGameServices& backend = Backend();
  const std::string me = backend.PlayerId();
  // the week of 8 October (period 1): five players, this device third
  auto& lb = backend.Leaderboards();
  const int64_t t = Utc("2025-10-10T00:00:00Z").ticks / DateTime::kTicksPerSecond;
  ASSERT_TRUE(lb.PutRaw("WEEK", 1, "p1", "Ann#0001", 50, t, ""));
  ASSERT_TRUE(lb.PutRaw("WEEK", 1, "p2", "Bo\x1b[31m#0002", 40, t, ""));
  ASSERT_TRUE(lb.PutRaw("WEEK", 1, me, "Me#0003", 30, t, ""));
  ASSERT_TRUE(lb.PutRaw("WEEK", 1, "p4", "Dee#0004", 20, t, ""));
  ASSERT_TRUE(lb.PutRaw("WEEK", 1, "p5", "Eve#0005", 10, t, ""));

  now_ = Utc("2025-10-15T00:05:00Z");
  EXPECT_TRUE(weekly_.IsCheckDue()) << "nothing stored: due at once";
  EXPECT_EQ(Check(3), true);
  EXPECT_EQ(weekly_.RewardedRank(me), 3);
  EXPECT_EQ(weekly_.RewardedRank("p1"), 1);
  EXPECT_EQ(weekly_.RewardedRank("p4"), 0) << "only the rewarded places are read";
  EXPECT_EQ(weekly_.RewardedVersion(), "2025-10-08T00:00:00Z");
  EXPECT_FALSE(weekly_.IsCheckDue());

  // claimed; an early check (or a clock set forward then back) reads the same week: nothing
  weekly_.RemovePlayerReward(me);
  weekly_.SetTimeCheckReward(Utc("2025-10-01T00:00:00Z"));
  EXPECT_EQ(Check(3), true);
  EXPECT_EQ(weekly_.RewardedRank(me), 0) << "a week pays once";

  // the next week ends: its archive rewards again
  ASSERT_TRUE(lb.PutRaw("WEEK", 2, me, "Me#0003", 99, t + 6 * 86400, ""));
  now_ = Utc("2025-10-22T00:04:00Z");
  EXPECT_EQ(Check(3), true);
  EXPECT_EQ(weekly_.RewardedVersion(), "2025-10-15T00:00:00Z");
  EXPECT_EQ(weekly_.RewardedRank(me), 1);
}

TEST_F(WeeklyDataTest, AFailedArchiveReadStoresNothingAndStaysDue) {
  Backend().Script().offline = true;
  now_ = Utc("2025-10-15T00:05:00Z");
  testsupport::ExpectLoggedError("Error fetching top players");
  EXPECT_EQ(Check(3), false);
  EXPECT_TRUE(weekly_.IsCheckDue());
  EXPECT_TRUE(weekly_.RewardedVersion().empty());
  EXPECT_TRUE(weekly_.ListPlayerReward().empty());
}

TEST(RankEntryTest, AnotherPlayersMetadataAndNameAreShownOnlyAsSafeText) {
  struct Case {
    const char* metadata;
    const char* country;
    const char* avatar;
  };
  const std::string big = R"({"COUNTRY_CODE":"FR","AVATAR_ID":")" + std::string(2000, 'a') + "\"}";
  const Case cases[] = {
      {"", "US", ""},
      {R"({"COUNTRY_CODE":"FR"})", "FR", ""},
      {R"({"COUNTRY_CODE":"FR","AVATAR_ID":"avatar_3","FRAME_ID":"f"})", "FR", "avatar_3"},
      {R"({"COUNTRY_CODE":"usa","AVATAR_ID":"x"})", "US", "x"},         // not a code
      {R"({"COUNTRY_CODE":5,"AVATAR_ID":"x"})", "US", ""},               // a member not a text
      {R"({"COUNTRY_CODE":"FR","AVATAR_ID":{"a":"b"}})", "US", ""},      // nested
      {"{0}", "US", ""},
      {"[1,2]", "US", ""},
      {big.c_str(), "US", ""},                                           // over 1 KiB
  };
  for (const Case& c : cases) {
    const game::RankEntryLooks looks = game::ParseRankMetadata(c.metadata);
    EXPECT_EQ(looks.country, c.country) << c.metadata;
    EXPECT_EQ(looks.avatarId, c.avatar) << c.metadata;
  }
  EXPECT_EQ(game::DisplayRankName("Ann#0001"), "Ann");
  EXPECT_EQ(game::DisplayRankName("Bo\x1b[31m\r\n#0002"), "Bo[31m");
  EXPECT_EQ(game::DisplayRankName("ÉlodieÉlodieÉlodie#1"), "ÉlodieÉlodieÉl");
  EXPECT_EQ(game::DisplayRankName(std::string(10000, 'W')), std::string(14, 'W'));
  EXPECT_EQ(game::DisplayRankName("\xff\xfe ok"), " ok");
}

}  // namespace
