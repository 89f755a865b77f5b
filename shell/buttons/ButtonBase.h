#pragma once
// ButtonBase: the game's pointer-driven button. Four visual states (tint or sprite per state), a
// press animation from a shared animation asset, a click event, and a hold notification raised every
// frame once the pointer has been down for timeBeforeToHolding seconds. ButtonUI adds a click sound.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "shell/buttons/ButtonAnimation.h"
#include "shell/popups/PopupEvent.h"
#include "shell/sound/SoundData.h"

namespace game {

/// Code listeners of a button notification (the scene-wired calls are the CallList beside it).
using ButtonEvent = PopupEvent;

class ButtonBase : public SceneEntity,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
 public:
  enum class State { Normal = 0, Pressed = 1, Highlighted = 2, Disabled = 3 };
  enum class VisualType { None = 0, Color = 1, Sprite = 2 };

  bool isAnimation = true;
  engine::AssetRef<ButtonAnimationBase> animationAsset;
  /// What the press animation scales; the button's own object when unset.
  engine::ObjectRef<engine::GameObject> target;
  bool isInteractable = true;
  float timeBeforeToHolding = 0.15f;
  VisualType visualType = VisualType::None;
  engine::AssetRef<engine::Sprite> normalSprite, pressedSprite, highlightedSprite, disabledSprite;
  engine::Color normalColor = engine::Color::White();
  engine::Color pressedColor = engine::Color::White();
  engine::Color highlightedColor = engine::Color::White();
  engine::Color disabledColor = engine::Color::White();
  engine::CallList onClick;
  bool isHoldUnsacleTime = false;
  engine::CallList onHolding;
  engine::CallList onHoldUp;
  engine::AssetRef<GameEvent> buttonClickEvent;

  /// Code listeners: called after the scene-wired calls of the same notification.
  ButtonEvent clickListeners;
  ButtonEvent holdingListeners;
  ButtonEvent holdUpListeners;

  const engine::CallList& OnClick() const { return onClick; }
  bool IsInteractable() const { return isInteractable_; }
  bool IsHolding() const { return isHolding_; }
  void SetInteractable(bool value);
  ButtonAnimationBase* runtimeAnimation() const { return runtimeAnimation_.get(); }

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnPointerClick(const engine::PointerEventData& e) override;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;
  virtual void OnHolding();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void DoEnable() override;

  static void Reflect(engine::TypeBuilder<ButtonBase>& t);

 protected:
  void ShowState(State state);

 private:
  double Now() const;
  bool isInteractable_ = true;
  bool isHolding_ = false;
  double holdStartTime_ = 0;
  engine::Ref<engine::Image> buttonImage_;
  std::unique_ptr<ButtonAnimationBase> runtimeAnimation_;
};

class ButtonUI : public ButtonBase {
 public:
  bool isPlaySound = true;
  /// The click sound, raised on the sound service's play event.
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> soundClick;

  void OnPointerClick(const engine::PointerEventData& e) override;

  static void Reflect(engine::TypeBuilder<ButtonUI>& t);
};

/// Shows one of two groups: the active look or the inactive one.
class ButtonActiveUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> groupActive;
  engine::ObjectRef<engine::GameObject> groupDeactive;

  void UpdateUI(bool isActive);

  static void Reflect(engine::TypeBuilder<ButtonActiveUI>& t);
};

}  // namespace game
