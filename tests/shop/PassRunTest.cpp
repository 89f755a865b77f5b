// The game program run headless over a planted progress file inside the month's pass: a pointer
// script presses the pass button, passes the start popup, buys the ultimate premium from the pass
// popup through the billing stand-in, watches its levels fill and claims a premium reward; after
// the month's finish day a run opens the finish popup from the button and grants what was left once.
#include <gtest/gtest.h>

#include "framework/data/LocalDateText.h"
#include "support/ProgramRun.h"

namespace passrun {
namespace {

const std::string kCoinKey = "com.brickpuzzle.game_coin";

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

bool StoredTrue(const programrun::ProgramRun& run, const std::string& key) {
  const auto map = run.Stored();
  auto it = map.find(key);
  return it != map.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
}

// Canvas points (1080x1920): the pass button, the start popup's button, the tutorial board of the
// first opening (a press hides it), the pass popup's premium button, the ultimate card's price, a
// drag that brings the list back to its top, level 0's premium claim.
constexpr const char* kPassScript = R"({"t": 7.0, "tap": [970, 400]}
{"t": 8.5, "tap": [540, 1340]}
{"t": 10.0, "tap": [540, 1500]}
{"t": 11.0, "tap": [870, 520]}
{"t": 12.5, "tap": [770, 1280]}
{"t": 22.0, "drag": [[540, 1000], [540, 1700]], "duration": 0.3}
{"t": 24.0, "tap": [805, 848]}
)";

TEST(PassRunTest, AScriptStartsThePassBuysTheUltimateAndClaimsAPremiumReward) {
  programrun::ProgramRun run("pass");
  run.Plant({{"main_level_current", int64_t(8)}, {kCoinKey, int64_t(0)}});
  ASSERT_EQ(run.Run(std::string(programrun::kCloseLoginGifts) + kPassScript, 26, "--seed 7"), 0) << run.Out() << run.Err();
  const std::string out = run.Out();
  EXPECT_NE(out.find("popup BattlePassStartPopup"), std::string::npos) << out;
  EXPECT_NE(out.find("popup BattlePassPopup"), std::string::npos) << out;
  EXPECT_NE(out.find("popup BattlePassActivePopup"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "grant pass_ultimate "), 1u) << out;
  EXPECT_TRUE(StoredTrue(run, "rewards/owners/pass_premium")) << run.Err();
  EXPECT_TRUE(StoredTrue(run, "battle_pass_is_first_start"));
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(run.Stored("battle_pass_level_" + std::to_string(level) + "_value"), 3) << level;
    EXPECT_TRUE(StoredTrue(run, "battle_pass_level_" + std::to_string(level) + "_is_done")) << level;
  }
  EXPECT_TRUE(StoredTrue(run, "battle_pass_premium_1_is_claimed")) << run.Err();
  EXPECT_EQ(run.Stored(kCoinKey), 300 + 100) << "the first home visit's coins and level 0's premium coins";
}

TEST(PassRunTest, AfterTheFinishDayTheButtonOpensTheFinishPopupWhichGrantsOnce) {
  programrun::ProgramRun run("pass_finish");
  const auto at = [](const char* t) { return *game::ParseLocalDateText(t); };
  run.Plant({{"main_level_current", int64_t(8)},
             {kCoinKey, int64_t(0)},
             {"battle_pass_is_first_start", true},
             {"battle_pass_time_next_reset", at("2027-01-01 00:00:00")},
             {"battle_pass_time_last_reset", at("2026-12-01 00:00:00")},
             {"battle_pass_level_1_value", int64_t(3)},
             {"battle_pass_level_1_is_unlocked", true},
             {"battle_pass_level_1_is_done", true},
             {"battle_pass_free_1_is_complete", true},
             {"battle_pass_premium_1_is_complete", true},
             {"battle_pass_level_2_is_unlocked", true}});
  // The pass button, the finish popup's claim, the claim popup's button.
  constexpr const char* kFinish = R"({"t": 7.0, "tap": [970, 400]}
{"t": 8.5, "tap": [540, 1310]}
{"t": 10.5, "tap": [540, 1590]}
)";
  ASSERT_EQ(run.Run(std::string(programrun::kCloseLoginGifts) + kFinish, 13, "--seed 7", "2026-12-27 09:00:00"), 0) << run.Out() << run.Err();
  EXPECT_NE(run.Out().find("popup BattlePassFinishPopup"), std::string::npos) << run.Out();
  EXPECT_EQ(run.Stored(kCoinKey), 300 + 80) << "two free coin rewards of 40, merged, once" << run.Err();
  EXPECT_TRUE(StoredTrue(run, "battle_pass_free_1_is_claimed"));
  EXPECT_TRUE(StoredTrue(run, "battle_pass_free_2_is_claimed"));
  ASSERT_EQ(run.Run("", 8, "--seed 7", "2026-12-27 10:00:00"), 0) << run.Err();  // the next start
  EXPECT_EQ(run.Stored(kCoinKey), 380);
}

}  // namespace
}  // namespace passrun
