// The jigsaw's rules that need no screen: the shipped boards pass their load check and share one
// cell layout, slot numbers, the hover tint, the picture fit, the tray gate, the chapter title, the
// loop's wrap and the board record read from hostile text.
#include "engine/core/ContentDir.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "app/GameTypes.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/BoardSlotSpawner.h"
#include "jigsaw/InfiniteLoop.h"
#include "jigsaw/JigsawSave.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleContainer.h"
#include "jigsaw/PuzzleGamePlay.h"
#include "tools/jigsaw_slicer/Slicer.h"

namespace {

// Loads the boards through the same container key the game uses, checks each one alone, then
// measures the slot grid on the first board.
TEST(JigsawBoards, ShippedBoardsArePlayableAndShareOneLayout) {
  game::RegisterGameTypes();
  engine::Engine e(engine::EngineConfig{});
  auto* all = e.assets().Load<game::PuzzleContainer>("jigsaw/container");
  ASSERT_NE(all, nullptr);
  ASSERT_EQ(all->AllBoards().size(), 6u) << "six boards in two chapters, all passing the load check";
  std::set<std::string> ids;
  for (const game::PuzzleBoardData* b : all->AllBoards()) {
    EXPECT_TRUE(b->Validate().empty()) << b->key();
    // insert reports false for a value already in the set, so two boards with the same
    // persistentId fail here. Stored records are keyed by that id, and a shared one would mix two
    // boards' progress.
    EXPECT_TRUE(ids.insert(b->persistentId).second);
    EXPECT_EQ(b->slots.size(), 105u);
    // find_first_not_of gives npos only when no character falls outside the list, so an uppercase
    // letter, a space or a slash in a piece id fails.
    for (const auto& p : b->pieces) EXPECT_EQ(p.id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-"), std::string::npos);
  }
  // The layout: slot centres (from the lower-left, y up) sit on the hexagon grid, one column 1.5 r apart.
  const game::PuzzleBoardData* b = all->AllBoards().front();
  // Slots run row by row with 15 to a row, 7 rows for 105: index 1 is the next column of row 0 and
  // index 15 is the first column of row 1. With a radius of 40 the three distances below would be
  // 60, about 69.28 and about 34.64.
  const auto& s = b->slots;
  EXPECT_NEAR(s[1].tablePos.x - s[0].tablePos.x, 1.5f * b->hexRadius, 0.02f);
  EXPECT_NEAR(s[0].tablePos.y - s[15].tablePos.y, std::sqrt(3.f) * b->hexRadius, 0.02f) << "row 1 lies lower";
  EXPECT_NEAR(s[0].tablePos.y - s[1].tablePos.y, std::sqrt(3.f) * 0.5f * b->hexRadius, 0.02f) << "odd columns lie half a cell lower";
  // The index counts from 0 and the printed number from 1, so the last slot, 104, shows 105.
  EXPECT_EQ(game::BoardSlot::SlotNumberOf(s[104].id), "105");
  EXPECT_EQ(b->GetAllPieceIds().size(), 105u);
}

TEST(JigsawBoards, ABrokenBoardIsLoggedAndNotPlayable) {
  // The id and the radius are filled in while the pictures, pieces and slots stay empty, so
  // Validate has to return a complaint.
  game::PuzzleBoardData b;
  b.persistentId = "0123456789abcdef0123456789abcdef";
  b.hexRadius = 40;
  EXPECT_FALSE(b.Validate().empty()) << "no pictures, no pieces";
  game::PuzzleBoardData fresh;
  fresh.CreateNewID();
  EXPECT_EQ(fresh.persistentId.size(), 32u);
  const std::string kept = fresh.persistentId;
  // The second call must leave the id alone: a changed id would no longer lead to the record
  // stored under the old one.
  fresh.CreateNewID();
  EXPECT_EQ(fresh.persistentId, kept) << "an id is made once";
}

TEST(JigsawRules, SlotNumbersTintAndPictureFit) {
  // Only digits at the very end of the id count, and they stay text: "slot_012" keeps its leading
  // zero, while "105A" and an empty id give an empty string.
  struct Case {
    const char* id;
    const char* number;
  } ids[] = {{"A105", "105"}, {"105A", ""}, {"slot_012", "012"}, {"", ""}};
  for (auto& c : ids) EXPECT_EQ(game::BoardSlot::SlotNumberOf(c.id), c.number) << c.id;

  const engine::Color white{1, 1, 1, 1};
  // On white, a hovered empty slot gets 1 minus the amount, with the amount held to 0..1: 0.35
  // gives 0.65, 2 gives 0 and -1 gives 1. An occupied or unhovered slot keeps its colour, and
  // alpha stays 1 in each case.
  struct Tint {
    float amount;
    bool hovered, occupied;
    float expect;
  } tints[] = {{0.35f, true, false, 0.65f}, {0.35f, true, true, 1}, {2, true, false, 0}, {-1, true, false, 1}, {0.35f, false, false, 1}};
  for (auto& t : tints) {
    const engine::Color c = game::BoardSlot::TintOf(white, t.amount, t.hovered, t.occupied);
    EXPECT_NEAR(c.r, t.expect, 1e-5f) << t.amount;
    EXPECT_FLOAT_EQ(c.a, 1);
  }
  // A rectangle twice as wide as the picture's aspect: the height limits, the picture is centred.
  const auto fit = game::BoardSlotSpawner::FitPicture({400, 100}, {100, 100}, true);
  // The scale is the smaller of 400/100 and 100/100, so 1; fitting by width would give 4 and
  // overflow the height. The 100 by 100 picture is centred on zero, which puts its corner at -50,
  // -50.
  EXPECT_FLOAT_EQ(fit.pixelScale.x, 1);
  EXPECT_FLOAT_EQ(fit.pixelScale.y, 1);
  EXPECT_FLOAT_EQ(fit.origin.x, -50);
  EXPECT_FLOAT_EQ(fit.origin.y, -50);
}

TEST(JigsawRules, TheTrayGateLiftsOnlyMostlyUpwardDrags) {
  game::PiecePuzzle p;
  // A result of 1 lifts the piece, -1 turns the drag down and 0 leaves it undecided. With y down,
  // {3, -12} is clearly upward, {0, -8} is still too short, and {8, -8.5} is long enough but too
  // diagonal. A straight downward drag stays undecided under requireUpward and lifts without it.
  struct Case {
    engine::Vec2 d;  // screen pixels, y down
    bool upwardOnly;
    int expect;
  } cases[] = {
      {{0, -8}, true, 0},    {{3, -12}, true, 1},   {{12, 2}, true, -1}, {{8, -8.5f}, true, 0},
      {{0, 20}, true, 0},    {{0, 20}, false, 1},
  };
  for (auto& c : cases) {
    p.requireUpward = c.upwardOnly;
    EXPECT_EQ(p.Gate(c.d), c.expect) << c.d.x << "," << c.d.y;
  }
}

TEST(JigsawRules, ChapterTitleAndLoopWrap) {
  // The chapter is the number right after "ChapterSprite", never the board's number, and a name
  // without one falls back to chapter 1.
  struct Case {
    const char* name;
    int chapter;
  } names[] = {{"ChapterSprite12_Board3", 12}, {"Meadow", 1}, {"ChapterSpriteAB_Board1", 1}, {"ChapterSprite2_Board1", 2}};
  for (auto& c : names) EXPECT_EQ(game::PuzzleGamePlay::ChapterNumberOf(c.name), c.chapter) << c.name;

  // With a period of 330, whole periods are added once x is below -330: -340 becomes -10 and -700
  // becomes -40 after two. Exactly -330 does not move yet.
  struct Wrap {
    float x, expect;
  } wraps[] = {{-340, -10}, {-330, -330}, {-5, -5}, {-700, -40}};
  for (auto& w : wraps) EXPECT_FLOAT_EQ(game::InfiniteLoop::WrappedX(w.x, 330, 1), w.expect) << w.x;
  EXPECT_FLOAT_EQ(game::InfiniteLoop::WrappedX(-340, 1, 1), -340) << "a period of 1 or less does not wrap";
}

TEST(JigsawSaveRecord, WritesTheFormatAndReadsHostileRecordsSafely) {
  game::JigsawSave s;
  s.boardId = "b";
  s.placed.push_back({{3, 4}, "piece_001", true});
  s.chests = {{0, 5, true}, {1, 50, false}, {2, 105, false}};
  // The text is read with the JSON library rather than JigsawSave::Parse, so a key renamed in both
  // the writer and the reader would still be caught.
  const auto j = nlohmann::json::parse(s.ToJson());
  EXPECT_EQ(j["placed"][0]["grid"], (nlohmann::json{{"x", 3}, {"y", 4}}));
  // No tray pieces were added, yet the list must be written as an empty array and not as null.
  EXPECT_TRUE(j["scrollView"].is_array());
  EXPECT_EQ(j["chests"].size(), 3u);
  std::string error;
  auto back = game::JigsawSave::Parse(s.ToJson(), error);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->placed[0].pieceId, "piece_001");

  // Null or absent lists are accepted, and a quantity outside 0..105 is pulled to the nearer end.
  // A value of the wrong type refuses the whole record by returning an empty result.
  struct Case {
    const char* text;
    bool ok;
    int quantity;
  } cases[] = {
      {"not json", false, 0},
      {R"({"boardId": 5})", false, 0},
      {R"({"boardId": "b", "placed": null, "scrollView": null, "pieceQuantity": 104})", true, 104},
      {R"({"boardId": "b", "pieceQuantity": 100000})", true, 105},
      {R"({"boardId": "b", "pieceQuantity": -3})", true, 0},
      {R"({"boardId": "b", "placed": [{"grid": "x"}]})", false, 0},
      {R"({"boardId": "b", "placed": {"a": 1}})", false, 0},
      {R"([1, 2])", false, 0},
  };
  for (auto& c : cases) {
    auto r = game::JigsawSave::Parse(c.text, error);
    EXPECT_EQ(bool(r), c.ok) << c.text;
    // A refused record has no quantity to read, so the 0 in those rows is never compared.
    if (r) {
      EXPECT_EQ(r->pieceQuantity, c.quantity) << c.text;
    }
  }
  std::string big(game::JigsawSave::kMaxTextSize + 1, ' ');
  EXPECT_FALSE(game::JigsawSave::Parse(big, error)) << "an oversized record is refused";
}

TEST(JigsawSlicer, ARerunOfOneBoardMatchesTheShippedContentAndKeepsItsId) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side out of each other's folder; remove_all
  // then clears what an earlier run with the same id may have left.
  const fs::path dir = fs::temp_directory_path() / ("jigsaw_slicer_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path shipped(engine::ShippedContentDir());
  const slicer::BoardSpec spec = slicer::ShippedChapters()[0].boards[1];
  fs::create_directories(dir / "jigsaw/boards");
  // The shipped description has to be in place before WriteBoard runs, because the persistentId to
  // keep comes from it. Without it the byte comparison of the description could not hold.
  fs::copy_file(shipped / "jigsaw/boards" / (spec.name + ".json"), dir / "jigsaw/boards" / (spec.name + ".json"));
  std::string error;
  ASSERT_TRUE(slicer::WriteBoard(dir.string(), spec, error)) << error;
  // Binary mode keeps line endings untranslated, so the comparison is byte for byte.
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(dir / "jigsaw/boards" / (spec.name + ".json")), read(shipped / "jigsaw/boards" / (spec.name + ".json")))
      << "the same board, the same kept persistentId";
  for (const char* f : {"full.png", "table.png", "mosaic.png", "pieces.png", "pieces/piece_104.json"})
    EXPECT_EQ(read(dir / "jigsaw/art" / spec.name / f), read(shipped / "jigsaw/art" / spec.name / f)) << f;
  fs::remove_all(dir);
}

}  // namespace
