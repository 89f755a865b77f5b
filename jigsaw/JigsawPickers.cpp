/*
 * Three ways to pick from the game's chapters live here: a paged grid of a chapter's parts, a flat
 * dropdown of the parts of several chapters, and a plain dropdown of names. The grid reads each
 * board's state into pooled cells, and a tap either moves the view to the part or loads its record
 * and opens the play popup. Both dropdowns build their rows by cloning an inactive template and
 * report a choice through a callback and a reflected event. Part numbers count from 1 in the grid
 * and from 0 in the flat dropdown's entries, so mind the base when passing them on.
 */
#include "jigsaw/JigsawPickers.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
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
#include "jigsaw/PuzzleView.h"
#include "jigsaw/ScrollClampEnds.h"

namespace game {

namespace {

// Runs the layout at once instead of leaving it marked dirty, so that sizes and scroll positions
// used on the next lines already include rows just added or shown.
void LayoutNow() {
  engine::UISystem::MarkLayoutDirty();
  if (auto* ui = engine::UISystem::Current()) ui->Layout();
}

// Lets a row template come without a Button of its own; the clone gets one when needed.
engine::Button* EnsureButton(engine::GameObject* o) {
  if (auto* b = o->GetComponent<engine::Button>()) return b;
  return o->AddComponent<engine::Button>();
}

/// Puts `label` into the first text under `o`.
void PutLabel(engine::GameObject* o, const std::string& label) {
  if (auto* t = o->GetComponentInChildren<engine::Text>(true)) t->SetText(label);
}

// Looks at direct children only, not deeper, and returns null when none has the name.
engine::GameObject* ChildNamed(engine::GameObject* o, const std::string& name) {
  for (auto& c : o->children())
    if (c->Name() == name) return c.get();
  return nullptr;
}

// Alpha is separate from input because the dropdown turns input on or off while a fade still owns
// the alpha.
void SetGroup(engine::CanvasGroup* g, float alpha, bool on) {
  g->alpha = alpha;
  g->interactable = on;
  g->blocksRaycasts = on;
}

}  // namespace

// ---- one cell of the part picker ----

engine::RectTransform* JigSawChapterUI::Rect() const { return gameObject()->GetComponent<engine::RectTransform>(); }

// The stored id keeps a second Initialize from adding a second listener, which would report each
// tap twice.
void JigSawChapterUI::Initialize() {
  if (auto* b = buttonUI.Get(); b && !clickId_) clickId_ = b->AddClickListener([this] { Press(); });
}

void JigSawChapterUI::Press() {
  if (OnButtonClickSuccess) OnButtonClickSuccess(data_.chapterId);
}

// Fills the cell and drops the previous click handler, since pooled cells are reused for other
// parts. The caller must therefore set OnButtonClickSuccess after this call, as Refresh does; set
// before, it would be lost.
void JigSawChapterUI::SetData(const JigSawChapterUIData& data) {
  data_ = data;
  OnButtonClickSuccess = nullptr;
  if (auto* t = chapterIdTxt.Get()) t->SetText(numberKey, {std::to_string(data.chapterId)});
  if (auto* t = progressTxt.Get()) t->SetText(fmt::format("{}/{}", data.currentProgress, data.maxProgress));
  // Complete wins over unlocked: a board that is both shows only the complete mark, one that is
  // unlocked but not complete shows its progress, and one that is neither shows the lock. With
  // progress 12 and a maximum of 30, the text reads "12/30".
  const bool locked = !data.isUnlock && !data.isComplete;
  if (auto* o = progressObj.Get()) o->SetActive(data.isUnlock && !data.isComplete);
  if (auto* o = notUnlockObj.Get()) o->SetActive(locked);
  if (auto* o = lockImg.Get()) o->SetActive(locked);
  if (auto* o = completeImg.Get()) o->SetActive(data.isComplete);
  if (auto* img = chapterImg.Get()) img->sprite = data.isComplete ? data.chapterFullSprite : data.mosaicSprite;
}

void JigSawChapterUI::Reflect(engine::TypeBuilder<JigSawChapterUI>& t) {
  t.Base<SceneEntity>();
  t.Field("chapterIdTxt", &JigSawChapterUI::chapterIdTxt)
      .Field("lockImg", &JigSawChapterUI::lockImg)
      .Field("completeImg", &JigSawChapterUI::completeImg)
      .Field("chapterImg", &JigSawChapterUI::chapterImg)
      .Field("progressObj", &JigSawChapterUI::progressObj)
      .Field("notUnlockObj", &JigSawChapterUI::notUnlockObj)
      .Field("progressTxt", &JigSawChapterUI::progressTxt)
      .Field("buttonUI", &JigSawChapterUI::buttonUI)
      .Field("numberKey", &JigSawChapterUI::numberKey);
}

// ---- the part picker ----

PuzzleChapterData* JigsawChapterSelectController::Chapter() const {
  // The chapter shown by the view comes first; the picker's own field is only the fallback when
  // there is no view or it shows nothing. The answer can change as the view moves, so callers ask
  // again instead of keeping it.
  if (PuzzleView* view = puzzleView.Get())
    if (PuzzleChapterData* shown = view->puzzleChapter.Get()) return shown;
  return puzzleChapterData.Get();
}

int JigsawChapterSelectController::PartCount() const {
  PuzzleChapterData* c = Chapter();
  return c ? c->TotalChapters() : 0;
}

// Starts closed and hides the cell template, which serves only as the source for clones. Each
// listener is added only while its id is zero, so calling this again does not double the clicks.
void JigsawChapterSelectController::Initialize() {
  Close();
  if (auto* b = closeBtn.Get(); b && !closeClick_) closeClick_ = b->AddClickListener([this] { Close(); });
  if (auto* b = nextPageBtn.Get(); b && !nextClick_) nextClick_ = b->AddClickListener([this] { OnNextPageBtn(); });
  if (auto* b = prePageBtn.Get(); b && !prevClick_) prevClick_ = b->AddClickListener([this] { OnPrePageBtn(); });
  if (auto* tmpl = jigSowChapterUI.Get()) tmpl->gameObject()->SetActive(false);
}

void JigsawChapterSelectController::ListenEvents() {
  if (auto* e = onChangeViewSuccess.Get()) changeViewSub_ = e->Listen([this](const int32_t& v) { OnChangeViewHandle(v); });
}

void JigsawChapterSelectController::StopListenEvents() { changeViewSub_.Reset(); }

void JigsawChapterSelectController::CleanUp() {
  if (auto* b = closeBtn.Get(); b && closeClick_) b->RemoveClickListener(closeClick_);
  if (auto* b = nextPageBtn.Get(); b && nextClick_) b->RemoveClickListener(nextClick_);
  if (auto* b = prePageBtn.Get(); b && prevClick_) b->RemoveClickListener(prevClick_);
  // Zeroed ids let a later Initialize add the listeners again.
  closeClick_ = nextClick_ = prevClick_ = 0;
  pool_.clear();
  allItems.clear();
}

// The grid lists the parts of the chapter the view showed when it was opened, so a change of view
// closes it rather than leaving old cells on screen.
void JigsawChapterSelectController::OnChangeViewHandle(int) {
  if (isOpening) Close();
}

void JigsawChapterSelectController::Close() {
  isOpening = false;
  if (auto* g = chapterSelectMenu.Get()) SetGroup(g, 0, false);
}

// The order matters: the page size is fixed first, SetCurrentPage divides by it, Refresh builds
// that page's cells, and CheckVisibleItems then measures them.
void JigsawChapterSelectController::Open() {
  gameObject()->SetActive(true);
  isOpening = true;
  engine::CanvasGroup* g = chapterSelectMenu.Get();
  if (!g) return;
  SetGroup(g, 1, true);
  if (auto* o = btnPageContainer.Get()) o->SetActive(isShowPage);
  // Without paging, one page holds every part. This overwrites the reflected pageSize.
  if (!isShowPage) pageSize = PartCount();
  SetCurrentPage();
  Refresh();
  CheckVisibleItems();
}

// Picks the part after the completed count, held to the last part, and the page it lies on. With 6
// complete, 20 parts and 6 per page, the current part is 7, ceil(7 / 6) is 2, and page 2 opens.
// With all 20 complete it stays at part 20, on page 4.
void JigsawChapterSelectController::SetCurrentPage() {
  PuzzleChapterData* c = Chapter();
  currentChapterComplete = c ? c->GetCurrentChapterComplete() : 1;
  currentChapter = std::min(currentChapterComplete + 1, PartCount());
  // A page size of zero or less gives infinity here, which the next line turns into page 1 instead
  // of converting it to int.
  const double page = pageSize > 0 ? std::ceil(double(currentChapter) / double(pageSize)) : INFINITY;
  currentPage = !std::isfinite(page) || page < 2 ? 1 : int(page);
}

// Rebuilds the current page from pooled cells. All cells are switched off first and only the ones
// needed are switched on again, so a short last page leaves no cells of the previous page visible.
// allItems is refilled in part order, which CheckVisibleItems relies on for its index.
void JigsawChapterSelectController::Refresh() {
  for (auto& cell : pool_)
    if (JigSawChapterUI* c = cell.Get()) c->gameObject()->SetActive(false);
  allItems.clear();
  PuzzleChapterData* chapter = Chapter();
  JigSawChapterUI* tmpl = jigSowChapterUI.Get();
  engine::RectTransform* parent = content.Get();
  const int parts = PartCount();
  if (chapter && tmpl && parent) {
    // Both ends are 1-based and inclusive. With 20 parts and 6 per page, page 2 covers 7 to 12,
    // and page 4 covers 19 to 20 because the end is held to the part count.
    const int first = pageSize * (currentPage - 1) + 1;
    const int last = std::min(parts, pageSize * currentPage);
    size_t used = 0;
    for (int n = first; n <= last; ++n, ++used) {
      // The pool grows only when a page needs more cells than were ever made; otherwise existing
      // ones are reused.
      if (used >= pool_.size()) {
        engine::GameObject* made = engine::SceneLoader::Clone(*tmpl->gameObject(), parent->gameObject());
        JigSawChapterUI* cell = made ? made->GetComponent<JigSawChapterUI>() : nullptr;
        if (!cell) {
          spdlog::error("[JigsawChapterSelect] the cell template has no JigSawChapterUI");
          // A clone without the cell component is destroyed at once, so no stray object stays in
          // the content, and the loop ends because further clones of the same template would fail
          // too.
          if (made) engine::Destroy(made);
          break;
        }
        made->SetName(fmt::format("Part_{}", pool_.size() + 1));
        pool_.emplace_back(cell);
      }
      JigSawChapterUI* cell = pool_[used].Get();
      if (!cell) continue;
      cell->gameObject()->SetActive(true);
      PuzzleBoardData* board = chapter->GetChapter(n);
      // When the slot has no board, the defaults of the data stay in place, apart from the number
      // and the maximum.
      JigSawChapterUIData data;
      data.chapterId = n;
      if (board) {
        data.chapterFullSprite = board->tableFullSprite.Get();
        data.mosaicSprite = board->mosaicSprite.Get();
        data.isUnlock = board->IsUnlock();
        data.isComplete = board->IsComplete();
        // The count comes from the stored record, so it is held to 0..kPieceCount before it is
        // shown.
        data.currentProgress = std::clamp(JigsawDataHandler::GetSavedPieceQuantity(board->persistentId), 0, PuzzleBoardData::kPieceCount);
      }
      data.maxProgress = PuzzleBoardData::kPieceCount;
      cell->SetData(data);
      // Must follow SetData, which clears the handler. All cells lead to the same method and
      // differ only in the part number passed.
      cell->OnButtonClickSuccess = [this](int part) { PlayJigsawEventAsync(part); };
      allItems.emplace_back(cell->Rect());
    }
  }
  engine::UISystem::MarkLayoutDirty();
  UpdateNavigationButtons();
}

void JigsawChapterSelectController::UpdateNavigationButtons() {
  // Same rounding as in SetCurrentPage: 20 parts at 6 per page make 4 pages, so the next button
  // hides on page 4. A page size of zero or less gives infinity and hides it as well.
  const double pages = pageSize > 0 ? std::ceil(double(PartCount()) / double(pageSize)) : INFINITY;
  if (auto* b = prePageBtn.Get()) b->gameObject()->SetActive(currentPage > 1);
  if (auto* b = nextPageBtn.Get()) b->gameObject()->SetActive(std::isfinite(pages) && currentPage < pages);
  if (auto* t = pageTxt.Get()) t->SetText(fmt::format("{}", currentPage));
}

// The page number is not checked here; it stays in range because UpdateNavigationButtons hides
// this button on the last page and the other one on the first.
void JigsawChapterSelectController::OnNextPageBtn() {
  ++currentPage;
  UpdateNavigationButtons();
  Refresh();
}

void JigsawChapterSelectController::OnPrePageBtn() {
  --currentPage;
  UpdateNavigationButtons();
  Refresh();
}

void JigsawChapterSelectController::CheckVisibleItems() {
  // Cells were just made or switched on, so the layout has to run before their visibility can be
  // measured.
  LayoutNow();
  // Turns the 1-based part into a position on the page. Part 7 at 6 per page gives (7 - 1) % 6 =
  // 0, the first cell. With no parts the current part is 0 and the index is negative, so the next
  // line returns.
  const int index = pageSize > 0 ? (currentChapter - 1) % pageSize : currentChapter - 1;
  if (index < 0 || index >= int(allItems.size())) return;
  engine::RectTransform* item = allItems[size_t(index)].Get();
  if (item && !ScrollViewExtensions::IsFullyVisible(item, viewport.Get())) ScrollToItemSmoothVertical(item, 0.5f);
}

// Moves the content just far enough to bring the item into the viewport, with a margin of 30. The
// scroll view is switched off while the tween drives the content, and both ways out after that
// point switch it on again.
void JigsawChapterSelectController::ScrollToItemSmoothVertical(engine::RectTransform* item, float duration) {
  engine::RectTransform* vp = viewport.Get();
  engine::RectTransform* ct = content.Get();
  engine::ScrollRect* scroll = nullptr;
  // The scroll view is searched upwards from the viewport, and the nearest one wins. Finding none
  // is allowed; the content is then moved without it.
  for (engine::GameObject* o = vp ? vp->gameObject() : nullptr; o && !scroll; o = o->parent()) scroll = o->GetComponent<engine::ScrollRect>();
  if (!item || !vp || !ct) return;
  if (scroll) scroll->SetEnabled(false);
  engine::Vec2 corners[4];
  item->GetWorldCorners(corners);
  // The item's corners come in world space; they are brought into the viewport's local space so
  // that they can be compared with its rect.
  const engine::Affine2 toViewport = vp->transform().LocalToWorld().Inverse();
  float bottom = INFINITY, top = -INFINITY;
  for (const engine::Vec2& c : corners) {
    const float y = toViewport.Apply(c).y;
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  const engine::Rect r = vp->rect();
  // For a viewport spanning 0 to 600, an item whose bottom is at -80 gives 0 + 80 + 30 = 110, and
  // one whose top is at 650 gives 600 - 650 - 30 = -80. An item larger than the viewport on both
  // sides follows its bottom edge.
  float delta = 0;
  if (bottom < r.y) delta = r.y - bottom + 30;
  else if (top > r.y + r.h) delta = r.y + r.h - top - 30;
  // Nothing worth moving, so the scroll view is handed back at once; no tween will run to do it.
  if (std::fabs(delta) <= 0.1f) {
    if (scroll) scroll->SetEnabled(true);
    return;
  }
  // An earlier scroll must not keep writing the same position.
  engine::Tween::KillAll(ct);
  // Held between 0 and the height by which the content exceeds the viewport. Content shorter than
  // the viewport gives an upper limit of 0, so it rests at 0.
  const float target = std::clamp(ct->anchoredPosition().y + delta, 0.0f, std::max(0.0f, ct->rect().h - r.h));
  // The completion callback holds a reference that it checks again, as the scroll view may be gone
  // by the time the tween ends.
  engine::ObjectRef<engine::ScrollRect> view{scroll};
  engine::Tween::To<float>(ct, [ct] { return ct->anchoredPosition().y; },
                           [ct](float y) { ct->SetAnchoredPosition({ct->anchoredPosition().x, y}); }, target, duration)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([view] {
        if (engine::ScrollRect* s = view.Get()) s->SetEnabled(true);
      });
}

// Handles a tap on part n, counted from 1. Locked and completed boards are not played: the grid
// closes and the view goes to the part, through the event when one is set and directly otherwise.
// Both take a 0-based index, hence n - 1.
void JigsawChapterSelectController::PlayJigsawEventAsync(int n) {
  PuzzleChapterData* chapter = Chapter();
  PuzzleBoardData* board = chapter ? chapter->GetChapter(n) : nullptr;
  if (!board) return;
  if (!board->IsUnlock() || board->IsComplete()) {
    Close();
    if (auto* e = goToJigsawChapter.Get()) e->Raise(n - 1);
    else if (PuzzleView* view = puzzleView.Get()) view->GoToChapter(n - 1);
    return;
  }
  // A second tap while a board is still opening is ignored; Start clears the flag when it ends.
  if (isLoading) return;
  startRoutine_ = engine::StartRoutine(this, Start(board, n));
}

// Opens one board for play. The record is loaded first, because the handler is the data given to
// the popup. The grid closes and the view moves only after the popup is really showing, so a
// failed opening leaves the picker usable.
engine::Routine JigsawChapterSelectController::Start(PuzzleBoardData* board, int n) {
  isLoading = true;
  // Cleared on every way out: shown, failed, or the routine stopped with its object.
  struct Loading {
    engine::ObjectRef<JigsawChapterSelectController> picker;
    ~Loading() {
      if (JigsawChapterSelectController* p = picker.Get()) p->isLoading = false;
    }
  } loading{engine::ObjectRef<JigsawChapterSelectController>(this)};
  JigsawDataHandler* handler = jigsawDataHandler.Get();
  PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
  if (!handler || !menu) {
    spdlog::warn("[JigsawChapterSelect] {}; part {} cannot open", handler ? "no \"Menu\" popup manager" : "no save handler", n);
    co_return;
  }
  handler->SetBoardDataAndLoadNow(board);
  co_await menu->Show<PuzzleGamePlay>(true, true, std::any(handler), PopupShowOption::DoNothing);
  // The awaited Show can end without the popup on screen, so the result is checked before anything
  // is counted or tracked.
  if (!PuzzleGamePlay::Showing()) {
    spdlog::warn("[JigsawChapterSelect] the play popup did not open for part {}", n);
    co_return;
  }
  // Raised before tracking, so the event carries the number of this opening and not of the
  // previous one.
  if (IntVariable* idx = featureOpenIndex.Get()) jigsaw_counters::Add(idx, 1);
  if (auto* a = trackingFeatureOpenAnalytics.Get())
    a->TrackEvent(std::string("jigsaw"), placement, featureOpenIndex ? double(featureOpenIndex->GetValue()) : 0.0);
  if (auto* e = featureOpenEvent.Get()) e->Raise(FeatureOpenInfo{"jigsaw", featureDurationPlay.Get()});
  if (auto* e = onShowBannerAdEvent.Get()) e->Raise();
  Close();
  if (PuzzleView* view = puzzleView.Get()) view->GoToChapterRightAway(n - 1);
}

void JigsawChapterSelectController::Reflect(engine::TypeBuilder<JigsawChapterSelectController>& t) {
  t.Base<SceneEntity>();
  t.Field("chapterSelectMenu", &JigsawChapterSelectController::chapterSelectMenu)
      .Field("closeBtn", &JigsawChapterSelectController::closeBtn)
      .Field("nextPageBtn", &JigsawChapterSelectController::nextPageBtn)
      .Field("prePageBtn", &JigsawChapterSelectController::prePageBtn)
      .Field("pageTxt", &JigsawChapterSelectController::pageTxt)
      .Field("content", &JigsawChapterSelectController::content)
      .Field("viewport", &JigsawChapterSelectController::viewport)
      .Field("btnPageContainer", &JigsawChapterSelectController::btnPageContainer)
      .Field("puzzleView", &JigsawChapterSelectController::puzzleView)
      .Field("puzzleChapterData", &JigsawChapterSelectController::puzzleChapterData)
      .Field("pageSize", &JigsawChapterSelectController::pageSize)
      .Field("isShowPage", &JigsawChapterSelectController::isShowPage)
      .Field("onChangeViewSuccess", &JigsawChapterSelectController::onChangeViewSuccess)
      .Field("goToJigsawChapter", &JigsawChapterSelectController::goToJigsawChapter)
      .Field("jigSowChapterUI", &JigsawChapterSelectController::jigSowChapterUI)
      .Field("jigsawDataHandler", &JigsawChapterSelectController::jigsawDataHandler)
      .Field("trackingFeatureOpenAnalytics", &JigsawChapterSelectController::trackingFeatureOpenAnalytics)
      .Field("featureOpenIndex", &JigsawChapterSelectController::featureOpenIndex)
      .Field("featureDurationPlay", &JigsawChapterSelectController::featureDurationPlay)
      .Field("featureOpenEvent", &JigsawChapterSelectController::featureOpenEvent)
      .Field("onShowBannerAdEvent", &JigsawChapterSelectController::onShowBannerAdEvent)
      .Field("placement", &JigsawChapterSelectController::placement);
  t.Method("Open", &JigsawChapterSelectController::Open).Method("Close", &JigsawChapterSelectController::Close);
}

// ---- the flat list of every chapter's parts ----

std::vector<PartEntry> PartSequenceDropdown::GetChapterList(int chapter1Based) const {
  // Returns one entry per board of a chapter counted from 1; an out-of-range number or a missing
  // chapter gives an empty list. Each entry's unlocked state is read now and not updated later, so
  // a change shows only after RefreshFromChapter.
  std::vector<PartEntry> out;
  PuzzleContainer* all = chapterData.Get();
  if (!all || chapter1Based < 1 || chapter1Based > int(all->listMuseumChapterData.size())) return out;
  PuzzleChapterData* chapter = all->listMuseumChapterData[size_t(chapter1Based - 1)].Get();
  if (!chapter) return out;
  for (size_t i = 0; i < chapter->chapters.size(); ++i) {
    PuzzleBoardData* b = chapter->chapters[i].Get();
    // An empty slot is skipped, yet Part keeps the slot's own index. A position in the flat list
    // can therefore differ from the part number, and FlatIndexFrom has to search for it.
    if (!b) continue;
    PartEntry e;
    e.Chapter = chapter1Based;
    e.Part = int(i);
    e.Board = b;
    // An empty name counts as blank too, since all_of is true for an empty range. The third slot
    // of chapter 2 then reads "Chapter 2 - Part 3", while its Part field stays 2.
    const bool blank = std::all_of(b->chapterName.begin(), b->chapterName.end(), [](unsigned char c) { return std::isspace(c); });
    e.DisplayName = blank ? fmt::format("Chapter {} - Part {}", chapter1Based, i + 1) : b->chapterName;
    e.IsUnlocked = b->IsUnlock() || b->IsComplete();
    out.push_back(std::move(e));
  }
  return out;
}

void PartSequenceDropdown::BuildEntries() {
  entries_.clear();
  if (!chapterData.Get()) return;
  // Lists chapters 1 to 3 in order. A number past the end of the container adds nothing, but a
  // fourth chapter would not appear without raising this bound.
  for (int c = 1; c <= 3; ++c)
    for (PartEntry& e : GetChapterList(c)) entries_.push_back(std::move(e));
}

// Returns null only when there is no panel; otherwise the group is found or added, so callers that
// have checked the panel can use the result directly.
engine::CanvasGroup* PartSequenceDropdown::Group() {
  engine::RectTransform* panel = panelRoot.Get();
  if (!panel) return nullptr;
  engine::GameObject* o = panel->gameObject();
  if (auto* g = o->GetComponent<engine::CanvasGroup>()) return g;
  return o->AddComponent<engine::CanvasGroup>();
}

// Puts the panel into its closed state without a tween, so the first ShowPanel starts from the
// same scale and alpha as later ones.
void PartSequenceDropdown::Awake() {
  SceneEntity::Awake();
  if (engine::CanvasGroup* g = Group()) {
    SetGroup(g, 0, false);
    panelRoot->transform().SetLocalScale(closedScale);
    panelRoot->gameObject()->SetActive(false);
  }
}

void PartSequenceDropdown::Initialize() {
  BuildEntries();
  BuildItems();
  if (entries_.empty()) return;
  // Falls back to the first entry when the configured chapter and part are not in the list.
  int at = 0;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Chapter == initialChapterIndex1Based && entries_[i].Part == initialPartIndex0Based) {
      at = int(i);
      break;
    }
  // Sets only the header and the current index; nobody is told, since the player has chosen
  // nothing yet.
  SelectFlatIndex(at, false);
}

// Runs on each enable, so an earlier listener is removed before a new one is added; otherwise one
// tap would toggle the panel twice and seem to do nothing.
void PartSequenceDropdown::DoEnable() {
  if (auto* b = headerButton.Get()) {
    if (headerClick_) b->RemoveClickListener(headerClick_);
    headerClick_ = b->AddClickListener([this] { TogglePanel(); });
  }
  if (auto* b = outsideBlocker.Get()) {
    // Drops the calls already set on the blocker's click, leaving HidePanel as its action.
    b->onClick.calls.clear();
    if (blockerClick_) b->RemoveClickListener(blockerClick_);
    blockerClick_ = b->AddClickListener([this] { HidePanel(); });
    b->gameObject()->SetActive(false);
  }
}

void PartSequenceDropdown::DoDisable() { HidePanel(); }

// Makes one row per entry, in the same order, so a row's index is its flat index. Old rows are
// destroyed first, and the template itself stays inactive.
void PartSequenceDropdown::BuildItems() {
  for (auto& item : items_)
    if (engine::GameObject* o = item.Get()) engine::Destroy(o);
  items_.clear();
  engine::RectTransform* parent = contentRoot.Get();
  engine::GameObject* tmpl = itemButtonTemplate.Get();
  if (!parent || !tmpl) return;
  tmpl->SetActive(false);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const PartEntry& e = entries_[i];
    engine::GameObject* o = engine::SceneLoader::Clone(*tmpl, parent->gameObject());
    if (!o) break;
    o->SetName(fmt::format("Part_{}_{}", e.Chapter, e.Part + 1));
    o->SetActive(true);
    o->transform().SetLocalScale({1, 1});
    engine::Button* button = EnsureButton(o);
    PutLabel(o, e.DisplayName);
    if (engine::GameObject* lock = ChildNamed(o, "Lock")) lock->SetActive(!e.IsUnlocked);
    // A locked row is unclickable only when disableLockedItems is on; otherwise it can be chosen
    // like the others.
    button->interactable = !(disableLockedItems && !e.IsUnlocked);
    // The row keeps an index rather than a pointer to its entry, because entries_ is cleared and
    // refilled on a refresh.
    const int index = int(i);
    button->AddClickListener([this, index] {
      SelectFlatIndex(index, true);
      if (closeOnSelect) HidePanel();
    });
    // Rows wait faded and slightly shrunk until ShowPanel brings them in one after another.
    if (staggerItems) {
      if (auto* g = o->GetComponent<engine::CanvasGroup>()) g->alpha = 0;
      o->transform().SetLocalScale({0.96f, 0.96f});
    }
    items_.emplace_back(o);
  }
  engine::UISystem::MarkLayoutDirty();
}

// Out-of-range indexes are held to the nearest entry, and an empty list changes nothing. With
// raise on, the choice goes out three ways in order: the C++ callback, the reflected event as a
// [chapter, part] pair, and the board event.
void PartSequenceDropdown::SelectFlatIndex(int index, bool raise) {
  if (entries_.empty()) return;
  index = std::clamp(index, 0, int(entries_.size()) - 1);
  currentFlatIndex_ = index;
  const PartEntry& e = entries_[size_t(index)];
  if (auto* t = headerLabelText.Get()) t->SetText(e.DisplayName);
  if (!raise) return;
  if (onPartChosen) onPartChosen(e.Chapter, e.Part, e.Board);
  OnPartChosen.Invoke(nlohmann::json::array({e.Chapter, e.Part}));
  if (auto* ev = selectedBoardEvent.Get()) ev->Raise(e.Board);
}

// An unknown pair gives 0, the same as the first entry, so the result cannot tell the two apart.
int PartSequenceDropdown::FlatIndexFrom(int chapter, int part) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Chapter == chapter && entries_[i].Part == part) return int(i);
  return 0;
}

// Rebuilds entries before rows, since rows are made from entries. The selection is kept by
// position and held to the new length: index 9 in a list now 5 long becomes 4. No choice is
// reported.
void PartSequenceDropdown::RefreshFromChapter() {
  BuildEntries();
  BuildItems();
  if (!entries_.empty()) SelectFlatIndex(std::clamp(currentFlatIndex_, 0, int(entries_.size()) - 1), false);
}

// Called before each opening or closing, so that an old sequence does not pull the same scale and
// alpha the other way.
void PartSequenceDropdown::KillTweens() {
  panelSequence_.Kill();
  panelSequence_ = {};
  for (auto& t : itemTweens_) t.Kill();
  itemTweens_.clear();
}

// Opens from the closed state by scaling and fading together. Input stays off until the sequence
// completes, so a row cannot be chosen while it moves, and only then does isOpen_ become true.
void PartSequenceDropdown::ShowPanel() {
  engine::RectTransform* panel = panelRoot.Get();
  if (!panel) return;
  engine::CanvasGroup* g = Group();
  KillTweens();
  engine::GameObject* p = panel->gameObject();
  // The panel and the blocker are switched on before the tweens start; the blocker catches taps
  // outside the panel.
  p->SetActive(true);
  if (auto* b = outsideBlocker.Get()) b->gameObject()->SetActive(true);
  SetGroup(g, 0, false);
  p->transform().SetLocalScale(closedScale);
  panelSequence_ = engine::Tween::Sequence(this);
  panelSequence_.Join(engine::Tween::Scale(p->transform(), openScale, openDuration).SetEase(engine::Ease::OutCubic))
      .Join(engine::DoFade(g, 1, openDuration).SetEase(engine::Ease::OutCubic));
  if (staggerItems)
    for (size_t i = 0; i < items_.size(); ++i) {
      engine::GameObject* o = items_[i].Get();
      if (!o) continue;
      // Each row starts one step after the one above it: with a step of 0.03, the row at index 4
      // waits 0.12 seconds. A negative step counts as 0, which starts all rows together.
      const float delay = std::max(0.0f, staggerStep) * float(i);
      o->transform().SetLocalScale({0.96f, 0.96f});
      if (auto* ig = o->GetComponent<engine::CanvasGroup>()) {
        ig->alpha = 0;
        itemTweens_.push_back(engine::DoFade(ig, 1, 0.1f).SetEase(engine::Ease::OutCubic).SetDelay(delay));
      }
      itemTweens_.push_back(engine::Tween::Scale(o->transform(), engine::Vec2{1, 1}, 0.1f).SetEase(engine::Ease::OutCubic).SetDelay(delay));
    }
  engine::ObjectRef<PartSequenceDropdown> self{this};
  panelSequence_.OnComplete([self] {
    PartSequenceDropdown* d = self.Get();
    if (!d) return;
    // Turns input on and keeps the alpha the fade has reached.
    if (engine::CanvasGroup* grp = d->Group()) SetGroup(grp, grp->alpha, true);
    d->isOpen_ = true;
    if (engine::ScrollRect* s = d->scrollRect.Get()) {
      // The layout must be current before the scroll position is set, as position 1, the top, is
      // relative to the content's height.
      LayoutNow();
      s->SetVerticalNormalizedPosition(1);
    }
  });
}

// Only an open panel is animated shut; otherwise just the blocker is hidden, so this can be called
// at any time, as DoDisable does.
void PartSequenceDropdown::HidePanel() {
  engine::RectTransform* panel = panelRoot.Get();
  if (!panel || !isOpen_) {
    if (auto* b = outsideBlocker.Get()) b->gameObject()->SetActive(false);
    return;
  }
  engine::CanvasGroup* g = Group();
  KillTweens();
  // Input ends at once, before the fade, so a row cannot be tapped on the way out.
  g->interactable = false;
  g->blocksRaycasts = false;
  engine::GameObject* p = panel->gameObject();
  panelSequence_ = engine::Tween::Sequence(this);
  panelSequence_.Join(engine::Tween::Scale(p->transform(), closedScale, closeDuration).SetEase(engine::Ease::InCubic))
      .Join(engine::DoFade(g, 0, closeDuration).SetEase(engine::Ease::InCubic));
  if (staggerItems)
    for (auto& item : items_) {
      engine::GameObject* o = item.Get();
      if (!o) continue;
      if (auto* ig = o->GetComponent<engine::CanvasGroup>()) itemTweens_.push_back(engine::DoFade(ig, 0, 0.1f).SetEase(engine::Ease::InQuad));
      itemTweens_.push_back(engine::Tween::Scale(o->transform(), engine::Vec2{0.97f, 0.97f}, 0.1f).SetEase(engine::Ease::InQuad));
    }
  engine::ObjectRef<PartSequenceDropdown> self{this};
  panelSequence_.OnComplete([self] {
    PartSequenceDropdown* d = self.Get();
    if (!d) return;
    // The panel is switched off only after the tweens, or the closing would not be seen. isOpen_
    // changes here too, not when closing begins.
    if (engine::RectTransform* pr = d->panelRoot.Get()) pr->gameObject()->SetActive(false);
    if (auto* b = d->outsideBlocker.Get()) b->gameObject()->SetActive(false);
    d->isOpen_ = false;
  });
}

void PartSequenceDropdown::TogglePanel() {
  if (isOpen_) HidePanel();
  else ShowPanel();
}

void PartSequenceDropdown::Reflect(engine::TypeBuilder<PartSequenceDropdown>& t) {
  t.Base<SceneEntity>();
  t.Field("chapterData", &PartSequenceDropdown::chapterData)
      .Field("headerButton", &PartSequenceDropdown::headerButton)
      .Field("headerLabelText", &PartSequenceDropdown::headerLabelText)
      .Field("panelRoot", &PartSequenceDropdown::panelRoot)
      .Field("scrollRect", &PartSequenceDropdown::scrollRect)
      .Field("contentRoot", &PartSequenceDropdown::contentRoot)
      .Field("itemButtonTemplate", &PartSequenceDropdown::itemButtonTemplate)
      .Field("disableLockedItems", &PartSequenceDropdown::disableLockedItems)
      .Field("outsideBlocker", &PartSequenceDropdown::outsideBlocker)
      .Field("closeOnSelect", &PartSequenceDropdown::closeOnSelect)
      .Field("initialChapterIndex1Based", &PartSequenceDropdown::initialChapterIndex1Based)
      .Field("initialPartIndex0Based", &PartSequenceDropdown::initialPartIndex0Based)
      .Field("OnPartChosen", &PartSequenceDropdown::OnPartChosen)
      .Field("selectedBoardEvent", &PartSequenceDropdown::selectedBoardEvent)
      .Field("openDuration", &PartSequenceDropdown::openDuration)
      .Field("closeDuration", &PartSequenceDropdown::closeDuration)
      .Field("closedScale", &PartSequenceDropdown::closedScale)
      .Field("openScale", &PartSequenceDropdown::openScale)
      .Field("staggerItems", &PartSequenceDropdown::staggerItems)
      .Field("staggerStep", &PartSequenceDropdown::staggerStep);
  t.Method("TogglePanel", &PartSequenceDropdown::TogglePanel)
      .Method("ShowPanel", &PartSequenceDropdown::ShowPanel)
      .Method("HidePanel", &PartSequenceDropdown::HidePanel)
      .Method("RefreshFromChapter", &PartSequenceDropdown::RefreshFromChapter);
}

// ---- a plain list of names ----

void ChapterDropdown::Awake() {
  if (auto* b = headerButton.Get()) b->AddClickListener([this] { TogglePanel(); });
  // The blocker is used only when closeWhenClickOutside is on; otherwise this class never touches
  // it. The same condition guards every later use.
  if (auto* b = outsideBlocker.Get(); b && closeWhenClickOutside) {
    b->AddClickListener([this] { ClosePanel(); });
    b->gameObject()->SetActive(false);
  }
  if (auto* p = panelRoot.Get()) p->SetActive(false);
}

void ChapterDropdown::Start() {
  BuildIfNeeded();
  // A selection made earlier through SetChapters is kept, as currentIndex_ is then no longer
  // negative. The inner max keeps the upper limit at 0 for an empty list, because clamp needs its
  // limits in order.
  if (currentIndex_ < 0) SelectIndex(std::clamp(initialIndex, 0, std::max(int(chapterNames.size()) - 1, 0)), false);
}

void ChapterDropdown::BuildIfNeeded() {
  if (built_) return;
  Build();
}

// Replaces the whole list and rebuilds the rows before selecting, so the index refers to the new
// names. An index past the end becomes the last name: 7 with 4 names selects 3.
void ChapterDropdown::SetChapters(const std::vector<std::string>& names, int index, bool raise) {
  chapterNames = names;
  Build();
  SelectIndex(std::clamp(index, 0, std::max(int(chapterNames.size()) - 1, 0)), raise);
}

void ChapterDropdown::Build() {
  // Set first, so a Start that comes after SetChapters does not build the same rows again.
  built_ = true;
  for (auto& item : items_)
    if (engine::GameObject* o = item.Get()) engine::Destroy(o);
  items_.clear();
  engine::RectTransform* parent = contentRoot.Get();
  engine::GameObject* tmpl = itemButtonTemplate.Get();
  if (!parent || !tmpl) return;
  tmpl->SetActive(false);
  for (size_t i = 0; i < chapterNames.size(); ++i) {
    engine::GameObject* o = engine::SceneLoader::Clone(*tmpl, parent->gameObject());
    if (!o) break;
    o->SetName(fmt::format("ChapterItem_{}_{}", i, chapterNames[i]));
    o->SetActive(true);
    PutLabel(o, chapterNames[i]);
    const int index = int(i);
    EnsureButton(o)->AddClickListener([this, index] {
      SelectIndex(index, true);
      if (closeOnSelect) ClosePanel();
    });
    items_.emplace_back(o);
  }
  engine::UISystem::MarkLayoutDirty();
}

// An empty list leaves the header and the current index as they were. The callback receives index
// and name, the reflected event the index alone.
void ChapterDropdown::SelectIndex(int index, bool raise) {
  if (chapterNames.empty()) return;
  index = std::clamp(index, 0, int(chapterNames.size()) - 1);
  currentIndex_ = index;
  const std::string& name = chapterNames[size_t(index)];
  if (auto* t = headerLabelText.Get()) t->SetText(name);
  if (!raise) return;
  if (onChapterSelected) onChapterSelected(index, name);
  OnChapterSelected.Invoke(nlohmann::json(index));
}

// The first match wins when names repeat, and an unknown name leaves the selection unchanged.
void ChapterDropdown::SelectByName(const std::string& name, bool raise) {
  for (size_t i = 0; i < chapterNames.size(); ++i)
    if (chapterNames[i] == name) return SelectIndex(int(i), raise);
}

std::string ChapterDropdown::CurrentName() const {
  // The index is checked against the list because it can be negative before the first selection,
  // or left over from a longer list after an empty one is set.
  return currentIndex_ >= 0 && currentIndex_ < int(chapterNames.size()) ? chapterNames[size_t(currentIndex_)] : std::string();
}

// The panel's own active flag is the only record of the open state, so there is no separate field
// to keep in step.
bool ChapterDropdown::IsPanelOpen() const {
  engine::GameObject* p = panelRoot.Get();
  return p && p->activeSelf();
}

void ChapterDropdown::ScrollToTop() {
  if (engine::ScrollRect* s = scrollRect.Get()) {
    LayoutNow();
    s->SetVerticalNormalizedPosition(1);
  }
}

void ChapterDropdown::TogglePanel() {
  engine::GameObject* p = panelRoot.Get();
  if (!p) return;
  // Read before the switch, so one value drives the panel, the blocker and the scroll.
  const bool open = !p->activeSelf();
  p->SetActive(open);
  if (auto* b = outsideBlocker.Get(); b && closeWhenClickOutside) b->gameObject()->SetActive(open);
  // Must follow the activation above, so the layout run in ScrollToTop takes in the visible panel.
  if (open) ScrollToTop();
}

void ChapterDropdown::OpenPanel() {
  if (auto* p = panelRoot.Get()) p->SetActive(true);
  if (auto* b = outsideBlocker.Get(); b && closeWhenClickOutside) b->gameObject()->SetActive(true);
}

void ChapterDropdown::ClosePanel() {
  if (auto* p = panelRoot.Get()) p->SetActive(false);
  if (auto* b = outsideBlocker.Get(); b && closeWhenClickOutside) b->gameObject()->SetActive(false);
}

void ChapterDropdown::Reflect(engine::TypeBuilder<ChapterDropdown>& t) {
  t.Field("headerButton", &ChapterDropdown::headerButton)
      .Field("headerLabelText", &ChapterDropdown::headerLabelText)
      .Field("panelRoot", &ChapterDropdown::panelRoot)
      .Field("scrollRect", &ChapterDropdown::scrollRect)
      .Field("contentRoot", &ChapterDropdown::contentRoot)
      .Field("itemButtonTemplate", &ChapterDropdown::itemButtonTemplate)
      .Field("chapterNames", &ChapterDropdown::chapterNames)
      .Field("initialIndex", &ChapterDropdown::initialIndex)
      .Field("closeOnSelect", &ChapterDropdown::closeOnSelect)
      .Field("closeWhenClickOutside", &ChapterDropdown::closeWhenClickOutside)
      .Field("outsideBlocker", &ChapterDropdown::outsideBlocker)
      .Field("OnChapterSelected", &ChapterDropdown::OnChapterSelected);
  t.Method("TogglePanel", &ChapterDropdown::TogglePanel)
      .Method("OpenPanel", &ChapterDropdown::OpenPanel)
      .Method("ClosePanel", &ChapterDropdown::ClosePanel);
}

}  // namespace game
