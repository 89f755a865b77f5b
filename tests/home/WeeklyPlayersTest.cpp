// The offline weekly league on an injected local clock and seed: bots made on a Monday and on a
// Wednesday, the climbing display score, unique names, the player's share, a week closed after it
// ended (and kept across a restart), the weekly rollover flag, a clock set back, ties, and a
// damaged stored list.
#include <gtest/gtest.h>

#include "data/DataTestSupport.h"
#include "engine/core/Random.h"
#include "framework/data/Data.h"
#include "home/rank/WeeklyPlayers.h"
#include "framework/time/TimeUtils.h"
#include "support/LogCheck.h"

namespace {

using game::DateTime;
using game::DateTimeKind;
using game::EPlayerBotType;
using game::WeeklyBotData;
using game::WeeklyPlayersData;

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0) {
  return DateTime::FromFields(y, mo, d, h, mi, 0, 0, DateTimeKind::Local);
}

// The league reads time, configuration and the player's name and score through objects held here,
// so a test changes a member and calls the league again. One seed and single-value ranges make the
// figures repeatable.
class WeeklyPlayersTest : public datatest::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    Start();
    engine::Random::Seed(11);
    // The clock reads now_ at each call, so assigning now_ is all it takes to move the league's
    // time.
    game::TimeUtils::SetClock([this] { return now_; });
    // fixed draws: every range is a single value, so each figure below is exact
    game::PlayerBotConfigData easy;
    easy.type = EPlayerBotType::easy;
    easy.pointMin = easy.pointMax = 100;
    for (int day = 0; day < 7; ++day) easy.days.push_back({10 * (day + 1), 10 * (day + 1)});  // Mon 10 .. Sun 70
    // Play runs for ten hours from 8:00 to 18:00, which decides how much of the daily score is on
    // display at a given hour.
    easy.hourPlayTimeMin = easy.hourPlayTimeMax = 10;
    easy.hourStartTimeMin = easy.hourStartTimeMax = 8;
    bots_.id = "bots";
    bots_.configs = {easy};
    names_.id = "names";
    playerName_.id = "player_name";
    playerScore_.id = "player_score";
    Configure(league_);
  }
  // The league of these tests (a second one over the same store is a restart).
  void Configure(WeeklyPlayersData& league) {
    // The id forms the start of the store keys. A second league configured here therefore finds
    // the first one's saved data.
    league.id = "league";
    league.botConfigs = &bots_;
    league.botNameConfigs = &names_;
    league.nameConfigs = {{game::EPlayerBotNameType::full_name, 1}};
    league.countConfigs = {{EPlayerBotType::easy, 3}};
    // The bots' share of the player's gain in percent. Half of 37 is 18.5 and counts as 18, and
    // half of -37 counts as -18: the fraction is dropped towards zero.
    league.extraConfigs = {{EPlayerBotType::easy, 50}};
    league.playerName = &playerName_;
    league.playerScore = &playerScore_;
  }
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    DataFolderTest::TearDown();
  }
  // Looks the bot up afresh each time, because a reset replaces the list. at() throws when the
  // list is shorter than expected.
  const WeeklyBotData& Bot(size_t i) { return league_.Bots().at(i); }

  DateTime now_ = Local(2025, 11, 3, 9);  // a Monday
  game::PlayerBotConfig bots_;
  game::PlayerBotNameConfig names_;
  game::StringVariable playerName_;
  game::IntVariable playerScore_;
  WeeklyPlayersData league_;
};

TEST_F(WeeklyPlayersTest, BotsMadeOnAMondayStartAtZeroAndOnAWednesdayCountTheDaysBefore) {
  league_.UpdatePlayerRank();
  ASSERT_EQ(league_.Bots().size(), 3u);
  EXPECT_EQ(Bot(0).accumulatedScore, 0) << "no closed day yet";
  EXPECT_EQ(Bot(0).dailyScore, 100 + 10) << "a base and Monday's increase";
  EXPECT_EQ(Bot(0).playerId.size(), std::string("bot_").size() + 36);
  EXPECT_EQ(Bot(0).metadata, R"({"countryCode":"US","avaterId":"","frameId":""})");

  struct Case {
    bool offline;
    int accumulated, daily;
  };
  // Without the offline setting, each day stands on the base of 100 alone: 120 for Tuesday and 130
  // for Wednesday. With it the increases pile up: 100 + 10 + 20 = 130 is closed, and Wednesday's
  // 30 brings the daily score to 160.
  for (const Case c : {Case{false, 100 + 20, 100 + 30}, Case{true, 100 + 10 + 20, 100 + 10 + 20 + 30}}) {
    bots_.configs[0].updatePointWhenOffline = c.offline;
    league_.ResetBots();
    now_ = Local(2025, 11, 5, 9);  // Wednesday
    league_.ResetBots();
    EXPECT_EQ(Bot(0).accumulatedScore, c.accumulated) << "offline " << c.offline;
    EXPECT_EQ(Bot(0).dailyScore, c.daily) << "offline " << c.offline;
    now_ = Local(2025, 11, 3, 9);
    // The league does not let its day go backwards, so moving the clock back to Monday is not
    // enough. The stored dates are cleared too, so the next case starts fresh.
    game::Data::Set<DateTime>("league_last_day_reset", DateTime{});
    game::Data::Set<DateTime>("league_last_bot_update_date", DateTime{});
    game::Data::Set<DateTime>("league_last_bot_update_week_start", DateTime{});
  }
}

TEST_F(WeeklyPlayersTest, ABotClimbsThroughItsPlayHoursAndNamesAreNeverShared) {
  WeeklyBotData bot;
  bot.accumulatedScore = 1000;
  bot.dailyScore = 500;
  bot.dailyPlayStartHour = 8;
  bot.dailyPlayHours = 10;
  // 500 points spread over ten hours from 8:00. At 13:00 five hours are done, so 1000 + 500 * 5 /
  // 10 = 1250. Before the start nothing is added, and from 18:00 on the full 500 stays.
  for (auto [hour, shown] : {std::pair{7, 1000}, std::pair{13, 1250}, std::pair{18, 1500}, std::pair{23, 1500}}) {
    now_ = Local(2025, 11, 3, hour);
    EXPECT_EQ(league_.GetDisplayScore(bot), shown) << hour << ":00";
  }
  // one name form, one word per list: only the first bot of the week gets a name
  names_.firstName = {"Ann"};
  names_.lastName = {"Lee"};
  playerName_.SetValue(std::string("Max"));
  // Three bots are configured but only one name can be formed. A bot that finds no free name is
  // left out, so the list is shorter than asked for.
  league_.UpdatePlayerRank();
  ASSERT_EQ(league_.Bots().size(), 1u);
  EXPECT_EQ(Bot(0).playerName, "AnnLee");
  playerName_.SetValue(std::string("AnnLee"));
  league_.ResetBots();
  EXPECT_TRUE(league_.Bots().empty()) << "the player's own name is taken";
}

TEST_F(WeeklyPlayersTest, TheDailyRollAddsTheDayAndAShareOfThePlayersGain) {
  // Two rolls from here reach Saturday, 1 November, still inside the week that ends before
  // Wednesday the 5th. No weekly closing mixes into the figures.
  now_ = Local(2025, 10, 30, 9);  // Thursday, inside the league week that began on Wednesday 29
  league_.UpdatePlayerRank();
  const int daily = Bot(0).dailyScore;
  for (auto [gain, share] : {std::pair{37, 18}, std::pair{-37, -18}}) {
    const int before = Bot(0).accumulatedScore, dailyBefore = Bot(0).dailyScore;
    playerScore_.SetValue(playerScore_.Value() + gain);
    now_ = DateTime{now_.ticks + 24LL * 3600 * DateTime::kTicksPerSecond, DateTimeKind::Local};
    league_.UpdatePlayerRank();
    // The daily score as it stood before the roll is what gets added, and the new day's increase
    // comes afterwards. A loss by the player lowers the bots as well.
    EXPECT_EQ(Bot(0).accumulatedScore, before + dailyBefore + share) << "gain " << gain;
  }
  EXPECT_EQ(Bot(0).dailyScore, daily + 50 + 60) << "Friday's and Saturday's increases";
  league_.UpdatePlayerRank();
  EXPECT_EQ(Bot(0).dailyScore, daily + 50 + 60) << "one roll a day";
}

TEST_F(WeeklyPlayersTest, AnEndedWeekIsClosedThroughSundayAndTheClosingSurvivesARestart) {
  now_ = Local(2025, 10, 31, 9);  // Friday; the league's weeks begin on Wednesdays
  league_.UpdatePlayerRank();
  const int accumulated = Bot(0).accumulatedScore, daily = Bot(0).dailyScore;
  // Monday and Tuesday still belong to the old league week, yet the closing stops at Sunday and
  // they add nothing.
  now_ = Local(2025, 11, 5, 9);  // the next week
  league_.UpdatePlayerRank();
  // Friday, Saturday and Sunday: each day's score added, then grown by that day's increase
  const int expected = accumulated + daily + (daily + 50) + (daily + 50 + 60);
  EXPECT_EQ(Bot(0).accumulatedScore, expected);
  // At 9:00 a running week would show one of the ten play hours on top of the accumulated score.
  EXPECT_EQ(league_.GetDisplayScore(Bot(0)), expected) << "a closed week shows no daily share";
  WeeklyPlayersData restarted;
  Configure(restarted);
  // Only Initialize runs, with no ranking update, so the score can have come only from the store.
  restarted.Initialize();
  EXPECT_EQ(restarted.Bots().at(0).accumulatedScore, expected) << "saved with its date";
}

TEST_F(WeeklyPlayersTest, TheRolloverIsReportedOnceAWeekAndAClockSetBackChangesNothing) {
  EXPECT_FALSE(league_.CheckAndResetWeekly()) << "the first call marks the week";
  EXPECT_EQ(league_.GetCurrentWeeklyStart().ticks, Local(2025, 10, 29).ticks);
  // Seven days after the start, at midnight. The check below, one minute past it, is already in
  // the new week.
  EXPECT_EQ(league_.GetNextWeeklyReset().ticks, Local(2025, 11, 5).ticks);
  now_ = Local(2025, 11, 5, 0, 1);
  EXPECT_TRUE(league_.CheckAndResetWeekly());
  EXPECT_FALSE(league_.CheckAndResetWeekly());
  league_.UpdatePlayerRank();
  const int score = Bot(0).accumulatedScore;
  now_ = Local(2025, 11, 1, 12);  // set back into the old week
  EXPECT_EQ(league_.Today().ticks, Local(2025, 11, 5).ticks) << "the league's today never goes back";
  EXPECT_FALSE(league_.CheckAndResetWeekly());
  league_.UpdatePlayerRank();
  EXPECT_EQ(Bot(0).accumulatedScore, score);
  // This end is the calendar week's Sunday, not the last day of the league's Wednesday to Tuesday
  // week.
  EXPECT_EQ(WeeklyPlayersData::GetEndOfWeek(Local(2025, 10, 31)).ticks, Local(2025, 11, 2).ticks);
  EXPECT_EQ(WeeklyPlayersData::GetEndOfWeek(Local(2025, 11, 2)).ticks, Local(2025, 11, 2).ticks) << "a Sunday";
}

TEST_F(WeeklyPlayersTest, EqualScoresRankByPlayerIdAndADamagedListStartsTheLeagueAnew) {
  league_.countConfigs = {{EPlayerBotType::easy, 1}};
  league_.UpdatePlayerRank();
  // Both parts are set to 0 to match the player's score, so the id alone decides the order. The
  // rank counts from 0, which makes 1 the second place.
  league_.Bots()[0].accumulatedScore = 0;
  league_.Bots()[0].dailyScore = 0;
  for (int i = 0; i < 3; ++i) {
    const auto ranking = league_.UpdatePlayerRank();
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0].playerId.rfind("bot_", 0), 0u) << "a tie at 0: the lower id first, every time";
    EXPECT_EQ(league_.GetPlayerCurrentRank(), 1);
  }

  // In order: an id that is not text, a bot type out of range, a play time of 0 hours, over which
  // no daily score could be spread, and text that does not parse.
  const char* damaged[] = {
      "[{\"playerId\": 5}]",
      R"([{"playerId":"bot_x","playerName":"A","botType":9,"rank":0,"accumulatedScore":0,"dailyPlayHours":1,"dailyPlayStartHour":0,"dailyScore":0,"metadata":""}])",
      R"([{"playerId":"bot_x","playerName":"A","botType":0,"rank":0,"accumulatedScore":0,"dailyPlayHours":0,"dailyPlayStartHour":0,"dailyScore":0,"metadata":""}])",
      "not json",
  };
  for (const char* text : damaged) {
    testsupport::ExpectLoggedError("Error deserializing bots");
    game::Data::Set<std::string>("league_weekly_bots", text);
    league_.Initialize();
    // The damaged list is dropped as a whole, and a new one is made from the count configured
    // above.
    ASSERT_EQ(league_.Bots().size(), 1u) << text;
    EXPECT_NE(Bot(0).playerId, "bot_x") << "new bots";
  }

  testsupport::ExpectLoggedError("resetWeeklyDays is 0");
  WeeklyPlayersData zero;
  zero.id = "zero";
  zero.resetWeeklyDays = 0;
  zero.OnLoaded();
  EXPECT_EQ(zero.resetWeeklyDays, 7);
}

}  // namespace
