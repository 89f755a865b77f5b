/*
 * Keeps the cell array, the piece slots and the item records in step. Pieces come from Alloc, take
 * a cell through Place and return their slot through Free, and items use the same path for each of
 * their cells. Reset must run first, as it sizes the arrays the others index. A null handle in a
 * cell is not the same as an Empty piece: CellIsEmpty is true only for the latter. The listener is
 * called in the middle of these methods, so the order around each call decides what it can read.
 */
#include "board/model/BoardCells.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace game {

void BoardCells::Reset(int xDim, int yDim, const std::array<PieceKindTraits, kPieceTypeSlots>& traits) {
  traits_ = traits;
  xDim_ = xDim;
  yDim_ = yDim;
  const size_t n = size_t(xDim_) * size_t(yDim_);
  // Room for three pieces per cell and some spare, as breaking pieces and item parts above the
  // board hold slots without a cell. An 8x8 board reserves 256.
  const size_t cap = n * 3 + 64;
  // Generations start over with the slots, so handles from before a Reset must be dropped.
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
  livePieces_ = 0;
}

void BoardCells::SetElementBlocks(int elementType, bool blocks) {
  if (elementType >= 0 && elementType < 4) elementBlocks_[size_t(elementType)] = blocks;
}

bool BoardCells::DestroyBackground(int x, int y) {
  if (!HasBackground(x, y)) return false;
  bg_[Index(x, y)] = 0;
  listener_->OnBackgroundDestroyed(x, y);
  return true;
}

PieceHandle BoardCells::Alloc(PieceType type, int x, int y) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = uint32_t(pieces_.size());
    pieces_.emplace_back();
  }
  BoardPiece& p = pieces_[index];
  // Raising the generation makes old handles to a reused slot fail in Get: after slot 5 goes from
  // generation 2 to 3, handle {5, 2} gives null. It is read before the assignment below wipes the
  // slot.
  const uint32_t gen = p.gen + 1;
  p = BoardPiece{};
  p.gen = gen;
  p.alive = true;
  p.type = type;
  p.x = x;
  p.y = y;
  ++livePieces_;
  return PieceHandle{index, gen};
}

void BoardCells::Free(PieceHandle h, bool notify) {
  BoardPiece* p = Mut(h);
  // A stale handle ends here, so freeing twice cannot put a slot on the free list twice.
  if (!p) return;
  if (p->inGrid && InBoard(p->x, p->y) && cells_[Index(p->x, p->y)] == h) cells_[Index(p->x, p->y)] = PieceHandle{};
  // Called while the piece is still alive, so the listener can read it through Get, though its
  // cell is already cleared.
  if (notify) listener_->OnPieceDestroyed(h);
  p->alive = false;
  p->inGrid = false;
  freeSlots_.push_back(h.index);
  --livePieces_;
}

void BoardCells::Place(int x, int y, PieceHandle h) {
  if (!InBoard(x, y)) return;
  PieceHandle& cell = cells_[Index(x, y)];
  // Without this, placing an Empty piece on its own cell would free it.
  if (cell == h) return;
  if (BoardPiece* old = Mut(cell)) {
    old->inGrid = false;
    // A piece that loses its cell has no other home, unless it is breaking (it goes on its own
    // clock) or belongs to an item (the item keeps it).
    if (old->type == PieceType::Empty || (!old->beingCleared && old->item < 0)) Free(cell, true);
  }
  cell = h;
  if (BoardPiece* p = Mut(h)) {
    // The old cell is cleared only if it still holds h, as another piece may have taken it. It is
    // left with a null handle, so a caller that wants it to count as empty must spawn an Empty
    // piece there.
    if (p->inGrid && (p->x != x || p->y != y) && InBoard(p->x, p->y) && cells_[Index(p->x, p->y)] == h)
      cells_[Index(p->x, p->y)] = PieceHandle{};
    p->x = x;
    p->y = y;
    p->inGrid = true;
  }
}

PieceHandle BoardCells::Spawn(int x, int y, PieceType type, int fromX, int fromY) {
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

void BoardCells::DestroyBgPiece(PieceHandle h) {
  const BoardPiece* p = Get(h);
  if (!p || p->x >= xDim_ || p->y >= yDim_ || At(p->x, p->y) != h) return;
  // Copied first, because the calls below can free the piece or reuse its slot.
  const int x = p->x, y = p->y;
  DestroyBackground(x, y);
  SpawnEmpty(x, y);
}

void BoardCells::ActiveAll(bool active) {
  for (PieceHandle h : cells_) SetActive(h, active);
}

// Appends to `out` without clearing it.
void BoardCells::GetPiecesOfType(PieceType type, std::vector<PieceHandle>& out) const {
  for (int x = 0; x < xDim_; ++x)
    for (int y = 0; y < yDim_; ++y)
      if (const BoardPiece* p = Get(At(x, y)); p && p->type == type) out.push_back(At(x, y));
}

// ---------------------------------------------------------------- items

const BoardItem* BoardCells::GetItem(int item) const {
  if (item < 0 || item >= int(items_.size()) || !items_[size_t(item)].alive) return nullptr;
  return &items_[size_t(item)];
}

// Cells outside the board or with a null handle are not Empty, so they give false.
bool BoardCells::AheadAllEmpty(int x, int aheadY, int w) const {
  for (int i = 0; i < w; ++i)
    if (!CellIsEmpty(x + i, aheadY)) return false;
  return true;
}

int BoardCells::CreateItem(const BoardItemSpec& spec, int x, int y) {
  int g;
  if (!freeItems_.empty()) {
    g = freeItems_.back();
    freeItems_.pop_back();
  } else {
    g = int(items_.size());
    items_.emplace_back();
  }
  BoardItem& it = items_[size_t(g)];
  const uint32_t gen = it.gen + 1;
  // The old vector is carried over the reset to reuse its memory.
  std::vector<PieceHandle> keep = std::move(it.pieces);
  it = BoardItem{};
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
      // Items extend right and down from the head: a 2x3 item at (4, 7) covers columns 4 to 5 and
      // rows 7 to 5. Its pieces are stored column by column, so i = 1, j = 2 is index 5.
      const PieceHandle h = Alloc(i == 0 && j == 0 ? PieceType::ItemBase : PieceType::Item, x + i, y - j);
      Mut(h)->item = g;
      it.pieces[size_t(i * it.sizeY + j)] = h;
    }
  listener_->OnItemSpawned(g);
  RegisterItem(g);
  return g;
}

void BoardCells::RegisterItem(int g) {
  BoardItem& it = items_[size_t(g)];
  for (int i = 0; i < it.sizeX; ++i)
    for (int j = 0; j < it.sizeY; ++j) {
      const PieceHandle h = it.pieces[size_t(i * it.sizeY + j)];
      BoardPiece* p = Mut(h);
      if (!p) continue;
      const int cx = it.x + i, cy = it.y - j;
      // A cell that left the board (or is still above it) is no cell's piece.
      if (p->inGrid && InBoard(p->x, p->y) && cells_[Index(p->x, p->y)] == h) cells_[Index(p->x, p->y)] = PieceHandle{};
      // Cleared before x and y change, so that Place does not take the new coordinates for the old
      // cell. When an item drops one row, its head replaces the part below; Place keeps that part
      // because it belongs to an item, and the loop places it next.
      p->inGrid = false;
      p->x = cx;
      p->y = cy;
      if (InBoard(cx, cy)) Place(cx, cy, h);
    }
}

void BoardCells::ItemLeaves(int g) {
  BoardItem& it = items_[size_t(g)];
  it.onBoard = false;
  // Comes before the pieces are freed, so the listener can still look them up.
  listener_->OnItemLeft(g);
  // The views keep the cell pieces as the leaving object's children; the model forgets them.
  for (PieceHandle h : it.pieces) Free(h, false);
  auto pos = std::find(listItem_.begin(), listItem_.end(), g);
  if (pos != listItem_.end()) listItem_.erase(pos);
  it.alive = false;
  freeItems_.push_back(g);
}

}  // namespace game
