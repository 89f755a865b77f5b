/*
 * Opens the hearts offer through a callback shared by all instances, on the overlay popup manager
 * each instance looks up for itself. The opener has to be set before the click, which otherwise
 * only logs a warning.
 */
#include "ui/wallet/DisplayUIManager.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "shell/popups/PopupManager.h"

namespace game {

DisplayUIManager::EnergyOfferOpener& DisplayUIManager::Opener() {
  // Built on the first call, so a registration made during static start-up finds it ready. Setting
  // another opener replaces the former one.
  static EnergyOfferOpener opener;
  return opener;
}

void DisplayUIManager::SetEnergyOfferOpener(EnergyOfferOpener opener) { Opener() = std::move(opener); }

void DisplayUIManager::Initialize() {
  // A missing manager is only a warning here, since the click handler looks it up again.
  overlay_ = engine::Ref<PopupManagerBase>(PopupManagerRegister::Get(EPopupManagerType::Overlay));
  if (!overlay_.Get()) spdlog::warn("[DisplayUIManager] no \"Overlay\" popup manager is open");
}

PopupManagerBase* DisplayUIManager::OverlayManager() const { return overlay_.Get(); }

void DisplayUIManager::OnEnergyPlusClick() {
  // The overlay layer is kept across scenes; look again when the one found at start has gone.
  if (!overlay_.Get() && PopupManagerRegister::Has(PopupManagerName(EPopupManagerType::Overlay)))
    overlay_ = engine::Ref<PopupManagerBase>(PopupManagerRegister::Get(EPopupManagerType::Overlay));
  PopupManagerBase* overlay = overlay_.Get();
  if (!overlay) {
    spdlog::warn("[DisplayUIManager] no \"Overlay\" popup manager; the hearts offer does not open");
    return;
  }
  if (!Opener()) {
    spdlog::warn("[DisplayUIManager] no hearts offer is registered");
    return;
  }
  Opener()(overlay);
}

void DisplayUIManager::Reflect(engine::TypeBuilder<DisplayUIManager>& t) {
  t.Base<SceneEntity>();
  t.Method("OnEnergyPlusClick", &DisplayUIManager::OnEnergyPlusClick);
}

}  // namespace game
