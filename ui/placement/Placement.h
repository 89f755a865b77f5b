#pragma once
// Small placement components: boards that move out of the way of an attached item, a tap-away info
// board, panels that slide on events, canvas matching by aspect ratio, safe-area anchoring, positions
// chosen by a boolean variable, a switch for UI input, physics contact forwarders and a board whose
// items pop in one after another.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"

namespace game {

class PageLayout;
class LocalizedText;

/// The device screen as the placement components see it: its size and its safe area (x, y from the
/// bottom-left, in screen pixels). Without a device report the whole screen is safe.
class DeviceScreen {
 public:
  static engine::Vec2 Size();
  static engine::Rect SafeArea();
  /// Sets what the device reports (nullopt: back to the whole screen and the UI's screen size).
  static void Set(std::optional<engine::Vec2> size, std::optional<engine::Rect> safeArea);
};

class BroadAttachItemSetup : public SceneEntity {
 public:
  engine::ObjectRef<engine::RectTransform> broad;
  engine::Vec2 posNormal{};
  engine::Vec2 posAttach{};
  bool isFullStretch = false;

  virtual bool IsAttachItemActive() const { return true; }
  virtual void Setup();

  void Awake() override;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<BroadAttachItemSetup>& t);
};

class BroadAttachPageLayoutSetup : public BroadAttachItemSetup {
 public:
  engine::ObjectRef<PageLayout> pageLayout;

  bool IsAttachItemActive() const override;
  void Awake() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<BroadAttachPageLayoutSetup>& t);

 private:
  Subscription rebuildSub_;
};

/// An info board shown by a button and hidden by a tap anywhere else.
class BroadMessage : public SceneEntity {
 public:
  BroadMessage() { tick = true; }
  engine::ObjectRef<engine::GameObject> broad;
  std::string message;
  engine::ObjectRef<LocalizedText> txtMessage;

  void SetBroad(bool isActive);
  void UpdateText(const std::string& message, const std::vector<std::string>& arguments);
  void ShowBroadMessage();
  bool IsShowed() const { return isShowed_; }

  void DoEnable() override;
  void Tick() override;
  static void Reflect(engine::TypeBuilder<BroadMessage>& t);

 private:
  bool isShowed_ = false;
  bool textInit_ = false;
};

enum class EMoveType { MOVE_UP = 0, MOVE_DOWN = 1, MOVE_LEFT = 2, MOVE_RIGHT = 3 };

/// A panel that slides away and back on events.
class UIMove : public SceneEntity {
 public:
  EMoveType moveType = EMoveType::MOVE_UP;
  float distance = 500;
  float timeMove = 0.5f;
  float timeMoveBack = 0.5f;
  engine::Ease easeMove = engine::Ease::Linear;
  engine::Ease easeMoveBack = engine::Ease::Linear;
  engine::AssetRef<GameEvent> onUIMove;
  engine::AssetRef<GameEvent> onUIMoveBack;
  engine::AssetRef<GameEvent> onUIDefault;

  float TimeMove() const { return timeMove; }
  float TimeMoveBack() const { return timeMoveBack; }
  engine::Ease EaseMove() const { return easeMove; }
  engine::Ease EaseMoveBack() const { return easeMoveBack; }
  engine::Vec2 PositionDefault() const { return positionDefault_; }

  void Move();
  void MoveBack();
  void Default();

  void Awake() override;
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<UIMove>& t);

 private:
  void SetInteractable(bool value);
  engine::Vec2 positionDefault_{};
  engine::Ref<engine::RectTransform> rectTransform_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  Subscription moveSub_, backSub_, defaultSub_;
};

/// Matches the canvas to the height on wide screens and to the width on narrow ones.
class CanvasResizeUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Canvas> canvasScaler;
  engine::ObjectRef<engine::Camera> cameraTarget;
  float aspect = 0;

  /// Applies the match for a screen of this width ÷ height.
  void ApplyAspect(float widthOverHeight);

  void Awake() override;
  static void Reflect(engine::TypeBuilder<CanvasResizeUI>& t);
};

/// Anchors its rectangle to the device's safe area, re-applied whenever it changes.
class SafeArea : public SceneEntity {
 public:
  SafeArea() { tick = true; }
  engine::ObjectRef<engine::RectTransform> rect;
  engine::Rect lastSafeArea{};
  engine::Vec2 lastScreenSize{};

  void Refresh();
  void Initialize() override;
  void Tick() override { Refresh(); }
  static void Reflect(engine::TypeBuilder<SafeArea>& t);

 protected:
  virtual void Apply(engine::RectTransform& rt, const engine::Rect& safe, engine::Vec2 screen);
};

/// Applies only the top inset of the safe area.
class SafeAreaTopOnly : public SafeArea {
 public:
  static void Reflect(engine::TypeBuilder<SafeAreaTopOnly>& t);

 protected:
  void Apply(engine::RectTransform& rt, const engine::Rect& safe, engine::Vec2 screen) override;
};

/// A height picked by a boolean variable: posValue2 when it is true, posValue1 otherwise.
class PositionConfig : public SceneEntity {
 public:
  engine::AssetRef<BoolVariable> config;
  float posValue1 = 0;
  float posValue2 = 0;

  float Pos() const;
  virtual void Setup() = 0;

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<PositionConfig>& t);

 private:
  Subscription configSub_;
};

class RectTransformPositionConfig : public PositionConfig {
 public:
  engine::ObjectRef<engine::RectTransform> target;
  void Setup() override;
  static void Reflect(engine::TypeBuilder<RectTransformPositionConfig>& t);
};

class TransformPositionConfig : public PositionConfig {
 public:
  engine::ObjectRef<engine::GameObject> target;
  void Setup() override;
  static void Reflect(engine::TypeBuilder<TransformPositionConfig>& t);
};

/// Switches the UI's pointer input on and off from a boolean event.
class EventSystemHandle : public SceneEntity {
 public:
  engine::AssetRef<BoolGameEvent> onChangeInputEvent;

  void SetInputEnabled(bool enabled);
  bool InputEnabled() const { return !blocked_; }

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<EventSystemHandle>& t);

 private:
  bool blocked_ = false;
  Subscription inputSub_;
};

/// Forwards trigger contacts of its object's collider; stay is told once per physics step.
class Collider2DTriggerComponent : public engine::Component {
 public:
  CallbackList<void(engine::Collider2D*)> OnEnter2DEvent;
  CallbackList<void(engine::Collider2D*)> OnStay2DEvent;
  CallbackList<void(engine::Collider2D*)> OnExit2DEvent;
  engine::Collider2D* Col2D();

  void Active();
  void Disable();
  /// The first point where the collider touches another one ((0, 0) without contacts).
  engine::Vec2 ContactPoint() const;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  static void Reflect(engine::TypeBuilder<Collider2DTriggerComponent>& t);

 private:
  engine::Ref<engine::Collider2D> col2D_;
  std::vector<engine::Ref<engine::Collider2D>> inside_;
};

/// Forwards collision contacts of its object's collider; stay is told once per physics step.
class Collider2DComponent : public engine::Component {
 public:
  CallbackList<void(const engine::Collision2D&)> OnEnter2DEvent;
  CallbackList<void(const engine::Collision2D&)> OnStay2DEvent;
  CallbackList<void(const engine::Collision2D&)> OnExit2DEvent;
  engine::Collider2D* Col2D();

  void Active();
  void Disable();

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& c) override;
  void OnCollisionExit2D(const engine::Collision2D& c) override;
  static void Reflect(engine::TypeBuilder<Collider2DComponent>& t);

 private:
  engine::Ref<engine::Collider2D> col2D_;
  std::vector<engine::Collision2D> touching_;
};

/// A tutorial board whose items grow in one after another.
class WeeklyRankTutorialUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<engine::GameObject> view;
  float startScale = 0;
  float endScale = 1;
  float tweenDuration = 0.35f;
  engine::Ease tweenEase = engine::Ease::InOutQuad;

  void Show();
  void Hide();

  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<WeeklyRankTutorialUI>& t);

 private:
  void PopFrom(size_t index, uint32_t run);
  uint32_t run_ = 0;
};

}  // namespace game
