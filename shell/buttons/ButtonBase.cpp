/*
 * Turns pointer events into a look, a press animation and notifications. Awake finds the image and
 * makes the private animation, DoEnable brings the button to its starting state, and the pointer
 * handlers then move it between states through ShowState. Pointer down only records a start time;
 * Update compares it with the clock and raises the hold notification. isInteractable is the
 * configured value, while isInteractable_ is the live one that the handlers test.
 */
#include "shell/buttons/ButtonBase.h"

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "shell/popups/AssetClone.h"

namespace game {

void ButtonBase::Awake() {
  SceneEntity::Awake();
  buttonImage_ = engine::Ref<engine::Image>(gameObject()->GetComponent<engine::Image>());
  if (!target) target.Set(gameObject());
  // The clone is made once: a runtimeAnimation_ that already exists is kept.
  if (isAnimation && animationAsset && !runtimeAnimation_)
    runtimeAnimation_ = CloneAsset<ButtonAnimationBase>(*animationAsset.Get(), "ButtonBase");
  // SetTarget stores the target's current scale as the rest scale, so the default target must be
  // filled in before this.
  if (runtimeAnimation_) runtimeAnimation_->SetTarget(target.Get());
}

void ButtonBase::OnDestroy() {
  SceneEntity::OnDestroy();
  if (runtimeAnimation_) {
    // Tweens on the target are killed before the animation that started them is freed.
    runtimeAnimation_->Clear();
    runtimeAnimation_.reset();
  }
}

void ButtonBase::DoEnable() {
  SceneEntity::DoEnable();
  isHolding_ = false;
  if (runtimeAnimation_) runtimeAnimation_->ResetState();
  // A value given to SetInteractable lasts until the next enable, which goes back to the
  // configured one.
  isInteractable_ = isInteractable;
  ShowState(isInteractable_ ? State::Normal : State::Disabled);
}

void ButtonBase::SetInteractable(bool value) {
  isInteractable_ = value;
  ShowState(value ? State::Normal : State::Disabled);
}

// The start and the elapsed time of a hold both come from this clock, so isHoldUnsacleTime must
// not change during a hold.
double ButtonBase::Now() const { return isHoldUnsacleTime ? engine::Time::unscaledTime() : engine::Time::time(); }

void ButtonBase::OnPointerDown(const engine::PointerEventData&) {
  if (runtimeAnimation_) runtimeAnimation_->AnimatePress();
  if (!isInteractable_) return;
  isHolding_ = true;
  ShowState(State::Pressed);
  holdStartTime_ = Now();
}

void ButtonBase::Update() {
  // With the default 0.15, a press at 10.00 gives the first call in the first frame at or after
  // 10.15 and another in each later frame until pointer up.
  if (isInteractable_ && isHolding_ && Now() - holdStartTime_ >= timeBeforeToHolding) OnHolding();
}

void ButtonBase::OnHolding() {
  onHolding.Invoke();
  holdingListeners.Invoke();
}

void ButtonBase::OnPointerUp(const engine::PointerEventData&) {
  // The release runs before the interactable test, so a button disabled in mid-press still returns
  // to its full scale.
  if (runtimeAnimation_) runtimeAnimation_->AnimateRelease();
  if (!isInteractable_) return;
  isHolding_ = false;
  ShowState(State::Normal);
  onHoldUp.Invoke();
  holdUpListeners.Invoke();
}

void ButtonBase::OnPointerClick(const engine::PointerEventData&) {
  if (!isInteractable_) return;
  if (buttonClickEvent) buttonClickEvent->Raise();
  onClick.Invoke();
  clickListeners.Invoke();
}

void ButtonBase::OnPointerEnter(const engine::PointerEventData&) {
  if (isInteractable_) ShowState(State::Highlighted);
}

// Leaving changes only the look; isHolding_ stays set, so a hold goes on outside the button until
// pointer up.
void ButtonBase::OnPointerExit(const engine::PointerEventData&) {
  if (isInteractable_) ShowState(State::Normal);
}

void ButtonBase::ShowState(State state) {
  engine::Image* image = buttonImage_.Get();
  // A button without an image still animates and notifies; only its look is skipped.
  if (!image) return;
  switch (visualType) {
    case VisualType::Color:
      switch (state) {
        case State::Normal: image->color = normalColor; break;
        case State::Pressed: image->color = pressedColor; break;
        case State::Highlighted: image->color = highlightedColor; break;
        case State::Disabled: image->color = disabledColor; break;
      }
      break;
    case VisualType::Sprite:
      switch (state) {
        case State::Normal: image->sprite = normalSprite; break;
        case State::Pressed: image->sprite = pressedSprite; break;
        case State::Highlighted: image->sprite = highlightedSprite; break;
        case State::Disabled: image->sprite = disabledSprite; break;
      }
      break;
    case VisualType::None: break;
  }
}

void ButtonBase::Reflect(engine::TypeBuilder<ButtonBase>& t) {
  t.Base<SceneEntity>();
  // Only configured members are listed; the code listeners and the live state stay out of
  // reflection.
  t.Field("isAnimation", &ButtonBase::isAnimation)
      .Field("animationAsset", &ButtonBase::animationAsset)
      .Field("target", &ButtonBase::target)
      .Field("isInteractable", &ButtonBase::isInteractable)
      .Field("timeBeforeToHolding", &ButtonBase::timeBeforeToHolding)
      .Field("visualType", &ButtonBase::visualType)
      .Field("normalSprite", &ButtonBase::normalSprite)
      .Field("pressedSprite", &ButtonBase::pressedSprite)
      .Field("highlightedSprite", &ButtonBase::highlightedSprite)
      .Field("disabledSprite", &ButtonBase::disabledSprite)
      .Field("normalColor", &ButtonBase::normalColor)
      .Field("pressedColor", &ButtonBase::pressedColor)
      .Field("highlightedColor", &ButtonBase::highlightedColor)
      .Field("disabledColor", &ButtonBase::disabledColor)
      .Field("onClick", &ButtonBase::onClick)
      .Field("isHoldUnsacleTime", &ButtonBase::isHoldUnsacleTime)
      .Field("onHolding", &ButtonBase::onHolding)
      .Field("onHoldUp", &ButtonBase::onHoldUp)
      .Field("buttonClickEvent", &ButtonBase::buttonClickEvent);
  t.Method("SetInteractable", &ButtonBase::SetInteractable);
}

void ButtonUI::OnPointerClick(const engine::PointerEventData& e) {
  if (isPlaySound && soundClick && playSoundEvent) playSoundEvent->Raise(soundClick.Get());
  ButtonBase::OnPointerClick(e);
}

void ButtonUI::Reflect(engine::TypeBuilder<ButtonUI>& t) {
  t.Base<ButtonBase>();
  t.Field("isPlaySound", &ButtonUI::isPlaySound)
      .Field("playSoundEvent", &ButtonUI::playSoundEvent)
      .Field("soundClick", &ButtonUI::soundClick);
}

void ButtonActiveUI::UpdateUI(bool isActive) {
  // Either group may be unset; the other is still switched.
  if (engine::GameObject* g = groupActive.Get()) g->SetActive(isActive);
  if (engine::GameObject* g = groupDeactive.Get()) g->SetActive(!isActive);
}

void ButtonActiveUI::Reflect(engine::TypeBuilder<ButtonActiveUI>& t) {
  t.Base<SceneEntity>();
  t.Field("groupActive", &ButtonActiveUI::groupActive).Field("groupDeactive", &ButtonActiveUI::groupDeactive);
  t.Method("UpdateUI", &ButtonActiveUI::UpdateUI);
}

}  // namespace game
