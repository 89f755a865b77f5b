/*
 * Runs the jigsaw museum, where two page objects take turns showing one board each, and marks the
 * arrows when boards to either side hold unclaimed chests. A move is worked out by Advance,
 * prepared by StartSlide, carried on by Tick and closed by FinishSlide, while JumpTo puts a board
 * in place without a slide. The chapter and part indices, the two page roles and isMovement are
 * the shared state, and isMovement keeps a second slide from starting. A page opens the play popup
 * by handing its board to the save handler first and then showing the popup with that handler.
 */
#include "jigsaw/PuzzleView.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <spdlog/spdlog.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Report.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/runner/App.h"
#include "framework/variables/Variables.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/localization/Localization.h"
#include "shell/popups/PopupManager.h"
#include "shell/sound/SoundData.h"
#include "jigsaw/ChestMilestone.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/JigsawDataHandler.h"
#include "jigsaw/JigsawPickers.h"
#include "jigsaw/JigsawSave.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleBoardDataEvent.h"
#include "jigsaw/PuzzleContainer.h"
#include "jigsaw/PuzzleGamePlay.h"
#include "jigsaw/video/VideoPopup.h"

namespace game {

namespace {

constexpr int kFull = PuzzleBoardData::kPieceCount;

// Counts the filled entries and leaves out the empty ones; a null chapter gives 0, which SetupPart
// raises to 1 before it uses the number as a limit.
int PresentParts(const PuzzleChapterData* c) {
  if (!c) return 0;
  return int(std::count_if(c->chapters.begin(), c->chapters.end(), [](const auto& b) { return b.Get() != nullptr; }));
}

engine::RectTransform* RectOf(engine::Component* c) { return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr; }

// Forces a layout pass at once, so that the sizes FitPage and PageWidth read right afterwards are
// current.
void LayoutNow() {
  engine::UISystem::MarkLayoutDirty();
  if (auto* ui = engine::UISystem::Current()) ui->Layout();
}

// The tolerance grows with the larger value: around 1080 it is roughly 0.001. The tiny second term
// keeps the limit above zero when both values are 0.
bool NearlyEqual(float a, float b) {
  return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}

/// The correct count stored for `board`: 0 for no save, a damaged one or one of another board.
int StoredCount(const PuzzleBoardData* board) {
  // A store that is not ready yet is treated like a board without a save, so this can be asked
  // early and gives 0.
  const std::string text = Data::IsInitialized() ? Data::Get<std::string>(JigsawSave::KeyOf(board->persistentId), std::string()) : "";
  if (text.empty()) return 0;
  std::string error;
  auto save = JigsawSave::Parse(text, error);
  if (!save) {
    spdlog::warn("[RewardAware] Cannot parse save for board={}: {}", board->persistentId, error);
    return 0;
  }
  // The save names its own board; a count kept under this key for another board must not light up
  // this one's chests.
  if (save->boardId != board->persistentId) {
    spdlog::warn("[RewardAware] Save boardId mismatch. Save={}, Cur={}", save->boardId, board->persistentId);
    return 0;
  }
  return std::clamp(save->pieceQuantity, 0, kFull);
}

}  // namespace

// ---- the arrows' chest marks ----

bool RewardAware::HasUnclaimedReward(const PuzzleBoardData* board) {
  // Looks at the milestones from the lowest up and stops at the first one that is reached but not
  // claimed. A count of 3 ends at once with false. With 60 pieces and the first chest claimed, the
  // answer hangs on the second chest, and if that is claimed too, the count is short of the last
  // one and the result is false.
  if (!board || board->persistentId.empty()) return false;
  const int n = StoredCount(board);
  const std::string& id = board->persistentId;
  auto hit = [&](int at) {
    spdlog::info("[RewardAware] Board={} has unclaimed reward at {}. correctPiece={}", id, at, n);
    return true;
  };
  if (n <= 4) return false;
  if (!chest_claims::IsClaimed(id, RewardType::Reward_1, RewardMilestone::firstReward)) return hit(5);
  if (n < RewardMilestone::SecReward) return false;
  if (!chest_claims::IsClaimed(id, RewardType::Reward_2, RewardMilestone::SecReward)) return hit(50);
  if (n < RewardMilestone::FinalReward || chest_claims::IsClaimed(id, RewardType::Reward_3, RewardMilestone::FinalReward)) return false;
  return hit(105);
}

// The left mark covers the boards before the current one and the right mark those after it; the
// current board itself counts for neither. Both loops stop at their first hit, which spares
// reading and parsing further saves.
void RewardAware::UpdateDirectionalNotify() {
  PuzzleChapterData* chapter = puzzleChapterData.Get();
  engine::GameObject* left = lefRewardNotify.Get();
  engine::GameObject* right = rightRewardNotify.Get();
  if (!chapter || chapter->chapters.empty()) {
    if (left) left->SetActive(false);
    if (right) right->SetActive(false);
    return;
  }
  const int n = int(chapter->chapters.size());
  int index = -1;
  // TryGetChapterIndexOf gives a number that starts at 1, hence the minus one. If the board is not
  // in this chapter the former index stays, and the clamp below brings it into the range of a
  // chapter that may be shorter.
  if (PuzzleBoardData* b = currentChapterBoardData.Get(); b && chapter->TryGetChapterIndexOf(b, index)) currentIndex = index - 1;
  currentIndex = std::clamp(currentIndex, 0, n - 1);
  bool l = false, r = false;
  for (int i = 0; i < currentIndex && !l; ++i) l = HasUnclaimedReward(chapter->chapters[size_t(i)].Get());
  for (int i = currentIndex + 1; i < n && !r; ++i) r = HasUnclaimedReward(chapter->chapters[size_t(i)].Get());
  if (left) left->SetActive(l);
  if (right) right->SetActive(r);
  spdlog::info("[RewardAware] currentIndex={}, left={}, right={}", currentIndex, l, r);
}

// Raised by a page's SetupPart. The board is stored first because UpdateDirectionalNotify works
// out the index from it again.
void RewardAware::OnBoardSelected(PuzzleBoardData* board) {
  currentChapterBoardData = board;
  int index = 0;
  if (PuzzleChapterData* chapter = puzzleChapterData.Get(); chapter && board && chapter->TryGetChapterIndexOf(board, index))
    currentIndex = index - 1;
  UpdateDirectionalNotify();
}

void RewardAware::ListenEvents() {
  if (auto* e = onBoardSelected.Get()) selectedSub_ = e->Listen([this](PuzzleBoardData* const& b) { OnBoardSelected(b); });
}

void RewardAware::StopListenEvents() { selectedSub_.Reset(); }

void RewardAware::Reflect(engine::TypeBuilder<RewardAware>& t) {
  t.Base<SceneEntity>();
  t.Field("puzzleChapterData", &RewardAware::puzzleChapterData)
      .Field("lefRewardNotify", &RewardAware::lefRewardNotify)
      .Field("rightRewardNotify", &RewardAware::rightRewardNotify)
      .Field("onBoardSelected", &RewardAware::onBoardSelected);
  t.Method("UpdateDirectionalNotify", &RewardAware::UpdateDirectionalNotify);
}

// ---- one page ----

int PuzzleChapterPage::TitleNumber(const std::string& name, int chapterIndex) {
  // The position in the museum is the fallback, so chapter index 0 is titled 1 whenever the name
  // gives no usable number.
  int number = chapterIndex + 1;
  static constexpr std::string_view kPrefix = "ChapterSprite";
  const size_t board = name.find("_Board");
  // For "ChapterSprite12_Board3" the prefix is 13 characters long and "_Board" starts at 15, which
  // leaves "12". In "ChapterSprite_Board3" it starts at 13, so there are no digits to read and the
  // fallback is returned without a warning.
  if (name.rfind(kPrefix, 0) != 0 || board == std::string::npos || board <= kPrefix.size()) return number;
  const std::string middle = name.substr(kPrefix.size(), board - kPrefix.size());
  try {
    size_t used = 0;
    const int parsed = std::stoi(middle, &used);
    // std::stoi stops quietly at the first character that is not a digit: "12a" would pass as 12.
    // Comparing the used length with the whole text turns that into the fallback and a warning.
    if (used != middle.size()) throw std::invalid_argument("not a whole number");
    number = parsed;
  } catch (const std::exception& e) {
    spdlog::warn("Error parsing chapter number from board name '{}': {}", name, e.what());
  }
  return number;
}

// The stored ids double as a guard: while one is set, a repeated call adds no second listener,
// which would run the action twice for one click.
void PuzzleChapterPage::Initialize() {
  if (auto* b = playChapterButton.Get(); b && !clickId_) clickId_ = b->AddClickListener([this] { PlayChapter(); });
  if (auto* b = playVideoButton.Get(); b && !videoClickId_) videoClickId_ = b->AddClickListener([this] { PlayVideo(); });
}

void PuzzleChapterPage::ListenEvents() {
  if (auto* e = activeButtonPlay.Get()) activeSub_ = e->Listen([this](const bool& on) { ActiveButtonPlayChapter(on); });
  if (auto* e = UpdateUIChapterPage.Get()) updateSub_ = e->Listen([this] { UpdateUI(); });
  if (auto* e = onOpenEvent.Get()) openSub_ = e->Listen([this] { PlayChapter(); });
}

void PuzzleChapterPage::StopListenEvents() {
  activeSub_.Reset();
  updateSub_.Reset();
  openSub_.Reset();
}

// Setting the ids back to 0 lets a later Initialize register the clicks again.
void PuzzleChapterPage::CleanUp() {
  if (auto* b = playChapterButton.Get(); b && clickId_) b->RemoveClickListener(clickId_);
  clickId_ = 0;
  if (auto* b = playVideoButton.Get(); b && videoClickId_) b->RemoveClickListener(videoClickId_);
  videoClickId_ = 0;
}

// Points this page at one part of a chapter and redraws it. PuzzleView calls it on the same two
// page objects again and again, so whatever depends on the board has to be refreshed here.
void PuzzleChapterPage::SetupPart(PuzzleChapterData* chapter, int chapterIndex, int partIndex) {
  chapterData_ = chapter;
  chapterIndex_ = chapterIndex;
  currentPartIndex_ = partIndex;
  if (!chapter) return;
  // Comes before the reads of IsUnlock below, so that the buttons already reflect whatever this
  // call unlocks.
  chapter->EnsureDefaultUnlock();
  // Keeping k at 1 or more gives the clamp a valid range. With four filled parts an index of 6
  // becomes 3; an empty chapter gives index 0, which the size test then turns into a null board.
  const int k = std::max(PresentParts(chapter), 1);
  const int at = std::clamp(partIndex, 0, std::max(k - 1, 0));
  PuzzleBoardData* board = at < int(chapter->chapters.size()) ? chapter->chapters[size_t(at)].Get() : nullptr;
  // Must be set before the event and the calls below: SelectDisplaySprite, UpdateProgress and
  // UpdateUI take the board from this field, not as an argument.
  currentBoard_ = board;
  if (board)
    if (auto* e = onBoardSelectedEvent.Get()) e->Raise(board);
  SelectDisplaySprite();
  // A first setting by lock state alone; UpdateUI at the end decides it again and hides the button
  // of a completed board.
  if (auto* b = playChapterButton.Get()) b->gameObject()->SetActive(board && board->IsUnlock());
  if (LocalizedText* title = titleChapter.Get())
    title->SetText("key_chapter", {std::to_string(TitleNumber(board ? board->id : std::string(), chapterIndex))});
  if (engine::Text* name = partName.Get()) name->SetText(board ? board->chapterName : std::string());
  UpdateUI();
}

// An unfinished board shows its mosaic and a completed one the full picture, and each falls back
// to the other when its own sprite is missing. With neither, the image is switched off.
void PuzzleChapterPage::SelectDisplaySprite() {
  PuzzleBoardData* board = currentBoard_.Get();
  engine::Sprite* picture = nullptr;
  if (board) {
    engine::Sprite* full = board->tableFullSprite.Get();
    engine::Sprite* mosaic = board->mosaicSprite.Get();
    picture = board->IsComplete() ? (full ? full : mosaic) : (mosaic ? mosaic : full);
  }
  UpdateProgress();
  if (engine::Image* img = bgPuzzle.Get()) {
    img->sprite = picture;
    img->SetEnabled(picture != nullptr);
    img->preserveAspect = true;
  }
}

void PuzzleChapterPage::UpdateProgress() {
  // The page's chests: claimed ones marked, reached ones glowing (the play screen's bar pays them).
  PuzzleBoardData* board = currentBoard_.Get();
  // A completed board counts as full whatever its save holds. Otherwise the saved count is limited
  // to the range, and no board gives 0, so a page without a board shows an empty bar and no chest
  // marks.
  const int n = !board ? 0 : board->IsComplete() ? kFull : std::clamp(JigsawDataHandler::GetSavedPieceQuantity(board->persistentId), 0, kFull);
  if (engine::Image* fill = progressFill.Get()) fill->fillAmount = float(n) / float(kFull);
  if (engine::Text* t = progressText.Get()) t->SetText(fmt::format("{}/{}", n, kFull));
  static constexpr std::pair<RewardType, int> kChests[] = {
      {RewardType::Reward_1, RewardMilestone::firstReward}, {RewardType::Reward_2, RewardMilestone::SecReward},
      {RewardType::Reward_3, RewardMilestone::FinalReward}};
  for (size_t i = 0; i < 3; ++i) {
    const bool claimed = board && chest_claims::IsClaimed(board->persistentId, kChests[i].first, kChests[i].second);
    // The two lists are filled in from outside and may hold fewer than three entries, so each is
    // checked for its own length before it is indexed.
    if (i < chestClaimed.size())
      if (auto* o = chestClaimed[i].Get()) o->SetActive(claimed);
    if (i < chestReady.size())
      if (auto* o = chestReady[i].Get()) o->SetActive(!claimed && n >= kChests[i].second);
  }
}

// The board's state picks what is seen: unlocked and unfinished shows the play button, completed
// shows the text and perhaps the replay button, locked shows the lock mark. Without a board none
// of them is shown.
void PuzzleChapterPage::UpdateUI() {
  PuzzleBoardData* board = currentBoard_.Get();
  const bool complete = board && board->IsComplete();
  const bool unlocked = board && board->IsUnlock();
  if (auto* b = playChapterButton.Get()) b->gameObject()->SetActive(!complete && unlocked);
  if (auto* o = completeText.Get()) o->SetActive(complete);
  if (auto* b = playVideoButton.Get()) b->gameObject()->SetActive(CanReplay());
  if (auto* o = lockedMark.Get()) o->SetActive(board && !unlocked && !complete);
  UpdateProgress();
  // A finished board reports the full count to the progress listeners; an unfinished one raises
  // nothing here.
  if (complete)
    if (auto* e = onUpdateCorrectPiece.Get()) e->Raise(kFull);
}

// PuzzleView raises false when a slide starts and the board's lock state when it ends. A true is
// still checked against this page's own board, so it cannot bring the play button back on a
// completed one.
void PuzzleChapterPage::ActiveButtonPlayChapter(bool on) {
  PuzzleBoardData* board = currentBoard_.Get();
  const bool complete = board && board->IsComplete();
  if (auto* b = playChapterButton.Get()) b->gameObject()->SetActive(on && board && !complete && board->IsUnlock());
  if (auto* o = completeText.Get()) o->SetActive(on && complete);
  if (auto* b = playVideoButton.Get()) b->gameObject()->SetActive(on && CanReplay());
}

// Both conditions count: a completed board without a clip has nothing to replay, and a board with
// a clip offers it once it is complete.
bool PuzzleChapterPage::CanReplay() const {
  PuzzleBoardData* board = currentBoard_.Get();
  return board && board->IsComplete() && board->VideoClip;
}

void PuzzleChapterPage::PlayVideo() {
  PuzzleBoardData* board = currentBoard_.Get();
  if (!board || !board->VideoClip) return;
  // The popup's manager shows it once: a second press while it is up plays nothing more.
  ShowBoardVideo(board);
}

// Reached by the button, by the open event and by name through reflection, so the checks live here
// and not on the button. The running routine blocks a second start while the popup is still
// opening.
void PuzzleChapterPage::PlayChapter() {
  PuzzleBoardData* board = currentBoard_.Get();
  if (!board || !board->IsUnlock() || board->IsComplete() || playRoutine_.IsRunning()) return;
  playRoutine_ = engine::StartRoutine(this, Play(board));
}

engine::Routine PuzzleChapterPage::Play(PuzzleBoardData* board) {
  engine::Button* button = playChapterButton.Get();
  if (button) button->interactable = false;
  spdlog::info("[PuzzleChapterPage] Play button set to interactable = false (safety lock)");
  // Whatever way this routine ends (shown, failed, or stopped with its page), the button is usable.
  struct Unlock {
    // Held as a reference and looked up again at the end, because the routine is suspended while
    // the popup opens and the page may go away in that time.
    engine::ObjectRef<engine::Button> b;
    ~Unlock() {
      if (engine::Button* p = b.Get()) p->interactable = true;
    }
  } unlock{playChapterButton};
  // Both are checked before the board is loaded, so a failed start leaves the handler's current
  // board as it was.
  JigsawDataHandler* handler = jigsawDataHandler.Get();
  PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
  if (!handler || !menu) {
    spdlog::warn("[PuzzleChapterPage] {}; the board cannot open", handler ? "no \"Menu\" popup manager" : "no save handler");
    co_return;
  }
  // The popup gets the handler as its data and takes the board from it, so the board has to be
  // loaded before Show.
  handler->SetBoardDataAndLoadNow(board);
  co_await menu->Show<PuzzleGamePlay>(true, true, std::any(handler), PopupShowOption::DoNothing);
  // Show returning does not prove that the popup is up. Asking for the one on show keeps a failed
  // opening out of the open count, the analytics and the banner event below.
  if (!PuzzleGamePlay::Showing()) {
    spdlog::warn("[PuzzleChapterPage] the play popup did not open for '{}'", board->id);
    co_return;
  }
  // Raised before it is sent, so an index of 4 is reported as 5. Without the variable the report
  // carries 0.
  if (IntVariable* idx = featureOpenIndex.Get()) jigsaw_counters::Add(idx, 1);
  if (auto* a = trackingFeatureOpenAnalytics.Get())
    a->TrackEvent(std::string("jigsaw"), std::string("menu"), featureOpenIndex ? double(featureOpenIndex->GetValue()) : 0.0);
  if (auto* e = featureOpenEvent.Get()) e->Raise(FeatureOpenInfo{"jigsaw", featureDurationPlay.Get()});
  if (auto* e = onShowBannerAdEvent.Get()) e->Raise();
}

void PuzzleChapterPage::Reflect(engine::TypeBuilder<PuzzleChapterPage>& t) {
  t.Base<SceneEntity>();
  t.Field("bgPuzzle", &PuzzleChapterPage::bgPuzzle)
      .Field("titleChapter", &PuzzleChapterPage::titleChapter)
      .Field("partName", &PuzzleChapterPage::partName)
      .Field("onBoardSelectedEvent", &PuzzleChapterPage::onBoardSelectedEvent)
      .Field("activeButtonPlay", &PuzzleChapterPage::activeButtonPlay)
      .Field("UpdateUIChapterPage", &PuzzleChapterPage::UpdateUIChapterPage)
      .Field("onUpdateCorrectPiece", &PuzzleChapterPage::onUpdateCorrectPiece)
      .Field("onOpenEvent", &PuzzleChapterPage::onOpenEvent)
      .Field("playChapterButton", &PuzzleChapterPage::playChapterButton)
      .Field("completeText", &PuzzleChapterPage::completeText)
      .Field("playVideoButton", &PuzzleChapterPage::playVideoButton)
      .Field("lockedMark", &PuzzleChapterPage::lockedMark)
      .Field("progressFill", &PuzzleChapterPage::progressFill)
      .Field("progressText", &PuzzleChapterPage::progressText)
      .Field("chestClaimed", &PuzzleChapterPage::chestClaimed)
      .Field("chestReady", &PuzzleChapterPage::chestReady)
      .Field("jigsawDataHandler", &PuzzleChapterPage::jigsawDataHandler)
      .Field("trackingFeatureOpenAnalytics", &PuzzleChapterPage::trackingFeatureOpenAnalytics)
      .Field("featureOpenIndex", &PuzzleChapterPage::featureOpenIndex)
      .Field("featureDurationPlay", &PuzzleChapterPage::featureDurationPlay)
      .Field("featureOpenEvent", &PuzzleChapterPage::featureOpenEvent)
      .Field("onShowBannerAdEvent", &PuzzleChapterPage::onShowBannerAdEvent);
  t.Method("PlayChapter", &PuzzleChapterPage::PlayChapter).Method("UpdateUI", &PuzzleChapterPage::UpdateUI);
}

// ---- the museum ----

PuzzleChapterData* PuzzleView::ChapterAt(int c) const {
  // A missing container and any index outside the list give nullptr, so callers may ask for a
  // neighbour without checking the range, but must test the result.
  PuzzleContainer* all = puzzleContainer.Get();
  if (!all || c < 0 || c >= int(all->listMuseumChapterData.size())) return nullptr;
  return all->listMuseumChapterData[size_t(c)].Get();
}

int PuzzleView::ChapterCount() const {
  PuzzleContainer* all = puzzleContainer.Get();
  return all ? int(all->listMuseumChapterData.size()) : 0;
}

// Never below 1, even for a missing or empty chapter, so PartCount - 1 can serve as the upper
// limit of a clamp.
int PuzzleView::PartCount(int c) const {
  PuzzleChapterData* chapter = ChapterAt(c);
  return chapter ? std::max(int(chapter->chapters.size()), 1) : 1;
}

int PuzzleView::GetFirstUncompletedPartIndex(const PuzzleChapterData* chapter) {
  return PuzzleContainer::GetFirstUncompletedPartIndex(chapter);
}

// Works out the place d parts away without moving there. With five parts in chapter 0, one step on
// from (0, 3) is (0, 4), the next is (1, 0), and one step back from there is (0, 4) again. A step
// past a chapter's edge lands on the neighbour's nearest part, however large d is.
std::pair<int, int> PuzzleView::Advance(int c, int p, int d) const {
  const int count = ChapterCount();
  if (count == 0) return {0, 0};
  c = std::clamp(c, 0, count - 1);
  const int n = PartCount(c);
  if (p + d >= n) {
    if (c + 1 < count) return {c + 1, 0};
    // Past the last part of the last chapter the view's present place is returned, which
    // StartSlide recognises as no move.
    return {chapterIndex, partIndex};
  }
  if (p + d < 0) {
    if (c - 1 < 0) return {0, 0};
    PuzzleChapterData* prev = ChapterAt(c - 1);
    const int entries = prev ? int(prev->chapters.size()) : 0;
    return {c - 1, entries < 2 ? 0 : entries - 1};
  }
  return {c, p + d};
}

// The width of the strip's parent is the distance between two pages; sizeBgX stands in when there
// is no parent to measure.
float PuzzleView::PageWidth() const {
  engine::RectTransform* strip = transformMove.Get();
  engine::RectTransform* parent = strip ? strip->parentRect() : nullptr;
  return parent ? parent->rect().w : sizeBgX;
}

// With all anchors in the centre, the size delta is the page's full size, here that of the strip's
// parent. This also puts the page at 0, so PlacePage has to come after it, never before.
void PuzzleView::FitPage(PuzzleChapterPage* page) const {
  engine::RectTransform* strip = transformMove.Get();
  engine::RectTransform* parent = strip ? strip->parentRect() : nullptr;
  engine::RectTransform* rt = RectOf(page);
  if (!rt || !parent) return;
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta({parent->rect().w, parent->rect().h});
  rt->SetAnchoredPosition({0, 0});
  page->transform().SetLocalScale({1, 1});
}

void PuzzleView::PlacePage(PuzzleChapterPage* page, float x) const {
  if (engine::RectTransform* rt = RectOf(page)) rt->SetAnchoredPosition({x, 0});
}

void PuzzleView::Initialize() {
  // Keeps a second call from adding the listeners again and starting another Carousel. OnShow also
  // reads the flag to leave the arrows alone until this has run.
  if (created_) return;
  created_ = true;
  if (auto* b = nextButton.Get()) nextClick_ = b->AddClickListener([this] { Next(); });
  if (auto* b = prevButton.Get()) prevClick_ = b->AddClickListener([this] { Prev(); });
  if (auto* b = jigsowSelectBtn.Get()) selectClick_ = b->AddClickListener([this] { OnJigsowSelectHandle(); });
  if (auto* d = selectDropdown.Get()) d->onChapterSelected = [this](int i, const std::string&) { GoToChapter(i); };
  PuzzleContainer* all = puzzleContainer.Get();
  if (!all || all->listMuseumChapterData.empty()) {
    spdlog::warn("[Museum] No chapters found!");
    // Still needed with no chapters: it hides both arrows.
    UpdateNavigationButtons();
    return;
  }
  // Runs before the current chapter index is read, so that the index rests on a prepared state.
  all->EnsureBootState();
  chapterIndex = std::clamp(all->CurrentChapterIndex(), 0, ChapterCount() - 1);
  PuzzleChapterData* chapter = ChapterAt(chapterIndex);
  partIndex = GetFirstUncompletedPartIndex(chapter);
  // The dropdown, the picker and the arrows' marks work on the chapter the pages show.
  if (chapter) puzzleChapter = chapter;
  // page1 and page2 are the fixed objects, pageCurrent and pageNext their roles. The roles are
  // swapped after each slide, so later code should go through them.
  pageCurrent = page1.Get();
  pageNext = page2.Get();
  if (PuzzleChapterPage* p = pageCurrent.Get()) p->SetupPart(chapter, chapterIndex, partIndex);
  if (PuzzleChapterPage* p = pageNext.Get()) p->gameObject()->SetActive(false);
  UpdateNavigationButtons();
  // FitPage and PageWidth read the parent's size, which has to be laid out before the pages are
  // measured and placed.
  LayoutNow();
  FitPage(page1.Get());
  FitPage(page2.Get());
  PlacePage(page1.Get(), 0);
  PlacePage(page2.Get(), PageWidth());
  if (engine::RectTransform* strip = transformMove.Get()) strip->SetAnchoredPosition({0, 0});
  engine::StartRoutine(this, Carousel());
  if (PuzzleChapterData* c = puzzleChapter.Get()) c->EnsureDefaultUnlock();
  spdlog::info("[Museum] Auto-selected Chapter {} Part {}", chapterIndex + 1, partIndex + 1);
  // Comes after the page is set up, because the dropdown selects the board that the current page
  // holds.
  BuildDropdown();
  KingIdle();
  if (PuzzleChapterPage* p = pageCurrent.Get())
    engine::Report::Line("jigsaw", fmt::format("museum {}", p->currentBoard() ? p->currentBoard()->id : std::string("none")));
}

// Repeats the placement from Initialize after two frames, each followed by a layout pass, in case
// the parent's size has settled only since then.
engine::Routine PuzzleView::Carousel() {
  co_await engine::NextFrame();
  LayoutNow();
  co_await engine::NextFrame();
  LayoutNow();
  if (isMovement) co_return;  // a slide that started meanwhile places the pages itself
  FitPage(page1.Get());
  FitPage(page2.Get());
  PlacePage(pageCurrent.Get(), 0);
  PlacePage(pageNext.Get(), PageWidth());
  if (engine::RectTransform* strip = transformMove.Get()) strip->SetAnchoredPosition({0, 0});
}

void PuzzleView::ListenEvents() {
  if (auto* e = notifyCompletePart.Get()) completeSub_ = e->Listen([this](PuzzleBoardData* const& b) { HandleOnCompletePart(b); });
  if (auto* e = onNextChapter.Get()) nextSub_ = e->Listen([this] { Next(); });
  // The number is a part within the chapter on show and leads to a slide. The board event below
  // finds the board in whichever chapter holds it and jumps there at once.
  if (auto* e = goToJigsawChapter.Get()) goToSub_ = e->Listen([this](const int32_t& i) { GoToChapter(i); });
  if (auto* e = goToBoard.Get()) boardSub_ = e->Listen([this](PuzzleBoardData* const& b) { GoToBoardRightAway(b); });
}

void PuzzleView::StopListenEvents() {
  completeSub_.Reset();
  nextSub_.Reset();
  goToSub_.Reset();
  boardSub_.Reset();
}

void PuzzleView::CleanUp() {
  if (auto* b = nextButton.Get(); b && nextClick_) b->RemoveClickListener(nextClick_);
  if (auto* b = prevButton.Get(); b && prevClick_) b->RemoveClickListener(prevClick_);
  if (auto* b = jigsowSelectBtn.Get(); b && selectClick_) b->RemoveClickListener(selectClick_);
  // Either piece of music may be playing, depending on whether the tab was shown last, so both are
  // stopped.
  if (auto* s = stopPuzzleBGM.Get()) {
    if (SoundData* m = puzzleBGM.Get()) s->Raise(m);
    if (SoundData* m = homeBGM.Get()) s->Raise(m);
  }
}

void PuzzleView::OnShow() {
  // The home music is stopped before the puzzle music starts, so the two do not overlap; OnHide
  // does the reverse.
  if (auto* s = stopPuzzleBGM.Get(); s && homeBGM) s->Raise(homeBGM.Get());
  if (auto* p = playSoundEvent.Get(); p && puzzleBGM) p->Raise(puzzleBGM.Get());
  // Counts and chests may have changed while the tab was away (a won level adds pieces).
  if (PuzzleChapterPage* page = pageCurrent.Get(); page && !isMovement) page->UpdateUI();
  if (created_) UpdateNavigationButtons();
}

void PuzzleView::OnHide() {
  // Leaving the tab closes the part picker, as a change of home view does.
  if (auto* picker = jigsawChapterSelectController.Get(); picker && picker->IsOpening()) picker->OnChangeViewHandle(0);
  if (auto* s = stopPuzzleBGM.Get(); s && puzzleBGM) s->Raise(puzzleBGM.Get());
  if (auto* p = playSoundEvent.Get(); p && homeBGM) p->Raise(homeBGM.Get());
}

// Brings the arrows, the chapter's progress and the chest marks in line with the present indices.
// It has to run after each change of the indices, of isMovement or of a board's completion.
void PuzzleView::UpdateNavigationButtons() {
  engine::Button* back = prevButton.Get();
  engine::Button* forward = nextButton.Get();
  const int count = ChapterCount();
  if (count == 0) {
    if (back) back->gameObject()->SetActive(false);
    if (forward) forward->gameObject()->SetActive(false);
    return;
  }
  chapterIndex = std::clamp(chapterIndex, 0, count - 1);
  partIndex = std::clamp(partIndex, 0, PartCount(chapterIndex) - 1);
  // Back is missing at the very first part alone. Forward is shown inside a chapter, but from its
  // last part it needs the next chapter to exist and be unlocked.
  const bool showBack = !(chapterIndex == 0 && partIndex == 0);
  bool showForward = partIndex + 1 < PartCount(chapterIndex);
  if (!showForward && chapterIndex + 1 < count) {
    PuzzleChapterData* next = ChapterAt(chapterIndex + 1);
    showForward = next && next->IsUnlock();
  }
  if (back) {
    back->gameObject()->SetActive(showBack);
    // During a slide the arrows stay visible but cannot be pressed.
    back->interactable = showBack && !isMovement;
  }
  if (forward) {
    forward->gameObject()->SetActive(showForward);
    forward->interactable = showForward && !isMovement;
  }
  if (PuzzleChapterData* shown = ChapterAt(chapterIndex)) {
    const int parts = int(shown->chapters.size());
    const int done = int(std::count_if(shown->chapters.begin(), shown->chapters.end(), [](const auto& b) { return b && b->IsComplete(); }));
    // Two completed parts of five give a fill of 0.4 and the label "2/5". An empty chapter gets 0,
    // which avoids a division by zero.
    if (engine::Image* fill = chapterProgressFill.Get()) fill->fillAmount = parts > 0 ? float(done) / float(parts) : 0;
    if (engine::Text* t = chapterProgressText.Get()) t->SetText(fmt::format("{}/{}", done, parts));
  }
  // The chapter is handed over before the marks are worked out. It is taken from puzzleChapter, so
  // FollowShownChapter must have run first when the chapter changed.
  if (RewardAware* aware = rewardAware.Get()) {
    aware->puzzleChapterData = puzzleChapter.Get();
    aware->NotifyCanClaimReward();
  }
}

void PuzzleView::StartSlide(std::pair<int, int> target, SwitchPageDirection dir) {
  // A move to the place already shown ends here; this is how a press at either end of the museum
  // does nothing.
  if (target == std::make_pair(chapterIndex, partIndex)) return;
  switchPageDirection = dir;
  nextChapterIndex = target.first;
  nextPartIndex = target.second;
  if (PuzzleChapterPage* p = pageNext.Get()) p->gameObject()->SetActive(true);
  // Reads the direction and the target indices set above. isMovement follows it and precedes the
  // arrow update, which needs it to lock the arrows.
  RenderBothPages();
  isMovement = true;
  // The strip moves, not the pages. With a width of 1080, a step forward places the coming page at
  // 1080 and moves the strip to -1080, which brings that page to the centre.
  moveTargetX = dir == SwitchPageDirection::LeftToRight ? PageWidth() : -PageWidth();
  UpdateNavigationButtons();
}

void PuzzleView::Next() {
  if (isMovement) return;
  const auto target = Advance(chapterIndex, partIndex, +1);
  // Into the next chapter only once it is open (the completion popup's Next calls this too, and a
  // chapter still coming soon has nothing to show).
  if (target.first != chapterIndex)
    if (PuzzleChapterData* next = ChapterAt(target.first); !next || !next->IsUnlock()) return;
  StartSlide(target, SwitchPageDirection::RightToLeft);
}

// Going back needs no unlock test, unlike Next. At the first part Advance returns the same place
// and StartSlide drops it.
void PuzzleView::Prev() {
  if (isMovement) return;
  StartSlide(Advance(chapterIndex, partIndex, -1), SwitchPageDirection::LeftToRight);
}

// Turns the number counted from 1 into an index counted from 0; -1 means no chapter, no board, or
// a board of another chapter.
int PuzzleView::BoardIndexInChapter(const PuzzleBoardData* board) const {
  int n = 0;
  PuzzleChapterData* chapter = puzzleChapter.Get();
  return chapter && board && chapter->TryGetChapterIndexOf(board, n) ? n - 1 : -1;
}

// Here t is a part's index within the shown chapter, not a chapter's. From part 1 to part 4 the
// step is 3, and the view slides straight to the target without showing the parts between. The
// shown part itself, or a slide under way, is ignored.
void PuzzleView::GoToChapter(int t) {
  PuzzleChapterPage* shown = pageCurrent.Get();
  PuzzleBoardData* board = shown ? shown->currentBoard() : nullptr;
  if (!board) return;
  const int r = BoardIndexInChapter(board);
  if (r < 0 || t == r || isMovement) return;
  const SwitchPageDirection dir = t - r <= 0 ? SwitchPageDirection::LeftToRight : SwitchPageDirection::RightToLeft;
  StartSlide(Advance(chapterIndex, partIndex, t - r), dir);
}

// Both calls of SetupPart may raise the board-selected event, so the coming page goes second:
// listeners are then left with the board the slide leads to.
void PuzzleView::RenderBothPages() {
  PuzzleChapterData* current = ChapterAt(chapterIndex);
  if (!current) return;
  PuzzleChapterPage* a = pageCurrent.Get();
  PuzzleChapterPage* b = pageNext.Get();
  if (a) a->SetupPart(current, chapterIndex, partIndex);
  if (b) b->SetupPart(ChapterAt(nextChapterIndex), nextChapterIndex, nextPartIndex);
  FitPage(a);
  FitPage(b);
  PlacePage(a, 0);
  // The coming page waits on the side opposite to the strip's movement, so the strip's travel
  // carries it to the centre.
  PlacePage(b, switchPageDirection == SwitchPageDirection::LeftToRight ? -PageWidth() : PageWidth());
}

void PuzzleView::SetFacing(bool right) {
  if (right == isFacingRight) return;
  isFacingRight = right;
  if (engine::SkeletonGraphic* king = skeKing.Get()) {
    engine::Vec2 s = king->transform().localScale();
    // The sign of the x scale mirrors the figure. Taking the absolute value first keeps its size
    // and makes the result independent of the present sign.
    s.x = right ? std::fabs(s.x) : -std::fabs(s.x);
    king->transform().SetLocalScale(s);
  }
}

// isMove tells whether the figure plays its moving animation, while isMovement tells whether the
// pages slide. The idle animation is set only after a move, so one that is already looping does
// not start over.
void PuzzleView::KingIdle() {
  if (engine::SkeletonGraphic* king = skeKing.Get(); king && isMove) king->SetAnimation(0, animIdle, true);
  isMove = false;
  SetFacing(true);
}

void PuzzleView::Tick() {
  if (!isMovement) return;
  // True on the first tick of a slide alone: the animation is started once, and the play button
  // and progress bar are hidden until ShowIdle brings them back.
  if (!isMove) {
    if (engine::SkeletonGraphic* king = skeKing.Get()) king->SetAnimation(0, animMove, true);
    isMove = true;
    if (auto* e = activeButtonPlay.Get()) e->Raise(false);
    if (auto* o = progressBar.Get()) o->SetActive(false);
  }
  const float step = engine::Time::fixedDeltaTime() * speedMove;
  SetFacing(switchPageDirection == SwitchPageDirection::RightToLeft);
  engine::RectTransform* strip = transformMove.Get();
  // Without a strip there is nothing to animate, so the slide ends at once and isMovement cannot
  // stay set and block the arrows.
  if (!strip) return FinishSlide();
  const float x = strip->anchoredPosition().x;
  const float d = moveTargetX - x;
  // The last step is cut to land exactly on the target: from -1070 towards -1080 with a step of 40
  // the result is -1080, not -1110. Without this the strip could swing around its target for ever.
  const float nx = std::fabs(d) <= step ? moveTargetX : x + (d > 0 ? step : -step);
  strip->SetAnchoredPosition({nx, 0});
  if (NearlyEqual(nx, moveTargetX)) FinishSlide();
}

// Called once the view is at rest, after a slide or a jump. The button event carries the lock
// state alone; the page itself leaves out the play button of a completed board.
void PuzzleView::ShowIdle(PuzzleChapterPage* shown) {
  PuzzleBoardData* board = shown ? shown->currentBoard() : nullptr;
  engine::Report::Line("jigsaw", fmt::format("museum {}", board ? board->id : std::string("none")));
  if (board) SelectInDropdown(shown);
  if (auto* e = activeButtonPlay.Get()) e->Raise(board && board->IsUnlock());
  if (auto* o = progressBar.Get()) o->SetActive(true);
}

// Makes the target the present place and gets ready for the next slide. The flag is cleared first,
// so that UpdateNavigationButtons unlocks the arrows again.
void PuzzleView::FinishSlide() {
  isMovement = false;
  chapterIndex = nextChapterIndex;
  partIndex = nextPartIndex;
  // The page that slid in becomes the current one. Moving the strip back to 0 and that page to 0
  // cancel each other out, so the picture stays where it was.
  std::swap(pageCurrent, pageNext);
  KingIdle();
  if (engine::RectTransform* strip = transformMove.Get()) strip->SetAnchoredPosition({0, 0});
  FitPage(pageCurrent.Get());
  FitPage(pageNext.Get());
  PlacePage(pageCurrent.Get(), 0);
  PlacePage(pageNext.Get(), switchPageDirection == SwitchPageDirection::LeftToRight ? -PageWidth() : PageWidth());
  if (PuzzleChapterPage* p = pageNext.Get()) p->gameObject()->SetActive(false);
  // Goes before the two calls below: the chest marks and the dropdown selection both look boards
  // up in puzzleChapter.
  FollowShownChapter();
  UpdateNavigationButtons();
  ShowIdle(pageCurrent.Get());
}

// Takes a part index like GoToChapter but does not wait for a running slide, since JumpTo ends it.
void PuzzleView::GoToChapterRightAway(int t) {
  PuzzleChapterPage* shown = pageCurrent.Get();
  PuzzleBoardData* board = shown ? shown->currentBoard() : nullptr;
  if (!board) return;
  const int r = BoardIndexInChapter(board);
  if (r < 0 || t == r) return;
  const auto target = Advance(chapterIndex, partIndex, t - r);
  JumpTo(target.first, target.second);
}

// Finds the board's chapter among all of them, so it can leave the shown chapter. An unknown
// board, or a view whose pages are not set up yet, changes nothing.
void PuzzleView::GoToBoardRightAway(PuzzleBoardData* board) {
  PuzzleContainer* all = puzzleContainer.Get();
  PuzzleChapterData* chapter = all && board ? all->ChapterOf(board) : nullptr;
  int n = 0;
  if (!chapter || !pageCurrent.Get() || !chapter->TryGetChapterIndexOf(board, n)) return;
  JumpTo(all->IndexOf(chapter), n - 1);
}

// Shows a place at once on the current page. Clearing isMovement stops Tick from carrying on a
// slide, and the strip is set back because such a slide may have left it halfway. The indices must
// already be valid for the container.
void PuzzleView::JumpTo(int c, int p) {
  isMovement = false;
  chapterIndex = c;
  partIndex = p;
  if (engine::RectTransform* strip = transformMove.Get()) strip->SetAnchoredPosition({0, 0});
  PuzzleChapterPage* shown = pageCurrent.Get();
  if (shown) shown->SetupPart(ChapterAt(chapterIndex), chapterIndex, partIndex);
  FitPage(shown);
  PlacePage(shown, 0);
  if (PuzzleChapterPage* next = pageNext.Get()) next->gameObject()->SetActive(false);
  KingIdle();
  FollowShownChapter();
  UpdateNavigationButtons();
  ShowIdle(shown);
}

// The dropdown is rebuilt only when the chapter has really changed; a move within one chapter just
// selects another entry.
void PuzzleView::FollowShownChapter() {
  PuzzleChapterData* shown = ChapterAt(chapterIndex);
  if (!shown || shown == puzzleChapter.Get()) return;
  puzzleChapter = shown;
  BuildDropdown();
}

void PuzzleView::OnJigsowSelectHandle() {
  if (auto* picker = jigsawChapterSelectController.Get()) picker->Open();
}

void PuzzleView::HandleOnCompletePart(PuzzleBoardData* board) {
  PuzzleContainer* all = puzzleContainer.Get();
  if (!board || !all) return;
  // The completion is recorded first, because the page's picture and buttons and the arrows below
  // are all drawn from that state. The forward arrow may appear now if this opened the next
  // chapter.
  all->CompletePart(board);
  if (PuzzleChapterPage* shown = pageCurrent.Get()) {
    shown->SelectDisplaySprite();
    shown->UpdateUI();
  }
  UpdateNavigationButtons();
}

void PuzzleView::BuildDropdown() {
  ChapterDropdown* dropdown = selectDropdown.Get();
  PuzzleChapterData* chapter = puzzleChapter.Get();
  if (!dropdown || !chapter) return;
  std::vector<std::string> names;
  // An empty entry still gets a name, so that a position in the dropdown equals the part index
  // GoToChapter expects. The entry at index 2 without a name reads "Chapter 3".
  for (size_t i = 0; i < chapter->chapters.size(); ++i) {
    const PuzzleBoardData* b = chapter->chapters[i].Get();
    names.push_back(b && !b->chapterName.empty() ? b->chapterName : fmt::format("Chapter {}", i + 1));
  }
  dropdown->SetChapters(names, 0, false);
  // The list is filled with entry 0 selected, so the shown board's entry has to be chosen
  // afterwards.
  SelectInDropdown(pageCurrent.Get());
}

// A board outside puzzleChapter gives -1 and leaves the selection as it is.
void PuzzleView::SelectInDropdown(PuzzleChapterPage* shown) {
  ChapterDropdown* dropdown = selectDropdown.Get();
  const int r = shown ? BoardIndexInChapter(shown->currentBoard()) : -1;
  if (dropdown && r >= 0) dropdown->SelectIndex(r, false);
}

void PuzzleView::Reflect(engine::TypeBuilder<PuzzleView>& t) {
  t.Base<SwapView>();
  t.Field("page1", &PuzzleView::page1)
      .Field("page2", &PuzzleView::page2)
      .Field("puzzleContainer", &PuzzleView::puzzleContainer)
      .Field("puzzleChapter", &PuzzleView::puzzleChapter)
      .Field("rewardAware", &PuzzleView::rewardAware)
      .Field("jigsawChapterSelectController", &PuzzleView::jigsawChapterSelectController)
      .Field("progressBar", &PuzzleView::progressBar)
      .Field("chapterProgressFill", &PuzzleView::chapterProgressFill)
      .Field("chapterProgressText", &PuzzleView::chapterProgressText)
      .Field("speedMove", &PuzzleView::speedMove)
      .Field("transformMove", &PuzzleView::transformMove)
      .Field("sizeBgX", &PuzzleView::sizeBgX)
      .Field("nextButton", &PuzzleView::nextButton)
      .Field("prevButton", &PuzzleView::prevButton)
      .Field("jigsowSelectBtn", &PuzzleView::jigsowSelectBtn)
      .Field("skeKing", &PuzzleView::skeKing)
      .Field("animMove", &PuzzleView::animMove)
      .Field("animIdle", &PuzzleView::animIdle)
      .Field("notifyCompletePart", &PuzzleView::notifyCompletePart)
      .Field("activeButtonPlay", &PuzzleView::activeButtonPlay)
      .Field("onNextChapter", &PuzzleView::onNextChapter)
      .Field("goToJigsawChapter", &PuzzleView::goToJigsawChapter)
      .Field("goToBoard", &PuzzleView::goToBoard)
      .Field("playSoundEvent", &PuzzleView::playSoundEvent)
      .Field("stopPuzzleBGM", &PuzzleView::stopPuzzleBGM)
      .Field("puzzleBGM", &PuzzleView::puzzleBGM)
      .Field("homeBGM", &PuzzleView::homeBGM)
      .Field("selectDropdown", &PuzzleView::selectDropdown);
  t.Method("Next", &PuzzleView::Next).Method("Prev", &PuzzleView::Prev).Method("OnJigsowSelectHandle", &PuzzleView::OnJigsowSelectHandle);
}

}  // namespace game
