#include "board/BoardModel.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kPreviewMoveTime = 0.015f;
constexpr float kPreviewAlpha = 0.5f;
constexpr float kMinDrag = 0.001f;
constexpr float kAxisLead = 0.1f;
}  // namespace

BoardModel::BoardModel() = default;

// ---------------------------------------------------------------- set-up

void BoardModel::Init(const BoardLayout& layout, const std::array<PieceKindTraits, kPieceTypeSlots>& traits,
                      uint64_t seed) {
  layout_ = layout;
  traits_ = traits;
  xDim_ = std::max(1, layout.xDim);
  yDim_ = std::max(1, layout.yDim);
  layout_.xDim = xDim_;
  layout_.yDim = yDim_;
  fillTime_ = layout.fillTime > 0 ? layout.fillTime : 0.1f;
  const size_t n = size_t(xDim_) * size_t(yDim_);
  if (layout_.colors.size() != n) {
    spdlog::error("[GameGrid] the colour matrix holds {} codes for a {}x{} board; missing cells get Any",
                  layout_.colors.size(), xDim_, yDim_);
    layout_.colors.resize(n, int(ColorType::Any));
  }
  layout_.elements.resize(n, kNoElement);
  // Templates that would keep the fill from ending, or move fixed cells, are made fixed.
  for (PieceType fixed : {PieceType::Empty, PieceType::Block, PieceType::ItemBase, PieceType::Item}) {
    if (traits_[size_t(fixed)].movable) {
      spdlog::error("[GameGrid] the template of piece kind {} is movable; it is kept fixed", int(fixed));
      traits_[size_t(fixed)].movable = false;
    }
  }
  traits_[size_t(PieceType::Empty)].clearable = false;
  traits_[size_t(PieceType::Empty)].colored = false;
  rng_.seed(seed);

  // Items that cannot work are dropped with a log line.
  std::vector<BoardItemSpec> items;
  for (const BoardItemSpec& s : layout_.items) {
    if (s.sizeX < 1 || s.sizeY < 1 || s.x < 0 || s.x + s.sizeX > xDim_ || s.y < 0 || s.y >= yDim_) {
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

  // Capacity for every list the steps use, so the steps never allocate.
  const size_t cap = n * 3 + 64;
  pieces_.clear();
  pieces_.reserve(cap);
  freeSlots_.clear();
  freeSlots_.reserve(cap);
  cells_.assign(n, PieceHandle{});
  bg_.assign(n, 0);
  items_.clear();
  items_.reserve(n + 8);
  freeItems_.clear();
  freeItems_.reserve(n + 8);
  listItem_.clear();
  listItem_.reserve(n + 8);
  breaking_.clear();
  breaking_.reserve(cap);
  pending_.clear();
  pending_.reserve(16);
  for (auto* v : {&run_, &perp_, &result_, &streak_, &shufflePieces_, &shuffleTrial_, &shuffleBest_, &shuffleRemaining_}) {
    v->clear();
    v->reserve(n + 8);
  }
  shuffleCells_.clear();
  shuffleCells_.reserve(n);
  shuffleElements_.clear();
  shuffleElements_.reserve(n);
  shuffleElementFrom_.reserve(n);
  shuffleElementTo_.reserve(n);
  livePieces_ = 0;

  // Colours of new pieces: the codes 0..5 the layout uses, first met column by column.
  colorTypes_.clear();
  colorTypes_.reserve(kMaxColors);
  for (int x = 0; x < xDim_; ++x)
    for (int y = 0; y < yDim_; ++y) {
      const int c = layout_.colors[size_t(y * xDim_ + x)];
      if (c >= 0 && c <= 5 && std::find(colorTypes_.begin(), colorTypes_.end(), c) == colorTypes_.end())
        colorTypes_.push_back(c);
    }
  if (colorTypes_.empty())
    for (int c : layout_.colorTypes)
      if (c >= 0 && int(colorTypes_.size()) < kMaxColors) colorTypes_.push_back(c);
  if (colorTypes_.empty()) colorTypes_.push_back(int(ColorType::Blue));

  numTimeMoveItem_ = layout_.items.empty() ? 0 : layout_.items.front().y;
  matchTotal_ = comboCount_ = 0;
  inverse_ = false;
  filling_ = false;
  fillSteps_ = 0;
  fillStepCap_ = 4 * (xDim_ + 2) * (yDim_ + 2) + 4 * int(n) + 64;
  state_ = GameState::None;
  gameOver_ = false;
  deadShuffles_ = 0;
  isCanDrag_ = true;
  canDragTime_ = 0;
  shuffleTime_ = bombTime_ = 0;
  validating_ = rollingBack_ = false;
  ResetDrag();

  // Backgrounds, then pieces row by row, then items, then Empty pieces in the cells left.
  for (size_t i = 0; i < n; ++i) bg_[i] = layout_.colors[i] != int(ColorType::None) ? 1 : 0;
  for (int y = 0; y < yDim_; ++y)
    for (int x = 0; x < xDim_; ++x) {
      const int code = layout_.colors[size_t(y * xDim_ + x)];
      if (code == int(ColorType::None) || code == int(ColorType::Item)) continue;
      const PieceType type = code == int(ColorType::Block) ? PieceType::Block : PieceType::Normal;
      PieceHandle h = SpawnNewPiece(x, y, type);
      Piece* p = P(h);
      if (!p) continue;
      const int el = layout_.elements[size_t(y * xDim_ + x)];
      if (el >= 0 && el <= 3) p->element = el;
      if (type == PieceType::Normal) p->color = code;
    }
  for (const BoardItemSpec& s : layout_.items) {
    int g = CreateItem(s, s.x, s.y);
    if (g >= 0) listItem_.push_back(g);
  }
  for (int x = 0; x < xDim_; ++x)
    for (int y = 0; y < yDim_; ++y)
      if (layout_.colors[size_t(y * xDim_ + x)] != int(ColorType::None) && At(x, y).IsNull()) SpawnEmpty(x, y);
}

void BoardModel::SetElementBlocks(int elementType, bool blocks) {
  if (elementType >= 0 && elementType < 4) elementBlocks_[size_t(elementType)] = blocks;
}

// ---------------------------------------------------------------- pieces

const BoardModel::Piece* BoardModel::Get(PieceHandle h) const {
  if (h.index >= pieces_.size()) return nullptr;
  const Piece& p = pieces_[h.index];
  return p.alive && p.gen == h.gen ? &p : nullptr;
}

BoardModel::Piece* BoardModel::P(PieceHandle h) { return const_cast<Piece*>(Get(h)); }

const BoardModel::Item* BoardModel::GetItem(int item) const {
  if (item < 0 || item >= int(items_.size()) || !items_[size_t(item)].alive) return nullptr;
  return &items_[size_t(item)];
}

bool BoardModel::IsAvailable(const Piece& p) const {
  const bool elementBlocks = p.element >= 0 && p.element < 4 && elementBlocks_[size_t(p.element)];
  return !elementBlocks && !p.blocked;
}

PieceHandle BoardModel::Alloc(PieceType type, int x, int y) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(pieces_.size());
    pieces_.emplace_back();
  }
  Piece& p = pieces_[index];
  const uint32_t gen = p.gen + 1;
  p = Piece{};
  p.gen = gen;
  p.alive = true;
  p.type = type;
  p.x = x;
  p.y = y;
  ++livePieces_;
  return PieceHandle{index, gen};
}

void BoardModel::Free(PieceHandle h, bool notify) {
  Piece* p = P(h);
  if (!p) return;
  if (p->inGrid && InBoard(p->x, p->y) && cells_[size_t(p->y * xDim_ + p->x)] == h)
    cells_[size_t(p->y * xDim_ + p->x)] = PieceHandle{};
  if (notify) listener_->OnPieceDestroyed(h);
  p->alive = false;
  p->inGrid = false;
  freeSlots_.push_back(h.index);
  --livePieces_;
}

void BoardModel::Place(int x, int y, PieceHandle h) {
  if (!InBoard(x, y)) return;
  PieceHandle& cell = cells_[size_t(y * xDim_ + x)];
  if (cell == h) return;
  if (Piece* old = P(cell)) {
    old->inGrid = false;
    // A piece that loses its cell has no other home, unless it is breaking (it goes on its own
    // clock) or belongs to an item (the item keeps it).
    if (old->type == PieceType::Empty || (!old->beingCleared && old->item < 0)) Free(cell, true);
  }
  cell = h;
  if (Piece* p = P(h)) {
    if (p->inGrid && (p->x != x || p->y != y) && InBoard(p->x, p->y) && cells_[size_t(p->y * xDim_ + p->x)] == h)
      cells_[size_t(p->y * xDim_ + p->x)] = PieceHandle{};
    p->x = x;
    p->y = y;
    p->inGrid = true;
  }
}

PieceHandle BoardModel::SpawnNewPiece(int x, int y, PieceType type, int fromX, int fromY) {
  if (!InBoard(x, y)) {
    spdlog::error("[GameGrid] a piece of kind {} cannot be placed at ({}, {}) outside the {}x{} board", int(type), x,
                  y, xDim_, yDim_);
    return {};
  }
  PieceHandle h = Alloc(type, x, y);
  Place(x, y, h);
  listener_->OnPieceSpawned(h, fromX, fromY);
  return h;
}

void BoardModel::SetColor(PieceHandle h, int color) {
  if (Piece* p = P(h)) p->color = color;
}
void BoardModel::SetElement(PieceHandle h, int element) {
  if (Piece* p = P(h)) p->element = element >= 0 && element < 4 ? element : kNoElement;
}
void BoardModel::SetClearColor(PieceHandle h, int color) {
  if (Piece* p = P(h)) p->clearColor = color;
}
void BoardModel::SetBlocked(PieceHandle h, bool blocked) {
  if (Piece* p = P(h)) p->blocked = blocked;
}
void BoardModel::SetHighlighted(PieceHandle h, bool on) {
  if (Piece* p = P(h)) p->highlighted = on;
}
void BoardModel::SetActive(PieceHandle h, bool active) {
  if (Piece* p = P(h)) p->active = active;
}
void BoardModel::ActiveAll(bool active) {
  for (PieceHandle h : cells_) SetActive(h, active);
}

void BoardModel::GetPiecesOfType(PieceType type, std::vector<PieceHandle>& out) const {
  for (int x = 0; x < xDim_; ++x)
    for (int y = 0; y < yDim_; ++y)
      if (const Piece* p = Get(At(x, y)); p && p->type == type) out.push_back(At(x, y));
}

bool BoardModel::CellIsEmpty(int x, int y) const {
  const Piece* p = Get(At(x, y));
  return p && p->type == PieceType::Empty;
}

bool BoardModel::CellMovable(int x, int y) const {
  const Piece* p = Get(At(x, y));
  return p && IsMovable(*p) && !p->beingCleared;
}

int BoardModel::RandomIndex(int n) {
  if (n <= 1) return 0;
  return int(std::uniform_int_distribution<int>(0, n - 1)(rng_));
}

// ---------------------------------------------------------------- match search

bool BoardModel::Matches(int x, int y, int color) const {
  const Piece* p = Get(At(x, y));
  return p && IsColored(*p) && IsCanClear(*p) && p->color == color;
}

void BoardModel::AddUnique(std::vector<PieceHandle>& v, PieceHandle h) const {
  if (std::find(v.begin(), v.end(), h) == v.end()) v.push_back(h);
}

const std::vector<PieceHandle>* BoardModel::GetMatch(PieceHandle piece, int newX, int newY) {
  const Piece* sp = Get(piece);
  if (!sp || !IsColored(*sp) || !IsCanClear(*sp) || cells_.empty()) return nullptr;
  const int c = sp->color;
  result_.clear();
  // The searched piece may not stand at (newX, newY) yet: its coordinates are the searched ones.
  auto xOf = [&](PieceHandle h) { return h == piece ? newX : Get(h)->x; };
  auto yOf = [&](PieceHandle h) { return h == piece ? newY : Get(h)->y; };

  // Row run.
  run_.clear();
  run_.push_back(piece);
  for (int x = newX - 1; x >= 0 && Matches(x, newY, c); --x) run_.push_back(At(x, newY));
  for (int x = newX + 1; x < xDim_ && Matches(x, newY, c); ++x) run_.push_back(At(x, newY));
  if (run_.size() >= 3) {
    for (PieceHandle h : run_) AddUnique(result_, h);
    for (PieceHandle r : run_) {
      const int rx = xOf(r);
      perp_.clear();
      for (int y = newY - 1; y >= 0 && Matches(rx, y, c); --y) perp_.push_back(At(rx, y));
      for (int y = newY + 1; y < yDim_ && Matches(rx, y, c); ++y) perp_.push_back(At(rx, y));
      if (perp_.size() >= 2) {
        AddUnique(result_, r);
        for (PieceHandle h : perp_) AddUnique(result_, h);
      }
    }
    // Square extension: the row above, then below; none at all when the row above is off the board.
    if (layout_.isCheckSquad) {
      std::sort(run_.begin(), run_.end(), [&](PieceHandle a, PieceHandle b) { return xOf(a) < xOf(b); });
      for (int row : {newY - 1, newY + 1}) {
        if (row < 0 || row >= yDim_) break;
        streak_.clear();
        for (PieceHandle r : run_) {
          const int rx = xOf(r);
          if (Matches(rx, row, c)) {
            streak_.push_back(At(rx, row));
          } else {
            streak_.clear();
          }
          if (streak_.size() >= 2)
            for (PieceHandle h : streak_) AddUnique(result_, h);
        }
      }
    }
    return &result_;
  }

  // Column run.
  run_.clear();
  run_.push_back(piece);
  for (int y = newY - 1; y >= 0 && Matches(newX, y, c); --y) run_.push_back(At(newX, y));
  for (int y = newY + 1; y < yDim_ && Matches(newX, y, c); ++y) run_.push_back(At(newX, y));
  if (run_.size() >= 3) {
    for (PieceHandle h : run_) AddUnique(result_, h);
    for (PieceHandle r : run_) {
      const int ry = yOf(r);
      perp_.clear();
      for (int x = newX - 1; x >= 0 && Matches(x, ry, c); --x) perp_.push_back(At(x, ry));
      for (int x = newX + 1; x < xDim_ && Matches(x, ry, c); ++x) perp_.push_back(At(x, ry));
      if (perp_.size() >= 2) {
        AddUnique(result_, r);
        for (PieceHandle h : perp_) AddUnique(result_, h);
      }
    }
    if (layout_.isCheckSquad) {
      std::sort(run_.begin(), run_.end(), [&](PieceHandle a, PieceHandle b) { return yOf(a) < yOf(b); });
      for (int col : {newX - 1, newX + 1}) {
        if (col < 0 || col >= xDim_) break;
        streak_.clear();
        for (PieceHandle r : run_) {
          const int ry = yOf(r);
          if (Matches(col, ry, c)) {
            streak_.push_back(At(col, ry));
          } else {
            streak_.clear();
          }
          if (streak_.size() >= 3)
            for (PieceHandle h : streak_) AddUnique(result_, h);
        }
      }
    }
  }
  return result_.size() >= 3 ? &result_ : nullptr;
}

bool BoardModel::HasMatchAt(const std::vector<PieceHandle>& grid, int x, int y) const {
  auto colorAt = [&](int cx, int cy) -> int {
    if (!InBoard(cx, cy) || grid.size() != cells_.size()) return INT32_MIN;
    const Piece* p = Get(grid[size_t(cy * xDim_ + cx)]);
    return p ? p->color : INT32_MIN;
  };
  const int c = colorAt(x, y);
  if (c == INT32_MIN) return false;
  int count = 1;
  for (int i = x + 1; colorAt(i, y) == c; ++i) ++count;
  for (int i = x - 1; colorAt(i, y) == c; --i) ++count;
  if (count > 2) return true;
  count = 1;
  for (int i = y + 1; colorAt(x, i) == c; ++i) ++count;
  for (int i = y - 1; colorAt(x, i) == c; --i) ++count;
  return count > 2;
}

// ---------------------------------------------------------------- clearing

bool BoardModel::ClearAllValidMatches() {
  bool removed = false;
  int cleared = 0;
  for (int y = 0; y < yDim_; ++y)
    for (int x = 0; x < xDim_; ++x) {
      PieceHandle h = At(x, y);
      const Piece* p = Get(h);
      if (!p || !IsClearable(*p)) continue;
      const std::vector<PieceHandle>* match = GetMatch(h, x, y);
      if (!match) continue;
      const size_t n = match->size();
      if (n >= 5) ++comboCount_;
      listener_->OnMatch(*match);
      for (size_t i = 0; i < match->size(); ++i) {
        const PieceHandle m = (*match)[i];
        const Piece* mp = Get(m);
        // A piece taken out by an earlier clear of this match is passed over.
        if (!mp || !mp->inGrid || mp->beingCleared) continue;
        const int mx = mp->x, my = mp->y;
        if ((layout_.isModeNoFill || !layout_.isCreateNewPieceWhenFill) && mp->element != int(ElementType::Lock) &&
            HasBackground(mx, my)) {
          bg_[size_t(my * xDim_ + mx)] = 0;
          listener_->OnBackgroundDestroyed(mx, my);
        }
        if (ClearPiece(mx, my)) {
          removed = true;
          ++cleared;
        }
      }
    }
  if (removed) {
    ++matchTotal_;
    listener_->OnClearPass(cleared);
  }
  return removed;
}

bool BoardModel::ClearPiece(int x, int y) {
  PieceHandle h = At(x, y);
  Piece* p = P(h);
  if (!p || !IsClearable(*p)) return false;
  if (p->element == int(ElementType::Lock)) {
    ClearGamePiece(h);
    return false;
  }
  if (!p->beingCleared) DestroyPieceAt(h, x, y);
  // The cleared piece leaves the grid at once; it breaks on its own clock.
  SpawnEmpty(x, y);
  ClearObstacles(x, y);
  return true;
}

void BoardModel::DestroyPieceAt(PieceHandle h, int x, int y) {
  DestroyElementsNeighbors(x, y);
  ClearableClear(h);
}

void BoardModel::ClearableClear(PieceHandle h) {
  Piece* p = P(h);
  if (!p || !IsClearable(*p) || p->beingCleared) return;
  p->beingCleared = true;
  p->breakTime = 0;
  p->breakStage = 0;
  breaking_.push_back(h);
  listener_->OnPieceClearStarted(h);
  const int x = p->x, y = p->y;
  switch (p->type) {
    case PieceType::RowClear: ClearRow(y); break;
    case PieceType::ColumnClear: ClearColumn(x); break;
    case PieceType::Rainbow: ClearColor(p->clearColor); break;
    default: break;
  }
}

void BoardModel::DestroyElementsNeighbors(int x, int y) {
  static constexpr int kOff[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (auto& o : kOff) {
    const int nx = x + o[0], ny = y + o[1];
    if (!InBoard(nx, ny)) continue;
    const PieceHandle n = At(nx, ny);
    if (const Piece* np = Get(n); np && np->element == int(ElementType::Hidden)) ClearElement(n);
  }
}

void BoardModel::ClearObstacles(int x, int y) {
  static constexpr int kOff[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (auto& o : kOff) {
    const int nx = x + o[0], ny = y + o[1];
    if (!InBoard(nx, ny)) continue;
    const PieceHandle n = At(nx, ny);
    const Piece* np = Get(n);
    if (!np || np->type != PieceType::Bubble || !IsClearable(*np)) continue;
    if (!np->beingCleared) DestroyPieceAt(n, nx, ny);
    SpawnEmpty(nx, ny);
  }
}

void BoardModel::ClearColor(int color) {
  for (int x = 0; x < xDim_; ++x)
    for (int y = 0; y < yDim_; ++y) {
      const Piece* p = Get(At(x, y));
      if (color == int(ColorType::Any) || (p && IsColored(*p) && p->color == color)) ClearPiece(x, y);
    }
}

void BoardModel::ClearRow(int row) {
  for (int x = 0; x < xDim_; ++x) ClearPiece(x, row);
}

void BoardModel::ClearColumn(int column) {
  for (int y = 0; y < yDim_; ++y) ClearPiece(column, y);
}

void BoardModel::ClearGamePiece(PieceHandle h) {
  Piece* p = P(h);
  if (!p || IsBlocking(*p)) return;
  p->isSelect = true;
  if (p->element == kNoElement || p->element == int(ElementType::Freeze)) {
    ClearableClear(h);
  } else {
    ClearElement(h);
  }
}

void BoardModel::ClearElement(PieceHandle h) {
  Piece* p = P(h);
  if (!p || p->element == kNoElement) return;
  const int el = p->element;
  p->element = kNoElement;
  listener_->OnElementCleared(h, el);
}

void BoardModel::TickBreaks(float dt) {
  size_t w = 0;
  for (size_t i = 0; i < breaking_.size(); ++i) {
    const PieceHandle h = breaking_[i];
    Piece* p = P(h);
    if (!p) continue;
    p->breakTime += dt;
    const PieceKindTraits& t = traits_[size_t(p->type)];
    if (p->breakStage == 0 && p->breakTime >= t.timeDelayClear) {
      p->breakStage = 1;
      listener_->OnPieceBroken(h);
      p = P(h);
      if (!p) continue;
    }
    if (p->breakStage == 1 && p->breakTime >= std::max(t.clipLength, t.timeDelayClear)) {
      // A piece cleared in place (GamePiece.Clear) and never replaced must not leave a dead cell.
      const bool stillInCell = p->inGrid;
      const int x = p->x, y = p->y;
      Free(h, true);
      if (stillInCell) {
        SpawnEmpty(x, y);
        if (!layout_.isModeNoFill &&
            std::none_of(pending_.begin(), pending_.end(), [](const Pending& q) { return q.kind == Pending::Refill; }))
          pending_.push_back({Pending::Refill, {}, 0});
      }
      continue;
    }
    breaking_[w++] = h;
  }
  breaking_.resize(w);
}

// ---------------------------------------------------------------- swap input

void BoardModel::ResetDrag() {
  pressed_ = entered_ = PieceHandle{};
  pressedX_ = pressedY_ = enteredX_ = enteredY_ = -1;
  lastPreviewX_ = lastPreviewY_ = -1;
  isPreviewing_ = false;
  previewPending_ = false;
}

void BoardModel::PressPiece(PieceHandle h, engine::Vec2 position) {
  const Piece* p = Get(h);
  if (!isCanDrag_ || state_ != GameState::None || !p || !p->inGrid || !IsMovable(*p)) return;
  if (IsClearable(*p) && p->beingCleared) return;
  // Effects queued for an idle board go first; a press during a fill never gets here.
  if (filling_ || shuffleTime_ > 0 || bombTime_ > 0) return;
  if (!p->active || !IsAvailable(*p)) return;
  state_ = GameState::SelectionStarted;
  pressed_ = h;
  pressedX_ = p->x;
  pressedY_ = p->y;
  entered_ = {};
  isPreviewing_ = false;
  isMoveBack_ = false;
  moveBackTime_ = 0;
  lastPreviewX_ = lastPreviewY_ = -1;
  pressPosition_ = position;
}

void BoardModel::DragPiece(engine::Vec2 position) {
  if (!isCanDrag_ || isMoveBack_ || !Get(pressed_) || state_ != GameState::SelectionStarted) return;
  const engine::Vec2 d{position.x - pressPosition_.x, position.y - pressPosition_.y};
  if (std::sqrt(d.x * d.x + d.y * d.y) < kMinDrag) return;
  int tx = pressedX_, ty = pressedY_;
  if (std::fabs(d.x) > std::fabs(d.y) + kAxisLead) {
    tx += d.x > 0 ? 1 : -1;
  } else if (std::fabs(d.y) > std::fabs(d.x) + kAxisLead) {
    ty += d.y > 0 ? -1 : 1;
  } else {
    return;
  }
  if (!InBoard(tx, ty)) {
    CancelPreview();
    lastPreviewX_ = lastPreviewY_ = -1;
    return;
  }
  if (tx == lastPreviewX_ && ty == lastPreviewY_) return;
  CancelPreview();
  const PieceHandle th = At(tx, ty);
  const Piece* t = Get(th);
  if (!t || !IsMovable(*t) || !IsAvailable(*t) || !IsClearable(*t) || t->beingCleared) return;
  PreviewSwap(pressed_, th);
  lastPreviewX_ = tx;
  lastPreviewY_ = ty;
}

void BoardModel::PreviewSwap(PieceHandle press, PieceHandle enter) {
  const Piece* e = Get(enter);
  entered_ = enter;
  enteredX_ = e ? e->x : -1;
  enteredY_ = e ? e->y : -1;
  listener_->OnPieceMove(press, pressedX_, pressedY_, kPreviewMoveTime);
  // The preview shows one frame later, if the target is still the same.
  previewPending_ = true;
  previewPress_ = press;
  previewEnter_ = enter;
}

void BoardModel::CancelPreview() {
  if (isPreviewing_ && Get(pressed_) && Get(entered_)) {
    listener_->OnPieceMove(pressed_, pressedX_, pressedY_, kPreviewMoveTime);
    listener_->OnPieceMove(entered_, enteredX_, enteredY_, kPreviewMoveTime);
    listener_->OnPieceAlpha(entered_, 1);
  }
  entered_ = {};
  isPreviewing_ = false;
  previewPending_ = false;
  enteredX_ = enteredY_ = -1;
}

void BoardModel::EnterPiece(PieceHandle h) {
  if (!isCanDrag_ || !Get(pressed_) || state_ != GameState::SelectionStarted || !isPreviewing_ || h != entered_ ||
      isMoveBack_)
    return;
  const Piece* e = Get(entered_);
  if (!e || (IsClearable(*e) && e->beingCleared)) return;
  isMoveBack_ = true;
  listener_->OnPieceMove(pressed_, pressedX_, pressedY_, fillTime_);
  listener_->OnPieceMove(entered_, enteredX_, enteredY_, fillTime_);
  listener_->OnPieceAlpha(entered_, 1);
  entered_ = {};
  lastPreviewX_ = lastPreviewY_ = -1;
  previewPending_ = false;
  moveBackTime_ = fillTime_;
}

void BoardModel::SwapPiecesVisual(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2, float time) {
  auto ok = [&](PieceHandle h) {
    const Piece* p = Get(h);
    return p && IsMovable(*p) && IsClearable(*p) && !p->beingCleared;
  };
  if (ok(a)) listener_->OnPieceMove(a, x2, y2, time);
  if (ok(b)) listener_->OnPieceMove(b, x1, y1, time);
}

void BoardModel::ReleasePiece() {
  if (Get(pressed_) && Get(entered_) && isPreviewing_) {
    state_ = GameState::Animating;
    listener_->OnPieceAlpha(entered_, 1);
    SwapPiecesVisual(pressed_, entered_, pressedX_, pressedY_, enteredX_, enteredY_, fillTime_);
    validating_ = true;
    rollingBack_ = false;
    validateTime_ = fillTime_;
    swapA_ = pressed_;
    swapB_ = entered_;
    swapX1_ = pressedX_;
    swapY1_ = pressedY_;
    swapX2_ = enteredX_;
    swapY2_ = enteredY_;
  } else if (isPreviewing_) {
    CancelPreview();
    state_ = GameState::None;
  }
  if (state_ != GameState::Animating) state_ = GameState::None;
  ResetDrag();
  if (state_ == GameState::None) BecameIdle();
}

bool BoardModel::CheckValidSwap(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2) {
  const Piece* pa = Get(a);
  const Piece* pb = Get(b);
  if (gameOver_ || !pa || !pb || !IsMovable(*pa) || !IsMovable(*pb) || !InBoard(x1, y1) || !InBoard(x2, y2))
    return false;
  PieceHandle& c1 = cells_[size_t(y1 * xDim_ + x1)];
  PieceHandle& c2 = cells_[size_t(y2 * xDim_ + x2)];
  const PieceHandle o1 = c1, o2 = c2;
  c1 = b;
  c2 = a;
  const bool valid = GetMatch(a, x2, y2) || GetMatch(b, x1, y1) || pa->type == PieceType::Rainbow ||
                     pb->type == PieceType::Rainbow;
  c1 = o1;
  c2 = o2;
  return valid;
}

bool BoardModel::FindFirstValidSwap(int& x1, int& y1, int& x2, int& y2, bool fromExitRow) {
  for (int row = 0; row < yDim_; ++row)
    for (int x = 0; x < xDim_; ++x) {
      // From the exit row, the rows nearest the goal come first.
      const int y = fromExitRow && !layout_.isReverseGravity ? yDim_ - 1 - row : row;
      const Piece* p = Get(At(x, y));
      if (!p || !IsMovable(*p) || !IsAvailable(*p) || !p->active || p->beingCleared) continue;
      static constexpr int kDir[2][2] = {{1, 0}, {0, 1}};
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
  cells_[size_t(y1 * xDim_ + x1)] = b;
  cells_[size_t(y2 * xDim_ + x2)] = a;
  if (Piece* pa = P(a)) {
    pa->x = x2;
    pa->y = y2;
  }
  if (Piece* pb = P(b)) {
    pb->x = x1;
    pb->y = y1;
  }
  listener_->OnSwapCommitted(a, b);
  auto rainbow = [&](PieceHandle r, PieceHandle other) {
    const Piece* pr = Get(r);
    const Piece* po = Get(other);
    if (pr && po && pr->type == PieceType::Rainbow && IsClearable(*pr) && IsColored(*po) && !pr->beingCleared) {
      SetClearColor(r, po->color);
      ClearPiece(pr->x, pr->y);
    }
  };
  rainbow(a, b);
  rainbow(b, a);
  ClearAllValidMatches();
  for (PieceHandle h : {a, b}) {
    const Piece* p = Get(h);
    if (p && p->inGrid && (p->type == PieceType::RowClear || p->type == PieceType::ColumnClear))
      ClearPiece(p->x, p->y);
  }
  state_ = GameState::Animating;
  StartFill();
}

void BoardModel::SetNotDrag() {
  isCanDrag_ = false;
  canDragTime_ = 0;
  // The drag ends without committing what it previewed.
  CancelPreview();
  ReleasePiece();
}

void BoardModel::SetCanDrag() { canDragTime_ = fillTime_; }

bool BoardModel::IsAdjacent(PieceHandle a, PieceHandle b) const {
  const Piece* pa = Get(a);
  const Piece* pb = Get(b);
  if (!pa || !pb) return false;
  return (pa->x == pb->x && std::abs(pa->y - pb->y) == 1) || (pa->y == pb->y && std::abs(pa->x - pb->x) == 1);
}

// ---------------------------------------------------------------- the clock

void BoardModel::Tick(float dt) {
  if (canDragTime_ > 0) {
    canDragTime_ -= dt;
    if (canDragTime_ <= 0) {
      canDragTime_ = 0;
      isCanDrag_ = true;
    }
  }
  if (previewPending_) {
    previewPending_ = false;
    if (entered_ == previewEnter_ && Get(previewEnter_) && Get(previewPress_)) {
      listener_->OnPieceAlpha(previewEnter_, kPreviewAlpha);
      SwapPiecesVisual(previewPress_, previewEnter_, pressedX_, pressedY_, enteredX_, enteredY_, fillTime_);
      isPreviewing_ = true;
    }
  }
  if (isMoveBack_) {
    moveBackTime_ -= dt;
    if (moveBackTime_ <= 0) isMoveBack_ = false;
  }
  if (validating_) {
    validateTime_ -= dt;
    if (validateTime_ <= 0) {
      if (!rollingBack_) {
        const Piece* pa = Get(swapA_);
        const Piece* pb = Get(swapB_);
        if (!pa || !pb || !pa->inGrid || !pb->inGrid || At(swapX1_, swapY1_) != swapA_ ||
            At(swapX2_, swapY2_) != swapB_) {
          validating_ = false;
          state_ = GameState::None;
          BecameIdle();
        } else if (CheckValidSwap(swapA_, swapB_, swapX1_, swapY1_, swapX2_, swapY2_)) {
          validating_ = false;
          DoValidSwap(swapA_, swapB_, swapX1_, swapY1_, swapX2_, swapY2_);
        } else {
          listener_->OnPieceMove(swapA_, swapX1_, swapY1_, fillTime_);
          listener_->OnPieceMove(swapB_, swapX2_, swapY2_, fillTime_);
          rollingBack_ = true;
          validateTime_ = fillTime_;
        }
      } else {
        validating_ = rollingBack_ = false;
        state_ = GameState::None;
        BecameIdle();
      }
    }
  }
  TickBreaks(dt);
  if (shuffleTime_ > 0) {
    shuffleTime_ -= dt;
    if (shuffleTime_ <= 0) {
      shuffleTime_ = 0;
      state_ = GameState::None;
      BecameIdle();
    }
  }
  if (bombTime_ > 0) {
    bombTime_ -= dt;
    if (bombTime_ <= 0) {
      bombTime_ = 0;
      const Piece* p = Get(bombPiece_);
      // A piece that did not start breaking (a lock took the hit) keeps its cell; one that broke
      // loses its tile whether it is still breaking or already gone.
      if (p && p->inGrid && p->beingCleared) {
        DestroyBgPiece(bombPiece_);
      } else if (bombBroke_ && HasBackground(bombX_, bombY_)) {
        bg_[size_t(bombY_ * xDim_ + bombX_)] = 0;
        listener_->OnBackgroundDestroyed(bombX_, bombY_);
      }
      bombPiece_ = {};
      bombBroke_ = false;
      state_ = GameState::None;
      RefreshFill();
      if (!filling_) BecameIdle();
    }
  }
  if (filling_) {
    fillTimer_ -= dt;
    while (filling_ && fillTimer_ <= 0) {
      fillTimer_ += fillTime_;
      if (!FillAdvance()) BecameIdle();
    }
  }
}

void BoardModel::BecameIdle() {
  if (!IsIdle()) return;
  // Effects asked for while the board was busy run now, oldest first.
  while (!pending_.empty() && IsIdle()) {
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
      ++deadShuffles_;
      DoShuffle(fillTime_);
    } else {
      deadShuffles_ = 0;
    }
  }
  if (IsIdle()) listener_->OnIdle();
}

// ---------------------------------------------------------------- fill

void BoardModel::StartFill() {
  filling_ = true;
  fillSteps_ = 0;
  if (layout_.isModeNoFill) {
    filling_ = false;
    state_ = GameState::None;
    return;
  }
  fillTimer_ = fillTime_;
}

void BoardModel::StopAllAction() {
  filling_ = false;
  validating_ = rollingBack_ = false;
  previewPending_ = false;
  isMoveBack_ = false;
  shuffleTime_ = 0;
  bombTime_ = 0;
  bombPiece_ = {};
  pending_.clear();
  state_ = GameState::None;
  ResetDrag();
}

bool BoardModel::FillAdvance() {
  if (!filling_) return false;
  if (++fillSteps_ > fillStepCap_) {
    spdlog::error("[GameGrid] the fill did not settle in {} steps; stopped", fillStepCap_);
    filling_ = false;
    state_ = GameState::None;
    return false;
  }
  if (FillStep()) {
    inverse_ = !inverse_;
    return true;
  }
  if (ClearAllValidMatches()) return true;
  filling_ = false;
  state_ = GameState::None;
  return false;
}

void BoardModel::Settle() {
  if (!filling_) StartFill();
  while (FillAdvance()) {
  }
  BecameIdle();
}

void BoardModel::RefreshFill() {
  if (layout_.isModeNoFill) return;
  if (!filling_) StartFill();
}

void BoardModel::RequestRefill() {
  if (layout_.isModeNoFill) return;
  if (IsIdle() && pending_.empty()) {
    RefreshFill();
    return;
  }
  if (std::none_of(pending_.begin(), pending_.end(), [](const Pending& q) { return q.kind == Pending::Refill; }))
    pending_.push_back({Pending::Refill, {}, 0});
}

bool BoardModel::AheadAllEmpty(int x, int aheadY, int w) const {
  for (int i = 0; i < w; ++i)
    if (!CellIsEmpty(x + i, aheadY)) return false;
  return true;
}

bool BoardModel::FillStep() {
  bool changed = false;
  const bool rev = layout_.isReverseGravity;
  const int exitRow = rev ? 0 : yDim_ - 1;
  const int entryRow = rev ? yDim_ - 1 : 0;
  const int entryPos = rev ? yDim_ : -1;
  const int dir = rev ? -1 : 1;
  const bool create = layout_.isCreateNewPieceWhenFill;

  // 1. Items in the exit row leave the board.
  for (int x = 0; x < xDim_; ++x) {
    const Piece* p = Get(At(x, exitRow));
    if (!p || p->type != PieceType::ItemBase || p->item < 0) continue;
    const int g = p->item;
    const Item& it = items_[size_t(g)];
    const int w = it.sizeX, h = it.sizeY;
    const int gx = it.x;
    for (int i = 0; i < w; ++i)
      for (int j = 0; j < h; ++j) {
        const int cy = rev ? j : exitRow - j;
        if (InBoard(gx + i, cy)) {
          const Piece* cp = Get(At(gx + i, cy));
          if (cp && cp->item == g) SpawnEmpty(gx + i, cy);
        }
      }
    ItemLeaves(g);
    changed = true;
  }

  // 2. Whether any item can sink: then no piece slides diagonally.
  bool itemCanSink = false;
  for (int y = 0; y < yDim_ && !itemCanSink; ++y) {
    if (y == exitRow) continue;
    for (int x = 0; x < xDim_; ++x) {
      const Piece* p = Get(At(x, y));
      if (!p || p->type != PieceType::ItemBase || p->item < 0) continue;
      const Item& it = items_[size_t(p->item)];
      if (ItemFits(it) && AheadAllEmpty(it.x, y + dir, it.sizeX)) {
        itemCanSink = true;
        break;
      }
    }
  }

  // 3. Moves, row by row against the direction of travel.
  for (int row = rev ? 1 : yDim_ - 2; rev ? row <= yDim_ - 1 : row >= 0; row -= dir) {
    const int ahead = row + dir;
    // Items first.
    for (int k = 0; k < xDim_; ++k) {
      const int x = inverse_ ? xDim_ - 1 - k : k;
      const Piece* p = Get(At(x, row));
      if (!p || p->type != PieceType::ItemBase || p->item < 0) continue;
      const int g = p->item;
      Item& it = items_[size_t(g)];
      if (!ItemFits(it) || !create || !AheadAllEmpty(it.x, ahead, it.sizeX)) continue;
      const int back = rev ? it.y - 1 + it.sizeY : it.y + 1 - it.sizeY;
      for (int i = 0; i < it.sizeX; ++i) {
        const PieceHandle e = At(it.x + i, ahead);
        Free(e, true);
      }
      it.y += dir;
      RegisterItem(g);
      if (InBoard(it.x, back))
        for (int i = 0; i < it.sizeX; ++i) {
          const Piece* bp = Get(At(it.x + i, back));
          if (!bp || bp->item == g) SpawnEmpty(it.x + i, back);
        }
      listener_->OnItemMove(g, fillTime_);
      if (!listItem_.empty() && listItem_.front() == g) ++numTimeMoveItem_;
      changed = true;
    }
    // Then pieces.
    for (int k = 0; k < xDim_; ++k) {
      const int x = inverse_ ? xDim_ - 1 - k : k;
      if (!CellMovable(x, row)) continue;
      int tx = -1;
      if (CellIsEmpty(x, ahead)) {
        tx = x;
      } else if (!itemCanSink) {
        const int first = inverse_ ? 1 : -1;
        for (int dx : {first, -first}) {
          const int cx = x + dx;
          if (cx < 0 || cx >= xDim_ || !CellIsEmpty(cx, ahead)) continue;
          // Usable when the column above the target is closed by a fixed piece before any movable one.
          bool usable = false;
          for (int cy = row; cy >= 0 && cy < yDim_; cy -= dir) {
            const Piece* q = Get(At(cx, cy));
            if (!q || q->type == PieceType::Empty) continue;
            usable = !(IsMovable(*q) && !q->beingCleared);
            break;
          }
          if (usable) {
            tx = cx;
            break;
          }
        }
      }
      if (tx < 0) continue;
      const PieceHandle ph = At(x, row);
      Free(At(tx, ahead), true);
      if (!create && HasBackground(x, row) && !HasBackground(tx, ahead)) {
        bg_[size_t(row * xDim_ + x)] = 0;
        bg_[size_t(ahead * xDim_ + tx)] = 1;
        listener_->OnBackgroundMoved(x, row, tx, ahead);
      }
      Place(tx, ahead, ph);
      listener_->OnPieceMove(ph, tx, ahead, fillTime_);
      SpawnEmpty(x, row);
      changed = true;
    }
  }

  // 4. A new item enters at the spacing.
  if (layout_.isMultiItem && numTimeMoveItem_ >= layout_.distanceItem) {
    numTimeMoveItem_ = 0;
    if (!layout_.items.empty()) {
      const BoardItemSpec& s = layout_.items.front();
      if (s.x + s.sizeX <= xDim_ && create && AheadAllEmpty(s.x, entryRow, s.sizeX)) {
        for (int i = 0; i < s.sizeX; ++i) Free(At(s.x + i, entryRow), true);
        const int g = CreateItem(s, s.x, entryPos);
        if (g >= 0) {
          items_[size_t(g)].y = entryRow;
          RegisterItem(g);
          listener_->OnItemMove(g, fillTime_);
          listItem_.push_back(g);
          changed = true;
        }
      }
    }
  }

  // 5. New pieces enter the entry row.
  for (int x = 0; x < xDim_; ++x) {
    const PieceHandle e = At(x, entryRow);
    if (!CellIsEmpty(x, entryRow)) continue;
    Free(e, true);
    if (!create) continue;
    const int color = GetSmartRandomColor(x, entryRow, colorTypes_);
    PieceHandle h = Alloc(PieceType::Normal, x, entryRow);
    P(h)->color = color;
    Place(x, entryRow, h);
    listener_->OnPieceSpawned(h, x, entryPos);
    listener_->OnPieceMove(h, x, entryRow, fillTime_);
    changed = true;
  }
  return changed;
}

int BoardModel::GetSmartRandomColor(int x, int y, const std::vector<int>& available) {
  std::array<int, kMaxColors> cand{};
  int n = 0;
  for (int c : available)
    if (n < kMaxColors) cand[size_t(n++)] = c;
  const int dir = layout_.isReverseGravity ? -1 : 1;
  auto has = [&](int cx, int cy, int c) {
    const Piece* p = Get(At(cx, cy));
    return InBoard(cx, cy) && p && IsColored(*p) && p->color == c;
  };
  for (int i = n - 1; i >= 0; --i) {
    const int c = cand[size_t(i)];
    const bool bad = (InBoard(x, y + dir) && InBoard(x, y + 2 * dir) && has(x, y + dir, c) && has(x, y + 2 * dir, c)) ||
                     (x - 2 >= 0 && has(x - 1, y, c) && has(x - 2, y, c)) ||
                     (x + 2 < xDim_ && has(x + 1, y, c) && has(x + 2, y, c)) ||
                     (x - 1 >= 0 && x + 1 < xDim_ && has(x - 1, y, c) && has(x + 1, y, c));
    if (bad) {
      for (int k = i; k < n - 1; ++k) cand[size_t(k)] = cand[size_t(k + 1)];
      --n;
    }
  }
  if (n > 0) return cand[size_t(RandomIndex(n))];
  if (available.empty()) return int(ColorType::Blue);
  return available[size_t(RandomIndex(int(available.size())))];
}

// ---------------------------------------------------------------- items

int BoardModel::CreateItem(const BoardItemSpec& spec, int x, int y) {
  int g;
  if (!freeItems_.empty()) {
    g = freeItems_.back();
    freeItems_.pop_back();
  } else {
    g = int(items_.size());
    items_.emplace_back();
  }
  Item& it = items_[size_t(g)];
  const uint32_t gen = it.gen + 1;
  std::vector<PieceHandle> keep = std::move(it.pieces);
  it = Item{};
  it.pieces = std::move(keep);
  it.gen = gen;
  it.alive = true;
  it.onBoard = true;
  it.x = x;
  it.y = y;
  it.sizeX = spec.sizeX;
  it.sizeY = spec.sizeY;
  it.templateIndex = spec.templateIndex;
  it.pieces.assign(size_t(spec.sizeX * spec.sizeY), PieceHandle{});
  for (int i = 0; i < it.sizeX; ++i)
    for (int j = 0; j < it.sizeY; ++j) {
      const PieceHandle h = Alloc(i == 0 && j == 0 ? PieceType::ItemBase : PieceType::Item, x + i, y - j);
      P(h)->item = g;
      it.pieces[size_t(i * it.sizeY + j)] = h;
    }
  listener_->OnItemSpawned(g);
  RegisterItem(g);
  return g;
}

void BoardModel::RegisterItem(int g) {
  Item& it = items_[size_t(g)];
  for (int i = 0; i < it.sizeX; ++i)
    for (int j = 0; j < it.sizeY; ++j) {
      const PieceHandle h = it.pieces[size_t(i * it.sizeY + j)];
      Piece* p = P(h);
      if (!p) continue;
      const int cx = it.x + i, cy = it.y - j;
      // A cell that left the board (or is still above it) is no cell's piece.
      if (p->inGrid && InBoard(p->x, p->y) && cells_[size_t(p->y * xDim_ + p->x)] == h)
        cells_[size_t(p->y * xDim_ + p->x)] = PieceHandle{};
      p->inGrid = false;
      p->x = cx;
      p->y = cy;
      if (InBoard(cx, cy)) Place(cx, cy, h);
    }
}

void BoardModel::ItemLeaves(int g) {
  Item& it = items_[size_t(g)];
  it.onBoard = false;
  listener_->OnItemLeft(g);
  // The views keep the cell pieces as the leaving object's children; the model forgets them.
  for (PieceHandle h : it.pieces) Free(h, false);
  RemoveFromList(g);
  it.alive = false;
  freeItems_.push_back(g);
}

void BoardModel::RemoveFromList(int g) {
  auto pos = std::find(listItem_.begin(), listItem_.end(), g);
  if (pos != listItem_.end()) listItem_.erase(pos);
}

// ---------------------------------------------------------------- shuffle, bomb, utilities

void BoardModel::ShufflePieces(float moveTime) {
  if (!IsIdle() || !pending_.empty()) {
    pending_.push_back({Pending::Shuffle, {}, moveTime});
    return;
  }
  DoShuffle(moveTime);
}

void BoardModel::DoShuffle(float moveTime) {
  shufflePieces_.clear();
  shuffleCells_.clear();
  for (int y = 0; y < yDim_; ++y)
    for (int x = 0; x < xDim_; ++x) {
      const PieceHandle h = At(x, y);
      const Piece* p = Get(h);
      if (!p || p->type != PieceType::Normal || !p->active || p->beingCleared) continue;
      shufflePieces_.push_back(h);
      shuffleCells_.push_back({0, y * xDim_ + x});
    }
  // The greedy deal can corner itself into a line; a few fresh orders are tried and the deal
  // with the fewest forced lines is kept.
  constexpr int kDeals = 8;
  int bestForced = -1;
  for (int deal = 0; deal < kDeals && bestForced != 0; ++deal) {
    for (auto& c : shuffleCells_) c.first = rng_();
    std::sort(shuffleCells_.begin(), shuffleCells_.end());
    shuffleTrial_.assign(cells_.size(), PieceHandle{});
    shuffleRemaining_.assign(shufflePieces_.begin(), shufflePieces_.end());
    int forced = 0;
    for (const auto& c : shuffleCells_) {
      const int cx = c.second % xDim_, cy = c.second / xDim_;
      size_t pick = 0;
      bool found = false;
      for (size_t i = 0; i < shuffleRemaining_.size(); ++i) {
        shuffleTrial_[size_t(c.second)] = shuffleRemaining_[i];
        if (!HasMatchAt(shuffleTrial_, cx, cy)) {
          pick = i;
          found = true;
          break;
        }
      }
      if (!found) ++forced;  // every piece makes a line here: the first one goes anyway
      shuffleTrial_[size_t(c.second)] = shuffleRemaining_[pick];
      shuffleRemaining_.erase(shuffleRemaining_.begin() + std::ptrdiff_t(pick));
    }
    if (bestForced < 0 || forced < bestForced) {
      bestForced = forced;
      shuffleBest_.assign(shuffleTrial_.begin(), shuffleTrial_.end());
    }
  }
  shuffleTrial_.swap(shuffleBest_);
  // Elements stay with their cells: the piece that arrives takes the cell's element.
  shuffleElements_.clear();
  shuffleElementFrom_.clear();
  shuffleElementTo_.clear();
  for (const auto& c : shuffleCells_) {
    const PieceHandle oldHandle = cells_[size_t(c.second)];
    const Piece* old = Get(oldHandle);
    shuffleElements_.push_back(old ? old->element : kNoElement);
    if (old && old->element != kNoElement) {
      shuffleElementFrom_.push_back(oldHandle);
      shuffleElementTo_.push_back(shuffleTrial_[size_t(c.second)]);
    }
  }
  size_t k = 0;
  for (const auto& c : shuffleCells_) {
    const PieceHandle h = shuffleTrial_[size_t(c.second)];
    Piece* p = P(h);
    p->x = c.second % xDim_;
    p->y = c.second / xDim_;
    cells_[size_t(c.second)] = h;
    p->inGrid = true;
    p->element = shuffleElements_[k++];
    listener_->OnPieceMove(h, p->x, p->y, moveTime);
  }
  if (!shuffleElementFrom_.empty()) listener_->OnElementsHandedOver(shuffleElementFrom_, shuffleElementTo_);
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
  ClearGamePiece(h);
  // The cell is remembered: the piece may have finished breaking and left it when the wait ends.
  const Piece* hit = Get(h);
  bombBroke_ = !hit || !hit->inGrid || hit->beingCleared;
  bombX_ = x;
  bombY_ = y;
  state_ = GameState::Animating;
  bombPiece_ = h;
  bombTime_ = delay > 0 ? delay : 1e-6f;
}

void BoardModel::DestroyBgPiece(PieceHandle h) {
  const Piece* p = Get(h);
  if (!p || p->x >= xDim_ || p->y >= yDim_ || At(p->x, p->y) != h) return;
  const int x = p->x, y = p->y;
  if (HasBackground(x, y)) {
    bg_[size_t(y * xDim_ + x)] = 0;
    listener_->OnBackgroundDestroyed(x, y);
  }
  SpawnEmpty(x, y);
}

void BoardModel::DestroyPiece(PieceHandle h) {
  // The clear starts first, so the piece breaks on its clock instead of vanishing with its cell.
  ClearableClear(h);
  DestroyBgPiece(h);
}

}  // namespace game
