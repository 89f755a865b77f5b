#pragma once
// The store's "confirm this purchase" screen in the window: product name, description, price, and
// Buy / Cancel. It draws the billing stand-in's confirmation model with the engine UI; headless
// and in tests no presenter is set and the stand-in's script decides.
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "platform/billing/LocalBilling.h"

namespace engine {
class GameObject;
}

namespace game {

class PurchaseConfirmationScreen : public engine::Component {
 public:
  /// Becomes the stand-in's presenter when the game runs in a window.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Builds the screen for `model` (replacing one on screen).
  void Show(std::shared_ptr<platform::PurchaseConfirmation> model);
  void Hide();
  bool IsShowing() const { return root_ != nullptr; }
  const std::shared_ptr<platform::PurchaseConfirmation>& model() const { return model_; }
  /// The two buttons' actions.
  void Buy();
  void Cancel();

  static void Reflect(engine::TypeBuilder<PurchaseConfirmationScreen>& t);

 private:
  std::shared_ptr<platform::PurchaseConfirmation> model_;
  engine::GameObject* root_ = nullptr;
  platform::LocalBilling* presentingFor_ = nullptr;
};

}  // namespace game
