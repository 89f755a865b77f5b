/*
 * Turns a press, drags and a release into one swap, shown through the cells' listener and handed
 * to the host when it makes a line. The host's GameState gates each stage: a press needs None and
 * sets SelectionStarted, a drag needs SelectionStarted, and a release over a preview sets
 * Animating until the check ends. Drags record a target, Tick shows it, ReleasePiece copies the
 * pair into the swap fields, and TickSwapCheck settles it. Nothing here writes to the grid; until
 * DoValidSwap just the views move.
 */
#include "board/model/SwapInput.h"

#include <cmath>

namespace game {

namespace {
constexpr float kPreviewMoveTime = 0.015f;
constexpr float kPreviewAlpha = 0.5f;
constexpr float kMinDrag = 0.001f;
// How far one axis must lead before a drag has a direction. An offset of (0.5, 0.45) picks no
// neighbour, since 0.5 is not above 0.55; (0.5, 0.3) goes sideways.
constexpr float kAxisLead = 0.1f;
}  // namespace

void SwapInput::Reset() {
  isCanDrag_ = true;
  canDragTime_ = 0;
  validating_ = rollingBack_ = false;
  ResetDrag();
}

// Leaves isCanDrag_ and its timer alone, so an input lock outlasts a stop. No view is moved and
// the host's state is not changed.
void SwapInput::Stop() {
  validating_ = rollingBack_ = false;
  previewPending_ = false;
  isMoveBack_ = false;
  ResetDrag();
}

// Forgets the drag without moving a view, so a shown preview has to be cancelled or committed
// first. The swap fields are left alone, which lets ReleasePiece call this right after starting a
// check.
void SwapInput::ResetDrag() {
  pressed_ = entered_ = PieceHandle{};
  pressedX_ = pressedY_ = enteredX_ = enteredY_ = -1;
  lastPreviewX_ = lastPreviewY_ = -1;
  isPreviewing_ = false;
  previewPending_ = false;
}

void SwapInput::PressPiece(PieceHandle h, engine::Vec2 position) {
  const BoardPiece* p = cells_.Get(h);
  // Requiring None drops a second press while a piece is selected or a swap is playing.
  if (!isCanDrag_ || host_.InputState() != GameState::None || !p || !p->inGrid || !cells_.IsMovable(*p)) return;
  if (cells_.IsClearable(*p) && p->beingCleared) return;
  // Effects queued for an idle board go first; a press during a fill never gets here.
  if (host_.Busy()) return;
  if (!p->active || !cells_.IsAvailable(*p)) return;
  host_.SetInputState(GameState::SelectionStarted);
  pressed_ = h;
  // The home cell is kept apart from the piece: moves back and the later swap check are measured
  // against it.
  pressedX_ = p->x;
  pressedY_ = p->y;
  entered_ = {};
  isPreviewing_ = false;
  isMoveBack_ = false;
  moveBackTime_ = 0;
  lastPreviewX_ = lastPreviewY_ = -1;
  pressPosition_ = position;
}

void SwapInput::DragPiece(engine::Vec2 position) {
  if (!isCanDrag_ || isMoveBack_ || !cells_.Get(pressed_) || host_.InputState() != GameState::SelectionStarted) return;
  // Measured from the press, not from the last drag event, so the direction follows the whole
  // gesture.
  const engine::Vec2 d{position.x - pressPosition_.x, position.y - pressPosition_.y};
  if (std::sqrt(d.x * d.x + d.y * d.y) < kMinDrag) return;
  int tx = pressedX_, ty = pressedY_;
  if (std::fabs(d.x) > std::fabs(d.y) + kAxisLead) {
    tx += d.x > 0 ? 1 : -1;
  } else if (std::fabs(d.y) > std::fabs(d.x) + kAxisLead) {
    // Positions grow upward but rows grow downward: a drag of (0.1, 0.6) from row 3 targets row 2.
    ty += d.y > 0 ? -1 : 1;
  } else {
    return;
  }
  if (!cells_.InBoard(tx, ty)) {
    CancelPreview();
    // Forgetting the last target lets the same neighbour be previewed again when the drag returns
    // to the board.
    lastPreviewX_ = lastPreviewY_ = -1;
    return;
  }
  // Further drag events toward the same neighbour stop here, or they would restart its preview
  // each time.
  if (tx == lastPreviewX_ && ty == lastPreviewY_) return;
  CancelPreview();
  const PieceHandle th = cells_.At(tx, ty);
  const BoardPiece* t = cells_.Get(th);
  if (!t || !cells_.IsMovable(*t) || !cells_.IsAvailable(*t) || !cells_.IsClearable(*t) || t->beingCleared) return;
  PreviewSwap(pressed_, th);
  lastPreviewX_ = tx;
  lastPreviewY_ = ty;
}

// Records the pair and sends the pressed view to its own cell; the swap itself is drawn by the
// next Tick.
void SwapInput::PreviewSwap(PieceHandle press, PieceHandle enter) {
  const BoardPiece* e = cells_.Get(enter);
  entered_ = enter;
  enteredX_ = e ? e->x : -1;
  enteredY_ = e ? e->y : -1;
  cells_.listener().OnPieceMove(press, pressedX_, pressedY_, kPreviewMoveTime);
  // The preview shows one frame later, if the target is still the same.
  previewPending_ = true;
  previewPress_ = press;
  previewEnter_ = enter;
}

// Views are sent home only if Tick has already drawn the preview. A pending one is just dropped,
// so a target replaced before the next Tick is not drawn.
void SwapInput::CancelPreview() {
  if (isPreviewing_ && cells_.Get(pressed_) && cells_.Get(entered_)) {
    BoardListener& l = cells_.listener();
    l.OnPieceMove(pressed_, pressedX_, pressedY_, kPreviewMoveTime);
    l.OnPieceMove(entered_, enteredX_, enteredY_, kPreviewMoveTime);
    l.OnPieceAlpha(entered_, 1);
  }
  entered_ = {};
  isPreviewing_ = false;
  previewPending_ = false;
  enteredX_ = enteredY_ = -1;
}

void SwapInput::EnterPiece(PieceHandle h) {
  if (!isCanDrag_ || !cells_.Get(pressed_) || host_.InputState() != GameState::SelectionStarted || !isPreviewing_ ||
      h != entered_ || isMoveBack_)
    return;
  const BoardPiece* e = cells_.Get(entered_);
  if (!e || (cells_.IsClearable(*e) && e->beingCleared)) return;
  // Blocks DragPiece until Tick has run moveBackTime_ down. The press survives, so the same drag
  // can preview again afterwards.
  isMoveBack_ = true;
  const float time = host_.StepTime();
  BoardListener& l = cells_.listener();
  l.OnPieceMove(pressed_, pressedX_, pressedY_, time);
  l.OnPieceMove(entered_, enteredX_, enteredY_, time);
  l.OnPieceAlpha(entered_, 1);
  entered_ = {};
  lastPreviewX_ = lastPreviewY_ = -1;
  previewPending_ = false;
  moveBackTime_ = time;
}

// Each piece goes to the other's cell, and each is checked separately: one being cleared stays put
// while its partner still moves.
void SwapInput::SwapPiecesVisual(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2, float time) {
  auto ok = [&](PieceHandle h) {
    const BoardPiece* p = cells_.Get(h);
    return p && cells_.IsMovable(*p) && cells_.IsClearable(*p) && !p->beingCleared;
  };
  if (ok(a)) cells_.listener().OnPieceMove(a, x2, y2, time);
  if (ok(b)) cells_.listener().OnPieceMove(b, x1, y1, time);
}

void SwapInput::ReleasePiece() {
  // A release before Tick has drawn the preview does not swap, because isPreviewing_ is still
  // false.
  if (cells_.Get(pressed_) && cells_.Get(entered_) && isPreviewing_) {
    host_.SetInputState(GameState::Animating);
    cells_.listener().OnPieceAlpha(entered_, 1);
    const float time = host_.StepTime();
    SwapPiecesVisual(pressed_, entered_, pressedX_, pressedY_, enteredX_, enteredY_, time);
    validating_ = true;
    rollingBack_ = false;
    validateTime_ = time;
    // Copied because ResetDrag below wipes the drag fields, while the check needs the pair and its
    // cells after the animation.
    swapA_ = pressed_;
    swapB_ = entered_;
    swapX1_ = pressedX_;
    swapY1_ = pressedY_;
    swapX2_ = enteredX_;
    swapY2_ = enteredY_;
  } else if (isPreviewing_) {
    CancelPreview();
    host_.SetInputState(GameState::None);
  }
  // Also ends a press that had no preview. Animating is left standing, since TickSwapCheck ends
  // that state.
  if (host_.InputState() != GameState::Animating) host_.SetInputState(GameState::None);
  ResetDrag();
  if (host_.InputState() == GameState::None) host_.InputEnded();
}

void SwapInput::SetNotDrag() {
  isCanDrag_ = false;
  // Clearing the timer cancels an unlock already counting down, which would otherwise reopen the
  // input during this new lock.
  canDragTime_ = 0;
  // The drag ends without committing what it previewed.
  CancelPreview();
  ReleasePiece();
}

void SwapInput::Tick(float dt) {
  if (canDragTime_ > 0) {
    canDragTime_ -= dt;
    if (canDragTime_ <= 0) {
      canDragTime_ = 0;
      isCanDrag_ = true;
    }
  }
  if (previewPending_) {
    // Cleared before the test, so a target that has changed or gone is dropped rather than
    // retried.
    previewPending_ = false;
    if (entered_ == previewEnter_ && cells_.Get(previewEnter_) && cells_.Get(previewPress_)) {
      cells_.listener().OnPieceAlpha(previewEnter_, kPreviewAlpha);
      SwapPiecesVisual(previewPress_, previewEnter_, pressedX_, pressedY_, enteredX_, enteredY_, host_.StepTime());
      isPreviewing_ = true;
    }
  }
  if (isMoveBack_) {
    moveBackTime_ -= dt;
    if (moveBackTime_ <= 0) isMoveBack_ = false;
  }
  if (validating_) TickSwapCheck(dt);
}

// A failed swap passes through here twice. With a step time of 0.2, the line is tested after about
// 0.2 s, the views then travel back, and the input is released after about 0.4 s.
void SwapInput::TickSwapCheck(float dt) {
  validateTime_ -= dt;
  if (validateTime_ > 0) return;
  if (rollingBack_) {
    validating_ = rollingBack_ = false;
    host_.SetInputState(GameState::None);
    host_.InputEnded();
    return;
  }
  const BoardPiece* pa = cells_.Get(swapA_);
  const BoardPiece* pb = cells_.Get(swapB_);
  if (!pa || !pb || !pa->inGrid || !pb->inGrid || cells_.At(swapX1_, swapY1_) != swapA_ ||
      cells_.At(swapX2_, swapY2_) != swapB_) {
    // Something else took the pieces while the swap played.
    validating_ = false;
    host_.SetInputState(GameState::None);
    host_.InputEnded();
  } else if (host_.SwapMakesLine(swapA_, swapB_, swapX1_, swapY1_, swapX2_, swapY2_)) {
    // Cleared before the call, so the host finds no check running. The state stays Animating here;
    // moving on from it is left to DoValidSwap.
    validating_ = false;
    host_.DoValidSwap(swapA_, swapB_, swapX1_, swapY1_, swapX2_, swapY2_);
  } else {
    const float time = host_.StepTime();
    cells_.listener().OnPieceMove(swapA_, swapX1_, swapY1_, time);
    cells_.listener().OnPieceMove(swapB_, swapX2_, swapY2_, time);
    rollingBack_ = true;
    validateTime_ = time;
  }
}

}  // namespace game
