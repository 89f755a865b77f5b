#pragma once
// BoardShuffler: deals the board's active Normal pieces to new cells so that as few lines as
// possible stand ready-made. Elements stay with their cells: the piece that arrives takes the
// cell's element.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "board/model/BoardCells.h"

namespace game {

class BoardShuffler {
 public:
  BoardShuffler(BoardCells& cells, std::mt19937_64& rng) : cells_(cells), rng_(rng) {}

  /// Capacity for a board of n cells, so a deal allocates nothing.
  void Reserve(size_t n);
  /// Deals the pieces now; their views travel to their new cells over `moveTime`.
  void Deal(float moveTime);

 private:
  /// One greedy deal into trial_; returns how many cells had to take a piece that makes a line.
  int TryDeal();

  BoardCells& cells_;
  std::mt19937_64& rng_;
  std::vector<PieceHandle> pieces_, trial_, best_, remaining_;
  std::vector<std::pair<uint64_t, int>> order_;  // (random key, cell index)
  std::vector<int> elements_;
  std::vector<PieceHandle> elementFrom_, elementTo_;
};

}  // namespace game
