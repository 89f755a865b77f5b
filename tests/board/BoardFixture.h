#pragma once
// Boards written as rows of letters, and the checks every board state must pass.
//   B G O R V Y  a Normal piece of that colour     #  a Block
//   .            no cell                           e  an item footprint cell (becomes Empty)
//   A            colour code 6 (Any)
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/BoardModel.h"

namespace boardtest {

inline std::array<game::PieceKindTraits, game::kPieceTypeSlots> Traits() {
  std::array<game::PieceKindTraits, game::kPieceTypeSlots> t{};
  for (auto& k : t) k.present = true;
  auto set = [&](game::PieceType type, bool movable, bool colored, bool clearable) {
    auto& k = t[size_t(type)];
    k.movable = movable;
    k.colored = colored;
    k.clearable = clearable;
  };
  set(game::PieceType::Normal, true, true, true);
  set(game::PieceType::Bubble, false, false, true);
  set(game::PieceType::RowClear, true, true, true);
  set(game::PieceType::ColumnClear, true, true, true);
  set(game::PieceType::Rainbow, true, false, true);
  return t;
}

inline int Code(char c) {
  switch (c) {
    case 'B': return 0;
    case 'G': return 1;
    case 'O': return 2;
    case 'R': return 3;
    case 'V': return 4;
    case 'Y': return 5;
    case 'A': return 6;
    case '#': return -2;
    case '.': return -1;
    case 'e': return 8;
    default: return 6;
  }
}

inline game::BoardLayout Layout(const std::vector<std::string>& rows, std::vector<int> colors = {0, 1, 2, 3, 4, 5}) {
  game::BoardLayout l;
  l.yDim = int(rows.size());
  l.xDim = int(rows.front().size());
  for (const auto& r : rows)
    for (char c : r) l.colors.push_back(Code(c));
  l.colorTypes = std::move(colors);
  l.fillTime = 0.1f;
  return l;
}

/// Checks the board's structural promises; returns an empty string when they hold.
inline std::string Invariants(const game::BoardModel& m) {
  int inGridPieces = 0;
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x) {
      const game::PieceHandle h = m.At(x, y);
      const auto* p = m.Get(h);
      const int code = m.LayoutCode(x, y);
      if (code == -1) {
        if (!h.IsNull()) return "a piece in a cell the layout has not at " + std::to_string(x) + "," + std::to_string(y);
        continue;
      }
      if (!p) {
        const bool entryGap = !m.layout().isCreateNewPieceWhenFill;
        if (!h.IsNull() || !entryGap) return "no live piece at " + std::to_string(x) + "," + std::to_string(y);
        continue;
      }
      if (p->x != x || p->y != y)
        return "piece at " + std::to_string(x) + "," + std::to_string(y) + " thinks it is at " + std::to_string(p->x) +
               "," + std::to_string(p->y);
      if (!p->inGrid) return "cell piece not marked in grid";
      ++inGridPieces;
    }
  // Every live piece is a cell's piece, breaking, or a cell of an item partly above the board.
  int breaking = m.BreakingCount();
  int itemsOffBoard = 0;
  for (int g : m.listItem()) {
    const auto* it = m.GetItem(g);
    if (!it) return "a listed item is gone";
    for (auto h : it->pieces)
      if (const auto* p = m.Get(h); p && !p->inGrid) ++itemsOffBoard;
  }
  int breakingInGrid = 0;
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x)
      if (const auto* p = m.Get(m.At(x, y)); p && p->beingCleared) ++breakingInGrid;
  if (m.LivePieceCount() != inGridPieces + breaking - breakingInGrid + itemsOffBoard)
    return "orphans: " + std::to_string(m.LivePieceCount()) + " live, " + std::to_string(inGridPieces) +
           " in cells, " + std::to_string(breaking) + " breaking, " + std::to_string(itemsOffBoard) + " item cells above";
  return {};
}

}  // namespace boardtest
