/*
 * Saves one board's state as a record in the key-value store and rebuilds the board and the tray
 * from it. SetBoardDataAndLoadNow chooses the board and reads its record into loadedSave_;
 * ApplyLoadedSaveVisuals reads it again, waits a frame and for the tray, and then ApplySave places
 * the pieces. SaveNow goes the other way, from the live board, tray and chests through BuildSave
 * to text. ReadRecord is the shared gate for records, also for counts on boards that are not open.
 */
#include "jigsaw/JigsawDataHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "framework/data/Data.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/ChestMilestone.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/InfiniteLoop.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleContainer.h"
#include "jigsaw/PuzzleGamePlayReward.h"
#include "jigsaw/ScrollViewSlot.h"
#include "jigsaw/ScrollViewSpawner.h"

namespace game {

using engine::Vec2;

// Uses KeyOf just as ReadRecord does, so a record is written under the key it is read from.
// Without a board the key is empty.
std::string JigsawDataHandler::FullKey() const {
  const PuzzleBoardData* b = BoardData.Get();
  return b ? JigsawSave::KeyOf(b->persistentId) : std::string();
}

void JigsawDataHandler::RaiseCount(int n) {
  if (auto* e = onUpdateCorrectPiece.Get()) e->Raise(n);
}

// A new board clears isLoaded until its record is read; the same board keeps its flag, but its
// record is read again either way.
void JigsawDataHandler::SetBoardDataAndLoadNow(PuzzleBoardData* board) {
  if (board != BoardData.Get() || !isLoaded) {
    isLoaded = false;
    BoardData = board;
    spdlog::info("[JigsawDataHandler] BoardData set to: {}. isLoaded reset to false.", board ? board->key() : "none");
  }
  LoadNow();
}

void JigsawDataHandler::LoadNow() {
  if (!BoardData.Get()) return RaiseCount(0);
  GetLoadSave();
  isLoaded = true;
}

// Gives no record when the id is empty, the store is not up, nothing is stored, the text does not
// parse or it names another board. With quiet set the last two log no warning, which suits the
// counts that scan boards.
std::optional<JigsawSave> JigsawDataHandler::ReadRecord(const std::string& boardId, bool quiet) {
  if (boardId.empty() || !Data::IsInitialized()) return std::nullopt;
  const std::string key = JigsawSave::KeyOf(boardId);
  const std::string text = Data::Get<std::string>(key, std::string());
  if (text.empty()) return std::nullopt;
  std::string error;
  auto s = JigsawSave::Parse(text, error);
  if (!s) {
    if (!quiet) spdlog::warn("[JigsawSave] JSON parse failed: {}. Setting quantity to 0.", error);
    return std::nullopt;
  }
  if (s->boardId != boardId) {
    if (!quiet) spdlog::warn("[JigsawSave] Key matched, but Board ID mismatch. Discarding save, setting quantity to 0.");
    return std::nullopt;
  }
  return s;
}

void JigsawDataHandler::GetLoadSave() {
  loadedSave_.reset();
  const PuzzleBoardData* b = BoardData.Get();
  if (!b) return;
  spdlog::info("[JigsawSave] LoadNow() | FullKey={} | StableId={}", FullKey(), b->persistentId);
  // Nothing stored ends here without raising a count, while a record that ReadRecord rejects
  // raises 0.
  if (!Data::IsInitialized() || Data::Get<std::string>(FullKey(), std::string()).empty()) {
    spdlog::info("[JigsawSave] Json null");
    return;
  }
  loadedSave_ = ReadRecord(b->persistentId);
  if (!loadedSave_) return RaiseCount(0);
  spdlog::info("[JigsawSave] Found JSON. Save ID={}, Current ID={}. Placed={}, Bag={}. Saved Qty={}", loadedSave_->boardId,
               b->persistentId, loadedSave_->placed.size(), loadedSave_->bag.size(), loadedSave_->pieceQuantity);
  RaiseCount(loadedSave_->pieceQuantity);
}

int JigsawDataHandler::GetSavedPieceQuantity(const std::string& boardId) {
  if (boardId.empty()) return 0;
  auto s = ReadRecord(boardId, true);
  return s ? s->pieceQuantity : 0;
}

int JigsawDataHandler::GetPieceLockInTable(const PuzzleBoardData* board) {
  if (!board) return 0;
  auto s = ReadRecord(board->persistentId, true);
  if (!s) return 0;
  // Counts the stored locks as they stand; ApplySave may end with a different number, since it
  // does not restore a lock on a wrong cell.
  return int(std::count_if(s->placed.begin(), s->placed.end(), [](const BoardPlacedState& p) { return p.isLocked; }));
}

void JigsawDataHandler::StartEmpty() {
  if (BoardController* bc = boardController.Get()) bc->CorrectCount = 0;
  RaiseCount(0);
  if (ScrollViewSpawner* tray = Inventory.Get()) tray->SpawnFromWalletCap();
}

void JigsawDataHandler::ApplyLoadedSaveVisuals() {
  GetLoadSave();
  // A second call before the frame has passed replaces the first, so one restore is scheduled.
  delayRoutine_.Stop();
  delayRoutine_ = engine::StartRoutine(this, ApplyAfterFrame());
}

engine::Routine JigsawDataHandler::ApplyAfterFrame() {
  co_await engine::NextFrame();
  const PuzzleBoardData* b = BoardData.Get();
  // The board may have changed since the load: only this board's own record is applied.
  if (b && loadedSave_ && loadedSave_->boardId != b->persistentId) GetLoadSave();
  if (!loadedSave_ || !boardController.Get() || !Inventory.Get()) {
    StartEmpty();
    co_return;
  }
  // An earlier restore may still be waiting for the tray; left running, it would apply its older
  // record as well.
  if (applySaveRoutine_.IsRunning()) {
    spdlog::warn("[JigsawDataHandler] an earlier restore was still waiting; it is replaced by this one");
    applySaveRoutine_.Stop();
  }
  applySaveRoutine_ = engine::StartRoutine(this, ApplySaveThenTopUp(*loadedSave_));
}

// Takes the record by value: the routine outlives the call, and loadedSave_ can be reset while it
// waits for the tray.
engine::Routine JigsawDataHandler::ApplySaveThenTopUp(JigsawSave s) {
  while (Inventory.Get() && !Inventory.Get()->IsReady) co_await engine::NextFrame();
  ApplySave(s);
  co_await engine::NextFrame();
}

void JigsawDataHandler::ApplySave(const JigsawSave& s) {
  PuzzleBoardData* b = BoardData.Get();
  // The id is checked again because the board can change during that wait; isRestoring_ turns away
  // a call made from within a restore.
  if (!b || isRestoring_ || s.boardId != b->persistentId) return;
  isRestoring_ = true;
  // Resets the flag on each way out, including the early return for a completed board.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{isRestoring_};
  if (auto* e = onUpdatePieceQuantity.Get()) e->Raise();
  BoardController* bc = boardController.Get();
  ScrollViewSpawner* tray = Inventory.Get();
  if (bc) bc->ClearAllPiecesOnBoard();
  if (b->IsComplete()) {
    if (bc) bc->ApplyCompletedVisual();
    if (tray) tray->ClearAllSlotsAndPieces();
    return;
  }
  // Each cell and each piece is restored once, in stored order; unknown ids and cells are skipped.
  std::set<GridPos> cells;
  std::unordered_set<std::string> placedIds;
  // With A stored at (0, 0), B at (0, 0) and A at (1, 0), only the first entry is kept. The
  // pointers refer into s.placed, which stays unchanged for the whole call.
  std::vector<const BoardPlacedState*> placements;
  for (const BoardPlacedState& p : s.placed) {
    if (p.pieceId.empty() || !bc || !bc->GetSlotByGrid(p.grid)) continue;
    if (cells.count(p.grid) || placedIds.count(p.pieceId)) continue;
    cells.insert(p.grid);
    placedIds.insert(p.pieceId);
    placements.push_back(&p);
  }
  std::vector<std::string> order;
  for (const auto* p : placements) order.push_back(p->pieceId);
  std::vector<std::string> trayOnly;
  for (const ScrollViewState& t : s.scrollView)
    if (!t.pieceId.empty() && !placedIds.count(t.pieceId) && std::find(trayOnly.begin(), trayOnly.end(), t.pieceId) == trayOnly.end())
      trayOnly.push_back(t.pieceId);
  // Placed ids come first, then those only in the tray: placed A with tray entries B, A, B gives
  // A, B. The tray is rebuilt with the placed pieces too, since the loop below fetches them from
  // it.
  order.insert(order.end(), trayOnly.begin(), trayOnly.end());
  if (tray) tray->RebuildFromIds(&order);
  int lockMismatch = 0;
  // bc needs no check here: without a board, placements is empty.
  for (const BoardPlacedState* p : placements) {
    BoardSlot* slot = bc->GetSlotByGrid(p->grid);
    PiecePuzzle* piece = tray ? tray->FindPieceById(p->pieceId) : nullptr;
    if (!slot || !piece) continue;
    // The piece leaves its tray slot before the board slot takes it, so it is not held twice.
    if (ScrollViewSlot* from = tray->FindSlotOfPiece(piece)) from->Remove(piece);
    slot->Place(piece, true);
    piece->SetCurrentHolder(slot);
    // A stored lock counts only on the piece's own cell; on a wrong cell the piece comes back
    // loose, with the wrong ring and the slot's alert.
    const bool ownCell = piece->pieceData.gridPos == slot->GetGridPos();
    if (p->isLocked && ownCell) {
      piece->Lock();
      piece->ShowWrongRing(false);
    } else {
      if (p->isLocked) ++lockMismatch;
      ResetDraggableAsFloating(piece, false);
      piece->SetLayoutParticipation(true);
      if (ownCell) {
        // A correct piece stored unlocked locks, and is charged as a correct placement would be.
        piece->Lock();
        piece->ShowWrongRing(false);
        jigsaw_counters::Add(bc->TotalPiece.Get(), -1);
      } else {
        piece->ShowWrongRing(true);
        slot->ShowAlert(true);
      }
    }
  }
  if (lockMismatch > 0) spdlog::warn("[JigsawDataHandler] {} stored locks were on a wrong cell; those pieces are loose", lockMismatch);
  spdlog::info("[JigsawDataHandler] ApplySave: Placed pieces={}, Scroll-only pieces={}", placements.size(), trayOnly.size());
  if (tray) tray->FilterToIds(&trayOnly);
  // The tray's row layout places its slots in the stored order; the stored positions are kept for
  // readers of the record only.
  if (engine::ScrollRect* view = scroll.Get()) SetScrollNormalized(view, s.scrollNormalized);
  if (tray) tray->SpawnFromWalletCap();
  if (bc) {
    // The count is taken from the restored board and raised anew, replacing the stored number that
    // GetLoadSave raised.
    bc->RecountAndCheckComplete();
    if (bc->CorrectCount != s.pieceQuantity)
      spdlog::warn("[JigsawDataHandler] stored count {} differs from the {} locked pieces restored; the locked pieces count", s.pieceQuantity,
                   bc->CorrectCount);
    RaiseCount(bc->CorrectCount);
  }
  // Chest claims are compared with the record but not changed by it.
  if (PuzzleGamePlayReward* bar = puzzleGamePlayReward.Get())
    for (const ChestMilestoneState& c : s.chests)
      if (ChestMilestone* chest = bar->ChestAt(c.atPoint); chest && c.isClaimed && !chest->IsClaimed)
        spdlog::warn("[JigsawDataHandler] the record marks the {} chest claimed but the store does not; the store's claim is kept", c.atPoint);
  if (tray) tray->OnCheckValidOwned();
}

// A missing board, tray or reward bar leaves its part of the record empty or 0.
JigsawSave JigsawDataHandler::BuildSave() const {
  JigsawSave s;
  const PuzzleBoardData* b = BoardData.Get();
  if (b) {
    s.boardId = b->persistentId;
    s.isUnlocked = b->IsUnlock();
    s.iscomplete = b->IsComplete();
  }
  const BoardController* bc = boardController.Get();
  const ScrollViewSpawner* tray = Inventory.Get();
  s.totalSlots = bc ? bc->SlotCount() : 0;
  s.pieceQuantity = bc ? bc->CorrectCount : 0;
  s.scrollNormalized = GetScrollNormalized(scroll.Get());
  if (bc)
    for (auto& r : bc->SlotsReadonly())
      if (BoardSlot* slot = r.Get(); slot && slot->Occupant() && !slot->Occupant()->pieceData.id.empty())
        s.placed.push_back({slot->GetGridPos(), slot->Occupant()->pieceData.id, slot->Occupant()->IsLocked()});
  if (tray && tray->Content() && scroll.Get())
    for (auto& child : tray->Content()->gameObject()->children()) {
      if (child->IsDestroyed() || InfiniteLoop::IsCopy(child.get())) continue;
      std::vector<PiecePuzzle*> pieces;
      child->GetComponentsInChildren(pieces, false);
      if (pieces.empty() || pieces.front()->pieceData.id.empty()) continue;
      s.scrollView.push_back({pieces.front()->pieceData.id, {}, {}});
      const Vec2 n = LocalToNormalized(child->GetComponent<engine::RectTransform>(), tray->Content());
      s.scrollView.back().normalizedPos = {n.x, n.y};
    }
  if (tray) s.bag = tray->GetBagIdsInOrder();
  if (const PuzzleGamePlayReward* bar = puzzleGamePlayReward.Get())
    for (const auto& c : bar->chests)
      if (const ChestMilestone* chest = c.Get()) s.chests.push_back({int(chest->SelectedReward), chest->AtPoint, chest->IsClaimed});
  spdlog::debug("[BuildSave] boardId={}, placed={}, scrollView={}, bag={}, chests={}, pieceQuantity={}", s.boardId, s.placed.size(),
                s.scrollView.size(), s.bag.size(), s.chests.size(), s.pieceQuantity);
  return s;
}

void JigsawDataHandler::SaveNow() {
  if (!BoardData.Get()) return (void)spdlog::warn("[JigsawSave] BoardData is null, skipping save.");
  if (!Data::IsInitialized()) return;
  const std::string text = BuildSave().ToJson();
  // Set comes before Save, so the in-memory store holds the new state even when writing it out
  // fails.
  Data::Set(FullKey(), text);
  if (!Data::Save()) spdlog::error("[JigsawSave] the store could not be written; the board's state is kept in memory");
  spdlog::info("[JigsawSave] Saved FullKey={} (jsonLen={})", FullKey(), text.size());
}

// Counts locked and loose pieces, but only visible ones; LoosePiecesOnBoard counts the loose ones
// whether visible or not.
int JigsawDataHandler::GetPieceInBoard() const {
  const BoardController* bc = boardController.Get();
  int n = 0;
  if (bc)
    for (auto& r : bc->SlotsReadonly())
      if (BoardSlot* slot = r.Get(); slot && slot->Occupant() && slot->Occupant()->gameObject()->activeInHierarchy()) ++n;
  return n;
}

int JigsawDataHandler::GetPieceInInventory() const {
  const ScrollViewSpawner* tray = Inventory.Get();
  return tray ? tray->PiecesInTray() : 0;
}

int JigsawDataHandler::LoosePiecesOnBoard() const {
  const BoardController* bc = boardController.Get();
  int n = 0;
  if (bc)
    for (auto& r : bc->SlotsReadonly())
      if (BoardSlot* slot = r.Get(); slot && slot->Occupant() && !slot->Occupant()->IsLocked()) ++n;
  return n;
}

int JigsawDataHandler::LoosePiecesOfOtherBoards() const {
  const PuzzleContainer* all = puzzleContainer.Get();
  const PuzzleBoardData* current = BoardData.Get();
  if (!all) return 0;
  int n = 0;
  for (const PuzzleBoardData* b : all->AllBoards()) {
    // The open board is left out because its stored record can lag behind the live pieces;
    // completed boards are skipped as well.
    if (!b || b == current || b->IsComplete()) continue;
    auto s = ReadRecord(b->persistentId, true);
    if (!s) continue;
    // A set counts an id once: loose A and locked B on the board with A and C in the tray give 2.
    // Bag ids are not read.
    std::unordered_set<std::string> ids;
    for (const auto& p : s->placed)
      if (!p.isLocked && !p.pieceId.empty()) ids.insert(p.pieceId);
    for (const auto& t : s->scrollView)
      if (!t.pieceId.empty()) ids.insert(t.pieceId);
    n += int(std::min<size_t>(ids.size(), size_t(JigsawSave::kMaxPieces)));
  }
  return n;
}

void JigsawDataHandler::ResetDraggableAsFloating(PiecePuzzle* piece, bool showRing) {
  if (piece) piece->ResetDraggable(showRing);
}

float JigsawDataHandler::GetScrollNormalized(const engine::ScrollRect* view) {
  if (!view) return 0;
  return view->horizontal ? view->horizontalNormalizedPosition() : view->verticalNormalizedPosition();
}

void JigsawDataHandler::SetScrollNormalized(engine::ScrollRect* view, float v) {
  if (!view) return;
  v = std::clamp(v, 0.f, 1.f);
  if (view->horizontal) view->SetHorizontalNormalizedPosition(v);
  else view->SetVerticalNormalizedPosition(v);
  engine::UISystem::MarkLayoutDirty();
}

// Gives the position as a share of the parent's rect. With x from -200 and width 400, a child at
// -100 gives 0.25; a position outside is clamped, and an axis of zero size gives 0.
Vec2 JigsawDataHandler::LocalToNormalized(const engine::RectTransform* child, const engine::RectTransform* parent) {
  if (!child || !parent) return {};
  const Vec2 p = child->anchoredPosition();
  const engine::Rect r = parent->rect();
  auto axis = [](float v, float mn, float mx) { return mn == mx ? 0.f : std::clamp((v - mn) / (mx - mn), 0.f, 1.f); };
  return {axis(p.x, r.x, r.x + r.w), axis(p.y, r.y, r.y + r.h)};
}

// The inverse for points inside the rect: 0.25 on the same rect gives -200 + 0.25 * 400 = -100.
Vec2 JigsawDataHandler::NormalizedToLocal(const engine::RectTransform* parent, Vec2 n) {
  if (!parent) return {};
  const engine::Rect r = parent->rect();
  return {r.x + std::clamp(n.x, 0.f, 1.f) * r.w, r.y + std::clamp(n.y, 0.f, 1.f) * r.h};
}

// Does not save: SaveNow has to run first, because it skips without a board and the pieces are
// cleared here. With isLoaded false, the next board, even the same one, counts as new.
void JigsawDataHandler::StopListenEvents() {
  if (BoardController* bc = boardController.Get()) bc->ClearAllPiecesOnBoard();
  BoardData = nullptr;
  loadedSave_.reset();
  isLoaded = false;
}

// The quoted names are the keys by which the fields are registered, and they can differ from the
// member, as BoardController does from boardController.
void JigsawDataHandler::Reflect(engine::TypeBuilder<JigsawDataHandler>& t) {
  t.Base<SceneEntity>();
  t.Field("BoardData", &JigsawDataHandler::BoardData)
      .Field("BoardController", &JigsawDataHandler::boardController)
      .Field("Inventory", &JigsawDataHandler::Inventory)
      .Field("PuzzleGamePlayReward", &JigsawDataHandler::puzzleGamePlayReward)
      .Field("scroll", &JigsawDataHandler::scroll)
      .Field("onUpdatePieceQuantity", &JigsawDataHandler::onUpdatePieceQuantity)
      .Field("onUpdateCorrectPiece", &JigsawDataHandler::onUpdateCorrectPiece)
      .Field("puzzleContainer", &JigsawDataHandler::puzzleContainer);
}

}  // namespace game
