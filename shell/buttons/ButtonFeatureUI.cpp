#include "shell/buttons/ButtonFeatureUI.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "framework/data/Data.h"
#include "framework/runner/App.h"

namespace game {

void ButtonFeatureUI::Initialize() {
  _popupManager = engine::Ref<PopupManagerBase>(PopupManagerRegister::Get(popupType));
  SceneEntity::Initialize();
  _isAutoOpen = false;
  if (IsCanFirstShow()) {
    engine::Ref<ButtonFeatureUI> self(this);
    _delayFirstOpen = App::Delay(timeDelayFirstOpen, [self] {
      if (ButtonFeatureUI* b = self.Get()) b->AutoOpen();
    });
  }
  if (onOpenEvent && !openSubscription_.Active())
    openSubscription_ = onOpenEvent->AddListener(Delegate<void()>::Bind<&ButtonFeatureUI::OnClick>(this));
  _isActiveInHierachyCache = IsActiveInHierachy();
  OnRefreshUI();
}

PopupManagerBase* ButtonFeatureUI::RequireManager() const {
  PopupManagerBase* m = _popupManager.Get();
  if (!m)
    spdlog::error("[ButtonFeatureUI] '{}' has no popup manager '{}'; its feature cannot open", id,
                  PopupManagerName(popupType));
  return m;
}

void ButtonFeatureUI::AutoOpen() {
  // Without a manager nothing can open, and the first open stays owed to the next start.
  if (!RequireManager()) return;
  _isAutoOpen = true;
  OnClick();
  _isAutoOpen = false;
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
  if (levelShow && levelCurrent && levelCurrent->GetValue() < levelShow->GetValue()) return false;
  if (!Data::IsInitialized()) {
    spdlog::error("[ButtonFeatureUI] '{}': no progress store; the automatic open is skipped", id);
    return false;
  }
  return !IsFirstShowed();
}

void ButtonFeatureUI::DoDisable() {
  SceneEntity::DoDisable();
  _delayFirstOpen.Cancel();
}

void ButtonFeatureUI::CleanUp() {
  SceneEntity::CleanUp();
  openSubscription_.Reset();
}

void ButtonFeatureUI::RefreshUI() {
  if (IsActiveInHierachy() != _isActiveInHierachyCache) OnRefreshUI();
}

void ButtonFeatureUI::OnRefreshUI() {
  _isActiveInHierachyCache = IsActiveInHierachy();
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
