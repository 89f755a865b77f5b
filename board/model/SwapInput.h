#pragma once
// SwapInput: the board's swap input as a state machine. A press selects a movable piece; a drag
// toward a neighbour previews the swap (the neighbour half-transparent, both views swapped a frame
// later); entering the previewed piece moves both back; a release over a preview plays the swap,
// waits one fillTime and either commits it (it makes a line) or plays it back. A locked board
// (SetNotDrag) ends the drag without committing and takes input again a fillTime after SetCanDrag.
#include "board/model/BoardCells.h"
#include "engine/core/Math.h"

namespace game {

class SwapInput {
 public:
  /// What the machine asks of the board it plays on.
  class Host {
   public:
    virtual GameState InputState() const = 0;
    virtual void SetInputState(GameState s) = 0;
    /// The board is filling, or waiting on a shuffle or a bomb.
    virtual bool Busy() const = 0;
    virtual bool SwapMakesLine(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2) = 0;
    virtual void DoValidSwap(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2) = 0;
    /// The input let go of the board (it may be idle now).
    virtual void InputEnded() = 0;
    virtual float StepTime() const = 0;

   protected:
    ~Host() = default;
  };

  SwapInput(BoardCells& cells, Host& host) : cells_(cells), host_(host) {}

  /// A new board: input allowed, no drag, no swap being checked.
  void Reset();
  /// Drops the drag, its preview, a move back and a swap being checked.
  void Stop();

  // Positions in cell units relative to the board, y up.
  void PressPiece(PieceHandle h, engine::Vec2 position);
  void DragPiece(engine::Vec2 position);
  void EnterPiece(PieceHandle h);
  void ReleasePiece();
  void SetNotDrag();
  void SetCanDrag() { canDragTime_ = host_.StepTime(); }
  /// The machine's clock: the input lock, the preview's frame, the move back, the swap check.
  void Tick(float dt);

  bool IsMoveBack() const { return isMoveBack_; }
  bool IsPreviewing() const { return isPreviewing_; }
  PieceHandle pressedPiece() const { return pressed_; }
  PieceHandle enteredPiece() const { return entered_; }
  bool CanDrag() const { return isCanDrag_; }

 private:
  void ResetDrag();
  void CancelPreview();
  void PreviewSwap(PieceHandle press, PieceHandle enter);
  void SwapPiecesVisual(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2, float time);
  void TickSwapCheck(float dt);

  BoardCells& cells_;
  Host& host_;
  // the drag
  PieceHandle pressed_, entered_;
  int pressedX_ = -1, pressedY_ = -1, enteredX_ = -1, enteredY_ = -1;
  int lastPreviewX_ = -1, lastPreviewY_ = -1;
  engine::Vec2 pressPosition_{};
  bool isPreviewing_ = false;
  bool previewPending_ = false;
  PieceHandle previewPress_, previewEnter_;
  bool isMoveBack_ = false;
  float moveBackTime_ = 0;
  bool isCanDrag_ = true;
  float canDragTime_ = 0;
  // the released swap being checked, then played back when it made no line
  bool validating_ = false;
  float validateTime_ = 0;
  bool rollingBack_ = false;
  PieceHandle swapA_, swapB_;
  int swapX1_ = 0, swapY1_ = 0, swapX2_ = 0, swapY2_ = 0;
};

}  // namespace game
