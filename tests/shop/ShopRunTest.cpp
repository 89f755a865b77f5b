// The game program run headless over a planted progress file: a pointer script opens the shop tab,
// buys a coin pack through the billing stand-in, claims it, breaks the seeded piggy bank and saves
// a brick skin; a second run over the same folder keeps the coins, the empty bank and the skin.
#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

const std::string kCoinKey = "com.brickpuzzle.game_coin";

// Canvas points (1080x1920) of the home screen, the shop tab and the popups they open (the claim
// takes the player back to the home view).
constexpr const char* kScript = R"({"t": 7.0, "tap": [44, 1854]}
{"t": 8.5, "tap": [255, 1535]}
{"t": 10.0, "tap": [540, 1360]}
{"t": 13.0, "tap": [980, 1110]}
{"t": 14.5, "tap": [540, 1310]}
{"t": 16.0, "tap": [540, 1180]}
{"t": 18.0, "tap": [1034, 1830]}
{"t": 19.5, "tap": [540, 1010]}
{"t": 20.5, "tap": [540, 1590]}
)";

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ShopRunTest, AScriptBuysAPackBreaksThePiggyBankAndSavesABrickSkin) {
  programrun::ProgramRun run("shop");
  run.Plant({{"main_level_current", int64_t(8)},
             {kCoinKey, int64_t(0)},
             {"rewards/owners/piggy_coin", int64_t(2500)},
             {"skin_brick_gem_unlocked", true}});
  ASSERT_EQ(run.Run(std::string(programrun::kCloseLoginGifts) + kScript, 23, "--seed 7"), 0) << run.Out() << run.Err();
  const std::string out = run.Out();
  EXPECT_NE(out.find("scene menu"), std::string::npos) << out;
  EXPECT_NE(out.find("purchase coins_pack_1"), std::string::npos) << out;
  EXPECT_EQ(Count(out, "grant coins_pack_1 "), 1u) << out;
  EXPECT_EQ(Count(out, "grant piggy_bank_2 "), 1u) << out;
  EXPECT_NE(out.find("popup PiggyBankPopup"), std::string::npos) << out;
  EXPECT_EQ(run.Stored(kCoinKey), 2800) << "300 of the first home visit, 500 from the pack, 2000 from the piggy bank's goal"
                                        << run.Err();
  EXPECT_EQ(run.Stored("rewards/owners/piggy_coin"), 0);
  const auto stored = run.Stored();
  auto skin = stored.find("brick_skin_source_current_profile_id");
  ASSERT_NE(skin, stored.end());
  EXPECT_EQ(std::get<std::string>(skin->second), "skin_brick_gem");

  ASSERT_EQ(run.Run("", 8, "--seed 7"), 0) << run.Err();  // a second start over the same folder
  EXPECT_EQ(run.Out().find("grant "), std::string::npos) << "nothing is granted again" << run.Out();
  EXPECT_EQ(run.Stored(kCoinKey), 2800);
  EXPECT_EQ(run.Stored("rewards/owners/piggy_coin"), 0);
  EXPECT_EQ(std::get<std::string>(run.Stored().at("brick_skin_source_current_profile_id")), "skin_brick_gem");
}

}  // namespace
