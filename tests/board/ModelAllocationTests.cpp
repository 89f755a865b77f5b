// Once warm, the board model allocates nothing: not for a move made through its swap input (press,
// drag, the preview's frame, release, the check after one step, the clears, the fill, the breaks),
// nor for a move committed at once, a rejected swap played back, a shuffle or a bomb. This binary
// counts operator new (AllocationCounter.h).
#include "AllocationCounter.h"
#include "BoardFixture.h"

namespace {

using game::BoardModel;

// Five colours without a line, and two blocks that make the pieces beside them slide.
game::BoardLayout Board9x9() {
  return boardtest::Layout({"BGORVBGOR",
                            "ORVBGORVB",
                            "BGORVBGOR",
                            "OR#BGORVB",
                            "BGORVBGOR",
                            "ORVBGO#VB",
                            "BGORVBGOR",
                            "ORVBGORVB",
                            "BGORVBGOR"},
                           {0, 1, 2, 3, 4});
}

void RunClock(BoardModel& m, float seconds) {
  for (float t = 0; t < seconds; t += 0.02f) m.Tick(0.02f);
}

// One round of everything the board does in play.
void Round(BoardModel& m) {
  int x1, y1, x2, y2;
  // A move through the swap input, dragged toward the neighbour.
  if (m.FindFirstValidSwap(x1, y1, x2, y2)) {
    m.PressPiece(m.At(x1, y1), {0, 0});
    m.DragPiece({float(x2 - x1) * 0.6f, float(y1 - y2) * 0.6f});
    m.Tick(0.02f);  // the preview shows a frame later
    m.ReleasePiece();
    RunClock(m, 3);
  }
  // A move committed at once.
  if (m.FindFirstValidSwap(x1, y1, x2, y2)) {
    m.TrySwap(x1, y1, x2, y2);
    m.Settle();
    m.Tick(1.0f);
  }
  // A swap that makes no line, played back.
  for (int x = 0; x + 1 < m.xDim(); ++x) {
    const auto* a = m.Get(m.At(x, 0));
    const auto* b = m.Get(m.At(x + 1, 0));
    if (!a || !b || !m.IsMovable(*a) || !m.IsMovable(*b) || m.CheckValidSwap(m.At(x, 0), m.At(x + 1, 0), x, 0, x + 1, 0))
      continue;
    m.PressPiece(m.At(x, 0), {0, 0});
    m.DragPiece({0.6f, 0});
    m.Tick(0.02f);
    m.ReleasePiece();
    RunClock(m, 1);
    break;
  }
  m.ShufflePieces(0.1f);
  RunClock(m, 1);
  m.Bomb(m.At(4, 4), 0.2f);
  RunClock(m, 3);
}

}  // namespace

TEST(BoardModelAllocations, PlayOnceWarmAllocatesNothing) {
  BoardModel m;
  m.Init(Board9x9(), boardtest::Traits(), 42);
  m.Settle();
  for (int i = 0; i < 50; ++i) Round(m);  // the piece slots and every list reach their working size
  const int matchesBefore = m.matchTotal();
  test_alloc::Scope scope;
  for (int i = 0; i < 50; ++i) Round(m);
  EXPECT_EQ(scope.made(), 0);
  EXPECT_GT(m.matchTotal(), matchesBefore + 50);  // the rounds did play
  EXPECT_EQ(boardtest::Invariants(m), "");
}
