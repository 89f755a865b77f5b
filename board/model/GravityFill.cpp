/*
 * Settles the board in steps of one cell. Reset prepares a board and Start begins a fill;
 * AdvanceClock and StepDue then tell when a Step is due, and CountStep guards against a fill that
 * never ends. Within Step the order matters: items leave, rows move from the exit towards the
 * entry, then new items and pieces take the cells that came free. A cell open to a fall holds an
 * Empty piece, which is freed before another piece takes the cell and spawned again behind a move.
 */
#include "board/model/GravityFill.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

namespace game {

void GravityFill::Reset() {
  const int xDim = cells_.xDim(), yDim = cells_.yDim();
  fillTime_ = layout_.fillTime > 0 ? layout_.fillTime : 0.1f;
  // Colours of new pieces: the codes 0..5 the layout uses, first met column by column.
  colorTypes_.clear();
  colorTypes_.reserve(kMaxColors);
  for (int x = 0; x < xDim; ++x)
    for (int y = 0; y < yDim; ++y) {
      const int c = layout_.colors[cells_.Index(x, y)];
      // Only codes 0 to 5 count and each is kept once, so a layout of 3, 1, 3, -1 gives the
      // colours 3 and 1.
      if (c >= 0 && c <= 5 && std::find(colorTypes_.begin(), colorTypes_.end(), c) == colorTypes_.end())
        colorTypes_.push_back(c);
    }
  if (colorTypes_.empty())
    for (int c : layout_.colorTypes)
      if (c >= 0 && int(colorTypes_.size()) < kMaxColors) colorTypes_.push_back(c);
  if (colorTypes_.empty()) colorTypes_.push_back(int(ColorType::Blue));

  // Starts at the first item's row, as if it had already moved that far: with y = 3 and
  // distanceItem = 5, two more counted moves make a new item due.
  numTimeMoveItem_ = layout_.items.empty() ? 0 : layout_.items.front().y;
  inverse_ = false;
  filling_ = false;
  steps_ = 0;
  // For a 5x5 board this is 4*7*7 + 4*5*5 + 64 = 360 steps.
  stepCap_ = 4 * (xDim + 2) * (yDim + 2) + 4 * xDim * yDim + 64;
}

bool GravityFill::Start() {
  steps_ = 0;
  if (layout_.isModeNoFill) {
    filling_ = false;
    return false;
  }
  filling_ = true;
  timer_ = fillTime_;
  return true;
}

bool GravityFill::CountStep() {
  if (++steps_ <= stepCap_) return true;
  spdlog::error("[GameGrid] the fill did not settle in {} steps; stopped", stepCap_);
  filling_ = false;
  return false;
}

bool GravityFill::StepDue() {
  if (!filling_ || timer_ > 0) return false;
  // Adding the interval instead of resetting keeps the overshoot: with 0.1 per step and 0.25
  // elapsed since Start, the timer goes from -0.15 to -0.05 to 0.05, so two steps are due.
  timer_ += fillTime_;
  return true;
}

int GravityFill::RandomIndex(int n) {
  if (n <= 1) return 0;
  return int(std::uniform_int_distribution<int>(0, n - 1)(rng_));
}

bool GravityFill::Step() {
  const bool rev = layout_.isReverseGravity;
  const int yDim = cells_.yDim();
  const int exitRow = rev ? 0 : yDim - 1;
  const int entryRow = rev ? yDim - 1 : 0;
  const int entryPos = rev ? yDim : -1;
  const int dir = rev ? -1 : 1;
  bool changed = false;

  // 1. Items in the exit row leave the board.
  changed |= ItemsLeave(exitRow);
  // 2. Whether any item can sink: then no piece slides diagonally.
  const bool itemCanSink = AnyItemCanSink(exitRow, dir);
  // 3. Moves, row by row against the direction of travel: items first, then pieces.
  for (int row = rev ? 1 : yDim - 2; rev ? row <= yDim - 1 : row >= 0; row -= dir) {
    // The row ahead has already moved when this one does, so a stacked column drops together. A
    // piece that moves lands in a row the loop has passed, so it travels at most one cell per
    // step.
    const int ahead = row + dir;
    changed |= MoveItems(row, ahead, dir);
    changed |= MovePieces(row, ahead, dir, itemCanSink);
  }
  // 4. A new item enters at the spacing; 5. new pieces enter the entry row.
  changed |= ItemEnters(entryRow, entryPos);
  // Runs after the moves, so entry cells vacated in this step are filled in the same step.
  changed |= PiecesEnter(entryRow, entryPos);
  return changed;
}

bool GravityFill::ItemsLeave(int exitRow) {
  const bool rev = layout_.isReverseGravity;
  bool left = false;
  for (int x = 0; x < cells_.xDim(); ++x) {
    const BoardPiece* p = cells_.Get(cells_.At(x, exitRow));
    if (!p || p->type != PieceType::ItemBase || p->item < 0) continue;
    const int g = p->item;
    const BoardItem& it = cells_.item(g);
    const int w = it.sizeX, h = it.sizeY;
    const int gx = it.x;
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j) {
        const int cy = rev ? j : exitRow - j;
        if (cells_.InBoard(gx + i, cy)) {
          const BoardPiece* cp = cells_.Get(cells_.At(gx + i, cy));
          // Only cells still held by this item are emptied. Once they are, the item's other
          // columns no longer show an ItemBase, so the outer loop does not release it twice.
          if (cp && cp->item == g) cells_.SpawnEmpty(gx + i, cy);
        }
      }
    cells_.ItemLeaves(g);
    left = true;
  }
  return left;
}

bool GravityFill::AnyItemCanSink(int exitRow, int dir) const {
  for (int y = 0; y < cells_.yDim(); ++y) {
    if (y == exitRow) continue;
    for (int x = 0; x < cells_.xDim(); ++x) {
      const BoardPiece* p = cells_.Get(cells_.At(x, y));
      if (!p || p->type != PieceType::ItemBase || p->item < 0) continue;
      const BoardItem& it = cells_.item(p->item);
      if (cells_.ItemFits(it) && cells_.AheadAllEmpty(it.x, y + dir, it.sizeX)) return true;
    }
  }
  return false;
}

bool GravityFill::MoveItems(int row, int ahead, int dir) {
  const bool rev = layout_.isReverseGravity;
  const int xDim = cells_.xDim();
  bool changed = false;
  for (int k = 0; k < xDim; ++k) {
    const int x = inverse_ ? xDim - 1 - k : k;
    const BoardPiece* p = cells_.Get(cells_.At(x, row));
    if (!p || p->type != PieceType::ItemBase || p->item < 0) continue;
    const int g = p->item;
    BoardItem& it = cells_.item(g);
    if (!cells_.ItemFits(it) || !layout_.isCreateNewPieceWhenFill || !cells_.AheadAllEmpty(it.x, ahead, it.sizeX))
      continue;
    // The row the item leaves behind: a head at y = 3 with sizeY = 2 covers rows 3 and 2, so
    // sinking to 4 vacates row 3 + 1 - 2 = 2.
    const int back = rev ? it.y - 1 + it.sizeY : it.y + 1 - it.sizeY;
    for (int i = 0; i < it.sizeX; ++i) cells_.Free(cells_.At(it.x + i, ahead), true);
    it.y += dir;
    cells_.RegisterItem(g);
    if (cells_.InBoard(it.x, back))
      for (int i = 0; i < it.sizeX; ++i) {
        const BoardPiece* bp = cells_.Get(cells_.At(it.x + i, back));
        if (!bp || bp->item == g) cells_.SpawnEmpty(it.x + i, back);
      }
    cells_.listener().OnItemMove(g, fillTime_);
    const std::vector<int>& listItem = cells_.listItem();
    // Only the first listed item drives the spacing count, so several items moving in one step add
    // just one.
    if (!listItem.empty() && listItem.front() == g) ++numTimeMoveItem_;
    changed = true;
  }
  return changed;
}

int GravityFill::SlideTarget(int x, int row, int ahead, int dir) const {
  const int first = inverse_ ? 1 : -1;
  for (int dx : {first, -first}) {
    const int cx = x + dx;
    if (cx < 0 || cx >= cells_.xDim() || !cells_.CellIsEmpty(cx, ahead)) continue;
    // Usable when the column above the target is closed by a fixed piece before any movable one.
    for (int cy = row; cy >= 0 && cy < cells_.yDim(); cy -= dir) {
      const BoardPiece* q = cells_.Get(cells_.At(cx, cy));
      if (!q || q->type == PieceType::Empty) continue;
      // The first non-empty cell decides. A fixed or breaking piece shuts the column, so nothing
      // can drop into the target and a slide is allowed; a movable piece would fall there itself,
      // so this side is refused. A column empty up to the border is refused too.
      if (!(cells_.IsMovable(*q) && !q->beingCleared)) return cx;
      break;
    }
  }
  return -1;
}

bool GravityFill::MovePieces(int row, int ahead, int dir, bool itemCanSink) {
  const int xDim = cells_.xDim();
  bool changed = false;
  for (int k = 0; k < xDim; ++k) {
    const int x = inverse_ ? xDim - 1 - k : k;
    if (!cells_.CellMovable(x, row)) continue;
    int tx = -1;
    if (cells_.CellIsEmpty(x, ahead)) {
      tx = x;
    } else if (!itemCanSink) {
      tx = SlideTarget(x, row, ahead, dir);
    }
    if (tx < 0) continue;
    const PieceHandle ph = cells_.At(x, row);
    cells_.Free(cells_.At(tx, ahead), true);
    if (!layout_.isCreateNewPieceWhenFill && cells_.HasBackground(x, row) && !cells_.HasBackground(tx, ahead)) {
      cells_.SetBackground(x, row, false);
      cells_.SetBackground(tx, ahead, true);
      cells_.listener().OnBackgroundMoved(x, row, tx, ahead);
    }
    cells_.Place(tx, ahead, ph);
    cells_.listener().OnPieceMove(ph, tx, ahead, fillTime_);
    cells_.SpawnEmpty(x, row);
    changed = true;
  }
  return changed;
}

bool GravityFill::ItemEnters(int entryRow, int entryPos) {
  if (!layout_.isMultiItem || numTimeMoveItem_ < layout_.distanceItem) return false;
  // The count restarts before the remaining checks, so a due item that finds its entry cells
  // occupied waits for another full spacing.
  numTimeMoveItem_ = 0;
  if (layout_.items.empty()) return false;
  const BoardItemSpec& s = layout_.items.front();
  if (s.x + s.sizeX > cells_.xDim() || !layout_.isCreateNewPieceWhenFill || !cells_.AheadAllEmpty(s.x, entryRow, s.sizeX))
    return false;
  for (int i = 0; i < s.sizeX; ++i) cells_.Free(cells_.At(s.x + i, entryRow), true);
  const int g = cells_.CreateItem(s, s.x, entryPos);
  if (g < 0) return false;
  // The item was created at entryPos, outside the board, so its views can travel in; its head row
  // is set before its cells are registered.
  cells_.item(g).y = entryRow;
  cells_.RegisterItem(g);
  cells_.listener().OnItemMove(g, fillTime_);
  cells_.listItem().push_back(g);
  return true;
}

bool GravityFill::PiecesEnter(int entryRow, int entryPos) {
  bool changed = false;
  for (int x = 0; x < cells_.xDim(); ++x) {
    const PieceHandle e = cells_.At(x, entryRow);
    if (!cells_.CellIsEmpty(x, entryRow)) continue;
    cells_.Free(e, true);
    if (!layout_.isCreateNewPieceWhenFill) continue;
    const int color = GetSmartRandomColor(x, entryRow, colorTypes_);
    PieceHandle h = cells_.Alloc(PieceType::Normal, x, entryRow);
    cells_.Mut(h)->color = color;
    cells_.Place(x, entryRow, h);
    cells_.listener().OnPieceSpawned(h, x, entryPos);
    cells_.listener().OnPieceMove(h, x, entryRow, fillTime_);
    changed = true;
  }
  return changed;
}

int GravityFill::GetSmartRandomColor(int x, int y, const std::vector<int>& available) {
  std::array<int, kMaxColors> cand{};
  int n = 0;
  for (int c : available)
    if (n < kMaxColors) cand[size_t(n++)] = c;
  const int dir = layout_.isReverseGravity ? -1 : 1;
  const int xDim = cells_.xDim();
  auto has = [&](int cx, int cy, int c) {
    const BoardPiece* p = cells_.Get(cells_.At(cx, cy));
    return cells_.InBoard(cx, cy) && p && cells_.IsColored(*p) && p->color == c;
  };
  // Walks backwards so that removing a colour shifts only entries already tested: dropping 2 from
  // [0, 2, 3] gives [0, 3], and 0 is still to be checked.
  for (int i = n - 1; i >= 0; --i) {
    const int c = cand[size_t(i)];
    const bool bad =
        (cells_.InBoard(x, y + dir) && cells_.InBoard(x, y + 2 * dir) && has(x, y + dir, c) && has(x, y + 2 * dir, c)) ||
        (x - 2 >= 0 && has(x - 1, y, c) && has(x - 2, y, c)) || (x + 2 < xDim && has(x + 1, y, c) && has(x + 2, y, c)) ||
        (x - 1 >= 0 && x + 1 < xDim && has(x - 1, y, c) && has(x + 1, y, c));
    if (bad) {
      for (int k = i; k < n - 1; ++k) cand[size_t(k)] = cand[size_t(k + 1)];
      --n;
    }
  }
  if (n > 0) return cand[size_t(RandomIndex(n))];
  if (available.empty()) return int(ColorType::Blue);
  // Every colour would make a line here, so any of them is taken rather than leaving the cell
  // unfilled.
  return available[size_t(RandomIndex(int(available.size())))];
}

}  // namespace game
