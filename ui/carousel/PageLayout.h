#pragma once
// A horizontal carousel: the pages under its content node, one viewport width apart, changed by
// swipes, page buttons, dots or a timer, optionally looping. A page can follow a boolean variable
// so it appears and disappears with what it shows; any such change rebuilds the carousel.
#include <functional>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/CallbackList.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"

namespace game {

class PageLayout;
class ButtonUI;

class PageView : public SceneEntity {
 public:
  engine::AssetRef<BoolVariable> isActive;

  /// True without a variable, else the variable's value.
  virtual bool IsActive() const;
  /// Called when the page becomes the current page.
  virtual void Show() {}
  /// Called when the page stops being the current page.
  virtual void Hide() {}

  engine::RectTransform* Rect() const { return GetComponent<engine::RectTransform>(); }
  void Setup(PageLayout* layout);
  void RefreshUI();
  void SetVisibility(bool isVisibility);
  void SetGroupAlpha(float alpha);
  engine::CanvasGroup* Group() const { return canvasGroup_.Get(); }

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<PageView>& t);

 private:
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  engine::Ref<PageLayout> layout_;
  Subscription activeSub_;
};

class PageButton : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> iconUI;
  engine::AssetRef<engine::Sprite> spriteActive;
  engine::AssetRef<engine::Sprite> spriteDeactivate;

  bool IsActive() const { return index_ == currentPage_; }
  engine::Sprite* CurrentSprite() const { return IsActive() ? spriteActive.Get() : spriteDeactivate.Get(); }
  int Index() const { return index_; }

  void SetUp(PageLayout* layout, int index);
  void RefreshUI();
  void OnClick();

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<PageButton>& t);

 private:
  engine::Ref<PageLayout> layout_;
  int index_ = 0;
  int currentPage_ = 0;
  engine::Ref<ButtonUI> buttonUI_;
  Subscription clickSub_;
  Subscription pageSub_;
};

class PageLayout : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  engine::ObjectRef<engine::RectTransform> content;
  float spacing = 0;
  bool isAutoWidth = true;
  bool isAutoHeight = false;
  bool isOnlyActiveCurrent = false;
  bool isAllowSwipe = true;
  float swipeThreshold = 0.2f;
  float transitionDuration = 0.35f;
  bool isAutoAdvance = false;
  float autoInterval = 3;
  bool isLoop = true;
  bool isHaveButton = true;
  engine::ObjectRef<engine::GameObject> buttonParent;
  engine::ObjectRef<PageButton> buttonTemplate;
  float buttonSpacing = 20;
  engine::CallList onRebuildEvent;
  /// Told the new current index.
  CallbackList<void(int)> OnPageChanged;
  /// Code listeners of the end of every rebuild (after onRebuildEvent).
  CallbackList<void()> OnRebuilt;

  void Rebuild();
  void GoToPage(int index, bool immediate);
  void Next();
  void Prev();
  void ResetAutoTimer() { autoTimer_ = 0; }

  int PageCount() const { return int(views_.size()); }
  int CurrentIndex() const { return currentIndex_; }
  PageView* CurrentView() const;
  /// True when at least one collected page currently reports IsActive.
  bool IsVisible() const;
  bool IsTransitioning() const { return isTransitioning_; }
  const std::vector<engine::Ref<PageButton>>& Buttons() const { return buttons_; }
  /// Content position that shows page `i`.
  engine::Vec2 PositionOf(int i) const;

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

  void Start() override;
  void Update() override;
  static void Reflect(engine::TypeBuilder<PageLayout>& t);

 private:
  void RefreshVisibility();
  void BuildButtons();
  float ViewportWidth() const;
  float CanvasScale() const;

  engine::Ref<engine::RectTransform> viewport_;
  std::vector<engine::Ref<PageView>> views_;
  std::vector<engine::Ref<engine::RectTransform>> pages_;
  std::vector<engine::Ref<PageButton>> buttons_;
  int currentIndex_ = 0;
  engine::Vec2 targetPos_{};
  bool isTransitioning_ = false;
  float transitionTime_ = 0;
  bool isDragging_ = false;
  engine::Vec2 dragStartPos_{}, contentStartPos_{};
  float autoTimer_ = 0;
  bool rebuilding_ = false;
  bool rebuildAgain_ = false;
};

/// Dots under a carousel, one per page, the current one highlighted; tapping a dot goes there.
class PageIndicator : public engine::Component {
 public:
  engine::ObjectRef<PageLayout> layout;
  engine::AssetRef<engine::Sprite> spriteActive;
  engine::AssetRef<engine::Sprite> spriteInactive;
  engine::ObjectRef<engine::Image> dotTemplate;
  float spacing = 20;

  const std::vector<engine::Ref<engine::Image>>& Dots() const { return dots_; }
  void RebuildDots();
  void ShowPage(int index);

  void Start() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<PageIndicator>& t);

 private:
  std::vector<engine::Ref<engine::Image>> dots_;
  Subscription pageSub_;
};

}  // namespace game
