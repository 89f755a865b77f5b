/*
 * Looks up the popup manager, decides whether the feature still owes its first automatic open, and
 * schedules it. Both the delayed open and the event end in OnClick; isAutoOpen_ tells
 * ShowFeaturePopup whether the automatic one is running. The record of the first open is kept in
 * Data, so that store has to be ready before Initialize for an automatic open to be scheduled.
 */
#include "shell/buttons/ButtonFeatureUI.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"

namespace game {

void ButtonFeatureUI::Initialize() {
  popupManager_ = engine::Ref<PopupManagerBase>(PopupManagerRegister::Get(popupType));
  SceneEntity::Initialize();
  isAutoOpen_ = false;
  if (IsCanFirstShow()) {
    // The delayed call holds a Ref and checks it, because the button can be destroyed before the
    // delay ends.
    engine::Ref<ButtonFeatureUI> self(this);
    delayFirstOpen_ = App::Delay(timeDelayFirstOpen, [self] {
      if (ButtonFeatureUI* b = self.Get()) b->AutoOpen();
    });
  }
  // Active() keeps a repeated Initialize from subscribing twice.
  if (onOpenEvent && !openSubscription_.Active())
    openSubscription_ = onOpenEvent->AddListener(Delegate<void()>::Bind<&ButtonFeatureUI::OnClick>(this));
  isActiveInHierachyCache_ = IsActiveInHierachy();
  OnRefreshUI();
}

PopupManagerBase* ButtonFeatureUI::RequireManager() const {
  PopupManagerBase* m = popupManager_.Get();
  if (!m)
    spdlog::error("[ButtonFeatureUI] '{}' has no popup manager '{}'; its feature cannot open", id,
                  PopupManagerName(popupType));
  return m;
}

void ButtonFeatureUI::AutoOpen() {
  // Without a manager nothing can open, and the first open stays owed to the next start.
  if (!RequireManager()) return;
  // The flag is up only during this call, so a popup that OnClick shows later, after returning, is
  // treated like a tap.
  isAutoOpen_ = true;
  OnClick();
  isAutoOpen_ = false;
  if (Data::IsInitialized())
    Data::Set(FirstShowedKey(), true);
  else
    spdlog::error("[ButtonFeatureUI] '{}': no progress store; the first open is not remembered", id);
}

bool ButtonFeatureUI::IsFirstShowed() const {
  if (!Data::IsInitialized()) return false;
  return Data::Get<bool>(FirstShowedKey(), false);
}

bool ButtonFeatureUI::IsCanFirstShow() {
  if (!isFirstOpen) return false;
  // With levelShow at 5, level 4 is refused and level 5 passes; if either variable is unset there
  // is no level gate.
  if (levelShow && levelCurrent && levelCurrent->GetValue() < levelShow->GetValue()) return false;
  if (!Data::IsInitialized()) {
    spdlog::error("[ButtonFeatureUI] '{}': no progress store; the automatic open is skipped", id);
    return false;
  }
  return !IsFirstShowed();
}

void ButtonFeatureUI::DoDisable() {
  SceneEntity::DoDisable();
  delayFirstOpen_.Cancel();
}

void ButtonFeatureUI::CleanUp() {
  SceneEntity::CleanUp();
  openSubscription_.Reset();
}

void ButtonFeatureUI::RefreshUI() {
  // Listeners hear only of a change this way; OnRefreshUI called directly tells them regardless.
  if (IsActiveInHierachy() != isActiveInHierachyCache_) OnRefreshUI();
}

void ButtonFeatureUI::OnRefreshUI() {
  isActiveInHierachyCache_ = IsActiveInHierachy();
  if (OnRefreshUIEvent) OnRefreshUIEvent();
}

void ButtonFeatureUI::Reflect(engine::TypeBuilder<ButtonFeatureUI>& t) {
  t.Base<SceneEntity>();
  t.Field("popupType", &ButtonFeatureUI::popupType)
      .Field("onOpenEvent", &ButtonFeatureUI::onOpenEvent)
      .Field("isFirstOpen", &ButtonFeatureUI::isFirstOpen)
      .Field("levelShow", &ButtonFeatureUI::levelShow)
      .Field("levelCurrent", &ButtonFeatureUI::levelCurrent)
      .Field("timeDelayFirstOpen", &ButtonFeatureUI::timeDelayFirstOpen);
  t.Method("OnClick", &ButtonFeatureUI::OnClick).Method("RefreshUI", &ButtonFeatureUI::RefreshUI);
}

}  // namespace game
