/*
 * Keeps a pool of cloned rows in step with the container's boards and opens the play popup for the
 * board the player picks. Start settles the unlock state and then calls Refresh, which repaints
 * the rows from the boards and their saved piece counts. A row tap and the next-chapter event both
 * end in Play, which checks the board again before it hands it to the data handler. A completed
 * part arrives by event, runs the container's chain and repaints. A row's index is also its
 * board's index in AllBoards, so both must keep the same order.
 */
#include "jigsaw/JigsawTabView.h"

#include <fmt/format.h>
#include <algorithm>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/variables/Variables.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/localization/Localization.h"
#include "shell/popups/PopupManager.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/JigsawDataHandler.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleBoardDataEvent.h"
#include "jigsaw/PuzzleContainer.h"
#include "jigsaw/PuzzleGamePlay.h"

namespace game {

// Complete takes precedence over unlocked: a complete board shows neither the lock nor the play
// button, and its progress reads as full whatever `correct` says.
void JigsawBoardRow::Show(const PuzzleBoardData* board, int chapter, int part, int correct) {
  if (!board) return;
  const bool complete = board->IsComplete();
  const bool unlocked = board->IsUnlock();
  if (auto* img = picture.Get()) img->sprite = complete ? board->tableFullSprite : board->mosaicSprite ? board->mosaicSprite : board->tableSprite;
  if (auto* t = title.Get()) t->SetText("jigsaw_part", {std::to_string(chapter), std::to_string(part)});
  if (auto* t = progress.Get()) t->SetText(fmt::format("{}/{}", complete ? PuzzleBoardData::kPieceCount : correct, PuzzleBoardData::kPieceCount));
  if (auto* m = lockedMark.Get()) m->SetActive(!unlocked && !complete);
  if (auto* m = completeMark.Get()) m->SetActive(complete);
  if (auto* b = playButton.Get()) b->gameObject()->SetActive(unlocked && !complete);
}

void JigsawBoardRow::Reflect(engine::TypeBuilder<JigsawBoardRow>& t) {
  t.Field("picture", &JigsawBoardRow::picture)
      .Field("title", &JigsawBoardRow::title)
      .Field("progress", &JigsawBoardRow::progress)
      .Field("lockedMark", &JigsawBoardRow::lockedMark)
      .Field("completeMark", &JigsawBoardRow::completeMark)
      .Field("playButton", &JigsawBoardRow::playButton);
}

void JigsawTabView::Start() {
  if (PuzzleContainer* all = container.Get()) {
    all->EnsureBootState();
    // The size becomes an int before the subtraction, so an empty list gives -1, then 0, instead
    // of a huge unsigned number. With 5 chapters an index of 7 becomes 4. An empty list still
    // yields 0, hence the test that follows.
    const int current = std::clamp(all->CurrentChapterIndex(), 0, std::max(int(all->listMuseumChapterData.size()) - 1, 0));
    if (current < int(all->listMuseumChapterData.size()))
      if (PuzzleChapterData* c = all->listMuseumChapterData[size_t(current)].Get()) {
        PuzzleContainer::GetFirstUncompletedPartIndex(c);
        c->EnsureDefaultUnlock();
      }
  }
  Refresh();
}

// The handlers capture `this`, so OnDisable has to drop these subscriptions.
void JigsawTabView::OnEnable() {
  if (auto* e = notifyCompletePart.Get()) completeSub_ = e->Listen([this](PuzzleBoardData* const& b) { HandleOnCompletePart(b); });
  if (auto* e = updateUIChapterPage.Get()) refreshSub_ = e->Listen([this] { Refresh(); });
  if (auto* e = onNextChapter.Get()) nextSub_ = e->Listen([this] { PlayNext(); });
}

void JigsawTabView::OnDisable() {
  completeSub_.Reset();
  refreshSub_.Reset();
  nextSub_.Reset();
}

// The pool only grows. Surplus rows are hidden, not destroyed, so the index held by a row's click
// handler stays right from one refresh to the next.
void JigsawTabView::Refresh() {
  PuzzleContainer* all = container.Get();
  engine::GameObject* tmpl = rowTemplate.Get();
  engine::GameObject* parent = rowsParent.Get();
  if (!all || !tmpl || !parent) return;
  const auto& boards = all->AllBoards();
  tmpl->SetActive(false);
  while (rows_.size() < boards.size()) {
    engine::GameObject* obj = engine::SceneLoader::Clone(*tmpl, parent);
    if (!obj) return;
    obj->SetName(fmt::format("Board_{}", rows_.size() + 1));
    auto* row = obj->GetComponent<JigsawBoardRow>();
    // Without this component rows_ could not grow and the loop would not end, so the clone is
    // removed and the refresh gives up.
    if (!row) {
      engine::Destroy(obj);
      return;
    }
    const int index = int(rows_.size());
    if (auto* b = row->playButton.Get()) b->AddClickListener([this, index] { Play(index); });
    rows_.emplace_back(row);
  }
  // Walks chapters and parts alongside the flat board list. With chapters of 3 and 2 boards, i = 3
  // is chapter 2, part 1. A null chapter takes no number, but a skipped part still uses one up.
  size_t i = 0;
  int chapterNumber = 0;
  for (auto& chapter : all->listMuseumChapterData) {
    if (!chapter) continue;
    ++chapterNumber;
    int part = 0;
    for (auto& ref : chapter->chapters) {
      ++part;
      if (i >= rows_.size() || ref.Get() != boards[i]) continue;
      if (JigsawBoardRow* row = rows_[i].Get()) {
        row->gameObject()->SetActive(true);
        row->Show(boards[i], chapterNumber, part, JigsawDataHandler::GetSavedPieceQuantity(boards[i]->persistentId));
      }
      ++i;
    }
  }
  for (; i < rows_.size(); ++i)
    if (JigsawBoardRow* row = rows_[i].Get()) row->gameObject()->SetActive(false);
  engine::UISystem::MarkLayoutDirty();
}

bool JigsawTabView::Play(int index) {
  PuzzleContainer* all = container.Get();
  JigsawDataHandler* handler = dataHandler.Get();
  if (!all || !handler || index < 0 || index >= int(all->AllBoards().size())) return false;
  PuzzleBoardData* board = all->AllBoards()[size_t(index)];
  // A row may be older than the board's flags, so they are read again before anything is counted
  // or tracked.
  if (!board->IsUnlock() || board->IsComplete()) return false;
  PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
  if (!menu) {
    spdlog::warn("[JigsawTabView] no \"Menu\" popup manager; the board cannot open");
    return false;
  }
  if (IntVariable* idx = featureOpenIndex.Get()) jigsaw_counters::Add(idx, 1);
  if (auto* e = featureOpenEvent.Get()) e->Raise(FeatureOpenInfo{"jigsaw", featureDurationPlay.Get()});
  if (auto* a = trackingFeatureOpenAnalytics.Get())
    a->TrackEvent(std::string("jigsaw"), placement, featureOpenIndex ? double(featureOpenIndex->GetValue()) : 0.0);
  // The popup is given only the handler, so the board must be set on it first.
  handler->SetBoardDataAndLoadNow(board);
  menu->Show<PuzzleGamePlay>(true, true, std::any(handler), PopupShowOption::DoNothing);
  return true;
}

void JigsawTabView::HandleOnCompletePart(PuzzleBoardData* board) {
  if (!board) return;
  // The chain runs before the repaint, so the rows show its result.
  if (PuzzleContainer* all = container.Get()) all->CompletePart(board);
  Refresh();
}

// Searches from the first board, not from the one just finished, so a part left open earlier comes
// first. The finished board must already be marked complete, or it would be opened again.
bool JigsawTabView::PlayNext() {
  PuzzleContainer* all = container.Get();
  if (!all) return false;
  const auto& boards = all->AllBoards();
  for (size_t i = 0; i < boards.size(); ++i)
    if (boards[i]->IsUnlock() && !boards[i]->IsComplete()) return Play(int(i));
  return false;
}

void JigsawTabView::Reflect(engine::TypeBuilder<JigsawTabView>& t) {
  t.Field("container", &JigsawTabView::container)
      .Field("dataHandler", &JigsawTabView::dataHandler)
      .Field("rowTemplate", &JigsawTabView::rowTemplate)
      .Field("rowsParent", &JigsawTabView::rowsParent)
      .Field("notifyCompletePart", &JigsawTabView::notifyCompletePart)
      .Field("updateUIChapterPage", &JigsawTabView::updateUIChapterPage)
      .Field("onNextChapter", &JigsawTabView::onNextChapter)
      .Field("featureOpenEvent", &JigsawTabView::featureOpenEvent)
      .Field("trackingFeatureOpenAnalytics", &JigsawTabView::trackingFeatureOpenAnalytics)
      .Field("featureOpenIndex", &JigsawTabView::featureOpenIndex)
      .Field("featureDurationPlay", &JigsawTabView::featureDurationPlay)
      .Field("placement", &JigsawTabView::placement);
  t.Method("Refresh", &JigsawTabView::Refresh);
}

}  // namespace game
