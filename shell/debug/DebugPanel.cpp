/*
 * Opens the panel and ties its switches to shared boolean variables. DebugButton fetches the popup
 * manager and shows DebugPopup; on enable the popup binds each DebugToggle to a variable, and a
 * flip then writes straight into that variable. Disabling unbinds the switches. Awake remembers
 * the three ad values and CleanUp writes them back, so Awake must come before anything the
 * switches change.
 */
#include "shell/debug/DebugPanel.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "shell/popups/PopupManager.h"
#include "shell/startup/Constants.h"
#include "shell/startup/GameSettings.h"

namespace game {

// ---- DebugToggle ----

void DebugToggle::Awake() { Show(); }

// Leaves onValueChanged alone, so a caller can load a value into the switch without writing it
// back.
void DebugToggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  Show();
}

void DebugToggle::Flip() {
  if (!interactable_) return;
  isOn = !isOn;
  Show();
  if (onValueChanged) {
    // Assigning to onValueChanged from inside its own call would destroy the function being run;
    // the copy lives until the call returns.
    auto changed = onValueChanged;  // the listener may rebind the switch
    changed(isOn);
  }
}

void DebugToggle::SetInteractable(bool value) {
  interactable_ = value;
  // The button is disabled as well, but Flip keeps its own test, because ButtonBase goes back to
  // its configured value when it is enabled.
  if (auto* b = GetComponent<ButtonBase>()) b->SetInteractable(value);
  if (engine::GameObject* n = note.Get()) n->SetActive(!value);
  Show();
}

void DebugToggle::Show() {
  if (engine::Image* t = track.Get()) {
    engine::Color c = isOn ? onColor : offColor;
    // A locked switch is dimmed through its alpha: 1 becomes 0.45.
    if (!interactable_) c.a *= 0.45f;
    t->color = c;
  }
  if (engine::RectTransform* k = knob.Get()) {
    // Only x moves with the state; y is read back and kept.
    engine::Vec2 p = k->anchoredPosition();
    k->SetAnchoredPosition({isOn ? knobOnX : knobOffX, p.y});
  }
}

void DebugToggle::Reflect(engine::TypeBuilder<DebugToggle>& t) {
  t.Field("isOn", &DebugToggle::isOn)
      .Field("track", &DebugToggle::track)
      .Field("knob", &DebugToggle::knob)
      .Field("onColor", &DebugToggle::onColor)
      .Field("offColor", &DebugToggle::offColor)
      .Field("knobOffX", &DebugToggle::knobOffX)
      .Field("knobOnX", &DebugToggle::knobOnX)
      .Field("note", &DebugToggle::note);
  t.Method("Flip", &DebugToggle::Flip);
}

// ---- DebugButton ----

void DebugButton::Initialize() {
  SceneEntity::Initialize();
  // Has is asked first, so a layer that is not up yet is left as null here and OnClick looks
  // again.
  _popupManager = PopupManagerRegister::Has(PopupManagerName(EPopupManagerType::Overlay))
                      ? PopupManagerRegister::Get(EPopupManagerType::Overlay)
                      : nullptr;
}

PopupManagerBase* DebugButton::PopupManager() const { return _popupManager.Get(); }

void DebugButton::OnClick() {
  if (!GameSettingsStatic::IsDebug()) {
    spdlog::warn("[DebugButton] the developer panel opens in debug builds only");
    return;
  }
  // The overlay layer lives in the services scene; look again when it came up after this button.
  if (!_popupManager) _popupManager = PopupManagerRegister::Get(EPopupManagerType::Overlay);
  // The Ref is read once, and a manager that is absent or gone ends the click.
  PopupManagerBase* manager = _popupManager.Get();
  if (!manager) return;
  engine::StartRoutine(this, Open(manager));
}

engine::Routine DebugButton::Open(PopupManagerBase* manager) {
  co_await manager->Show<DebugPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void DebugButton::Reflect(engine::TypeBuilder<DebugButton>& t) {
  t.Base<SceneEntity>();
  t.Method("OnClick", &DebugButton::OnClick);
}

// ---- DebugPopup ----

namespace {
// An unset variable reads as false.
bool Read(const engine::AssetRef<BoolVariable>& v) { return v && v->Value(); }

void Bind(DebugToggle* toggle, BoolVariable* variable) {
  if (!toggle) return;
  // Neither call notifies, so an earlier listener does not see the new value. A switch without a
  // variable is shown off and locked.
  toggle->SetInteractable(variable != nullptr);
  toggle->SetIsOnWithoutNotify(variable && variable->Value());
  if (!variable) {
    toggle->onValueChanged = nullptr;
    return;
  }
  // The listener holds a Ref, since the switch may outlive the variable.
  toggle->onValueChanged = [v = engine::Ref<BoolVariable>(variable)](bool on) {
    if (BoolVariable* var = v.Get()) var->SetValue(on);
  };
}

void Unbind(DebugToggle* toggle) {
  if (toggle) toggle->onValueChanged = nullptr;
}
}  // namespace

void DebugPopup::Awake() {
  PopupUI::Awake();
  isRemoveBannerAdCache = Read(isRemoveBannerAd);
  isRemoveInterAdCache = Read(isRemoveInterAd);
  isRemoveRewardAdCache = Read(isRemoveRewardAd);
}

void DebugPopup::DoEnable() {
  PopupUI::DoEnable();
  // Binding on every enable reloads the values, which may have changed while the panel was
  // disabled.
  Bind(onOffDebug.Get(), opacityVariable.Get());
  Bind(onOffHardLevelAnimation.Get(), onOffHardLevelAnimationVariable.Get());
  Bind(tgBannerAd.Get(), isRemoveBannerAd.Get());
  Bind(tgInterAd.Get(), isRemoveInterAd.Get());
  Bind(tgRewardAd.Get(), isRemoveRewardAd.Get());
}

void DebugPopup::DoDisable() {
  PopupUI::DoDisable();
  for (DebugToggle* t : {onOffDebug.Get(), onOffHardLevelAnimation.Get(), tgBannerAd.Get(), tgInterAd.Get(), tgRewardAd.Get()})
    Unbind(t);
}

void DebugPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  const std::string scene = sceneCurrentName ? sceneCurrentName->Value() : std::string();
  // Decided at each show, as the panel can be reopened in another scene. In a scene that is
  // neither of the two, both groups are hidden.
  if (engine::GameObject* g = groupMenu.Get()) g->SetActive(scene == Constants::SCENE_GAMEMENU);
  if (engine::GameObject* g = groupGamePlay.Get()) g->SetActive(scene == Constants::SCENE_GAMEPLAY);
}

void DebugPopup::CleanUp() {
  PopupUI::CleanUp();
  // Only the ad variables are restored; the overlay and hard-level variables keep what the
  // switches wrote.
  if (BoolVariable* v = isRemoveBannerAd.Get()) v->SetValue(isRemoveBannerAdCache);
  if (BoolVariable* v = isRemoveInterAd.Get()) v->SetValue(isRemoveInterAdCache);
  if (BoolVariable* v = isRemoveRewardAd.Get()) v->SetValue(isRemoveRewardAdCache);
}

void DebugPopup::Reflect(engine::TypeBuilder<DebugPopup>& t) {
  t.Base<PopupUI>();
  t.Field("sceneCurrentName", &DebugPopup::sceneCurrentName)
      .Field("groupMenu", &DebugPopup::groupMenu)
      .Field("groupGamePlay", &DebugPopup::groupGamePlay)
      .Field("onOffDebug", &DebugPopup::onOffDebug)
      .Field("opacityVariable", &DebugPopup::opacityVariable)
      .Field("onOffHardLevelAnimation", &DebugPopup::onOffHardLevelAnimation)
      .Field("onOffHardLevelAnimationVariable", &DebugPopup::onOffHardLevelAnimationVariable)
      .Field("isRemoveBannerAd", &DebugPopup::isRemoveBannerAd)
      .Field("isRemoveInterAd", &DebugPopup::isRemoveInterAd)
      .Field("isRemoveRewardAd", &DebugPopup::isRemoveRewardAd)
      .Field("tgBannerAd", &DebugPopup::tgBannerAd)
      .Field("tgInterAd", &DebugPopup::tgInterAd)
      .Field("tgRewardAd", &DebugPopup::tgRewardAd);
}

}  // namespace game
