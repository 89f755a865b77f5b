#pragma once
// DisplayUIManager: the heads-up display's owner of the "+" buttons; finds the "Overlay" popup
// manager when it initialises. The heart counter's "+" opens the get-more-hearts offer, which the
// level flow owns: it hands its opener over when its types register.
#include <functional>

#include "engine/core/Object.h"
#include "framework/entity/SceneEntity.h"

namespace game {

class PopupManagerBase;

class DisplayUIManager : public SceneEntity {
 public:
  /// Opens the get-more-hearts offer on `overlay` (placed as from the heart counter's "+").
  using EnergyOfferOpener = std::function<void(PopupManagerBase* overlay)>;
  static void SetEnergyOfferOpener(EnergyOfferOpener opener);

  void Initialize() override;
  PopupManagerBase* OverlayManager() const;
  /// The heart counter's "+": the get-more-hearts offer on the "Overlay" layer.
  void OnEnergyPlusClick();

  static void Reflect(engine::TypeBuilder<DisplayUIManager>& t);

 private:
  static EnergyOfferOpener& Opener();
  engine::Ref<PopupManagerBase> overlay_;
};

}  // namespace game
