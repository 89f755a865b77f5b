#include "ui/wallet/DisplayUIManager.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "shell/popups/PopupManager.h"

namespace game {

void DisplayUIManager::Initialize() {
  overlay_ = engine::Ref<PopupManagerBase>(PopupManagerRegister::Get(EPopupManagerType::Overlay));
  if (!overlay_.Get()) spdlog::warn("[DisplayUIManager] no \"Overlay\" popup manager is open");
}

PopupManagerBase* DisplayUIManager::OverlayManager() const { return overlay_.Get(); }

void DisplayUIManager::Reflect(engine::TypeBuilder<DisplayUIManager>& t) { t.Base<SceneEntity>(); }

}  // namespace game
