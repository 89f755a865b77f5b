#pragma once
// BoardCells: the cells of a match board and the pieces and multi-cell items standing in them.
// Pieces live in slots addressed by generation handles; a cell holds a handle and a piece knows its
// cell. Placing a piece in a cell frees the piece it replaces unless that piece has a home of its
// own (it is breaking, or an item keeps it). Every list has its capacity reserved in Reset, so
// nothing here allocates while the board plays.
#include <array>
#include <cstddef>
#include <vector>

#include "board/model/BoardLayout.h"

namespace game {

class BoardCells {
 public:
  /// Sizes the board to xDim * yDim empty cells without backgrounds and forgets every piece and
  /// item without callbacks. The element blocks are kept.
  void Reset(int xDim, int yDim, const std::array<PieceKindTraits, kPieceTypeSlots>& traits);
  void SetListener(BoardListener* l) { listener_ = l ? l : &nullListener_; }
  BoardListener& listener() const { return *listener_; }
  /// Element kinds that keep a piece from being pressed (`isBlock`), by ElementType.
  void SetElementBlocks(int elementType, bool blocks);

  // ---- the grid ----
  int xDim() const { return xDim_; }
  int yDim() const { return yDim_; }
  bool InBoard(int x, int y) const { return x >= 0 && y >= 0 && x < xDim_ && y < yDim_; }
  size_t Index(int x, int y) const { return size_t(y * xDim_ + x); }
  PieceHandle At(int x, int y) const { return InBoard(x, y) ? cells_[Index(x, y)] : PieceHandle{}; }
  /// The cell's slot itself (the caller checks the bounds): a trial swap writes it and restores it.
  PieceHandle& Cell(int x, int y) { return cells_[Index(x, y)]; }
  const std::vector<PieceHandle>& grid() const { return cells_; }
  bool HasBackground(int x, int y) const { return InBoard(x, y) && bg_[Index(x, y)] != 0; }
  void SetBackground(int x, int y, bool on) { bg_[Index(x, y)] = on ? 1 : 0; }
  /// Removes the cell's background and tells the views; false when there was none.
  bool DestroyBackground(int x, int y);

  // ---- pieces ----
  const BoardPiece* Get(PieceHandle h) const {
    if (h.index >= pieces_.size()) return nullptr;
    const BoardPiece& p = pieces_[h.index];
    return p.alive && p.gen == h.gen ? &p : nullptr;
  }
  BoardPiece* Mut(PieceHandle h) { return const_cast<BoardPiece*>(Get(h)); }
  const PieceKindTraits& Traits(PieceType t) const { return traits_[size_t(t)]; }
  bool IsMovable(const BoardPiece& p) const { return traits_[size_t(p.type)].movable; }
  bool IsColored(const BoardPiece& p) const { return traits_[size_t(p.type)].colored; }
  bool IsClearable(const BoardPiece& p) const { return traits_[size_t(p.type)].clearable; }
  bool IsAvailable(const BoardPiece& p) const {
    const bool elementBlocks = p.element >= 0 && p.element < 4 && elementBlocks_[size_t(p.element)];
    return !elementBlocks && !p.blocked;
  }
  bool IsCanClear(const BoardPiece& p) const { return p.element != int(ElementType::Hidden) && !p.blocked; }
  bool CellIsEmpty(int x, int y) const {
    const BoardPiece* p = Get(At(x, y));
    return p && p->type == PieceType::Empty;
  }
  bool CellMovable(int x, int y) const {
    const BoardPiece* p = Get(At(x, y));
    return p && IsMovable(*p) && !p->beingCleared;
  }

  /// A new piece in a free slot, in no cell yet.
  PieceHandle Alloc(PieceType type, int x, int y);
  /// The piece leaves its cell and its slot; `notify` tells the views it is gone.
  void Free(PieceHandle h, bool notify);
  /// Records h at the cell; a piece it replaces goes unless it is breaking or an item keeps it.
  void Place(int x, int y, PieceHandle h);
  /// Places a new piece of `type` at the cell, its view coming from (fromX, fromY); logged and
  /// null outside the board.
  PieceHandle Spawn(int x, int y, PieceType type, int fromX, int fromY);
  PieceHandle SpawnEmpty(int x, int y) { return Spawn(x, y, PieceType::Empty, x, y); }
  /// A fresh Empty piece takes the piece's cell and the cell's background goes.
  void DestroyBgPiece(PieceHandle h);
  void SetActive(PieceHandle h, bool active) {
    if (BoardPiece* p = Mut(h)) p->active = active;
  }
  void ActiveAll(bool active);
  /// Pieces of a kind, columns outer and rows inner.
  void GetPiecesOfType(PieceType type, std::vector<PieceHandle>& out) const;
  int livePieces() const { return livePieces_; }

  // ---- items ----
  const BoardItem* GetItem(int item) const;
  BoardItem& item(int g) { return items_[size_t(g)]; }
  const BoardItem& item(int g) const { return items_[size_t(g)]; }
  /// Makes an item of `spec`'s size with its head at (x, y) (possibly above the board) and puts
  /// its pieces in the cells it covers on the board.
  int CreateItem(const BoardItemSpec& spec, int x, int y);
  /// Puts the item's pieces in the cells it covers now; cells off the board hold none of them.
  void RegisterItem(int item);
  /// The item leaves the board: its views become a physics object, the model forgets its pieces.
  void ItemLeaves(int item);
  bool ItemFits(const BoardItem& g) const { return g.x + g.sizeX <= xDim_; }
  /// Whether the w cells from (x, aheadY) rightwards are all Empty.
  bool AheadAllEmpty(int x, int aheadY, int w) const;
  /// The items on the board in the order they came.
  std::vector<int>& listItem() { return listItem_; }
  const std::vector<int>& listItem() const { return listItem_; }

 private:
  BoardListener nullListener_;
  BoardListener* listener_ = &nullListener_;
  std::array<PieceKindTraits, kPieceTypeSlots> traits_{};
  std::array<bool, 4> elementBlocks_{true, true, true, false};
  int xDim_ = 0, yDim_ = 0;
  std::vector<BoardPiece> pieces_;
  std::vector<uint32_t> freeSlots_;
  std::vector<PieceHandle> cells_;
  std::vector<uint8_t> bg_;
  std::vector<BoardItem> items_;
  std::vector<int> freeItems_;
  std::vector<int> listItem_;
  int livePieces_ = 0;
};

}  // namespace game
