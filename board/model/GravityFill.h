#pragma once
// GravityFill: the board's fill routine. Each step moves every piece that can fall one cell along
// gravity (straight down, or sliding diagonally past a fixed cell when no item can sink), moves
// the items, lets items in the exit row leave, brings a new item in at its spacing and new pieces
// into the entry row in colours that make no line there. The owner runs the steps on its clock.
#include <random>
#include <vector>

#include "board/model/BoardCells.h"

namespace game {

class GravityFill {
 public:
  GravityFill(BoardCells& cells, const BoardLayout& layout, std::mt19937_64& rng)
      : cells_(cells), layout_(layout), rng_(rng) {}

  /// Takes a new board's layout (after the cells were reset): the colours of new pieces, the step
  /// cap, and no fill running.
  void Reset();
  /// Starts the routine (first step after one fillTime); false when the board never fills.
  bool Start();
  void Stop() { filling_ = false; }
  bool filling() const { return filling_; }
  /// Counts a step; false (logged, and the fill stopped) past the cap.
  bool CountStep();
  /// One step; true when anything moved, entered or left.
  bool Step();
  /// The next step sweeps the rows the other way along x (the routine alternates after each
  /// step that moved something, so slides do not all lean one way).
  void Alternate() { inverse_ = !inverse_; }
  /// The routine's clock: true once per step that is due.
  void AdvanceClock(float dt) { timer_ -= dt; }
  bool StepDue();

  /// A colour of `available` that makes no line at (x, y) with the pieces there, at random.
  int GetSmartRandomColor(int x, int y, const std::vector<int>& available);
  int RandomIndex(int n);

  float fillTime() const { return fillTime_; }
  int steps() const { return steps_; }
  bool inverse() const { return inverse_; }
  int numTimeMoveItem() const { return numTimeMoveItem_; }
  const std::vector<int>& colorTypes() const { return colorTypes_; }

 private:
  static constexpr int kMaxColors = 16;

  bool ItemsLeave(int exitRow);
  bool AnyItemCanSink(int exitRow, int dir) const;
  bool MoveItems(int row, int ahead, int dir);
  bool MovePieces(int row, int ahead, int dir, bool itemCanSink);
  int SlideTarget(int x, int row, int ahead, int dir) const;
  bool ItemEnters(int entryRow, int entryPos);
  bool PiecesEnter(int entryRow, int entryPos);

  BoardCells& cells_;
  const BoardLayout& layout_;
  std::mt19937_64& rng_;
  std::vector<int> colorTypes_;
  float fillTime_ = 0.1f;
  float timer_ = 0;
  bool filling_ = false;
  bool inverse_ = false;
  int steps_ = 0;
  int stepCap_ = 0;
  int numTimeMoveItem_ = 0;
};

}  // namespace game
