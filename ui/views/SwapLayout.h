#pragma once
// The home screen's view switcher. SwapLayout keeps full-screen views side by side on a panel one
// screen width apart and slides the panel to the chosen view, widening that view's bar button and
// narrowing the others; the layout activates the chosen view and deactivates the ones it had shown.
// Swipes across the panel move to the neighbouring view. TapLayout is the plain tab switcher
// without sliding.
#include <functional>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"

namespace engine {
class Canvas;
}

namespace game {

class ButtonUI;
class ButtonActiveUI;

/// A full-screen view of the switcher, with show, hide and one-time set-up hooks.
class SwapView : public SceneEntity {
 public:
  engine::CallList onShowEvent;
  engine::CallList onHideEvent;
  bool isSetup = false;

  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnSetup() {}
  virtual void OnSetupComplete() {}

  /// Once only: activates the view's object, marks it set up and runs OnSetup.
  void Setup();
  void SetupComplete() { OnSetupComplete(); }
  void Show();
  void Hide();

  static void Reflect(engine::TypeBuilder<SwapView>& t);
};

/// A bottom-bar button: a selected and an unselected look and an animated width.
class SwapButton : public engine::Component {
 public:
  engine::ObjectRef<ButtonUI> button;
  engine::ObjectRef<engine::Image> backgroundImage;
  engine::ObjectRef<engine::GameObject> select;
  engine::ObjectRef<engine::GameObject> unSelect;

  void Init(std::function<void()> onClick, float width, engine::Sprite* bgSprite, bool isCurrent);
  void SetVisual(bool isClick, float targetWidth, engine::Sprite* bgSprite, float duration);
  void SetVisualClick(float width, engine::Sprite* bgSprite, float duration) { SetVisual(true, width, bgSprite, duration); }
  void SetVisualUnclick(float width, engine::Sprite* bgSprite, float duration) { SetVisual(false, width, bgSprite, duration); }
  void EnableButton(bool value);
  bool IsAnimating() const { return widthAnimation_.running; }

  void Update() override;
  static void Reflect(engine::TypeBuilder<SwapButton>& t);

 private:
  struct WidthAnimation {
    bool running = false;
    float start = 0, target = 0, duration = 0, t = 0;
  };
  WidthAnimation widthAnimation_;
  engine::Ref<engine::RectTransform> rt_;
  int clickId_ = 0;
};

class SwapLayout : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  int pageDefault = 1;
  engine::ObjectRef<engine::RectTransform> swapView;
  std::vector<engine::ObjectRef<SwapView>> listMenuSwapView;
  std::vector<engine::ObjectRef<SwapButton>> listButtonSwapView;
  float timeSwap = 0.3f;
  float percentThreshold = 0.2f;
  float easing = 0.2f;
  engine::AssetRef<engine::Sprite> buttonUnclickBackground;
  engine::AssetRef<engine::Sprite> buttonClickBackground;
  engine::AssetRef<IntGameEvent> onChangeViewEvent;
  engine::AssetRef<IntGameEvent> onChangeViewSuccess;

  /// The button-driven change to view `index`.
  void ChangeView(int index);

  int CurrentPage() const { return currentPage_; }
  int PreviousPage() const { return previousPage_; }
  int TotalPages() const { return totalPages_; }
  float ButtonUnitWidth() const { return buttonUnitWidth_; }
  float ButtonActiveWidth() const { return buttonActiveWithSize_; }
  bool IsSliding() const { return !slides_.empty(); }
  bool IsDraggable() const { return isDraggable_; }
  void SetDraggable(bool value) { isDraggable_ = value; }
  /// Whether view `i` is currently activated by the layout.
  bool IsPageActive(int i) const { return i >= 0 && i < int(listPageActive_.size()) && listPageActive_[size_t(i)]; }

  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<SwapLayout>& t);

 private:
  struct Slide {
    engine::Vec2 from, to;
    float duration = 0, t = 0;
  };
  void LayOut();
  void ChangeTo(int index);
  void UpdateButtons(float duration);
  void ActivateViews(int index);
  void BeginSlide(engine::Vec2 to, float duration);
  void OnSlideEnd();
  float CanvasScale() const;
  SwapView* View(int i) const;
  SwapButton* ButtonAt(int i) const;

  engine::Ref<engine::Canvas> canvasUI_;
  int currentPage_ = 0;
  int previousPage_ = 0;
  float canvasWidth_ = 0;
  float buttonUnitWidth_ = 0;
  engine::Vec2 panelLocation_{};
  int totalPages_ = 0;
  std::vector<bool> listPageActive_;
  std::vector<bool> listPageSetupWhenComplete_;
  float maxViewWidth_ = 0;
  bool isDrag_ = false;
  bool isClickButton_ = false;
  bool isDraggable_ = true;
  float buttonActiveWithSize_ = 200;
  bool started_ = false;
  std::vector<Slide> slides_;
  Subscription changeSub_;
};

class TapLayout;

/// A tab: its active look follows whether its index is the layout's current tab.
class TapButton : public engine::Component {
 public:
  engine::ObjectRef<ButtonActiveUI> buttonActiveUI;

  void OnClick();
  void Init(TapLayout* layout, int index);
  void SetActive(bool isActive);
  int Index() const { return index_; }

  static void Reflect(engine::TypeBuilder<TapButton>& t);

 private:
  engine::Ref<TapLayout> layout_;
  int index_ = 0;
};

/// A tab's page.
class TapView : public engine::Component {
 public:
  void SetActive(bool active);
  static void Reflect(engine::TypeBuilder<TapView>& t);
};

class TapLayout : public engine::Component {
 public:
  std::vector<engine::ObjectRef<TapButton>> tapButtons;
  std::vector<engine::ObjectRef<TapView>> tapViews;
  int defaultIndex = 0;

  void SetTab(int index);
  int CurrentTab() const { return current_; }

  void Awake() override;
  void Start() override;
  static void Reflect(engine::TypeBuilder<TapLayout>& t);

 private:
  int current_ = 0;
};

}  // namespace game
