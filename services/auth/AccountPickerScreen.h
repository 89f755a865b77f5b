#pragma once
// The identity provider's "choose an account" screen in the window: the provider's name, one row
// per local account, and Cancel. It draws the sign-in stand-in's account-choice model with the
// engine UI; headless and in tests no presenter is set and the stand-in's script decides.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "platform/signin/LocalAccountPicker.h"

namespace engine {
class GameObject;
}

namespace game {

class AccountPickerScreen : public engine::Component {
 public:
  /// The provider whose logins this screen shows.
  std::string provider = platform::provider_id::kFaceBook;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Show(std::shared_ptr<platform::AccountChoice> model);
  void Hide();
  bool IsShowing() const { return root_ != nullptr; }
  void Choose(int index);
  void Cancel();
  /// The provider's name as players know it.
  static std::string ProviderTitle(const std::string& providerId);

  static void Reflect(engine::TypeBuilder<AccountPickerScreen>& t);

 private:
  std::shared_ptr<platform::AccountChoice> model_;
  engine::GameObject* root_ = nullptr;
  platform::LocalAccountPicker* presentingFor_ = nullptr;
};

}  // namespace game
