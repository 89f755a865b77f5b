#pragma once
// The museum's pickers. JigsawChapterSelectController is the part picker: an overlay with a grid
// of JigSawChapterUI cells, one per part of the chapter on show (number, saved progress out of
// 105, lock or completed mark); an open, unfinished part starts in the play popup, any other part
// moves the museum to it. PartSequenceDropdown lists every chapter's parts as one flat, tweened
// list (its entries come from the container's chapters); ChapterDropdown is a plain list of names
// (the museum's dropdown of the parts of its chapter).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class FeatureOpenEvent;
class FloatVariable;
class IntVariable;
class JigsawDataHandler;
class LocalizedText;
class PuzzleBoardData;
class PuzzleBoardDataEvent;
class PuzzleChapterData;
class PuzzleContainer;
class PuzzleView;
class TrackingFeatureOpenAnalytics;

struct JigSawChapterUIData {
  int chapterId = 0;  // 1-based part number
  engine::Sprite* chapterFullSprite = nullptr;
  engine::Sprite* mosaicSprite = nullptr;
  bool isUnlock = false;
  bool isComplete = false;
  int currentProgress = 0;
  int maxProgress = 105;
};

/// One cell of the part picker.
class JigSawChapterUI : public SceneEntity {
 public:
  engine::ObjectRef<LocalizedText> chapterIdTxt;
  engine::ObjectRef<engine::GameObject> lockImg;
  engine::ObjectRef<engine::GameObject> completeImg;
  engine::ObjectRef<engine::Image> chapterImg;
  engine::ObjectRef<engine::GameObject> progressObj;
  engine::ObjectRef<engine::GameObject> notUnlockObj;
  engine::ObjectRef<engine::Text> progressTxt;
  engine::ObjectRef<engine::Button> buttonUI;
  /// The number text's key, with the part number as its argument.
  std::string numberKey = "key_chapter";
  /// Called with the part number on a press; SetData clears it.
  std::function<void(int)> OnButtonClickSuccess;

  void SetData(const JigSawChapterUIData& data);
  const JigSawChapterUIData& Data() const { return data_; }
  engine::RectTransform* Rect() const;
  void Press();

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<JigSawChapterUI>& t);

 private:
  JigSawChapterUIData data_;
  int clickId_ = 0;
};

class JigsawChapterSelectController : public SceneEntity {
 public:
  engine::ObjectRef<engine::CanvasGroup> chapterSelectMenu;
  engine::ObjectRef<engine::Button> closeBtn;
  engine::ObjectRef<engine::Button> nextPageBtn;
  engine::ObjectRef<engine::Button> prePageBtn;
  engine::ObjectRef<engine::Text> pageTxt;
  engine::ObjectRef<engine::RectTransform> content;
  engine::ObjectRef<engine::RectTransform> viewport;
  engine::ObjectRef<engine::GameObject> btnPageContainer;
  engine::ObjectRef<PuzzleView> puzzleView;
  engine::AssetRef<PuzzleChapterData> puzzleChapterData;
  int pageSize = 12;
  bool isShowPage = false;
  engine::AssetRef<IntGameEvent> onChangeViewSuccess;
  engine::AssetRef<IntGameEvent> goToJigsawChapter;
  engine::ObjectRef<JigSawChapterUI> jigSowChapterUI;
  engine::ObjectRef<JigsawDataHandler> jigsawDataHandler;
  engine::AssetRef<TrackingFeatureOpenAnalytics> trackingFeatureOpenAnalytics;
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<FeatureOpenEvent> featureOpenEvent;
  engine::AssetRef<GameEvent> onShowBannerAdEvent;
  std::string placement = "menu";

  void Open();
  void Close();
  void Refresh();
  void SetCurrentPage();
  void UpdateNavigationButtons();
  void CheckVisibleItems();
  void ScrollToItemSmoothVertical(engine::RectTransform* item, float duration);
  void PlayJigsawEventAsync(int partNumber);
  void OnNextPageBtn();
  void OnPrePageBtn();
  void OnChangeViewHandle(int view);

  bool IsOpening() const { return isOpening; }
  bool IsLoading() const { return isLoading; }
  int CurrentPage() const { return currentPage; }
  int CurrentChapter() const { return currentChapter; }
  const std::vector<engine::Ref<engine::RectTransform>>& Items() const { return allItems; }
  const std::vector<engine::Ref<JigSawChapterUI>>& Cells() const { return pool_; }
  /// The chapter listed: the museum's chapter on show when there is a museum, else the field.
  PuzzleChapterData* Chapter() const;

  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<JigsawChapterSelectController>& t);

 private:
  engine::Routine Start(PuzzleBoardData* board, int partNumber);
  int PartCount() const;

  std::vector<engine::Ref<engine::RectTransform>> allItems;
  std::vector<engine::Ref<JigSawChapterUI>> pool_;
  int currentPage = 1;
  int currentChapterComplete = 1;
  int currentChapter = 1;
  bool isOpening = false;
  bool isLoading = false;
  int closeClick_ = 0, nextClick_ = 0, prevClick_ = 0;
  engine::RoutineHandle startRoutine_;
  Subscription changeViewSub_;
};

struct PartEntry {
  int Chapter = 1;  // 1-based
  int Part = 0;     // 0-based
  PuzzleBoardData* Board = nullptr;
  std::string DisplayName;
  bool IsUnlocked = true;
};

class PartSequenceDropdown : public SceneEntity {
 public:
  /// The container whose chapters give the entries (chapters 1, 2, 3 in order).
  engine::AssetRef<PuzzleContainer> chapterData;
  engine::ObjectRef<engine::Button> headerButton;
  engine::ObjectRef<engine::Text> headerLabelText;
  engine::ObjectRef<engine::RectTransform> panelRoot;
  engine::ObjectRef<engine::ScrollRect> scrollRect;
  engine::ObjectRef<engine::RectTransform> contentRoot;
  engine::ObjectRef<engine::GameObject> itemButtonTemplate;
  bool disableLockedItems = true;
  engine::ObjectRef<engine::Button> outsideBlocker;
  bool closeOnSelect = true;
  int initialChapterIndex1Based = 1;
  int initialPartIndex0Based = 0;
  /// Scene calls made on a choice, with [chapter, part] as their argument.
  engine::CallList OnPartChosen;
  std::function<void(int, int, PuzzleBoardData*)> onPartChosen;
  engine::AssetRef<PuzzleBoardDataEvent> selectedBoardEvent;
  float openDuration = 0.18f;
  float closeDuration = 0.14f;
  engine::Vec2 closedScale{0.98f, 0.98f};
  engine::Vec2 openScale{1, 1};
  bool staggerItems = true;
  float staggerStep = 0.015f;

  void TogglePanel();
  void ShowPanel();
  void HidePanel();
  void RefreshFromChapter();
  void SelectFlatIndex(int index, bool raise);
  int FlatIndexFrom(int chapter1Based, int part0Based) const;
  /// The parts of chapter `chapter1Based` of the container, in order (none for a missing chapter).
  std::vector<PartEntry> GetChapterList(int chapter1Based) const;

  const std::vector<PartEntry>& Entries() const { return entries_; }
  const std::vector<engine::Ref<engine::GameObject>>& Items() const { return items_; }
  int CurrentFlatIndex() const { return currentFlatIndex_; }
  bool IsOpen() const { return isOpen_; }

  void Awake() override;
  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<PartSequenceDropdown>& t);

 private:
  void BuildEntries();
  void BuildItems();
  void KillTweens();
  engine::CanvasGroup* Group();

  std::vector<PartEntry> entries_;
  std::vector<engine::Ref<engine::GameObject>> items_;
  std::vector<engine::TweenHandle> itemTweens_;
  engine::Sequence panelSequence_;
  int currentFlatIndex_ = -1;
  bool isOpen_ = false;
  int headerClick_ = 0, blockerClick_ = 0;
};

class ChapterDropdown : public engine::Component {
 public:
  engine::ObjectRef<engine::Button> headerButton;
  engine::ObjectRef<engine::Text> headerLabelText;
  engine::ObjectRef<engine::GameObject> panelRoot;
  engine::ObjectRef<engine::ScrollRect> scrollRect;
  engine::ObjectRef<engine::RectTransform> contentRoot;
  engine::ObjectRef<engine::GameObject> itemButtonTemplate;
  std::vector<std::string> chapterNames;
  int initialIndex = 0;
  bool closeOnSelect = true;
  bool closeWhenClickOutside = true;
  engine::ObjectRef<engine::Button> outsideBlocker;
  /// Scene calls made on a choice, with the index as their argument.
  engine::CallList OnChapterSelected;
  std::function<void(int, const std::string&)> onChapterSelected;

  void SetChapters(const std::vector<std::string>& names, int index, bool raise);
  void SelectIndex(int index, bool raise);
  void SelectByName(const std::string& name, bool raise);
  void TogglePanel();
  void OpenPanel();
  void ClosePanel();
  void BuildIfNeeded();
  int CurrentIndex() const { return currentIndex_; }
  std::string CurrentName() const;
  const std::vector<engine::Ref<engine::GameObject>>& Items() const { return items_; }
  bool IsPanelOpen() const;

  void Awake() override;
  void Start() override;
  static void Reflect(engine::TypeBuilder<ChapterDropdown>& t);

 private:
  void Build();
  void ScrollToTop();

  std::vector<engine::Ref<engine::GameObject>> items_;
  int currentIndex_ = -1;
  bool built_ = false;
};

}  // namespace game
