#pragma once
// The board's one match rule, read off the grid: which pieces a piece would clear standing at a
// cell (runs of three, their crossings and, on boards that ask for it, the squares beside them),
// and whether a cell of any piece grid lies in a straight run of three. Neither keeps anything
// between calls; the lists a search builds are the caller's scratch, so a search allocates nothing.
#include <vector>

#include "board/model/BoardCells.h"

namespace game {

/// The lists one search works in: the run being scanned, the crossing scan, the result under
/// construction and the streak of the square extension.
struct MatchScratch {
  std::vector<PieceHandle> run, perp, result, streak;
  void Reserve(size_t n);
};

/// The match `piece` would make standing at (newX, newY), whatever the grid holds there, in match
/// order (the order pieces were first added); null when none. With `checkSquares` the pieces
/// beside a run that close a square with it join. The list is `scratch.result`.
const std::vector<PieceHandle>* FindMatch(const BoardCells& cells, PieceHandle piece, int newX, int newY,
                                          bool checkSquares, MatchScratch& scratch);

/// Whether (x, y) of `grid` (one handle per cell of `cells`, row-major) lies in a straight run of
/// three of one colour; colours only are compared.
bool HasLineAt(const BoardCells& cells, const std::vector<PieceHandle>& grid, int x, int y);

}  // namespace game
