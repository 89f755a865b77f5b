// The game program headless: a script opens the first board from the museum page's play button and
// drops one tray piece on a wrong cell, autoplay places the other on its own cell, the program
// quits; the stored record holds both, and a second run over the same data folder restores them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"

namespace {

constexpr const char* kOpenBoard = R"({"t": 7.0, "tap": [642, 1815]}
{"t": 8.0, "tap": [540, 1330]}
)";

TEST(JigsawRun, AWrongAndARightDropAreStoredAndRestoredAcrossRuns) {
  programrun::ProgramRun run("jigsaw_two_runs");
  run.Plant({{"rewards/owners/piece", int64_t(2)}, {"rewards/owners/total_piece", int64_t(2)}});
  // The first tray piece dragged onto the top-left cell (held 200 units above the finger).
  const std::string script = std::string(kOpenBoard) + R"({"t": 8.4, "drag": [[129, 1590], [78, 692]], "duration": 0.4})" + "\n";
  ASSERT_EQ(run.Run(script, 14, "--seed 7 --autoplay"), 0) << run.Err();
  const std::string out = run.Out();
  EXPECT_NE(out.find("popup PuzzleGamePlay"), std::string::npos) << out;
  EXPECT_NE(out.find("jigsaw ChapterSprite1_Board1 lock piece_"), std::string::npos) << out;
  const auto stored = run.Stored();
  const nlohmann::json* record = nullptr;
  nlohmann::json parsed;
  for (auto& [key, value] : stored)
    if (key.rfind("puzzle:", 0) == 0 && std::holds_alternative<std::string>(value)) {
      parsed = nlohmann::json::parse(std::get<std::string>(value), nullptr, false);
      record = &parsed;
    }
  ASSERT_NE(record, nullptr) << "the board's record is stored";
  ASSERT_EQ((*record)["placed"].size(), 2u) << record->dump();
  int locked = 0;
  for (auto& p : (*record)["placed"]) locked += p["isLocked"].get<bool>() ? 1 : 0;
  EXPECT_EQ(locked, 1) << "one right, one wrong";
  EXPECT_EQ((*record)["pieceQuantity"], 1);

  ASSERT_EQ(run.Run(kOpenBoard, 10, "--seed 7"), 0) << run.Err();
  EXPECT_NE(run.Err().find("ApplySave: Placed pieces=2"), std::string::npos) << "the second run restores both";
  EXPECT_EQ(run.Out().find("lock"), std::string::npos) << "nothing is placed again";
}

TEST(JigsawRun, AHintBoughtFor300CoinsIsStoredAndPlacesAPiece) {
  programrun::ProgramRun run("jigsaw_hint_bought");
  run.Plant({{"rewards/owners/piece", int64_t(4)}, {"rewards/owners/total_piece", int64_t(4)},
             {"com.brickpuzzle.game_coin", int64_t(300)}, {"rewards/owners/hint_tool", int64_t(0)},
             {"is_first_play", true}});  // the starting coins were given long ago
  // The hint button with no stock opens the purchase; its coin button buys three; the hint button
  // then places a tray piece on its own cell.
  const std::string script = std::string(kOpenBoard) + R"({"t": 9.0, "tap": [340, 1300]}
{"t": 10.0, "tap": [370, 1300]}
{"t": 11.5, "tap": [340, 1300]}
)";
  ASSERT_EQ(run.Run(script, 13, "--seed 7"), 0) << run.Err();
  const std::string out = run.Out();
  EXPECT_NE(out.find("popup OutOfToolPopup"), std::string::npos) << out;
  EXPECT_NE(out.find("jigsaw ChapterSprite1_Board1 lock piece_"), std::string::npos) << out;
  EXPECT_EQ(run.Stored("com.brickpuzzle.game_coin"), 0) << run.Err();
  EXPECT_EQ(run.Stored("rewards/owners/hint_tool"), 2) << "three bought, one used";
  EXPECT_EQ(run.Stored("rewards/owners/total_piece"), 3);
}

}  // namespace

namespace {

// From the home screen: the jigsaw tab (the museum opens on the first board), the arrows there
// and back, the picker's first part, a hint bought for 300 coins and used.
constexpr const char* kMuseumAndHint = R"({"t": 7.0, "tap": [642, 1815]}
{"t": 8.0, "tap": [850, 920]}
{"t": 10.0, "tap": [230, 920]}
{"t": 12.0, "tap": [650, 390]}
{"t": 13.0, "tap": [270, 780]}
{"t": 15.0, "tap": [340, 1300]}
{"t": 16.0, "tap": [370, 1300]}
{"t": 17.5, "tap": [340, 1300]}
)";
// The tab, the page's Play; autoplay places what the tray holds; the 5 chest once the tray is
// empty (autoplay then leaves the pointer alone).
constexpr const char* kPlayAndChest = R"({"t": 7.0, "tap": [642, 1815]}
{"t": 8.0, "tap": [540, 1330]}
{"t": 12.0, "tap": [210, 270]}
)";
// The tab, Play; autoplay finishes the board; its clip plays; the completion popup's Next.
constexpr const char* kFinish = R"({"t": 7.0, "tap": [642, 1815]}
{"t": 8.0, "tap": [540, 1330]}
{"t": 50.0, "tap": [730, 1370]}
)";

bool StoredFlag(const programrun::ProgramRun& run, const std::string& key) {
  const auto map = run.Stored();
  auto it = map.find(key);
  return it != map.end() && std::holds_alternative<bool>(it->second) && std::get<bool>(it->second);
}

size_t After(const std::string& out, const std::string& line, size_t from = 0) {
  const size_t at = out.find(line, from);
  EXPECT_NE(at, std::string::npos) << "missing \"" << line << "\" in\n" << out.substr(from);
  return at == std::string::npos ? from : at;
}

TEST(JigsawRun, TheMuseumFromTheHomeScreenToACompletedBoardAndTheNextPart) {
  programrun::ProgramRun run("jigsaw_museum");
  const std::string first = "1a2547e908b25e6bdaf07dda3541b519";  // ChapterSprite1_Board1
  run.Plant({{"rewards/owners/piece", int64_t(5)}, {"rewards/owners/total_piece", int64_t(5)},
             {"com.brickpuzzle.game_coin", int64_t(300)}, {"rewards/owners/hint_tool", int64_t(0)},
             {"is_first_play", true}});
  ASSERT_EQ(run.Run(kMuseumAndHint, 19, "--seed 7"), 0) << run.Err();
  std::string out = run.Out();
  size_t at = After(out, "jigsaw museum ChapterSprite1_Board1");
  at = After(out, "jigsaw museum ChapterSprite1_Board2", at);  // the forward arrow
  at = After(out, "jigsaw museum ChapterSprite1_Board1", at);  // and back
  at = After(out, "popup PuzzleGamePlay", at);                  // from the picker
  at = After(out, "popup OutOfToolPopup", at);
  After(out, "jigsaw ChapterSprite1_Board1 lock piece_", at);   // the hint's piece
  EXPECT_EQ(run.Stored("com.brickpuzzle.game_coin"), 0);
  EXPECT_EQ(run.Stored("rewards/owners/hint_tool"), 2) << "three bought, one used";

  ASSERT_EQ(run.Run(kPlayAndChest, 14, "--seed 7 --autoplay"), 0) << run.Err();
  EXPECT_TRUE(StoredFlag(run, "CHEST:" + first + ":Reward_1:5:CLAIMED")) << run.Err();
  EXPECT_EQ(run.Stored("com.brickpuzzle.game_coin"), 50) << "the 5 chest's coins";

  // Levels won since then brought the rest of the board's pieces.
  auto map = run.Stored();
  map["rewards/owners/piece"] = int64_t(100);
  map["rewards/owners/total_piece"] = std::get<int64_t>(map["rewards/owners/total_piece"]) + 100;
  run.Plant(map);
  ASSERT_EQ(run.Run(kFinish, 53, "--seed 7 --autoplay"), 0) << run.Err();
  out = run.Out();
  at = After(out, "jigsaw ChapterSprite1_Board1 complete");
  at = After(out, "popup VideoPopup", at);  // the board's clip, then the completion popup
  at = After(out, "popup PuzzleCompletePopup", at);
  After(out, "jigsaw museum ChapterSprite1_Board2", at);  // Next slid to the part it opened
  const auto keys = [&] {
    EXPECT_TRUE(StoredFlag(run, "PUZZLE_BOARD:" + first + ":complete"));
    EXPECT_TRUE(StoredFlag(run, "PUZZLE_BOARD:586398107822228adb1ccd081e5bf74b:unlock"));
    EXPECT_TRUE(StoredFlag(run, "CHEST:" + first + ":Reward_1:5:CLAIMED"));
  };
  keys();

  // Another start shows the same: the museum opens on the next part, nothing is lost.
  ASSERT_EQ(run.Run(R"({"t": 7.0, "tap": [642, 1815]})" "\n", 9, "--seed 7"), 0) << run.Err();
  After(run.Out(), "jigsaw museum ChapterSprite1_Board2");
  keys();
  EXPECT_EQ(run.Stored("com.brickpuzzle.game_coin"), 50);
}

}  // namespace
