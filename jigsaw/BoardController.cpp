/*
 * Runs one board from selection to completion. A selection event stores the board and calls Init,
 * which sets the table picture and rebuilds the slot list; the nearest-slot search then works on
 * that list through cached centres. A piece locked in its slot is reported through
 * NotifyPieceCorrect, which raises the count and, once the slots are all locked, starts the
 * completion sequence. The slot list, CorrectCount and the completedThisShowing_ flag are the
 * state these steps share. A separate routine shows the finished picture for a limited time with a
 * countdown.
 */
#include "jigsaw/BoardController.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Report.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "shell/sound/SoundData.h"
#include "framework/variables/MissionVariable.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/JigsawToolPopups.h"
#include "shell/popups/PopupManager.h"
#include "jigsaw/BoardSlotSpawner.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleBoardDataEvent.h"
#include "jigsaw/video/VideoPopup.h"

namespace game {

namespace {
BoardController* gCurrent = nullptr;  // the enabled board, cleared when it stops listening
}

BoardController* BoardController::Current() { return gCurrent; }

std::string BoardController::ReportName() const {
  const PuzzleBoardData* b = boardData.Get();
  if (!b) return "none";
  return b->id.empty() ? b->persistentId : b->id;
}

void BoardController::Initialize() {}

void BoardController::ListenEvents() {
  // The latest board to start listening becomes the current one. The subscriptions below capture
  // this, so they are held in members and dropped in StopListenEvents.
  gCurrent = this;
  if (auto* e = onBoardSelectedEvent.Get()) selectSub_ = e->Listen([this](PuzzleBoardData* const& b) { HandleSelect(b); });
  if (auto* e = onLoadBackGroundImage.Get()) backgroundSub_ = e->Listen([this] { HandleActiveBackGroundImage(); });
  if (auto* e = on_reset_correct_piece.Get()) resetSub_ = e->Listen([this](const int32_t& n) { ResetCorrectPiece(n); });
}

void BoardController::StopListenEvents() {
  // Tested first because another board may have started listening in the meantime, and its
  // registration must stay.
  if (gCurrent == this) gCurrent = nullptr;
  selectSub_.Reset();
  backgroundSub_.Reset();
  resetSub_.Reset();
}

void BoardController::CleanUp() {
  if (gCurrent == this) gCurrent = nullptr;
}

void BoardController::DoDisable() {
  // Stopping the countdown midway skips the ending of its routine, so the timer text and the
  // button are put back here.
  if (auto* t = backgroundTimerText.Get()) t->gameObject()->SetActive(false);
  if (auto* b = backgroundButton.Get()) b->interactable = true;
  backgroundRoutine_.Stop();
}

void BoardController::HandleSelect(PuzzleBoardData* board) {
  boardData = board;
  // Cleared before Init so that the new showing can complete, even when the same board is selected
  // again.
  completedThisShowing_ = false;
  Init();
}

void BoardController::Init() {
  if (auto* e = onUpdateCorrectPiece.Get()) e->Raise(CorrectCount);
  spdlog::info("[Board] Run");
  PuzzleBoardData* board = boardData.Get();
  if (!board) return;
  if (board->IsComplete()) {
    spdlog::info("[Board] Completed");
    ApplyCompletedVisual();
    return;
  }
  if (engine::Image* img = tableImage.Get(); img && board->tableSprite) {
    img->sprite = board->tableSprite;
    if (auto* r = img->rectTransform()) {
      r->SetSizeDelta(board->tableSprite->size());
      if (auto* root = tableRoot.Get()) root->SetSizeDelta(board->tableSprite->size());
    }
  }
  const auto& kids = gameObject()->children();
  // Brings back what ApplyCompletedVisual hides. Both loops start at 1 and leave the first child
  // alone, so the order of the children matters.
  for (size_t i = 1; i < kids.size(); ++i) kids[i]->SetActive(true);
  RebuildSlots();
  spdlog::info("[Board] Done");
  if (auto* bg = backGroundImage.Get()) bg->gameObject()->SetActive(false);
}

void BoardController::ApplyCompletedVisual() {
  PuzzleBoardData* board = boardData.Get();
  if (!board) return;
  if (engine::Image* img = tableImage.Get(); img && board->tableFullSprite) {
    img->sprite = board->tableFullSprite;
    if (auto* r = img->rectTransform()) {
      r->SetSizeDelta(board->tableFullSprite->size());
      if (auto* root = tableRoot.Get()) root->SetSizeDelta(board->tableFullSprite->size());
    }
  }
  const auto& kids = gameObject()->children();
  for (size_t i = 1; i < kids.size(); ++i) kids[i]->SetActive(false);
  CorrectCount = SlotCount();
}

void BoardController::RebuildSlots() {
  slots_.clear();
  // The slots are looked for under the container, else under the table root, else under this
  // object.
  engine::GameObject* from = slotsContainer.Get();
  if (!from && tableRoot.Get()) from = tableRoot.Get()->gameObject();
  if (!from) from = gameObject();
  std::vector<BoardSlot*> found;
  from->GetComponentsInChildren(found, true);
  slots_.reserve(found.size());
  for (BoardSlot* s : found) slots_.emplace_back(s);
  // Forces the centres to be computed again. A new list of the same length, without a layout run
  // in between, would otherwise keep the centres of the old slots.
  centresLayoutRun_ = -1;
  // Raised once slots_ is filled, so a handler that looks up slots during the call finds the new
  // list.
  if (auto* e = sOLoadData.Get()) e->Raise();
}

void BoardController::RefreshCentres() {
  const auto* ui = engine::UISystem::Current();
  const int run = ui ? ui->layoutRuns : 0;
  // Centres stay valid until the UI is laid out again or the list changes length. Without a UI
  // system the run number stays 0, so they are computed once after each rebuild.
  if (run == centresLayoutRun_ && centres_.size() == slots_.size()) return;
  centres_.resize(slots_.size());
  const engine::RectTransform* root = tableRoot.Get();
  for (size_t i = 0; i < slots_.size(); ++i) {
    BoardSlot* s = slots_[i].Get();
    engine::RectTransform* r = s ? s->Rect() : nullptr;
    if (!r) {
      // NaN marks a slot that is gone or has no rectangle. The entry is kept so that centres_ and
      // slots_ share the same indices; the search skips it.
      centres_[i] = {std::numeric_limits<float>::quiet_NaN(), 0};
      continue;
    }
    centres_[i] = jigsaw_ui::LocalToLocal(r, r->rect().Center(), root);
  }
  centresLayoutRun_ = run;
}

// Scans the cached centres by squared distance and takes one square root at the end. An empty list
// is rebuilt first, which also raises sOLoadData.
BoardSlot* BoardController::FindNearestSlotLocal(engine::Vec2 p, float& distance) {
  if (slots_.empty()) RebuildSlots();
  RefreshCentres();
  distance = std::numeric_limits<float>::max();
  BoardSlot* best = nullptr;
  float bestSq = std::numeric_limits<float>::max();
  for (size_t i = 0; i < centres_.size(); ++i) {
    const engine::Vec2 c = centres_[i];
    if (std::isnan(c.x)) continue;
    const float dx = p.x - c.x, dy = p.y - c.y;
    const float sq = dx * dx + dy * dy;
    if (sq < bestSq) {
      BoardSlot* s = slots_[i].Get();
      // The slot may have gone since its centre was cached. Leaving before bestSq is updated keeps
      // a dead slot from hiding a live one farther away.
      if (!s) continue;
      bestSq = sq;
      best = s;
    }
  }
  if (best) distance = std::sqrt(bestSq);
  return best;
}

bool BoardController::WithinReach(float distance) const {
  const engine::RectTransform* root = tableRoot.Get();
  const float scale = root ? jigsaw_ui::WorldScaleX(root->gameObject()) : 1.f;
  // snapMaxDistance is divided by the table's world scale to turn it into table units: at scale
  // 0.5 a limit of 60 allows 120 units. The floor of 0.0001 prevents a division by zero.
  return distance <= snapMaxDistance / std::max(scale, 0.0001f);
}

bool BoardController::IsInsideTable(engine::Vec2 screen) const {
  const engine::RectTransform* root = tableRoot.Get();
  return root && root->ContainsScreenPoint(screen);
}

// Call it after the piece has been placed and locked, since the count and the completion check
// read the slot's occupant. The piece total, progress, sound and mission are updated before that
// check; CorrectCount moves only for a listed slot with a locked piece.
void BoardController::NotifyPieceCorrect(BoardSlot* slot) {
  spdlog::info("[Board] Correct");
  jigsaw_counters::Add(TotalPiece.Get(), -1);
  if (auto* e = onUpdateTotalPieceNumber.Get()) e->Raise();
  if (auto* e = updateProgressBar.Get()) e->Raise(1);
  if (auto* e = playSoundEvent.Get(); e && rightPlace) e->Raise(rightPlace.Get());
  if (auto* m = completeJigsawMission.Get()) m->Add(1);
  bool inList = false;
  for (auto& s : slots_) inList = inList || s.Get() == slot;
  if (!slot || !inList) return;
  PiecePuzzle* piece = slot->Occupant();
  if (!piece || !piece->IsLocked()) return;
  engine::Report::Line("jigsaw", ReportName() + " lock " + piece->pieceData.id);
  // ResetCorrectPiece can set the count from outside, so it is capped here: 105 with 105 slots
  // stays 105.
  CorrectCount = std::min(CorrectCount + 1, SlotCount());
  if (auto* e = onUpdateCorrectPiece.Get()) e->Raise(CorrectCount);
  // The board is complete when every slot holds a locked piece; the count alone can be off (a
  // restored record, a board of another size).
  if (AllSlotsLocked()) {
    OnBoardCompleted();
    spdlog::info("[Board] Correct threshold reached");
  }
}

bool BoardController::AllSlotsLocked() const {
  // Without this test the loop would find nothing wrong in an empty list and report a complete
  // board.
  if (slots_.empty()) return false;
  for (auto& s : slots_) {
    BoardSlot* slot = s.Get();
    PiecePuzzle* p = slot ? slot->Occupant() : nullptr;
    if (!p || !p->IsLocked()) return false;
  }
  return true;
}

// Counts the locked pieces afresh from the slots instead of adjusting the old number. A full board
// gets the finished picture and is announced, but unlike OnBoardCompleted this clears no pieces,
// opens no popup and leaves completedThisShowing_ as it was.
void BoardController::RecountAndCheckComplete() {
  int n = 0;
  for (auto& s : slots_)
    if (BoardSlot* slot = s.Get(); slot && slot->Occupant() && slot->Occupant()->IsLocked()) ++n;
  CorrectCount = n;
  if (AllSlotsLocked()) {
    ApplyCompletedVisual();
    if (auto* e = notifyCompletePart.Get()) e->Raise(boardData.Get());
  }
}

void BoardController::OnBoardCompleted() {
  PuzzleBoardData* board = boardData.Get();
  if (!board) {
    spdlog::warn("[Board] OnBoardCompleted without a board; nothing to complete");
    return;
  }
  if (completedThisShowing_) return;
  // Set before any event is raised, so a handler that leads back here returns at once instead of
  // completing the board twice.
  completedThisShowing_ = true;
  spdlog::info("[Board] Puzzle Completed!");
  ApplyCompletedVisual();
  // Must come before boardData is cleared, or ReportName would give "none".
  engine::Report::Line("jigsaw", ReportName() + " complete");
  if (auto* e = ClosePuzzleGamePopup.Get()) e->Raise();
  if (auto* e = notifyCompletePart.Get()) e->Raise(board);
  // From here on only the local pointer names the board; ShowCompletion still needs it.
  boardData = nullptr;
  ClearAllPiecesOnBoard();
  if (auto* e = onCompletePuzzleChapter.Get()) e->Raise();
  // Clearing the pieces has just set CorrectCount to 0, so the full count is raised as a constant
  // and not read from the field.
  if (auto* e = onUpdateCorrectPiece.Get()) e->Raise(kBoardSize);
  ShowCompletion(board);
}

void BoardController::ShowCompletion(PuzzleBoardData* board) {
  if (!showCompletePopup) return;
  // The board's clip first; the completion popup once the clip's popup has closed.
  ShowBoardVideo(board, [board] {
    PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
    if (!menu) {
      spdlog::warn("[Board] no \"Menu\" popup manager; the completion popup cannot open");
      return;
    }
    menu->Show<PuzzleCompletePopup>(true, true, std::any(board), PopupShowOption::DoNothing);
  });
}

void BoardController::ClearAllPiecesOnBoard() {
  spdlog::info("[Board] Clear all pieces");
  for (auto& s : slots_) {
    BoardSlot* slot = s.Get();
    PiecePuzzle* p = slot ? slot->Occupant() : nullptr;
    if (!p) continue;
    // The slot lets go first, so it repaints as free and no longer refers to a piece about to be
    // destroyed.
    slot->Remove(p);
    p->gameObject()->SetActive(false);
    engine::Destroy(p->gameObject());
  }
  CorrectCount = 0;
}

void BoardController::HandleActiveBackGroundImage() {
  if (engine::Image* bg = backGroundImage.Get()) {
    bg->gameObject()->SetActive(true);
    if (PuzzleBoardData* b = boardData.Get(); b && b->tableFullSprite) bg->sprite = b->tableFullSprite;
    bg->preserveAspect = true;
  }
  if (auto* t = backgroundTimerText.Get()) t->gameObject()->SetActive(true);
  if (auto* b = backgroundButton.Get()) b->interactable = false;
  // A repeated event restarts the full time. With two countdowns running, the older one would hide
  // the picture too early.
  backgroundRoutine_.Stop();
  backgroundRoutine_ = engine::StartRoutine(this, BackgroundCountdown(kBackgroundSeconds));
}

engine::Routine BoardController::BackgroundCountdown(float seconds) {
  // The end is fixed once and the remainder is derived from it each frame, so frame times add up
  // no error. Rounding up shows "60s" with 59.2 seconds left and "1s" with 0.3 left; "0s" does not
  // appear.
  const double end = engine::Time::unscaledTime() + seconds;
  for (;;) {
    const double remaining = end - engine::Time::unscaledTime();
    if (remaining <= 0) break;
    if (auto* t = backgroundTimerText.Get()) t->SetText(std::to_string(int(std::ceil(remaining))) + "s");
    co_await engine::NextFrame();
  }
  if (auto* bg = backGroundImage.Get()) bg->gameObject()->SetActive(false);
  if (auto* t = backgroundTimerText.Get()) {
    t->SetText("");
    t->gameObject()->SetActive(false);
  }
  if (auto* b = backgroundButton.Get()) b->interactable = true;
}

void BoardController::Tick() {}

// Pieces that sit in a slot without being locked are included; those with an empty id are left
// out.
std::unordered_set<std::string> BoardController::GetPlacedIds() const {
  std::unordered_set<std::string> out;
  for (auto& s : slots_)
    if (BoardSlot* slot = s.Get(); slot && slot->Occupant() && !slot->Occupant()->pieceData.id.empty())
      out.insert(slot->Occupant()->pieceData.id);
  return out;
}

BoardSlot* BoardController::GetSlotByGrid(GridPos g) const {
  for (auto& s : slots_)
    if (BoardSlot* slot = s.Get(); slot && slot->GetGridPos() == g) return slot;
  return nullptr;
}

bool BoardController::TryGetPieceAtGrid(GridPos g, std::string& id) const {
  BoardSlot* slot = GetSlotByGrid(g);
  PiecePuzzle* p = slot ? slot->Occupant() : nullptr;
  // On failure id keeps the caller's value, so it should be read only after a true result.
  if (!p || p->pieceData.id.empty()) return false;
  id = p->pieceData.id;
  return true;
}

void BoardController::Reflect(engine::TypeBuilder<BoardController>& t) {
  t.Base<SceneEntity>();
  // The strings are the registered names and are independent of the member names:
  // "BoardSlotSpawner" is bound to boardSlotSpawner. Renaming a member needs no change to its
  // string.
  t.Field("boardData", &BoardController::boardData)
      .Field("TotalPiece", &BoardController::TotalPiece)
      .Field("BoardSlotSpawner", &BoardController::boardSlotSpawner)
      .Field("onBoardSelectedEvent", &BoardController::onBoardSelectedEvent)
      .Field("ClosePuzzleGamePopup", &BoardController::ClosePuzzleGamePopup)
      .Field("notifyCompletePart", &BoardController::notifyCompletePart)
      .Field("updateProgressBar", &BoardController::updateProgressBar)
      .Field("onLoadBackGroundImage", &BoardController::onLoadBackGroundImage)
      .Field("sOLoadData", &BoardController::sOLoadData)
      .Field("onUpdateCorrectPiece", &BoardController::onUpdateCorrectPiece)
      .Field("onUpdateTotalPieceNumber", &BoardController::onUpdateTotalPieceNumber)
      .Field("onCompletePuzzleChapter", &BoardController::onCompletePuzzleChapter)
      .Field("on_reset_correct_piece", &BoardController::on_reset_correct_piece)
      .Field("playSoundEvent", &BoardController::playSoundEvent)
      .Field("rightPlace", &BoardController::rightPlace)
      .Field("tableRoot", &BoardController::tableRoot)
      .Field("backgroundTimerText", &BoardController::backgroundTimerText)
      .Field("backgroundButton", &BoardController::backgroundButton)
      .Field("slotsContainer", &BoardController::slotsContainer)
      .Field("completeJigsawMission", &BoardController::completeJigsawMission)
      .Field("tableImage", &BoardController::tableImage)
      .Field("backGroundImage", &BoardController::backGroundImage)
      .Field("snapMaxDistance", &BoardController::snapMaxDistance)
      .Field("showCompletePopup", &BoardController::showCompletePopup);
  t.Method("OnBoardCompleted", &BoardController::OnBoardCompleted);
}

}  // namespace game
