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
