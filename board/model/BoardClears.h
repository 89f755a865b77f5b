#pragma once
// BoardClears: what takes pieces off the board. The board-wide clear of every match, the clear of
// one cell and what it sets off (a row, column or colour clearer's own clear, hidden elements
// beside it, bubbles around it), elements broken in place of their piece, and the breaking pieces'
// clock: a cleared piece leaves its cell at once and breaks, then goes, on its own time.
#include <vector>

#include "board/model/BoardCells.h"
#include "board/model/MatchFinder.h"

namespace game {

class BoardClears {
 public:
  /// Told when a piece that was cleared in place goes and leaves its cell empty: the board
  /// needs a refill.
  class Host {
   public:
    virtual void CellLeftEmpty() = 0;

   protected:
    ~Host() = default;
  };

  BoardClears(BoardCells& cells, const BoardLayout& layout, MatchScratch& scratch, Host& host)
      : cells_(cells), layout_(layout), scratch_(scratch), host_(host) {}

  /// No piece breaking and the counters at zero; capacity for `capacity` breaking pieces.
  void Reset(size_t capacity);

  /// Clears every match on the board, row by row; true when any piece was removed.
  bool ClearAllValidMatches();
  /// Clears the cell's piece (a lock breaks instead); true when a piece was removed.
  bool ClearPiece(int x, int y);
  void ClearColor(int color);
  void ClearRow(int row);
  void ClearColumn(int column);
  /// The piece's own clear: nothing while blocked; elements other than Freeze break instead of
  /// the piece. The piece stays in its cell until replaced.
  void ClearGamePiece(PieceHandle h);
  void ClearElement(PieceHandle h);
  /// Starts the timed clear of a clearable piece (and the line or colour it clears).
  void ClearableClear(PieceHandle h);
  /// Advances the breaking pieces: they break after their delay and go after their clip.
  void TickBreaks(float dt);

  int matchTotal() const { return matchTotal_; }
  int comboCount() const { return comboCount_; }
  int breakingCount() const { return int(breaking_.size()); }

 private:
  void DestroyPieceAt(PieceHandle h, int x, int y);
  void DestroyElementsNeighbors(int x, int y);
  void ClearObstacles(int x, int y);

  BoardCells& cells_;
  const BoardLayout& layout_;
  MatchScratch& scratch_;
  Host& host_;
  std::vector<PieceHandle> breaking_;
  int matchTotal_ = 0, comboCount_ = 0;
};

}  // namespace game
