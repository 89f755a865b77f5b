// The game program run headless over a planted progress file with stars: a pointer script opens
// the rooms, buys every step of the garden, takes the congratulation and the chest, looks at the
// room list and starts a level from the home screen. A second run over the same folder shows the
// living room and grants no first-visit coins again.
#include <gtest/gtest.h>

#include <variant>

#include "support/ProgramRun.h"

namespace {

const std::string kCoins = "com.brickpuzzle.game_coin";
const std::string kStars = "com.brickpuzzle.game_star";

// Canvas points (1080x1920): the rooms button, the garden's four price buttons (twice each), the
// congratulation's gift button, the chest's collect button, the rooms tab, the home tab (as laid
// out with the rooms tab open) and the start button.
constexpr const char* kDecorate = R"({"t": 6.5, "tap": [140, 1590]}
{"t": 7.0, "tap": [240, 980]}
{"t": 8.2, "tap": [290, 1300]}
{"t": 9.4, "tap": [760, 1060]}
{"t": 10.6, "tap": [600, 1330]}
{"t": 11.8, "tap": [240, 980]}
{"t": 13.0, "tap": [290, 1300]}
{"t": 14.2, "tap": [760, 1060]}
{"t": 15.4, "tap": [600, 1330]}
{"t": 18.0, "tap": [540, 1400]}
{"t": 18.1, "tap": [540, 1400]}
{"t": 19.5, "tap": [540, 1350]}
{"t": 19.6, "tap": [540, 1350]}
{"t": 21.0, "tap": [165, 1815]}
{"t": 23.0, "tap": [517, 1815]}
{"t": 24.5, "tap": [540, 1600]}
)";

bool StoredFlag(const programrun::ProgramRun& run, const std::string& key) {
  const auto map = run.Stored();
  auto it = map.find(key);
  return it != map.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
}

TEST(HomeRunTest, AScriptDecoratesTheGardenTakesItsGiftAndStartsALevel) {
  programrun::ProgramRun run("home_decorate");
  run.Plant({{kStars, int64_t(12)}});
  ASSERT_EQ(run.Run(kDecorate, 27, "--seed 3"), 0) << run.Err();
  const std::string out = run.Out();
  const size_t congrats = out.find("popup BuildingCongratulationPopup");
  const size_t gift = out.find("popup GiftBuildCompletePopup");
  const size_t level = out.find("scene gameplay");
  ASSERT_NE(congrats, std::string::npos) << out << run.Err();
  ASSERT_NE(gift, std::string::npos) << out;
  ASSERT_NE(level, std::string::npos) << out;
  EXPECT_LT(congrats, gift);
  EXPECT_LT(gift, level);
  EXPECT_EQ(out.find("popup GiftBuildCompletePopup", gift + 1), std::string::npos) << "one chest for the double tap";
  for (const char* item : {"fence", "flowers", "bench", "fountain"})
    EXPECT_EQ(run.Stored(std::string("build_item_") + item + "_level"), 3) << item;
  EXPECT_TRUE(StoredFlag(run, "build_garden_isRewardClaimed"));
  EXPECT_EQ(run.Stored(kStars), 0) << "twelve stars for the garden's eight steps";
  EXPECT_EQ(run.Stored(kCoins), 300 + 150) << "the starting coins and the garden's gift, paid once";
  EXPECT_EQ(run.Err().find("[error]"), std::string::npos) << run.Err();

  // The next start: the living room is current, and the first-visit coins are not paid again.
  run.Plant([&] {
    auto map = run.Stored();
    map[kStars] = int64_t(2);
    return map;
  }());
  ASSERT_EQ(run.Run(R"({"t": 6.5, "tap": [140, 1590]}
{"t": 7.0, "tap": [210, 1060]}
)", 9, "--seed 3"), 0) << run.Err();
  EXPECT_EQ(run.Stored("build_item_lamp_level"), 2) << "the living room's lamp took the step";
  EXPECT_EQ(run.Stored(kStars), 0);
  EXPECT_EQ(run.Stored(kCoins), 450) << run.Err();
  EXPECT_EQ(run.Out().find("popup BuildingCongratulationPopup"), std::string::npos);
}

}  // namespace
