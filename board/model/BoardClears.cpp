/*
 * Takes pieces off the board in two phases: the cell changes at once, while the removed piece
 * waits in breaking_ until its break has run. Matches, rows, columns and colours all go through
 * ClearPiece, and a clearer piece started by ClearableClear calls back into it for the cells it
 * hits. That recursion ends because beingCleared is set before the line or colour clear runs.
 * TickBreaks then ages the queued handles and frees their pieces.
 */
#include "board/model/BoardClears.h"

#include <algorithm>

namespace game {

void BoardClears::Reset(size_t capacity) {
  breaking_.clear();
  breaking_.reserve(capacity);
  matchTotal_ = comboCount_ = 0;
}

bool BoardClears::ClearAllValidMatches() {
  bool removed = false;
  int cleared = 0;
  for (int y = 0; y < cells_.yDim(); ++y)
    for (int x = 0; x < cells_.xDim(); ++x) {
      PieceHandle h = cells_.At(x, y);
      const BoardPiece* p = cells_.Get(h);
      if (!p || !cells_.IsClearable(*p)) continue;
      // The list lives in scratch_, so it holds only until the next FindMatch; the clearing below
      // must not start another search.
      const std::vector<PieceHandle>* match = FindMatch(cells_, h, x, y, layout_.isCheckSquad, scratch_);
      if (!match) continue;
      const size_t n = match->size();
      if (n >= 5) ++comboCount_;
      cells_.listener().OnMatch(*match);
      for (size_t i = 0; i < match->size(); ++i) {
        const PieceHandle m = (*match)[i];
        const BoardPiece* mp = cells_.Get(m);
        // A piece taken out by an earlier clear of this match is passed over.
        if (!mp || !mp->inGrid || mp->beingCleared) continue;
        const int mx = mp->x, my = mp->y;
        // On boards that do not refill, a match also takes the background under its pieces. A
        // locked piece keeps its background, because this clear only breaks the lock.
        if ((layout_.isModeNoFill || !layout_.isCreateNewPieceWhenFill) && mp->element != int(ElementType::Lock))
          cells_.DestroyBackground(mx, my);
        if (ClearPiece(mx, my)) {
          removed = true;
          ++cleared;
        }
      }
    }
  if (removed) {
    ++matchTotal_;
    cells_.listener().OnClearPass(cleared);
  }
  return removed;
}

bool BoardClears::ClearPiece(int x, int y) {
  PieceHandle h = cells_.At(x, y);
  BoardPiece* p = cells_.Mut(h);
  if (!p || !cells_.IsClearable(*p)) return false;
  if (p->element == int(ElementType::Lock)) {
    // False tells the caller that the piece is still in its cell, so a pass that only broke locks
    // counts no removal.
    ClearGamePiece(h);
    return false;
  }
  // A piece already breaking in place skips this step, so its clear and side effects do not start
  // twice; only its cell is emptied.
  if (!p->beingCleared) DestroyPieceAt(h, x, y);
  // The cleared piece leaves the grid at once; it breaks on its own clock.
  cells_.SpawnEmpty(x, y);
  ClearObstacles(x, y);
  return true;
}

void BoardClears::DestroyPieceAt(PieceHandle h, int x, int y) {
  DestroyElementsNeighbors(x, y);
  ClearableClear(h);
}

void BoardClears::ClearableClear(PieceHandle h) {
  BoardPiece* p = cells_.Mut(h);
  if (!p || !cells_.IsClearable(*p) || p->beingCleared) return;
  // Set before the switch because a RowClear in row 3 reaches its own cell through ClearRow(3);
  // the flag makes that inner call empty the cell instead of starting the clear again.
  p->beingCleared = true;
  p->breakTime = 0;
  p->breakStage = 0;
  breaking_.push_back(h);
  cells_.listener().OnPieceClearStarted(h);
  const int x = p->x, y = p->y;
  switch (p->type) {
    case PieceType::RowClear: ClearRow(y); break;
    case PieceType::ColumnClear: ClearColumn(x); break;
    case PieceType::Rainbow: ClearColor(p->clearColor); break;
    default: break;
  }
}

void BoardClears::DestroyElementsNeighbors(int x, int y) {
  static constexpr int kOff[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (auto& o : kOff) {
    const int nx = x + o[0], ny = y + o[1];
    if (!cells_.InBoard(nx, ny)) continue;
    const PieceHandle n = cells_.At(nx, ny);
    if (const BoardPiece* np = cells_.Get(n); np && np->element == int(ElementType::Hidden)) ClearElement(n);
  }
}

void BoardClears::ClearObstacles(int x, int y) {
  static constexpr int kOff[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (auto& o : kOff) {
    const int nx = x + o[0], ny = y + o[1];
    if (!cells_.InBoard(nx, ny)) continue;
    const PieceHandle n = cells_.At(nx, ny);
    const BoardPiece* np = cells_.Get(n);
    if (!np || np->type != PieceType::Bubble || !cells_.IsClearable(*np)) continue;
    // Bubbles are destroyed here directly, not through ClearPiece, so one bubble does not set off
    // the bubbles next to it.
    if (!np->beingCleared) DestroyPieceAt(n, nx, ny);
    cells_.SpawnEmpty(nx, ny);
  }
}

void BoardClears::ClearColor(int color) {
  for (int x = 0; x < cells_.xDim(); ++x)
    for (int y = 0; y < cells_.yDim(); ++y) {
      const BoardPiece* p = cells_.Get(cells_.At(x, y));
      if (color == int(ColorType::Any) || (p && cells_.IsColored(*p) && p->color == color)) ClearPiece(x, y);
    }
}

void BoardClears::ClearRow(int row) {
  for (int x = 0; x < cells_.xDim(); ++x) ClearPiece(x, row);
}

void BoardClears::ClearColumn(int column) {
  for (int y = 0; y < cells_.yDim(); ++y) ClearPiece(column, y);
}

void BoardClears::ClearGamePiece(PieceHandle h) {
  BoardPiece* p = cells_.Mut(h);
  if (!p || p->blocked) return;
  p->isSelect = true;
  if (p->element == kNoElement || p->element == int(ElementType::Freeze)) {
    ClearableClear(h);
  } else {
    ClearElement(h);
  }
}

void BoardClears::ClearElement(PieceHandle h) {
  BoardPiece* p = cells_.Mut(h);
  if (!p || p->element == kNoElement) return;
  const int el = p->element;
  p->element = kNoElement;
  cells_.listener().OnElementCleared(h, el);
}

void BoardClears::TickBreaks(float dt) {
  // Compacts in place: w is where the next surviving handle goes, so [A, B, C] with B finished
  // becomes [A, C].
  size_t w = 0;
  for (size_t i = 0; i < breaking_.size(); ++i) {
    const PieceHandle h = breaking_[i];
    BoardPiece* p = cells_.Mut(h);
    if (!p) continue;
    p->breakTime += dt;
    const PieceKindTraits& t = cells_.Traits(p->type);
    if (p->breakStage == 0 && p->breakTime >= t.timeDelayClear) {
      p->breakStage = 1;
      cells_.listener().OnPieceBroken(h);
      p = cells_.Mut(h);
      if (!p) continue;
    }
    // Not an else: with a delay of 0.5 and a clip of 0.3, one tick of 0.6 both breaks the piece
    // and frees it, as 0.6 >= max(0.3, 0.5).
    if (p->breakStage == 1 && p->breakTime >= std::max(t.clipLength, t.timeDelayClear)) {
      // A piece cleared in place (GamePiece.Clear) and never replaced must not leave a dead cell.
      const bool stillInCell = p->inGrid;
      const int x = p->x, y = p->y;
      cells_.Free(h, true);
      if (stillInCell) {
        cells_.SpawnEmpty(x, y);
        host_.CellLeftEmpty();
      }
      continue;
    }
    breaking_[w++] = h;
  }
  breaking_.resize(w);
}

}  // namespace game
