#pragma once
// DisplayUIManager: the heads-up display's owner of the "+" buttons; finds the "Overlay" popup
// manager when it initialises.
#include "engine/core/Object.h"
#include "framework/entity/SceneEntity.h"

namespace game {

class PopupManagerBase;

class DisplayUIManager : public SceneEntity {
 public:
  void Initialize() override;
  PopupManagerBase* OverlayManager() const;

  static void Reflect(engine::TypeBuilder<DisplayUIManager>& t);

 private:
  engine::Ref<PopupManagerBase> overlay_;
};

}  // namespace game
