#pragma once
// The jigsaw museum: the home screen's jigsaw tab. PuzzleView shows one part (one board) at a time
// on one of two PuzzleChapterPages held side by side on a strip; the arrows step to the next or
// previous part, across chapters, sliding the strip by a fixed amount per physics step while the
// king walks. The view runs the boot unlock when it is created and the completion chain of a
// completed board (on the chapter that lists it); `puzzleChapter` follows the chapter on show, so
// the dropdown of parts and the picker's part indices always name the parts the pages show.
// RewardAware lights an arrow when a part on that side still has a chest to claim.
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "ui/views/SwapLayout.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class ChapterDropdown;
class FeatureOpenEvent;
class FloatVariable;
class IntVariable;
class JigsawChapterSelectController;
class JigsawDataHandler;
class LocalizedText;
class PlaySoundEvent;
class PuzzleBoardData;
class PuzzleBoardDataEvent;
class PuzzleChapterData;
class PuzzleContainer;
class SoundData;
class StopSoundEvent;
class TrackingFeatureOpenAnalytics;

enum class SwitchPageDirection { RightToLeft = 0, LeftToRight = 1 };

/// Lights the museum's arrows when a part before or after the one on show has an unclaimed chest.
class RewardAware : public SceneEntity {
 public:
  engine::AssetRef<PuzzleChapterData> puzzleChapterData;
  engine::ObjectRef<engine::GameObject> lefRewardNotify;
  engine::ObjectRef<engine::GameObject> rightRewardNotify;
  engine::AssetRef<PuzzleBoardDataEvent> onBoardSelected;

  void UpdateDirectionalNotify();
  void NotifyCanClaimReward() { UpdateDirectionalNotify(); }
  void OnBoardSelected(PuzzleBoardData* board);
  /// A chest of `board` has reached its milestone (by the board's stored save) and is not claimed.
  static bool HasUnclaimedReward(const PuzzleBoardData* board);
  int CurrentIndex() const { return currentIndex; }

  void ListenEvents() override;
  void StopListenEvents() override;
  static void Reflect(engine::TypeBuilder<RewardAware>& t);

 private:
  engine::Ref<PuzzleBoardData> currentChapterBoardData;
  int currentIndex = 0;
  Subscription selectedSub_;
};

/// One page of the museum: a board's picture, title, progress and chests, and its play button (or,
/// once complete, the completed mark).
class PuzzleChapterPage : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> bgPuzzle;
  engine::ObjectRef<LocalizedText> titleChapter;
  engine::ObjectRef<engine::Text> partName;
  engine::AssetRef<PuzzleBoardDataEvent> onBoardSelectedEvent;
  engine::AssetRef<BoolGameEvent> activeButtonPlay;
  engine::AssetRef<GameEvent> UpdateUIChapterPage;
  engine::AssetRef<IntGameEvent> onUpdateCorrectPiece;
  engine::AssetRef<GameEvent> onOpenEvent;
  engine::ObjectRef<engine::Button> playChapterButton;
  engine::ObjectRef<engine::GameObject> completeText;
  engine::ObjectRef<engine::Button> playVideoButton;
  engine::ObjectRef<engine::GameObject> lockedMark;
  engine::ObjectRef<engine::Image> progressFill;
  engine::ObjectRef<engine::Text> progressText;
  /// The three chests' claimed marks (5, 50, 105) and their glows.
  std::vector<engine::ObjectRef<engine::GameObject>> chestClaimed;
  std::vector<engine::ObjectRef<engine::GameObject>> chestReady;
  engine::ObjectRef<JigsawDataHandler> jigsawDataHandler;
  engine::AssetRef<TrackingFeatureOpenAnalytics> trackingFeatureOpenAnalytics;
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<FeatureOpenEvent> featureOpenEvent;
  engine::AssetRef<GameEvent> onShowBannerAdEvent;

  void SetupPart(PuzzleChapterData* chapter, int chapterIndex, int partIndex);
  void SelectDisplaySprite();
  void UpdateUI();
  void ActiveButtonPlayChapter(bool on);
  /// Opens the play popup for the page's board; the play button stays locked until the popup shows
  /// or the show fails.
  void PlayChapter();
  /// Replays the board's clip in the video popup (nothing for a board without one).
  void PlayVideo();
  PuzzleBoardData* currentBoard() const { return currentBoard_.Get(); }
  PuzzleChapterData* chapterData() const { return chapterData_.Get(); }
  int ChapterIndex() const { return chapterIndex_; }
  int CurrentPartIndex() const { return currentPartIndex_; }
  bool IsPlaying() const { return playRoutine_.IsRunning(); }
  /// The title's number: the chapter index + 1, or the number in a "ChapterSprite{n}_Board" name.
  static int TitleNumber(const std::string& boardName, int chapterIndex);

  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<PuzzleChapterPage>& t);

 private:
  engine::Routine Play(PuzzleBoardData* board);
  /// Whether the video button may show for the board on show: it is complete and has a clip.
  bool CanReplay() const;
  void UpdateProgress();

  engine::Ref<PuzzleChapterData> chapterData_;
  engine::Ref<PuzzleBoardData> currentBoard_;
  int chapterIndex_ = 0;
  int currentPartIndex_ = 0;
  int clickId_ = 0;
  int videoClickId_ = 0;
  engine::RoutineHandle playRoutine_;
  Subscription activeSub_, updateSub_, openSub_;
};

class PuzzleView : public SwapView {
 public:
  PuzzleView() { tick = true; }
  engine::ObjectRef<PuzzleChapterPage> page1;
  engine::ObjectRef<PuzzleChapterPage> page2;
  engine::AssetRef<PuzzleContainer> puzzleContainer;
  engine::AssetRef<PuzzleChapterData> puzzleChapter;
  engine::ObjectRef<RewardAware> rewardAware;
  engine::ObjectRef<JigsawChapterSelectController> jigsawChapterSelectController;
  engine::ObjectRef<engine::GameObject> progressBar;
  /// The bar's fill and count: the complete parts of the chapter on show.
  engine::ObjectRef<engine::Image> chapterProgressFill;
  engine::ObjectRef<engine::Text> chapterProgressText;
  float speedMove = 900;
  engine::ObjectRef<engine::RectTransform> transformMove;
  float sizeBgX = 1267;
  engine::ObjectRef<engine::Button> nextButton;
  engine::ObjectRef<engine::Button> prevButton;
  engine::ObjectRef<engine::Button> jigsowSelectBtn;
  engine::ObjectRef<engine::SkeletonGraphic> skeKing;
  std::string animMove = "walk";
  std::string animIdle = "idle";
  engine::AssetRef<PuzzleBoardDataEvent> notifyCompletePart;
  engine::AssetRef<BoolGameEvent> activeButtonPlay;
  engine::AssetRef<GameEvent> onNextChapter;
  engine::AssetRef<IntGameEvent> goToJigsawChapter;
  /// A board chosen in a picker that lists every chapter's parts: the view jumps to it.
  engine::AssetRef<PuzzleBoardDataEvent> goToBoard;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<StopSoundEvent> stopPuzzleBGM;
  engine::AssetRef<SoundData> puzzleBGM;
  engine::AssetRef<SoundData> homeBGM;
  engine::ObjectRef<ChapterDropdown> selectDropdown;

  void Next();
  void Prev();
  void GoToChapter(int partIndex);
  void GoToChapterRightAway(int partIndex);
  /// Jumps without a slide to `board` in whichever chapter lists it.
  void GoToBoardRightAway(PuzzleBoardData* board);
  void OnJigsowSelectHandle();
  /// The completion chain of `board` (the chapter that lists it), then the page on show refreshed.
  void HandleOnCompletePart(PuzzleBoardData* board);
  static int GetFirstUncompletedPartIndex(const PuzzleChapterData* chapter);
  /// The (chapter, part) reached from (c, p) by `d` parts (see the museum's stepping rules).
  std::pair<int, int> Advance(int c, int p, int d) const;
  float PageWidth() const;

  bool IsMoving() const { return isMovement; }
  int ChapterIndex() const { return chapterIndex; }
  int PartIndex() const { return partIndex; }
  PuzzleChapterPage* PageCurrent() const { return pageCurrent.Get(); }
  PuzzleChapterPage* PageNext() const { return pageNext.Get(); }
  SwitchPageDirection Direction() const { return switchPageDirection; }
  bool FacingRight() const { return isFacingRight; }

  void OnShow() override;
  void OnHide() override;
  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void Tick() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<PuzzleView>& t);

 private:
  PuzzleChapterData* ChapterAt(int c) const;
  int ChapterCount() const;
  int PartCount(int c) const;
  void UpdateNavigationButtons();
  void StartSlide(std::pair<int, int> target, SwitchPageDirection dir);
  void RenderBothPages();
  void FinishSlide();
  /// Shows (c, p) on the current page at once, without a slide.
  void JumpTo(int c, int p);
  /// `puzzleChapter` becomes the chapter on show (the dropdown rebuilt when it changed).
  void FollowShownChapter();
  void FitPage(PuzzleChapterPage* page) const;
  void PlacePage(PuzzleChapterPage* page, float x) const;
  void KingIdle();
  void SetFacing(bool right);
  void ShowIdle(PuzzleChapterPage* shown);
  void BuildDropdown();
  void SelectInDropdown(PuzzleChapterPage* shown);
  int BoardIndexInChapter(const PuzzleBoardData* board) const;
  engine::Routine Carousel();

  SwitchPageDirection switchPageDirection = SwitchPageDirection::RightToLeft;
  bool isMovement = false;
  int chapterIndex = 0, partIndex = 0;
  int nextChapterIndex = 0, nextPartIndex = 0;
  float moveTargetX = 0;
  bool isFacingRight = true;
  bool isMove = false;
  bool created_ = false;
  engine::Ref<PuzzleChapterPage> pageCurrent, pageNext;
  int nextClick_ = 0, prevClick_ = 0, selectClick_ = 0;
  Subscription completeSub_, nextSub_, goToSub_, boardSub_;
};

}  // namespace game
