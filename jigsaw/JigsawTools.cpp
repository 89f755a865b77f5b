/*
 * Implements the helper tools of the jigsaw board, each started by its own activation event: show
 * the picture, place one piece, add pieces, show numbers for a while, or send pieces back to the
 * tray. The common base holds the subscriptions and the roots of board and tray, and each tool
 * adds its own activation listener. The tools keep no list of pieces but search under these roots
 * on every run. A move takes the piece out of its old holder before placing it in the new one, and
 * then brings marks, counters and listeners up to date.
 */
#include "jigsaw/JigsawTools.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "shell/buttons/ButtonBase.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/variables/Variables.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleBoardDataEvent.h"
#include "jigsaw/ScrollViewController.h"
#include "jigsaw/ScrollViewSlot.h"
#include "jigsaw/ScrollViewSpawner.h"

namespace game {

namespace {

// A null root gives an empty list, so a caller can loop over the result unchecked, as
// ActiveToolDisplayNumber does with the tray content.
template <typename T>
std::vector<T*> Under(const engine::RectTransform* root) {
  std::vector<T*> out;
  if (root) root->gameObject()->GetComponentsInChildren<T>(out, true);
  return out;
}

// A match on or below the root wins over one above it.
template <typename T>
T* FindOnOrUnder(const engine::RectTransform* root) {
  if (!root) return nullptr;
  if (T* t = root->gameObject()->GetComponentInChildren<T>(true)) return t;
  return root->gameObject()->GetComponentInParent<T>();  // the tray and the board sit above their content
}

// Covers null and dead pieces too, so callers need no check of their own before reading pieceData.
bool HasData(const PiecePuzzle* p) { return p && p->IsAlive() && !p->pieceData.id.empty(); }

// Anchors (0.5, 0.5), anchored position (0, 0), scale 1.
void ResetPlacement(PiecePuzzle* p) {
  // Clears the offset and scale a piece brings from its former place. The anchored position is
  // relative to the parent, so this has to run after the piece has been placed.
  engine::RectTransform* r = p ? p->Rect() : nullptr;
  if (!r) return;
  jigsaw_ui::Centre(r);
  r->SetAnchoredPosition({0, 0});
  p->gameObject()->transform().SetLocalScale({1, 1});
}

std::string GridText(GridPos g) { return "(" + std::to_string(g.x) + ", " + std::to_string(g.y) + ")"; }

}  // namespace

// ---- the common base ----

void ToolPuzzle::HandleSelectedBoardData(PuzzleBoardData* board) { boardData = board; }

// ListenActivation is the tool's own part. It must store its subscription in activeSub_, because
// StopListenEvents releases only that one and selectSub_.
void ToolPuzzle::ListenEvents() {
  if (auto* e = onBoardSelectedEvent.Get()) selectSub_ = e->Listen([this](PuzzleBoardData* const& b) { HandleSelectedBoardData(b); });
  ListenActivation();
}

void ToolPuzzle::StopListenEvents() {
  selectSub_.Reset();
  activeSub_.Reset();
}

void ToolPuzzle::Reflect(engine::TypeBuilder<ToolPuzzle>& t) {
  t.Base<SceneEntity>();
  t.Field("tableRoot", &ToolPuzzle::tableRoot)
      .Field("scrollViewContent", &ToolPuzzle::scrollViewContent)
      .Field("onBoardSelectedEvent", &ToolPuzzle::onBoardSelectedEvent);
}

// ---- the full picture ----

void ToolShowBackGround::ListenActivation() {
  if (auto* e = onActiveShowBGTool.Get()) activeSub_ = e->Listen([this] { ActiveShowBackGroundTool(); });
}

void ToolShowBackGround::ActiveShowBackGroundTool() {
  if (auto* e = onLoadBackGroundImage.Get()) e->Raise();
  spdlog::info("ShowBG");
}

void ToolShowBackGround::Reflect(engine::TypeBuilder<ToolShowBackGround>& t) {
  t.Base<ToolPuzzle>();
  t.Field("onActiveShowBGTool", &ToolShowBackGround::onActiveShowBGTool)
      .Field("onLoadBackGroundImage", &ToolShowBackGround::onLoadBackGroundImage);
  t.Method("ActiveShowBackGroundTool", &ToolShowBackGround::ActiveShowBackGroundTool);
}

// ---- the hint ----

void ToolHint::ListenActivation() {
  if (auto* e = onActiveHintTool.Get()) activeSub_ = e->Listen([this] { ActiveHintTool(); });
}

// Picks a random unlocked piece and moves it to the slot whose grid position matches its own.
// Every check that can fail comes before the first Remove, so false means that no piece moved and
// no hint was spent.
bool ToolHint::ActiveHintTool() {
  engine::RectTransform* table = tableRoot.Get();
  engine::RectTransform* trayContent = scrollViewContent.Get();
  if (!table) return spdlog::warn("[HintTool] tableRoot is null."), false;
  if (!trayContent) return spdlog::warn("[HintTool] scrollViewContent is null."), false;
  const std::vector<BoardSlot*> slots = Under<BoardSlot>(table);
  if (slots.empty()) return spdlog::warn("[HintTool] No BoardSlot found."), false;

  // Locked pieces already lie right and are left out. Duplicates are dropped because a piece
  // listed twice would be drawn twice as often.
  auto loose = [](const engine::RectTransform* root) {
    std::vector<PiecePuzzle*> out;
    for (PiecePuzzle* p : Under<PiecePuzzle>(root))
      if (HasData(p) && !p->IsLocked() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    return out;
  };
  // The tray is searched only when the table has no loose piece: with 1 on the table and 20 in the
  // tray, the table piece is taken.
  std::vector<PiecePuzzle*> candidates = loose(table);
  if (candidates.empty()) {
    spdlog::info("[HintTool] No loose pieces on table. Checking Inventory...");
    candidates = loose(trayContent);
  }
  if (candidates.empty()) return spdlog::info("[HintTool] No available pieces found (on table or in inventory)."), false;

  // Relies on Range leaving out its upper bound: 3 candidates need an index of 0, 1 or 2.
  PiecePuzzle* piece = candidates[size_t(engine::Random::Range(0, int(candidates.size())))];
  const GridPos grid = piece->pieceData.gridPos;
  BoardSlot* target = nullptr;
  for (BoardSlot* s : slots)
    if (s->GetGridPos() == grid) {
      target = s;
      break;
    }
  if (!target) return spdlog::warn("[HintTool] No matching BoardSlot for piece grid {}.", GridText(grid)), false;

  // Read before the move, as the old holder decides both the route and the clearing up. A null
  // holder makes both casts null.
  IHolder* holder = piece->Holder();
  BoardSlot* fromBoard = dynamic_cast<BoardSlot*>(holder);
  ScrollViewSlot* fromTray = dynamic_cast<ScrollViewSlot*>(holder);
  PiecePuzzle* occupant = target->Occupant();
  // A piece already in its target slot does not block itself; it takes the plain route and is
  // placed there again.
  if (occupant == piece) occupant = nullptr;
  const bool swap = occupant != nullptr;

  if (swap) {
    if (fromBoard) {
      spdlog::info("[HintTool] Swapping piece from {} with occupant at {}", GridText(fromBoard->GetGridPos()), GridText(target->GetGridPos()));
      // Both slots are emptied before either is filled, so neither Place meets the other piece. A
      // piece for (2, 1) lying at (0, 3) goes to (2, 1), and the occupant goes to (0, 3).
      // Validation waits until both are in position.
      fromBoard->Remove(piece);
      target->Remove(occupant);
      target->Place(piece, true);
      fromBoard->Place(occupant, true);
      piece->ValidatePlacement(target);
      occupant->ValidatePlacement(fromBoard);
    } else if (fromTray) {
      // Looked for before anything moves, so a full tray leaves both pieces where they were. The
      // slot the piece is about to leave still counts as occupied here.
      ScrollViewSlot* free = nullptr;
      for (ScrollViewSlot* s : Under<ScrollViewSlot>(trayContent))
        if (!s->IsOccupied()) {
          free = s;
          break;
        }
      if (!free) return spdlog::warn("[HintTool] No free inventory slot to return occupant. Aborting hint."), false;
      spdlog::info("[HintTool] Moving piece from Inventory to {}, returning occupant to {}.", GridText(target->GetGridPos()),
                   free->gameObject()->Name());
      fromTray->Remove(piece);
      target->Remove(occupant);
      target->Place(piece, true);
      piece->ValidatePlacement(target);
      free->Place(occupant, true);
      // A tray slot is not a board cell, so the occupant must not arrive locked or marked as
      // wrong.
      occupant->Unlock();
      occupant->ShowWrongRing(false);
    } else {
      // The occupant needs somewhere to go, and a piece without a known holder leaves no slot
      // behind for it.
      spdlog::error("[HintTool] 'fromHolder' is neither a BoardSlot nor a ScrollViewSlot. Aborting.");
      return false;
    }
    ResetPlacement(occupant);
  } else {
    if (holder) holder->Remove(piece);
    target->Place(piece, true);
    piece->ValidatePlacement(target);
  }
  // Only a plain move leaves the old board slot empty, so its alert is cleared here; after a swap
  // that slot has a new piece, which has been validated.
  if (!swap && fromBoard) fromBoard->ShowAlert(false);
  if (!swap && fromTray) fromTray->NotifySlotEmptied();
  // Charged only now, when the piece is in place and no failure can follow.
  jigsaw_counters::Add(hint.Get(), -1);
  ResetPlacement(piece);
  spdlog::info("[HintTool] Auto placed piece {} -> BoardSlot {} (swap={})", GridText(grid), GridText(target->GetGridPos()), swap);
  return true;
}

void ToolHint::Reflect(engine::TypeBuilder<ToolHint>& t) {
  t.Base<ToolPuzzle>();
  t.Field("onActiveHintTool", &ToolHint::onActiveHintTool).Field("hint", &ToolHint::hint);
}

// ---- more pieces ----

void ToolMorePieces::Initialize() { tray_ = FindOnOrUnder<ScrollViewSpawner>(scrollViewContent.Get()); }

void ToolMorePieces::ListenActivation() {
  if (auto* e = onActiveToolMorePieces.Get()) activeSub_ = e->Listen([this] { ActiveToolMorePieces(); });
}

void ToolMorePieces::ActiveToolMorePieces() {
  // Comes first, so that the tray's spawn call runs with the 8 pieces already counted. They are
  // counted even if no tray is found.
  jigsaw_counters::Add(piece.Get(), 8);
  if (!tray_) tray_ = FindOnOrUnder<ScrollViewSpawner>(scrollViewContent.Get());
  if (ScrollViewSpawner* tray = tray_.Get()) tray->SpawnFromWalletCap();
}

void ToolMorePieces::Reflect(engine::TypeBuilder<ToolMorePieces>& t) {
  t.Base<ToolPuzzle>();
  t.Field("onActiveToolMorePieces", &ToolMorePieces::onActiveToolMorePieces).Field("piece", &ToolMorePieces::piece);
}

// ---- piece numbers ----

void ToolDisplayNumber::Initialize() {
  tray_ = FindOnOrUnder<ScrollViewSpawner>(scrollViewContent.Get());
  board_ = FindOnOrUnder<BoardController>(tableRoot.Get());
  if (!board_ && tableRoot) board_ = tableRoot->gameObject()->GetComponentInParent<BoardController>();
}

void ToolDisplayNumber::ListenActivation() {
  if (auto* e = onActiveDisplayNumberTool.Get()) activeSub_ = e->Listen([this](const bool&) { HandleActiveToolDisplay(); });
}

// Rounds up, so a part of a second still shows as a whole one: 4.2 gives "5s" and 0.1 gives "1s".
std::string ToolDisplayNumber::TimerText(double remaining) { return std::to_string(int64_t(std::ceil(remaining))) + "s"; }

void ToolDisplayNumber::HandleActiveToolDisplay() {
  ActiveToolDisplayNumber(true);
  // Must precede the lines below: it clears counting_, hides the timer and enables the button, and
  // would undo the start if it came later. A new activation thus begins a full DURATION again
  // instead of adding to the old one.
  StopCountdown();
  counting_ = true;
  // Stored as an end moment in unscaled time, so neither the time scale nor uneven ticks change
  // how long the numbers stay.
  endTime_ = engine::Time::unscaledTime() + DURATION;
  if (engine::Text* t = displayNumberTimerText.Get()) {
    t->gameObject()->SetActive(true);
    t->SetText(TimerText(DURATION));
  }
  if (ButtonBase* b = button.Get()) b->SetInteractable(false);
}

void ToolDisplayNumber::Tick() {
  if (!counting_) return;
  const double remaining = endTime_ - engine::Time::unscaledTime();
  if (remaining > 0) {
    if (engine::Text* t = displayNumberTimerText.Get()) t->SetText(TimerText(remaining));
    return;
  }
  ActiveToolDisplayNumber(false);
  StopCountdown();
  if (auto* e = onShowPieceID.Get()) e->Raise(false);
}

void ToolDisplayNumber::StopCountdown() {
  counting_ = false;
  if (engine::Text* t = displayNumberTimerText.Get()) {
    t->SetText("");
    t->gameObject()->SetActive(false);
  }
  if (ButtonBase* b = button.Get()) b->SetInteractable(true);
}

// Switches slots, table pieces, tray pieces and the tray's own flag together, then tells the
// listeners. Without a table none of this happens, the event included.
void ToolDisplayNumber::ActiveToolDisplayNumber(bool on) {
  engine::RectTransform* table = tableRoot.Get();
  if (!table) {
    spdlog::warn("[ToolDisplayNumber] tableRoot is null. Cannot find BoardSlot.");
    return;
  }
  for (BoardSlot* s : Under<BoardSlot>(table)) s->SetActiveBoardSlot(on);
  for (PiecePuzzle* p : Under<PiecePuzzle>(table)) p->SetActivePieceID(on);
  for (PiecePuzzle* p : Under<PiecePuzzle>(scrollViewContent.Get())) p->SetActivePieceID(on);
  // The drag layer is searched separately, so a piece held there when the time runs out loses its
  // number as well.
  if (!on && board_ && tray_)
    if (engine::RectTransform* drag = tray_->dragLayer.Get())
      if (PiecePuzzle* dragged = drag->gameObject()->GetComponentInChildren<PiecePuzzle>(true)) {
        dragged->SetActivePieceID(false);
        spdlog::info("[ToolDisplayNumber] Bug Fix: Hiding ID on currently dragging piece: {}", dragged->gameObject()->Name());
      }
  if (ScrollViewSpawner* tray = tray_.Get()) tray->SetBoolShowPieceID(on);
  if (auto* e = onShowPieceID.Get()) e->Raise(on);
}

// Ends a running countdown at once: the numbers are hidden and the button is enabled without
// waiting for a later Tick.
void ToolDisplayNumber::DoDisable() {
  if (counting_ || tableRoot) ActiveToolDisplayNumber(false);
  StopCountdown();
}

void ToolDisplayNumber::Reflect(engine::TypeBuilder<ToolDisplayNumber>& t) {
  t.Base<ToolPuzzle>();
  t.Field("onActiveDisplayNumberTool", &ToolDisplayNumber::onActiveDisplayNumberTool)
      .Field("onShowPieceID", &ToolDisplayNumber::onShowPieceID)
      .Field("displayNumberTimerText", &ToolDisplayNumber::displayNumberTimerText)
      .Field("button", &ToolDisplayNumber::button);
}

// ---- reset ----

void ToolResetPieces::ListenActivation() {
  if (scrollViewContent) tray_ = scrollViewContent->gameObject()->GetComponent<ScrollViewSpawner>();
  if (auto* e = onActiveResetPiecesTool.Get()) activeSub_ = e->Listen([this] { ActiveToolResetPieces(); });
}

// Takes the pieces off the board, makes tray slots for them and then fills those slots. The
// references are checked before the first removal, so a missing one leaves the board untouched.
// The result counts only pieces placed in a slot, and 0 can also mean that there was nothing to
// return.
int ToolResetPieces::ActiveToolResetPieces() {
  engine::RectTransform* table = tableRoot.Get();
  engine::RectTransform* trayContent = scrollViewContent.Get();
  if (!table) return spdlog::warn("[ToolResetPieces] tableRoot is null."), 0;
  if (!trayContent) return spdlog::warn("[ToolResetPieces] inventoryRoot is null."), 0;
  if (!tray_) tray_ = trayContent->gameObject()->GetComponent<ScrollViewSpawner>();
  if (!tray_) tray_ = trayContent->gameObject()->GetComponentInParent<ScrollViewSpawner>();
  ScrollViewSpawner* tray = tray_.Get();
  if (!tray) {
    spdlog::error("[ToolResetPieces] ScrollViewSpawner reference is missing. Cannot reset pieces.");
    return 0;
  }

  std::vector<ResetCandidate> candidates;
  auto isCandidate = [&](const PiecePuzzle* p) {
    return std::any_of(candidates.begin(), candidates.end(), [p](const ResetCandidate& c) { return c.piece.Get() == p; });
  };
  for (BoardSlot* s : Under<BoardSlot>(table)) {
    PiecePuzzle* p = s->Occupant();
    if (!p || !p->IsAlive()) continue;
    // Noted before Remove and Unlock, since the last loop needs to know which pieces had been
    // locked.
    const bool locked = p->IsLocked();
    s->Remove(p);
    p->SetCurrentHolder(nullptr);
    p->Unlock();
    candidates.push_back({engine::Ref<PiecePuzzle>(p), engine::Ref<BoardSlot>(s), locked});
  }
  // Collects pieces that lie on the table outside a slot. Those from the first loop are now
  // unlocked and without a holder but may still be under the table, so isCandidate keeps them from
  // being listed twice.
  for (PiecePuzzle* p : Under<PiecePuzzle>(table)) {
    if (!HasData(p) || p->IsLocked() || isCandidate(p)) continue;
    IHolder* h = p->Holder();
    if (dynamic_cast<BoardSlot*>(h)) continue;
    if (h) h->Remove(p);
    p->SetCurrentHolder(nullptr);
    p->Unlock();
    p->ShowWrongRing(false);
    candidates.push_back({engine::Ref<PiecePuzzle>(p), {}, false});
  }
  if (candidates.empty()) {
    spdlog::info("[ToolResetPieces] No loose or placed pieces to return.");
    return 0;
  }

  // Runs before the free slots are gathered, so the new ones are included. Slots that were free
  // already may be used too, in the order the search finds them.
  tray->SpawnEmptySlots(int(candidates.size()));
  std::vector<ScrollViewSlot*> free;
  for (ScrollViewSlot* s : Under<ScrollViewSlot>(trayContent))
    if (!s->IsOccupied()) free.push_back(s);

  int returned = 0;
  size_t i = 0;
  for (const ResetCandidate& c : candidates) {
    PiecePuzzle* p = c.piece.Get();
    if (!p || !p->IsAlive()) continue;
    if (i < free.size()) {
      free[i]->Place(p, true);
      ++returned;
    } else {
      // With 6 pieces and 4 free slots, the last 2 come here: they go under the tray content
      // without a holder and are not counted as returned.
      jigsaw_ui::Reparent(p->gameObject(), trayContent->gameObject(), false);
      p->SetCurrentHolder(nullptr);
    }
    ++i;
    ResetPlacement(p);
    p->ShowWrongRing(false);
    if (BoardSlot* prev = c.prevSlot.Get()) prev->ShowAlert(false);
    // Only a formerly locked piece gives one back to the total. If 4 of 6 pieces were locked, the
    // counter is raised 4 times, and the event follows each raise so that listeners run after the
    // change.
    if (c.wasLocked) {
      jigsaw_counters::Add(total_piece.Get(), 1);
      if (auto* e = on_update_total_piece_number.Get()) e->Raise();
    }
  }

  ScrollViewController* controller = tray->controller.Get();
  if (!controller) controller = tray->gameObject()->GetComponentInParent<ScrollViewController>();
  if (controller) {
    // The content is rebuilt before compaction is requested, so the request follows the arrival of
    // the new slots and pieces.
    controller->RebuildContent();
    controller->RequestCompact();
    spdlog::info("[ToolResetPieces] Requested Compact after piece reset.");
  } else {
    spdlog::warn("[ToolResetPieces] Could not find ScrollViewController to request compact.");
  }
  // Locked pieces were taken off the board as well, so no correct piece remains and both events
  // carry 0.
  if (auto* e = onUpdateCorrectPiece.Get()) e->Raise(0);
  if (auto* e = on_reset_correct_piece.Get()) e->Raise(0);
  spdlog::info("[ToolResetPieces] Returned {}/{} pieces to newly spawned inventory slots.", returned, candidates.size());
  return returned;
}

void ToolResetPieces::Reflect(engine::TypeBuilder<ToolResetPieces>& t) {
  t.Base<ToolPuzzle>();
  t.Field("onActiveResetPiecesTool", &ToolResetPieces::onActiveResetPiecesTool)
      .Field("total_piece", &ToolResetPieces::total_piece)
      .Field("onUpdateCorrectPiece", &ToolResetPieces::onUpdateCorrectPiece)
      .Field("on_reset_correct_piece", &ToolResetPieces::on_reset_correct_piece)
      .Field("on_update_total_piece_number", &ToolResetPieces::on_update_total_piece_number);
}

}  // namespace game
