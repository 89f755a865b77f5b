// Swap input on the board model: drag thresholds, preview, commit, check and rollback.
#include <gtest/gtest.h>

#include "tests/board/BoardFixture.h"

using game::BoardModel;
using game::GameState;
using game::PieceHandle;

namespace {

// Plays single swaps on a BoardModel step by step: press, drag, a Tick after which the preview is
// read, then a release or a cancel. Moves is the listener that counts committed swaps, which tells
// a commit apart from a rollback. Each test builds its own board from kRows and picks its tick
// lengths so that the checks fall just before or after the end of a step.
struct Moves : game::BoardListener {
  BoardModel* m = nullptr;
  PieceHandle lastPiece;
  int lastX = -1, lastY = -1, committed = 0;
  void OnPieceMove(PieceHandle h, int x, int y, float) override {
    lastPiece = h;
    lastX = x;
    lastY = y;
  }
  void OnSwapCommitted(PieceHandle, PieceHandle) override { ++committed; }
};

// (1,1) swapped with (2,1) makes B B B in row 1 -- see the rows.
const std::vector<std::string> kRows = {"GOYRG", "BBOBY", "YGRGO", "OYGOR"};

struct DragCase {
  float dx, dy;
  int targetX, targetY;  // -1: no preview
};
// A failing case prints as the drag and the neighbour it should preview.
void PrintTo(const DragCase& c, std::ostream* os) {
  *os << "drag (" << c.dx << ", " << c.dy << ") -> (" << c.targetX << ", " << c.targetY << ")";
}

class DragThresholds : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragThresholds, PreviewsTheNeighbourTheDragLeadsTo) {
  const DragCase c = GetParam();
  BoardModel m;
  Moves rec;
  m.SetListener(&rec);
  m.Init(boardtest::Layout(kRows), boardtest::Traits(), 1);
  const PieceHandle p = m.At(2, 2);
  // Pressed away from the origin, so the outcome has to follow the offset from the press point,
  // not the drag's absolute position.
  m.PressPiece(p, {5, 5});
  m.DragPiece({5 + c.dx, 5 + c.dy});
  m.Tick(1.0f / 60);
  if (c.targetX < 0) {
    EXPECT_FALSE(m.IsPreviewing());
    return;
  }
  ASSERT_TRUE(m.IsPreviewing());
  EXPECT_EQ(m.enteredPiece(), m.At(c.targetX, c.targetY));
}

// Row numbers grow against dy: from (2,2) a dy of 0.5 leads to (2,1) and -0.5 to (2,3). The first
// drag is too short to preview, and 0.3 by 0.25 is too near the diagonal to choose an axis, while
// 0.3 by 0.1 counts as a move along x.
INSTANTIATE_TEST_SUITE_P(Table, DragThresholds,
                         ::testing::Values(DragCase{0.0005f, 0, -1, -1}, DragCase{0.3f, 0.25f, -1, -1},
                                           DragCase{0.3f, 0.1f, 3, 2}, DragCase{0, 0.5f, 2, 1},
                                           DragCase{-0.5f, 0, 1, 2}, DragCase{0, -0.5f, 2, 3}));

TEST(Swap, AMatchingSwapCommitsAndTheBoardSettles) {
  BoardModel m;
  Moves rec;
  m.SetListener(&rec);
  m.Init(boardtest::Layout(kRows), boardtest::Traits(), 1);
  // Row 1 goes from B B O B Y to B B B O Y when these two change places.
  const PieceHandle o = m.At(2, 1), b = m.At(3, 1);
  m.PressPiece(b, {0, 0});
  m.DragPiece({-0.6f, 0});
  m.Tick(1.0f / 60);
  ASSERT_TRUE(m.IsPreviewing());
  m.ReleasePiece();
  EXPECT_EQ(m.state(), GameState::Animating);
  // Capped at 600 ticks, ten seconds of board time, so a board that never settles fails the idle
  // check instead of hanging.
  for (int i = 0; i < 600 && !m.IsIdle(); ++i) m.Tick(1.0f / 60);
  EXPECT_EQ(rec.committed, 1);
  EXPECT_TRUE(m.IsIdle());
  EXPECT_EQ(m.matchTotal() >= 1, true);
  EXPECT_TRUE(m.Get(b) == nullptr || m.Get(b)->beingCleared);
  EXPECT_NE(m.Get(o), nullptr);
  EXPECT_EQ(boardtest::Invariants(m), "");
}

TEST(Swap, ANonMatchingSwapRollsBackAfterTwoStepTimes) {
  BoardModel m;
  Moves rec;
  m.SetListener(&rec);
  m.Init(boardtest::Layout(kRows), boardtest::Traits(), 1);
  // G and O changing places turns row 0 into O G Y R G and lines up no three in columns 0 and 1
  // either.
  const PieceHandle a = m.At(0, 0), b = m.At(1, 0);
  m.PressPiece(a, {0, 0});
  m.DragPiece({0.6f, 0});
  m.Tick(0.01f);
  m.ReleasePiece();
  m.Tick(0.105f);  // the check: no match, the pieces go back
  EXPECT_EQ(m.state(), GameState::Animating);
  // The cells already hold the old order here, while the state stays Animating until the way back
  // is over.
  EXPECT_EQ(m.At(0, 0), a);
  m.Tick(0.1f);
  EXPECT_EQ(m.state(), GameState::None);
  EXPECT_EQ(m.At(1, 0), b);
  EXPECT_EQ(rec.committed, 0);
}

TEST(Swap, RainbowAlwaysValidAndGameOverAlwaysRollsBack) {
  BoardModel m;
  m.Init(boardtest::Layout(kRows), boardtest::Traits(), 1);
  const PieceHandle r = m.SpawnNewPiece(0, 0, game::PieceType::Rainbow);
  EXPECT_TRUE(m.CheckValidSwap(r, m.At(1, 0), 0, 0, 1, 0));
  EXPECT_TRUE(m.CheckValidSwap(m.At(2, 1), m.At(3, 1), 2, 1, 3, 1));
  m.GameOver();
  EXPECT_FALSE(m.CheckValidSwap(m.At(2, 1), m.At(3, 1), 2, 1, 3, 1));
}

TEST(Swap, BackOverThePressedCellUndoesAndLocksForAStep) {
  BoardModel m;
  m.Init(boardtest::Layout(kRows), boardtest::Traits(), 1);
  const PieceHandle a = m.At(2, 2);
  m.PressPiece(a, {0, 0});
  m.DragPiece({0.6f, 0});
  m.Tick(0.01f);
  const PieceHandle e = m.enteredPiece();
  // Entering the neighbour that is already previewed counts as the drag coming back.
  m.EnterPiece(e);
  EXPECT_TRUE(m.IsMoveBack());
  // This drag falls inside the lock and picks no neighbour; the same drag previews (2,1) once 0.11
  // s have passed.
  m.DragPiece({0, 0.6f});
  m.Tick(0.01f);
  EXPECT_TRUE(m.enteredPiece().IsNull());
  m.Tick(0.1f);
  EXPECT_FALSE(m.IsMoveBack());
  m.DragPiece({0, 0.6f});
  m.Tick(0.01f);
  EXPECT_EQ(m.enteredPiece(), m.At(2, 1));
}

TEST(Swap, PressesAreRefusedWhileBusyBlockedOrNotDraggable) {
  BoardModel m;
  m.Init(boardtest::Layout(kRows), boardtest::Traits(), 1);
  m.SetElement(m.At(0, 0), int(game::ElementType::Lock));
  m.PressPiece(m.At(0, 0), {0, 0});
  EXPECT_EQ(m.state(), GameState::None);
  // Piece (1,0) carries no lock, so it is the running fill that refuses this press.
  m.StartFill();
  m.PressPiece(m.At(1, 0), {0, 0});
  EXPECT_EQ(m.state(), GameState::None);
  m.Settle();
  m.SetNotDrag();
  m.PressPiece(m.At(1, 0), {0, 0});
  EXPECT_EQ(m.state(), GameState::None);
  m.SetCanDrag();
  // Dragging comes back with a delay: still off after 0.05 s, on after 0.11 s.
  m.Tick(0.05f);
  EXPECT_FALSE(m.CanDrag());
  m.Tick(0.06f);
  EXPECT_TRUE(m.CanDrag());
}

TEST(Swap, SetNotDragDuringADragCancelsIt) {
  BoardModel m;
  m.Init(boardtest::Layout(kRows), boardtest::Traits(), 1);
  m.PressPiece(m.At(2, 2), {0, 0});
  m.DragPiece({0.6f, 0});
  m.Tick(0.01f);
  m.SetNotDrag();
  EXPECT_EQ(m.state(), GameState::None);
  EXPECT_FALSE(m.IsPreviewing());
}

}  // namespace
