/*
 * Runs a match board as a state machine that is moved on by Tick. A committed swap changes the
 * cells, clears what it matched and starts the fill; fill steps then alternate with new clears
 * until nothing moves or matches. BecameIdle is where such a chain ends: it runs the queued
 * effects, deals again when no move is left, and tells the listener. state_, the fill and the two
 * wait timers together decide whether the board is idle, so code that ends a phase must reset its
 * own part before calling BecameIdle.
 */
#include "board/BoardModel.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace game {

// The parts keep working on the model's own cells, layout, generator and buffer, and two of them
// call back through *this. These shared members are declared before the parts, so they exist when
// the parts are built.
BoardModel::BoardModel()
    : clears_(cells_, layout_, scratch_, *this),
      fill_(cells_, layout_, rng_),
      shuffler_(cells_, rng_),
      swap_(cells_, *this) {}

// ---------------------------------------------------------------- set-up

void BoardModel::Init(const BoardLayout& layout, const std::array<PieceKindTraits, kPieceTypeSlots>& traits,
                      uint64_t seed) {
  // Works on a copy, because mending changes the traits and the caller's array must stay as it is.
  // Everything below reads the sizes from the mended layout_, not from the argument.
  std::array<PieceKindTraits, kPieceTypeSlots> kinds = traits;
  MendLayout(layout, kinds);
  // The fill and the shuffler share this generator, so seeding here restarts the random sequence
  // for both, before any piece is placed.
  rng_.seed(seed);
  const int xDim = layout_.xDim, yDim = layout_.yDim;
  const size_t n = size_t(xDim) * size_t(yDim);

  // Capacity for every list the steps use, so the steps never allocate.
  cells_.Reset(xDim, yDim, kinds);
  clears_.Reset(n * 3 + 64);
  pending_.clear();
  pending_.reserve(16);
  scratch_.Reserve(n + 8);
  shuffler_.Reserve(n);
  fill_.Reset();
  state_ = GameState::None;
  gameOver_ = false;
  deadShuffles_ = 0;
  shuffleTime_ = bombTime_ = 0;
  swap_.Reset();
  PlaceLayout();
}

void BoardModel::MendLayout(const BoardLayout& layout, std::array<PieceKindTraits, kPieceTypeSlots>& kinds) {
  layout_ = layout;
  const int xDim = std::max(1, layout.xDim);
  const int yDim = std::max(1, layout.yDim);
  layout_.xDim = xDim;
  layout_.yDim = yDim;
  const size_t n = size_t(xDim) * size_t(yDim);
  // Codes already given keep their index: 9 codes for a 4x4 board stay as the first 9 and the
  // other 7 become Any. Surplus codes are cut from the end.
  if (layout_.colors.size() != n) {
    spdlog::error("[GameGrid] the colour matrix holds {} codes for a {}x{} board; missing cells get Any",
                  layout_.colors.size(), xDim, yDim);
    layout_.colors.resize(n, int(ColorType::Any));
  }
  layout_.elements.resize(n, kNoElement);
  // Templates that would keep the fill from ending, or move fixed cells, are made fixed.
  for (PieceType fixed : {PieceType::Empty, PieceType::Block, PieceType::ItemBase, PieceType::Item}) {
    if (kinds[size_t(fixed)].movable) {
      spdlog::error("[GameGrid] the template of piece kind {} is movable; it is kept fixed", int(fixed));
      kinds[size_t(fixed)].movable = false;
    }
  }
  kinds[size_t(PieceType::Empty)].clearable = false;
  kinds[size_t(PieceType::Empty)].colored = false;

  // Items that cannot work are dropped with a log line.
  std::vector<BoardItemSpec> items;
  for (const BoardItemSpec& s : layout_.items) {
    // The item's whole width must fit: on a board 8 wide, x = 6 with sizeX = 2 reaches 8 and
    // stays, while sizeX = 3 reaches 9 and is dropped.
    if (s.sizeX < 1 || s.sizeY < 1 || s.x < 0 || s.x + s.sizeX > xDim || s.y < 0 || s.y >= yDim) {
      spdlog::error("[GameGrid] item at ({}, {}) of size {}x{} does not fit the board; dropped", s.x, s.y, s.sizeX,
                    s.sizeY);
      continue;
    }
    if (layout_.isReverseGravity && s.sizeY > 1) {
      spdlog::error("[GameGrid] item at ({}, {}) is {} rows tall; reverse gravity takes single-row items only", s.x,
                    s.y, s.sizeY);
      continue;
    }
    items.push_back(s);
  }
  layout_.items = std::move(items);
}

// The order matters: the last pass fills just the cells that are still null, so pieces and items
// must be in place before it.
void BoardModel::PlaceLayout() {
  const int xDim = layout_.xDim, yDim = layout_.yDim;
  // Backgrounds, then pieces row by row, then items, then Empty pieces in the cells left.
  for (int y = 0; y < yDim; ++y)
    for (int x = 0; x < xDim; ++x) cells_.SetBackground(x, y, layout_.colors[cells_.Index(x, y)] != int(ColorType::None));
  for (int y = 0; y < yDim; ++y)
    for (int x = 0; x < xDim; ++x) {
      const int code = layout_.colors[cells_.Index(x, y)];
      // None cells stay null for good. Item cells are left for the item pass; if their item was
      // dropped while mending, the last pass gives them an Empty piece.
      if (code == int(ColorType::None) || code == int(ColorType::Item)) continue;
      const PieceType type = code == int(ColorType::Block) ? PieceType::Block : PieceType::Normal;
      Piece* p = cells_.Mut(SpawnNewPiece(x, y, type));
      if (!p) continue;
      const int el = layout_.elements[cells_.Index(x, y)];
      if (el >= 0 && el <= 3) p->element = el;
      if (type == PieceType::Normal) p->color = code;
    }
  for (const BoardItemSpec& s : layout_.items) {
    int g = cells_.CreateItem(s, s.x, s.y);
    if (g >= 0) cells_.listItem().push_back(g);
  }
  for (int x = 0; x < xDim; ++x)
    for (int y = 0; y < yDim; ++y)
      if (layout_.colors[cells_.Index(x, y)] != int(ColorType::None) && At(x, y).IsNull()) cells_.SpawnEmpty(x, y);
}

// ---------------------------------------------------------------- pieces

void BoardModel::SetColor(PieceHandle h, int color) {
  // A handle whose piece is gone resolves to null, so this setter and the ones below do nothing
  // for it.
  if (Piece* p = cells_.Mut(h)) p->color = color;
}
void BoardModel::SetElement(PieceHandle h, int element) {
  if (Piece* p = cells_.Mut(h)) p->element = element >= 0 && element < 4 ? element : kNoElement;
}
void BoardModel::SetClearColor(PieceHandle h, int color) {
  if (Piece* p = cells_.Mut(h)) p->clearColor = color;
}
void BoardModel::SetBlocked(PieceHandle h, bool blocked) {
  if (Piece* p = cells_.Mut(h)) p->blocked = blocked;
}
void BoardModel::SetHighlighted(PieceHandle h, bool on) {
  if (Piece* p = cells_.Mut(h)) p->highlighted = on;
}

// True for cells that share an edge: (2,3) and (2,4) are adjacent, while (2,3) and (3,4), or a
// piece and itself, are not.
bool BoardModel::IsAdjacent(PieceHandle a, PieceHandle b) const {
  const Piece* pa = Get(a);
  const Piece* pb = Get(b);
  if (!pa || !pb) return false;
  return (pa->x == pb->x && std::abs(pa->y - pb->y) == 1) || (pa->y == pb->y && std::abs(pa->x - pb->x) == 1);
}

void BoardModel::DestroyPiece(PieceHandle h) {
  // The clear starts first, so the piece breaks on its clock instead of vanishing with its cell.
  clears_.ClearableClear(h);
  cells_.DestroyBgPiece(h);
}

// ---------------------------------------------------------------- swaps

bool BoardModel::CheckValidSwap(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2) {
  // Expects a to stand at (x1, y1) and b at (x2, y2); this is not checked here. The pieces' own x
  // and y stay untouched during the trial, which is why the match search is given the target
  // cells.
  const Piece* pa = Get(a);
  const Piece* pb = Get(b);
  if (gameOver_ || !pa || !pb || !IsMovable(*pa) || !IsMovable(*pb) || !InBoard(x1, y1) || !InBoard(x2, y2))
    return false;
  // The swap is tried on the grid itself, and the grid restored.
  PieceHandle& c1 = cells_.Cell(x1, y1);
  PieceHandle& c2 = cells_.Cell(x2, y2);
  const PieceHandle o1 = c1, o2 = c2;
  c1 = b;
  c2 = a;
  // A Rainbow makes the swap valid without any line. The result is stored instead of returned at
  // once, because the two cells must be put back first.
  const bool valid = GetMatch(a, x2, y2) || GetMatch(b, x1, y1) || pa->type == PieceType::Rainbow ||
                     pb->type == PieceType::Rainbow;
  c1 = o1;
  c2 = o2;
  return valid;
}

bool BoardModel::FindFirstValidSwap(int& x1, int& y1, int& x2, int& y2, bool fromExitRow) {
  const int xDim = cells_.xDim(), yDim = cells_.yDim();
  for (int row = 0; row < yDim; ++row)
    for (int x = 0; x < xDim; ++x) {
      // From the exit row, the rows nearest the goal come first.
      const int y = fromExitRow && !layout_.isReverseGravity ? yDim - 1 - row : row;
      // With 8 rows and normal gravity, fromExitRow turns row 0 into y = 7 and row 7 into y = 0.
      const Piece* p = Get(At(x, y));
      if (!p || !IsMovable(*p) || !IsAvailable(*p) || !p->active || p->beingCleared) continue;
      static constexpr int kDir[2][2] = {{1, 0}, {0, 1}};
      // Right and lower neighbours are enough: a pair to the left or above is tried from its other
      // cell, so no pair is checked twice.
      for (auto& d : kDir) {
        const int nx = x + d[0], ny = y + d[1];
        const Piece* q = Get(At(nx, ny));
        if (!q || !IsMovable(*q) || !IsAvailable(*q) || !q->active || q->beingCleared || !IsClearable(*q)) continue;
        if (CheckValidSwap(At(x, y), At(nx, ny), x, y, nx, ny)) {
          x1 = x, y1 = y, x2 = nx, y2 = ny;
          return true;
        }
      }
    }
  return false;
}

bool BoardModel::TrySwap(int x1, int y1, int x2, int y2) {
  if (!IsIdle()) return false;
  const PieceHandle a = At(x1, y1), b = At(x2, y2);
  if (!CheckValidSwap(a, b, x1, y1, x2, y2)) return false;
  DoValidSwap(a, b, x1, y1, x2, y2);
  return true;
}

void BoardModel::DoValidSwap(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2) {
  // Both cells change hands together; elements ride on their pieces.
  cells_.Cell(x1, y1) = b;
  cells_.Cell(x2, y2) = a;
  if (Piece* pa = cells_.Mut(a)) {
    pa->x = x2;
    pa->y = y2;
  }
  if (Piece* pb = cells_.Mut(b)) {
    pb->x = x1;
    pb->y = y1;
  }
  // The listener hears of the swap once cells and coordinates agree, and before any clear can take
  // one of the two pieces away.
  cells_.listener().OnSwapCommitted(a, b);
  // The Rainbow takes over the other piece's colour before it is cleared. Handles are resolved
  // anew on each call, since the first clear may already have removed or started breaking the
  // second piece.
  auto rainbow = [&](PieceHandle r, PieceHandle other) {
    const Piece* pr = Get(r);
    const Piece* po = Get(other);
    if (pr && po && pr->type == PieceType::Rainbow && IsClearable(*pr) && IsColored(*po) && !pr->beingCleared) {
      SetClearColor(r, po->color);
      clears_.ClearPiece(pr->x, pr->y);
    }
  };
  rainbow(a, b);
  rainbow(b, a);
  clears_.ClearAllValidMatches();
  // A swapped row or column piece goes off even if only its partner made the line. The match clear
  // above may have taken it already, hence the fresh lookup and the inGrid test.
  for (PieceHandle h : {a, b}) {
    const Piece* p = Get(h);
    if (p && p->inGrid && (p->type == PieceType::RowClear || p->type == PieceType::ColumnClear))
      clears_.ClearPiece(p->x, p->y);
  }
  // Must come before StartFill, which sets the state back to None when there is no fill to run.
  state_ = GameState::Animating;
  StartFill();
}

// ---------------------------------------------------------------- the clock

void BoardModel::Tick(float dt) {
  swap_.Tick(dt);
  clears_.TickBreaks(dt);
  if (shuffleTime_ > 0) {
    shuffleTime_ -= dt;
    if (shuffleTime_ <= 0) {
      shuffleTime_ = 0;
      // The state has to be None before BecameIdle, which returns at once on a busy board; queued
      // effects would otherwise stay waiting.
      state_ = GameState::None;
      BecameIdle();
    }
  }
  if (bombTime_ > 0) TickBomb(dt);
  if (fill_.filling()) {
    fill_.AdvanceClock(dt);
    // A long frame can cover several steps, so they are run until none is due.
    while (fill_.StepDue())
      if (!FillAdvance()) BecameIdle();
  }
}

void BoardModel::TickBomb(float dt) {
  bombTime_ -= dt;
  if (bombTime_ > 0) return;
  bombTime_ = 0;
  const Piece* p = Get(bombPiece_);
  // A piece that did not start breaking (a lock took the hit) keeps its cell; one that broke
  // loses its tile whether it is still breaking or already gone.
  if (p && p->inGrid && p->beingCleared) {
    cells_.DestroyBgPiece(bombPiece_);
  } else if (bombBroke_) {
    cells_.DestroyBackground(bombX_, bombY_);
  }
  bombPiece_ = {};
  bombBroke_ = false;
  state_ = GameState::None;
  RefreshFill();
  // On a board that never fills, RefreshFill starts nothing and no later step would report the
  // idle board, so it is done here.
  if (!fill_.filling()) BecameIdle();
}

void BoardModel::BecameIdle() {
  if (!IsIdle()) return;
  // Effects asked for while the board was busy run now, oldest first.
  while (!pending_.empty() && IsIdle()) {
    // The entry is copied and removed before it runs, because the effect can add to pending_
    // itself: a bomb's clear may queue a refill. If the effect makes the board busy, the loop
    // stops and the rest wait for the next idle moment.
    const Pending p = pending_.front();
    pending_.erase(pending_.begin());
    if (p.kind == Pending::Shuffle) {
      DoShuffle(p.value);
    } else if (p.kind == Pending::Refill) {
      RefreshFill();
    } else {
      DoBomb(p.piece, p.value);
    }
  }
  // A settled board without any swap that makes a line would leave the player stuck: it is dealt
  // again (a few times at most in a row, for layouts that can never offer a move).
  if (IsIdle() && deadShuffles_ < 3) {
    int x1, y1, x2, y2;
    if (!FindFirstValidSwap(x1, y1, x2, y2)) {
      // With a positive fill time the deal makes the board busy, and BecameIdle runs again after
      // the wait. After three deals in a row without a move, the search is skipped and the board
      // is reported idle as it is.
      ++deadShuffles_;
      DoShuffle(fill_.fillTime());
    } else {
      deadShuffles_ = 0;
    }
  }
  if (IsIdle()) cells_.listener().OnIdle();
}

// ---------------------------------------------------------------- fill

void BoardModel::StartFill() {
  if (!fill_.Start()) state_ = GameState::None;
}

void BoardModel::StopAllAction() {
  fill_.Stop();
  swap_.Stop();
  shuffleTime_ = 0;
  bombTime_ = 0;
  bombPiece_ = {};
  // Queued effects are dropped here, not run.
  pending_.clear();
  state_ = GameState::None;
}

bool BoardModel::FillAdvance() {
  if (!fill_.filling()) return false;
  if (!fill_.CountStep()) {
    state_ = GameState::None;
    return false;
  }
  // Matches are looked for only when a step moves nothing, so lines are judged on pieces at rest.
  // A clear returns true to keep the routine going, as it may have opened new cells to fill.
  if (fill_.Step()) {
    fill_.Alternate();
    return true;
  }
  if (clears_.ClearAllValidMatches()) return true;
  fill_.Stop();
  state_ = GameState::None;
  return false;
}

void BoardModel::Settle() {
  if (!fill_.filling()) StartFill();
  while (FillAdvance()) {
  }
  // This may start a queued shuffle or bomb, whose wait still needs Tick, so the board can be busy
  // again when Settle returns.
  BecameIdle();
}

void BoardModel::RefreshFill() {
  if (layout_.isModeNoFill) return;
  if (!fill_.filling()) StartFill();
}

bool BoardModel::HasPendingRefill() const {
  return std::any_of(pending_.begin(), pending_.end(), [](const Pending& q) { return q.kind == Pending::Refill; });
}

void BoardModel::RequestRefill() {
  if (layout_.isModeNoFill) return;
  if (IsIdle() && pending_.empty()) {
    RefreshFill();
    return;
  }
  // One queued refill covers every cell emptied before it runs, so a second is not added.
  if (!HasPendingRefill()) pending_.push_back({Pending::Refill, {}, 0});
}

void BoardModel::CellLeftEmpty() {
  // Only queues, even on an idle board, because it is called from inside a clear, where starting
  // the fill would cut into the running sequence.
  if (!layout_.isModeNoFill && !HasPendingRefill()) pending_.push_back({Pending::Refill, {}, 0});
}

// ---------------------------------------------------------------- shuffle and bomb

void BoardModel::ShufflePieces(float moveTime) {
  // A non-empty queue also makes the shuffle wait, so that it cannot overtake effects asked for
  // earlier.
  if (!IsIdle() || !pending_.empty()) {
    pending_.push_back({Pending::Shuffle, {}, moveTime});
    return;
  }
  DoShuffle(moveTime);
}

void BoardModel::DoShuffle(float moveTime) {
  // The pieces have their new cells at once; moveTime only keeps the board busy afterwards. With 0
  // the board stays idle.
  shuffler_.Deal(moveTime);
  if (moveTime > 0) {
    state_ = GameState::Animating;
    shuffleTime_ = moveTime;
  }
}

void BoardModel::Bomb(PieceHandle h, float delay) {
  if (!IsIdle() || !pending_.empty()) {
    pending_.push_back({Pending::Bomb, h, delay});
    return;
  }
  DoBomb(h, delay);
}

void BoardModel::DoBomb(PieceHandle h, float delay) {
  const Piece* p = Get(h);
  if (!p || !p->inGrid) return;  // the piece went while the bomb waited
  const int x = p->x, y = p->y;
  clears_.ClearGamePiece(h);
  // The cell is remembered: the piece may have finished breaking and left it when the wait ends.
  const Piece* hit = Get(h);
  // False when the piece is still whole, as when an element took the hit; TickBomb then leaves the
  // background in place.
  bombBroke_ = !hit || !hit->inGrid || hit->beingCleared;
  bombX_ = x;
  bombY_ = y;
  state_ = GameState::Animating;
  bombPiece_ = h;
  // The wait must be above zero, since Tick handles the bomb only while bombTime_ > 0; with 0 the
  // state would stay Animating and the bomb would never finish.
  bombTime_ = delay > 0 ? delay : 1e-6f;
}

}  // namespace game
