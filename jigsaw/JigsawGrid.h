#pragma once
// GridPos: a cell of a jigsaw board's hexagon grid (column, row), written [x, y] in content files.
#include <compare>

#include "engine/core/Math.h"

namespace game {

struct GridPos {
  int x = 0;
  int y = 0;
  auto operator<=>(const GridPos&) const = default;
};

}  // namespace game
