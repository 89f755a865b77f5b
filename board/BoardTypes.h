#pragma once
// The match board's enumerations and the handle of a board piece.
#include <cstdint>

namespace game {

/// Kinds of board pieces.
enum class PieceType : int {
  Empty = 0,
  Normal = 1,
  Bubble = 2,
  RowClear = 3,
  ColumnClear = 4,
  Rainbow = 5,
  Count = 6,
  ItemBase = 7,
  Item = 8,
  Block = 9,
};
inline constexpr int kPieceTypeSlots = 10;

/// Piece colours; also the layout's colour codes.
enum class ColorType : int {
  Blue = 0,
  Green = 1,
  Orange = 2,
  Red = 3,
  Violet = 4,
  Yellow = 5,
  Any = 6,
  Count = 7,
  Item = 8,
  None = -1,
  Block = -2,
};

/// Kinds of cell elements carried by pieces.
enum class ElementType : int { Freeze = 0, Hidden = 1, Lock = 2, Sticky = 3 };
inline constexpr int kNoElement = -1;

/// Input state of a board.
enum class GameState : int { None = 0, SelectionStarted = 1, Animating = 2 };

/// A board piece by slot and generation; resolves to nothing once the piece is gone.
struct PieceHandle {
  uint32_t index = 0xffffffffu;
  uint32_t gen = 0;
  bool IsNull() const { return index == 0xffffffffu; }
  bool operator==(const PieceHandle&) const = default;
};

}  // namespace game
