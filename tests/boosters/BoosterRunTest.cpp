// The game program run headless over a planted progress file: a pointer script buys and uses each
// booster kind through the gameplay screen, and the stock and coins in the progress file after the
// run are what the script paid for. The balance is checked by the wallet: at 299 coins nothing is
// bought.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/data/AESStringEncryptor.h"
#include "framework/data/FileDataService.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "booster_test_key";
constexpr const char* kIv = "booster_test_iv!";
const std::string kCoinKey = "com.brickpuzzle.game_coin";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class BoosterRun {
 public:
  explicit BoosterRun(const std::string& name) {
    root = fs::temp_directory_path() / ("boosters_run_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root);
    fs::create_directories(root / "data");
  }
  ~BoosterRun() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Plant(const game::FileDataService::Map& values) {
    std::ofstream(root / "data" / "data.dat", std::ios::binary)
        << *game::AESStringEncryptor(kKey, kIv).Encrypt(game::FileDataService::Serialize(values));
  }
  /// Runs the game for `seconds` with the script; the exit code.
  int Run(const std::string& script, double seconds) {
    std::ofstream(root / "script.jsonl") << script;
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GAME_DATA_AES_KEY=" + std::string(kKey) +
                            " GAME_DATA_AES_IV='" + kIv + "' timeout 120 '" + GAME_BINARY + "' --headless --seconds " +
                            std::to_string(seconds) + " --seed 7 --clock '2026-12-24 09:00:00' --data-dir '" +
                            (root / "data").string() + "' --input '" + (root / "script.jsonl").string() + "' > '" +
                            (root / "stdout").string() + "' 2> '" + (root / "stderr").string() + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::optional<int64_t> Stored(const std::string& key) {
    auto plain = game::AESStringEncryptor(kKey, kIv).Decrypt(ReadAll(root / "data" / "data.dat"));
    game::FileDataService::Map map;
    bool isNull = false;
    std::string error;
    if (!plain || !game::FileDataService::Parse(*plain, map, isNull, error)) return std::nullopt;
    auto it = map.find(key);
    if (it == map.end() || !std::holds_alternative<int64_t>(it->second)) return std::nullopt;
    return std::get<int64_t>(it->second);
  }
  std::string Out() { return ReadAll(root / "stdout"); }
  std::string Err() { return ReadAll(root / "stderr"); }
  fs::path root;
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

// A player at level 8, past the booster lessons, who has met every booster.
const game::FileDataService::Map kPastTheLessons = {
    {"main_level_current", int64_t(8)}, {"booster_bomb_is_first_show", true},
    {"booster_time_is_first_show", true}, {"booster_swap_is_first_show", true}};

game::FileDataService::Map With(game::FileDataService::Map values) {
  values.insert(kPastTheLessons.begin(), kPastTheLessons.end());
  return values;
}

TEST(BoosterRunTest, AScriptBuysTheTimeBoosterAndUsesEachKind) {
  BoosterRun run("buy");
  run.Plant(With({{kCoinKey, int64_t(300)}, {"booster_time_count", int64_t(0)}}));
  ASSERT_EQ(run.Run(kScript, 17), 0) << run.Out();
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
  ASSERT_EQ(run.Run(R"({"t": 6.5, "tap": [540, 1600]}
{"t": 8.0, "tap": [630, 1765]}
{"t": 9.0, "tap": [350, 1350]}
{"t": 9.3, "tap": [350, 1350]}
)", 10.5), 0) << run.Out();
  EXPECT_EQ(run.Stored(kCoinKey), 299);
  EXPECT_EQ(run.Stored("booster_time_count"), 0);
}

}  // namespace
