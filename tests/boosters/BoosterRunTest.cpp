// The game program run headless over a planted progress file: a pointer script buys and uses each
// booster kind through the gameplay screen, and the stock and coins in the progress file after the
// run are what the script paid for. The balance is checked by the wallet: at 299 coins nothing is
// bought.
#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

const std::string kCoinKey = "com.brickpuzzle.game_coin";

/// A program run over a planted progress file, with the board played by the script alone.
class BoosterRun : public programrun::ProgramRun {
 public:
  using ProgramRun::ProgramRun;
  int Run(const std::string& script, double seconds) const { return ProgramRun::Run(script, seconds, "--seed 7"); }
};

// Canvas points of the gameplay screen (1080x1920): the Play button of the home screen, the three
// booster buttons, the purchase popup's coin button and one board piece.
constexpr const char* kScript = R"({"t": 6.5, "tap": [540, 1600]}
{"t": 8.0, "tap": [630, 1765]}
{"t": 9.0, "tap": [350, 1350]}
{"t": 9.1, "tap": [350, 1350]}
{"t": 11.0, "tap": [390, 1765]}
{"t": 13.0, "tap": [150, 1765]}
{"t": 14.0, "tap": [540, 1240]}
)";

// A player at level 8, past the booster lessons, who has met every booster (and was given the
// starting coins long ago).
const game::FileDataService::Map kPastTheLessons = {
    {"main_level_current", int64_t(8)}, {"is_first_play", true}, {"booster_bomb_is_first_show", true},
    {"booster_time_is_first_show", true}, {"booster_swap_is_first_show", true}};

game::FileDataService::Map With(game::FileDataService::Map values) {
  values.insert(kPastTheLessons.begin(), kPastTheLessons.end());
  return values;
}

TEST(BoosterRunTest, AScriptBuysTheTimeBoosterAndUsesEachKind) {
  BoosterRun run("buy");
  run.Plant(With({{kCoinKey, int64_t(300)}, {"booster_time_count", int64_t(0)}}));
  ASSERT_EQ(run.Run(std::string(programrun::kCloseLoginGifts) + kScript, 17), 0) << run.Out();
  EXPECT_NE(run.Out().find("popup BoosterPopupBuy"), std::string::npos) << run.Out() << run.Err();
  EXPECT_EQ(run.Stored(kCoinKey), 0) << "the booster cost its 300 coins, once for the double tap";
  EXPECT_EQ(run.Stored("booster_time_count"), 0) << "the bought booster was used at once";
  EXPECT_EQ(run.Stored("booster_swap_count"), 2) << "the shuffle spent one of three";
  EXPECT_EQ(run.Stored("booster_bomb_count"), 2) << "three default, one spent";
  EXPECT_EQ(run.Stored("booster_bomb_is_first_show"), std::nullopt) << "a flag, not a number";
  EXPECT_NE(run.Out().find("level 8 start"), std::string::npos) << run.Out();
  EXPECT_NE(run.Err().find("[LevelNormal] the bomb clears the piece at (3, "), std::string::npos)
      << "the tap after the bomb button blew up the piece under it" << run.Err();
}

TEST(BoosterRunTest, At299CoinsTheBuyButtonBuysNothing) {
  BoosterRun run("short");
  run.Plant(With({{kCoinKey, int64_t(299)}, {"booster_time_count", int64_t(0)}}));
  ASSERT_EQ(run.Run(std::string(programrun::kCloseLoginGifts) + R"({"t": 6.5, "tap": [540, 1600]}
{"t": 8.0, "tap": [630, 1765]}
{"t": 9.0, "tap": [350, 1350]}
{"t": 9.3, "tap": [350, 1350]}
)", 10.5), 0) << run.Out();
  EXPECT_EQ(run.Stored(kCoinKey), 299);
  EXPECT_EQ(run.Stored("booster_time_count"), 0);
}

}  // namespace
