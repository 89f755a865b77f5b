// The game program run headless as a new player would over a filled rank board: the home button
// opens the rank popup, the name popup takes a typed name, flinging the list to its end reads the
// second page, and the tabs switch to the weekly and league boards; stdout carries one "rank" line
// per page shown. Over another folder, a league week that ended while the game was closed shows
// its reward at the next home start, keeps it when the popup is closed unclaimed, is claimed once
// at the start after, and a later start shows nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/io/Files.h"
#include "platform/core/Dispatch.h"
#include "platform/gameservices/LocalGameServices.h"
#include "support/ProgramRun.h"

namespace {

const std::string kRankRunCoins = "com.brickpuzzle.game_coin";

// Canvas points (1080x1920): the rank button beside the hunt's, the name field and the name
// popup's confirm, a fling up the list, the weekly and league tabs.
std::string OpenNameFlingAndTabs() {
  std::string s = R"({"t": 10.0, "tap": [270, 1360]}
{"t": 11.0, "tap": [540, 760]}
{"t": 11.2, "text": "Player7"}
{"t": 11.6, "tap": [540, 1300]}
)";
  double t = 13.0;
  for (int i = 0; i < 16; ++i, t += 0.6)
    s += fmt::format(R"({{"t": {:.1f}, "drag": [[540, 1500], [540, 1000]], "duration": 0.08}})", t) + "\n";
  s += fmt::format(R"({{"t": {:.1f}, "tap": [540, 314]}})", t + 0.5) + "\n";
  s += fmt::format(R"({{"t": {:.1f}, "tap": [848, 314]}})", t + 2.5) + "\n";
  return s;
}

// 250 players on the all-time board of the folder's stand-in, as tools/leaderboard_fill writes them.
void FillAllTime(const std::filesystem::path& data, int count) {
  engine::DataFolder::SetOverride(data.string());
  platform::LocalGameServicesConfig c;
  c.latency = 0;
  platform::LocalGameServices s(c);
  bool ready = false;
  s.Initialize([&](const platform::ServiceResult& r) { ready = r.ok(); });
  platform::Dispatch::Tick(0);
  ASSERT_TRUE(ready);
  for (int i = 0; i < count; ++i)
    ASSERT_TRUE(s.Leaderboards().PutRaw("RANK_TABLE", 0, fmt::format("FILL{:06d}", i), fmt::format("Rival{}#0001", i),
                                        5000.0 - i, 1700000000, R"({"COUNTRY_CODE":"FR","AVATAR_ID":"","FRAME_ID":""})"));
  engine::DataFolder::SetOverride("");
}

TEST(RankRunTest, ANewPlayerOpensTheRanksGivesANamePagesToTheSecondPageAndSwitchesTabs) {
  programrun::ProgramRun run("rank_pages");
  FillAllTime(run.root / "data", 250);
  ASSERT_EQ(run.Run(OpenNameFlingAndTabs(), 26, "--seed 3"), 0) << run.Err();
  const std::string out = run.Out();
  size_t at = out.find("scene menu");
  ASSERT_NE(at, std::string::npos) << out;
  for (const char* line : {"popup RankPopup", "popup UpdateProfilePopup",
                           "rank RANK_TABLE offset 0 count 100 total 251 own 251",
                           "rank RANK_TABLE offset 100 count 100 total 251 own 251", "rank WEEKLY_RANK_TABLE offset 0",
                           "rank LEAGUE offset 0 count 26 total 26"}) {
    const size_t next = out.find(line, at);
    ASSERT_NE(next, std::string::npos) << line << " in:\n" << out;
    at = next;
  }
  EXPECT_EQ(out.find("rank RANK_TABLE offset 200"), std::string::npos) << "no third page without a fling to it";
  EXPECT_EQ(run.Err().find("[error]"), std::string::npos) << run.Err();
  const auto stored = run.Stored();
  auto name = stored.find("user_name");
  ASSERT_NE(name, stored.end());
  EXPECT_EQ(std::get<std::string>(name->second), "Player7");
}

TEST(RankRunTest, ALeagueWeekThatEndedWhileClosedShowsItsRewardAtHomeStartUntilClaimedOnce) {
  programrun::ProgramRun run("rank_league");
  // Thursday: the league starts its week with the player far ahead of every bot.
  run.Plant({{"rank_weekly_score_league", int64_t(100000)}});
  ASSERT_EQ(run.Run("", 12, "--seed 3", "2026-12-24 09:00:00"), 0) << run.Err();
  EXPECT_EQ(run.Out().find("popup RankRewardPopup"), std::string::npos);
  const int64_t coins = run.Stored(kRankRunCoins).value_or(-1);

  // The next Tuesday: the reward popup of the ended week's first place, closed without a claim,
  // keeps the reward for the next start.
  ASSERT_EQ(run.Run(R"({"t": 14.0, "tap": [944, 516]})" "\n", 16, "--seed 3", "2026-12-29 08:00:00"), 0) << run.Err();
  EXPECT_NE(run.Out().find("popup RankRewardPopup"), std::string::npos) << run.Out();
  EXPECT_EQ(run.Stored("rank_league_pending_reward_rank").value_or(-1), 1);
  EXPECT_EQ(run.Stored(kRankRunCoins).value_or(-1), coins);

  // Started again: shown again, and paid once through the claim.
  ASSERT_EQ(run.Run(R"({"t": 14.0, "tap": [540, 1380]}
{"t": 14.2, "tap": [540, 1380]}
)", 17, "--seed 3", "2026-12-29 09:00:00"), 0) << run.Err();
  EXPECT_NE(run.Out().find("popup RankRewardPopup"), std::string::npos) << run.Out();
  EXPECT_FALSE(run.Stored("rank_league_pending_reward_rank").has_value());
  EXPECT_EQ(run.Stored("rank_weekly_score_league").value_or(-1), 0);
  EXPECT_EQ(run.Stored(kRankRunCoins).value_or(-1), coins + 1000);

  // A later start the same week shows nothing again.
  ASSERT_EQ(run.Run("", 14, "--seed 3", "2026-12-29 12:00:00"), 0) << run.Err();
  EXPECT_EQ(run.Out().find("popup RankRewardPopup"), std::string::npos);
  EXPECT_EQ(run.Err().find("[error]"), std::string::npos) << run.Err();
}

}  // namespace
