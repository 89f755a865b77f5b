// The gravity fill, the multi-cell items, the clears and the shuffle on the board model, with the
// board's invariants checked after every fill step on seeded random layouts.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/board/BoardFixture.h"
#include "support/LogCheck.h"

using game::BoardModel;
using game::PieceHandle;
using game::PieceType;

namespace {

// Records what the views would be told.
struct Recorder : game::BoardListener {
  BoardModel* m = nullptr;
  int matches = 0, passes = 0, broken = 0, idle = 0, itemsLeft = 0;
  std::vector<size_t> matchSizes;
  int avoidableLines = 0;
  std::vector<int> elementsCleared;
  void OnMatch(const std::vector<PieceHandle>& p) override {
    ++matches;
    matchSizes.push_back(p.size());
  }
  void OnClearPass(int) override { ++passes; }
  void OnPieceBroken(PieceHandle) override { ++broken; }
  void OnIdle() override { ++idle; }
  void OnItemLeft(int) override { ++itemsLeft; }
  void OnElementCleared(PieceHandle, int e) override { elementsCleared.push_back(e); }
  // A new piece entering the board must not complete a line when some colour would not.
  void OnPieceSpawned(PieceHandle h, int, int fromY) override {
    const auto* p = m->Get(h);
    // A piece whose fromY is its own row appeared in place instead of entering from the edge, so
    // it is left out.
    if (!p || p->type != PieceType::Normal || fromY == p->y) return;
    auto lineWith = [&](int c) {
      auto col = [&](int x, int y) {
        const auto* q = m->Get(m->At(x, y));
        return q && q->type == PieceType::Normal && q->color == c;
      };
      // d points along the fall, so y + d and y + 2 * d are the two cells ahead of the new piece.
      // Nothing behind it is probed, as it has just come from that side.
      const int x = p->x, y = p->y, d = m->layout().isReverseGravity ? -1 : 1;
      return (col(x, y + d) && col(x, y + 2 * d)) || (col(x - 1, y) && col(x - 2, y)) ||
             (col(x + 1, y) && col(x + 2, y)) || (col(x - 1, y) && col(x + 1, y));
    };
    if (!lineWith(p->color)) return;
    // Counts colours, not pieces: with colours 0 to 4, a piece that completes a line adds 4 if no
    // other colour would have, and 0 if all of them would.
    for (int c : m->colorTypes())
      if (!lineWith(c)) ++avoidableLines;
  }
};

// A random layout: colours, a few blocks and holes, maybe an item.
game::BoardLayout RandomLayout(std::mt19937& rng, bool reverse) {
  game::BoardLayout l;
  l.xDim = 5 + int(rng() % 5);
  l.yDim = 5 + int(rng() % 5);
  l.isReverseGravity = reverse;
  l.colorTypes = {0, 1, 2, 3, 4};
  for (int y = 0; y < l.yDim; ++y)
    for (int x = 0; x < l.xDim; ++x) {
      const int r = int(rng() % 20);
      // A 1 drawn in the first or last row falls through to a colour, so -1 appears in inner rows
      // only, while -2 can appear in any row.
      l.colors.push_back(r == 0 ? -2 : r == 1 && y > 0 && y < l.yDim - 1 ? -1 : int(rng() % 5));
    }
  if (rng() % 2) {
    game::BoardItemSpec it;
    it.sizeX = 2;
    it.sizeY = reverse ? 1 : 2;
    // x stops at xDim - 2 so that the second column fits. y is the item's lowest row, so 1 or 2
    // leaves room for the row above it. Reverse gravity gets one row because Init refuses taller
    // items there.
    it.x = int(rng() % unsigned(l.xDim - 1));
    it.y = reverse ? l.yDim - 2 : 1 + int(rng() % 2);
    // Overwrites whatever was drawn under the item, going up from its lowest row. With xDim 5 and
    // the item at (1, 2), j = 0 gives indexes 11 and 12, and j = 1 gives 6 and 7.
    for (int i = 0; i < it.sizeX; ++i)
      for (int j = 0; j < it.sizeY; ++j) l.colors[size_t((it.y - j) * l.xDim + it.x + i)] = 8;
    l.items.push_back(it);
    l.isMultiItem = rng() % 2;
    l.distanceItem = 3;
  }
  return l;
}

// Runs the fill to its end, checking the invariants after every step.
void SettleChecked(BoardModel& m, const std::string& what) {
  // StartFill comes first, then FillAdvance runs until it returns false. Checking between steps
  // catches a broken state that a later step might cover up.
  m.StartFill();
  int steps = 0;
  while (m.FillAdvance()) {
    ASSERT_EQ(boardtest::Invariants(m), "") << what << " after step " << steps;
    // Turns an endless fill into a failure instead of a hang. A fatal assertion returns from this
    // helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_LT(++steps, 2000) << what;
  }
  ASSERT_EQ(boardtest::Invariants(m), "") << what << " at the end";
  ASSERT_FALSE(m.IsFilling());
}

// The layout generator has a fixed seed and the model is seeded with the round number, so a
// failure repeats. The generator runs on from round to round: an added or removed draw changes the
// layouts of all later rounds.
TEST(FillInvariants, SeededRandomLayoutsStayWholeAndSettle) {
  std::mt19937 rng(20261229);
  for (int round = 0; round < 60; ++round) {
    BoardModel m;
    Recorder rec;
    rec.m = &m;
    m.SetListener(&rec);
    game::BoardLayout l = RandomLayout(rng, round % 4 == 3);
    m.Init(l, boardtest::Traits(), uint64_t(round));
    const std::string what = "round " + std::to_string(round);
    ASSERT_EQ(boardtest::Invariants(m), "") << what;
    ASSERT_NO_FATAL_FAILURE(SettleChecked(m, what));
    // Clear random cells (lines, bubbles, single pieces) and settle again, several times.
    for (int k = 0; k < 6; ++k) {
      // Both coordinates are drawn even though a row or column clear uses only one, so each kind
      // of clear takes the same number of draws.
      const int x = int(rng() % unsigned(m.xDim())), y = int(rng() % unsigned(m.yDim()));
      switch (k % 3) {
        case 0: m.ClearPiece(x, y); break;
        case 1: m.ClearRow(y); break;
        default: m.ClearColumn(x); break;
      }
      ASSERT_EQ(boardtest::Invariants(m), "") << what;
      ASSERT_NO_FATAL_FAILURE(SettleChecked(m, what + " clear " + std::to_string(k)));
      m.Tick(1.0f);  // the breaks finish
      ASSERT_EQ(boardtest::Invariants(m), "") << what;
    }
    EXPECT_EQ(rec.avoidableLines, 0) << what;
  }
}

TEST(FillInvariants, SameSeedSameBoard) {
  auto run = [](uint64_t seed) {
    BoardModel m;
    // The generator restarts from 5 in each run, so both runs get the same layout and can differ
    // only through the seed passed to Init.
    std::mt19937 rng(5);
    m.Init(RandomLayout(rng, false), boardtest::Traits(), seed);
    m.Settle();
    m.ClearRow(2);
    m.Settle();
    std::vector<int> colors;
    for (int y = 0; y < m.yDim(); ++y)
      for (int x = 0; x < m.xDim(); ++x)
        colors.push_back(m.Get(m.At(x, y)) ? m.Get(m.At(x, y))->color : -9);
    return colors;
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_NE(run(3), run(4));
}

TEST(FillSteps, ClearedCellUnderColumnShiftsItAndANewPieceEnters) {
  BoardModel m;
  m.Init(boardtest::Layout({"BGO", "GOB", "OBG"}), boardtest::Traits(), 1);
  // Handles follow the piece, not the cell, so they tell a shifted piece from another of the same
  // colour.
  const PieceHandle top = m.At(1, 0), mid = m.At(1, 1);
  ASSERT_TRUE(m.ClearPiece(1, 2));
  // One step moves the whole column: row 1 goes to row 2, row 0 to row 1, and a new piece takes
  // row 0. The next call returns false because no gap is left.
  ASSERT_TRUE(m.FillStep());
  EXPECT_EQ(m.At(1, 2), mid);
  EXPECT_EQ(m.At(1, 1), top);
  EXPECT_EQ(m.Get(m.At(1, 0))->type, PieceType::Normal);
  EXPECT_FALSE(m.FillStep());
}

TEST(FillSteps, DiagonalSlideOnlyUnderAFixedPiece) {
  // The block at (1,0) keeps column 1 from refilling from above: the piece beside it slides.
  BoardModel m;
  game::BoardLayout l = boardtest::Layout({"B#O", "GeB"});
  l.isCreateNewPieceWhenFill = true;
  m.Init(l, boardtest::Traits(), 1);
  // The B at (0,0) and the O at (2,0) are both diagonal to the gap, so the expected handle also
  // pins down which side goes first.
  const PieceHandle left = m.At(0, 0);
  ASSERT_EQ(m.Get(m.At(1, 1))->type, PieceType::Empty);
  ASSERT_TRUE(m.FillStep());
  EXPECT_EQ(m.At(1, 1), left);  // left first while the order is not inverted

  // A movable piece above the empty cell fills it straight down instead.
  BoardModel m2;
  m2.Init(boardtest::Layout({"BGO", "YeB"}), boardtest::Traits(), 1);
  const PieceHandle above = m2.At(1, 0);
  ASSERT_TRUE(m2.FillStep());
  EXPECT_EQ(m2.At(1, 1), above);
}

TEST(FillSteps, WithoutNewPiecesBackgroundsTravelAndEntryCellsEmpty) {
  BoardModel m;
  game::BoardLayout l = boardtest::Layout({"BGO", "GOB", "OBG"});
  l.isCreateNewPieceWhenFill = false;
  m.Init(l, boardtest::Traits(), 1);
  m.ClearPiece(1, 2);
  // The no-refill modes take the background of a matched cell; a direct clear keeps it.
  EXPECT_TRUE(m.HasBackground(1, 2));
  m.Settle();
  // Without refills the gap rises to the top, and (1,0) ends with a null handle, not with an Empty
  // piece.
  EXPECT_TRUE(m.At(1, 0).IsNull());
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(FillSteps, MovableEmptyTemplateIsMadeFixedAndTheFillEnds) {
  // Announced before Init, which receives the changed templates. Settle is called with no step
  // limit, so its return is already part of the test.
  testsupport::ExpectLoggedError("[GameGrid] the template of piece kind 0 is movable; it is kept fixed");
  auto traits = boardtest::Traits();
  traits[size_t(PieceType::Empty)].movable = true;
  BoardModel m;
  m.Init(boardtest::Layout({"BGO", "GeB", "OBG"}), traits, 1);
  m.Settle();
  EXPECT_FALSE(m.IsFilling());
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(FillSteps, NoCellAheadIsAWall) {
  BoardModel m;
  // The dot makes a cell without even an Empty piece. The G at (1,0) must not drop into it, and no
  // new piece may appear there.
  m.Init(boardtest::Layout({"BGO", "G.B", "OBG"}), boardtest::Traits(), 1);
  const PieceHandle above = m.At(1, 0);
  m.StartFill();
  while (m.FillAdvance()) {
  }
  EXPECT_EQ(m.At(1, 0), above);
  EXPECT_TRUE(m.At(1, 1).IsNull());
}

TEST(Items, FootprintSinkAndLeave) {
  BoardModel m;
  Recorder rec;
  rec.m = &m;
  m.SetListener(&rec);
  game::BoardLayout l = boardtest::Layout({"BGOY", "GeeB", "OeeG", "YBOB"});
  // The item is anchored at its lower left cell: (1,2) with size 2 by 2 covers rows 1 and 2 of
  // columns 1 and 2. The four cells share one item id, and the anchor holds the ItemBase piece.
  l.items.push_back({1, 2, 2, 2, 0});
  m.Init(l, boardtest::Traits(), 1);
  ASSERT_EQ(m.listItem().size(), 1u);
  const int g = m.listItem().front();
  for (auto [x, y] : {std::pair{1, 2}, {2, 2}, {1, 1}, {2, 1}}) EXPECT_EQ(m.Get(m.At(x, y))->item, g);
  EXPECT_EQ(m.Get(m.At(1, 2))->type, PieceType::ItemBase);
  // Nothing under it is empty: it rests.
  m.Settle();
  EXPECT_EQ(m.GetItem(g)->y, 2);
  // Empty both cells under it: it sinks one row, stays a step in the bottom row, then leaves.
  m.ClearPiece(1, 3);
  m.ClearPiece(2, 3);
  // Reaching the bottom row and leaving it are separate steps, so this one must not report the
  // item as left.
  ASSERT_TRUE(m.FillStep());
  EXPECT_EQ(m.GetItem(g)->y, 3);
  EXPECT_EQ(m.numTimeMoveItem(), 3);
  EXPECT_EQ(rec.itemsLeft, 0);
  m.FillStep();
  EXPECT_EQ(rec.itemsLeft, 1);
  EXPECT_TRUE(m.listItem().empty());
  m.Settle();
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(Items, TallItemsUnderReverseGravityAreRejected) {
  testsupport::ExpectLoggedError("[GameGrid] item at (1, 2) is 2 rows tall; reverse gravity takes single-row items only");
  BoardModel m;
  game::BoardLayout l = boardtest::Layout({"BGOY", "GeeB", "OeeG", "YBOB"});
  l.isReverseGravity = true;
  l.items.push_back({1, 2, 2, 2, 0});
  m.Init(l, boardtest::Traits(), 1);
  EXPECT_TRUE(m.listItem().empty());
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(Items, ALeavingItemIsUnlistedWhereverItSits) {
  // A sits high and rests; B sits on the bottom row and leaves first.
  BoardModel m;
  game::BoardLayout l = boardtest::Layout({"eeBG", "eeGB", "BGee"});
  // A stands on the B and G of row 2 and cannot sink. B is second in the list, so removing the
  // front entry instead of the leaving item would fail here.
  l.items.push_back({0, 1, 2, 2, 0});
  l.items.push_back({2, 2, 2, 1, 0});
  m.Init(l, boardtest::Traits(), 1);
  ASSERT_EQ(m.listItem().size(), 2u);
  const int a = m.listItem()[0];
  m.FillStep();
  ASSERT_EQ(m.listItem().size(), 1u);
  EXPECT_EQ(m.listItem()[0], a);
  m.Settle();
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(Items, MultiItemEntersAtTheSpacing) {
  BoardModel m;
  game::BoardLayout l = boardtest::Layout({"BGOY", "GOYB", "OYBG", "eeGB", "eeBG", "BGOY"});
  l.items.push_back({0, 4, 2, 2, 0});
  l.isMultiItem = true;
  // The count starts at 4 and one sink makes it 5, equal to distanceItem, so a new item enters and
  // the count returns to 0. The old item still sits in the bottom row, which is why two are
  // listed.
  l.distanceItem = 5;
  m.Init(l, boardtest::Traits(), 1);
  EXPECT_EQ(m.numTimeMoveItem(), 4);
  m.ClearPiece(0, 5);
  m.ClearPiece(1, 5);
  m.FillStep();  // sinks to row 5 (count 5), the columns above follow, a new item enters at the top
  EXPECT_EQ(m.numTimeMoveItem(), 0);
  ASSERT_EQ(m.listItem().size(), 2u);
  EXPECT_EQ(m.GetItem(m.listItem()[1])->y, 0);
  m.Settle();
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(Clearing, PassCountsMatchesOnceAndFiveIsACombo) {
  BoardModel m;
  Recorder rec;
  rec.m = &m;
  m.SetListener(&rec);
  // The B row at the top and the R column from (3,1) to (3,3) are two matches. OnMatch fires for
  // each, but matchTotal rises by one for the whole pass, and two matches of three make no combo.
  m.Init(boardtest::Layout({"BBBOG", "GOYRG", "OYGRO", "YGORY", "GYOGY"}), boardtest::Traits(), 1);
  ASSERT_TRUE(m.ClearAllValidMatches());
  EXPECT_EQ(rec.matches, 2);
  EXPECT_EQ(rec.passes, 1);
  EXPECT_EQ(m.matchTotal(), 1);
  EXPECT_EQ(m.comboCount(), 0);

  BoardModel five;
  five.Init(boardtest::Layout({"BBBBB", "GOYRG"}), boardtest::Traits(), 1);
  five.ClearAllValidMatches();
  EXPECT_EQ(five.comboCount(), 1);
}

TEST(Clearing, LockBreaksAndKeepsItsPieceHiddenIsRevealedOnce) {
  BoardModel m;
  Recorder rec;
  rec.m = &m;
  m.SetListener(&rec);
  game::BoardLayout l = boardtest::Layout({"BBBG", "GOYR"});
  l.isCreateNewPieceWhenFill = false;
  m.Init(l, boardtest::Traits(), 1);
  // The locked piece still counts toward the three B, but the clear uses up its lock instead of
  // the piece. The same handle therefore stays in the cell and the tile under it survives, while
  // (0,0) loses both.
  const PieceHandle locked = m.At(1, 0);
  m.SetElement(locked, int(game::ElementType::Lock));
  m.SetElement(m.At(1, 1), int(game::ElementType::Hidden));
  m.ClearAllValidMatches();
  EXPECT_EQ(m.At(1, 0), locked);
  EXPECT_EQ(m.Get(locked)->element, game::kNoElement);
  EXPECT_TRUE(m.HasBackground(1, 0));
  EXPECT_FALSE(m.HasBackground(0, 0));
  EXPECT_EQ(m.Get(m.At(0, 0))->type, PieceType::Empty);
  // (1,1) is hidden under a cleared neighbour? Its neighbours (0,1),(2,1) did not clear; (1,0) kept.
  EXPECT_EQ(m.Get(m.At(1, 1))->element, int(game::ElementType::Hidden));
  // Both clears are next to the hidden piece at (1,1). The first reveals it, and the second must
  // not report it again.
  m.ClearPiece(0, 1);
  m.ClearPiece(2, 1);
  EXPECT_EQ(m.Get(m.At(1, 1))->element, game::kNoElement);
  EXPECT_EQ(std::count(rec.elementsCleared.begin(), rec.elementsCleared.end(), int(game::ElementType::Hidden)), 1);
}

TEST(Clearing, LineClearLeavesOneEmptyPerCellAndBubblesBreakOnce) {
  BoardModel m;
  m.Init(boardtest::Layout({"BGOY", "GOYB", "OYBG"}), boardtest::Traits(), 1);
  const PieceHandle line = m.SpawnNewPiece(1, 1, PieceType::RowClear);
  m.SetColor(line, 0);
  m.SpawnNewPiece(1, 2, PieceType::Bubble);
  // The bubbles lie outside row 1, so they break only as neighbours of the cleared piece. Their
  // cells hold Empty pieces at once, while the breaks themselves end during the later Tick.
  m.SpawnNewPiece(1, 0, PieceType::Bubble);
  ASSERT_TRUE(m.ClearPiece(1, 1));
  for (int x = 0; x < 4; ++x) EXPECT_EQ(m.Get(m.At(x, 1))->type, PieceType::Empty);
  EXPECT_EQ(m.Get(m.At(1, 0))->type, PieceType::Empty);
  EXPECT_EQ(m.Get(m.At(1, 2))->type, PieceType::Empty);
  EXPECT_EQ(boardtest::Invariants(m), "");
  m.Tick(1.0f);
  EXPECT_EQ(m.BreakingCount(), 0);
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(Clearing, ABlockedPieceIgnoresItsOwnClearAndAClearedInPlacePieceLeavesNoDeadCell) {
  BoardModel m;
  m.Init(boardtest::Layout({"BGO", "GOB"}), boardtest::Traits(), 1);
  const PieceHandle p = m.At(0, 0);
  m.SetBlocked(p, true);
  m.ClearGamePiece(p);
  EXPECT_FALSE(m.Get(p)->beingCleared);
  m.SetBlocked(p, false);
  m.ClearGamePiece(p);
  EXPECT_TRUE(m.Get(p)->beingCleared);
  EXPECT_EQ(m.At(0, 0), p);  // stays until replaced
  m.Tick(1.0f);              // broken and destroyed: an Empty takes the cell, and a refill runs
  EXPECT_EQ(m.Get(p), nullptr);
  EXPECT_NE(m.Get(m.At(0, 0)), nullptr);
  m.Settle();
  EXPECT_EQ(boardtest::Invariants(m), "");
  EXPECT_EQ(m.Get(m.At(0, 0))->type, PieceType::Normal);
}

std::map<int, int> ColorCounts(const BoardModel& m) {
  std::map<int, int> counts;
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x)
      if (const auto* p = m.Get(m.At(x, y)); p && p->type == PieceType::Normal) ++counts[p->color];
  return counts;
}

// Tries each piece where it already stands; a non-null result means the board holds a line.
bool AnyLine(BoardModel& m) {
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x)
      if (m.GetMatch(m.At(x, y), x, y)) return true;
  return false;
}

TEST(Shuffle, KeepsColourCountsFixedCellsAndMakesNoLine) {
  std::mt19937 rng(77);
  for (int round = 0; round < 20; ++round) {
    BoardModel m;
    game::BoardLayout l = RandomLayout(rng, false);
    m.Init(l, boardtest::Traits(), uint64_t(round));
    m.Settle();
    const auto before = ColorCounts(m);
    std::vector<PieceHandle> fixed;
    for (int y = 0; y < m.yDim(); ++y)
      for (int x = 0; x < m.xDim(); ++x)
        if (const auto* p = m.Get(m.At(x, y)); p && p->type != PieceType::Normal) fixed.push_back(m.At(x, y));
    m.ShufflePieces(0.2f);
    EXPECT_EQ(ColorCounts(m), before);
    for (PieceHandle h : fixed) EXPECT_EQ(m.At(m.Get(h)->x, m.Get(h)->y), h);
    EXPECT_FALSE(AnyLine(m)) << "round " << round;
    EXPECT_EQ(boardtest::Invariants(m), "");
    EXPECT_FALSE(m.IsIdle());
    // The shuffle takes 0.2 s, so the board is busy right after the call and idle again after 0.25
    // s.
    m.Tick(0.25f);
    EXPECT_TRUE(m.IsIdle());
  }
}

TEST(Shuffle, ElementsStayWithTheirCells) {
  BoardModel m;
  m.Init(boardtest::Layout({"BGOY", "GOYB", "OYBG", "YBGO"}), boardtest::Traits(), 3);
  m.SetElement(m.At(1, 1), int(game::ElementType::Lock));
  m.ShufflePieces(0);
  EXPECT_EQ(m.Get(m.At(1, 1))->element, int(game::ElementType::Lock));
  int locks = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) locks += m.Get(m.At(x, y))->element == int(game::ElementType::Lock);
  // Looking at the whole board shows that the lock was not also copied to another cell.
  EXPECT_EQ(locks, 1);
}

TEST(Shuffle, WhenEveryPieceMakesALineTheFirstGoesAnyway) {
  BoardModel m;
  // Six pieces of one colour have no arrangement without a line, so the shuffle must accept one
  // and still return.
  m.Init(boardtest::Layout({"BBB", "BBB"}, {0}), boardtest::Traits(), 1);
  m.ShufflePieces(0);
  EXPECT_EQ(ColorCounts(m)[0], 6);
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(Bomb, TheBombedCellLosesItsTileWhateverTheBreakClipsLength) {
  // The tile is due at 0.5 s, and these clear times fall before, on and after that. At 0.3 s the
  // piece is gone first, so removing the tile must not depend on the piece still being there.
  for (const float clear : {0.3f, 0.45f, 0.5f, 0.8f}) {
    SCOPED_TRACE(clear);
    auto traits = boardtest::Traits();
    traits[size_t(game::PieceType::Normal)].timeDelayClear = clear;
    BoardModel m;
    m.Init(boardtest::Layout({"BGOYV", "GOYBG", "OYBGO", "YBGOY", "VGOBV"}), traits, 9);
    ASSERT_TRUE(m.HasBackground(2, 2));
    m.Bomb(m.At(2, 2), 0.5f);
    // 120 frames make 2 s, past the tile's 0.5 s and the longest clear of 0.8 s.
    for (int i = 0; i < 120; ++i) m.Tick(1.0f / 60);
    EXPECT_FALSE(m.HasBackground(2, 2)) << "the tile goes at 0.5 s";
    EXPECT_TRUE(m.HasBackground(1, 2));
    EXPECT_EQ(boardtest::Invariants(m), "");
  }
}

TEST(BusyBoard, ShuffleAndBombDuringAFillOrADragWaitAndLeaveTheBoardWhole) {
  BoardModel m;
  m.Init(boardtest::Layout({"BGOYV", "GOYBG", "OYBGO", "YBGOY", "VGOBV"}), boardtest::Traits(), 9);
  // During a fill.
  m.ClearRow(2);
  m.StartFill();
  m.ShufflePieces(0.1f);
  m.Bomb(m.At(0, 4));
  EXPECT_EQ(boardtest::Invariants(m), "");
  for (int i = 0; i < 400 && !m.IsIdle(); ++i) {
    m.Tick(1.0f / 60);
    ASSERT_EQ(boardtest::Invariants(m), "") << "frame " << i;
  }
  // The loop above stops at the first idle frame, so these 200 frames let anything that was put
  // off run to its end.
  for (int i = 0; i < 200; ++i) m.Tick(1.0f / 60);
  EXPECT_TRUE(m.IsIdle());
  EXPECT_EQ(boardtest::Invariants(m), "");
  // During a drag: the bomb waits for the release.
  const PieceHandle pressed = m.At(2, 2);
  m.PressPiece(pressed, {0, 0});
  ASSERT_EQ(m.state(), game::GameState::SelectionStarted);
  const PieceHandle target = m.At(3, 3);
  m.Bomb(target);
  EXPECT_NE(m.Get(target), nullptr);
  EXPECT_FALSE(m.Get(target)->beingCleared);
  m.ReleasePiece();
  // The bombed piece may be breaking or already destroyed, and both pass. The null test comes
  // first because Get returns null for a destroyed piece.
  EXPECT_TRUE(m.Get(target) == nullptr || m.Get(target)->beingCleared);
  for (int i = 0; i < 400; ++i) {
    m.Tick(1.0f / 60);
    ASSERT_EQ(boardtest::Invariants(m), "") << "frame " << i;
  }
  EXPECT_TRUE(m.IsIdle());
}

}  // namespace
