#pragma once
// The player's settings: the sound and vibration switches and the language. SettingsButton opens
// SettingsPopup on the home screen's popup manager; the popup flips the shared on/off variables
// (the sound service and the vibration manager follow them) and raises the language-change event
// with the chosen language, which the localisation service applies to every text.
#include <vector>

#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupTypes.h"

namespace game {

class SettingsPopup : public PopupUI {
 public:
  engine::AssetRef<BoolVariable> isSoundOn;
  engine::AssetRef<BoolVariable> isVibrationOn;
  engine::ObjectRef<ButtonActiveUI> soundSwitch;
  engine::ObjectRef<ButtonActiveUI> vibrationSwitch;
  engine::AssetRef<IntVariable> currentLanguage;
  engine::AssetRef<IntGameEvent> onLanguageChange;
  /// One mark per language, at the position of its LanguageType value: active when chosen.
  std::vector<engine::ObjectRef<ButtonActiveUI>> languageMarks;

  void ToggleSound();
  void ToggleVibration();
  /// Asks for language `index` (a LanguageType value).
  void ChooseLanguage(int index);
  /// Shows every switch and mark as its variable stands.
  void Refresh();

  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<SettingsPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  std::vector<Subscription> subs_;
};

/// The home screen's settings button: opens SettingsPopup on its popup manager.
class SettingsButton : public SceneEntity {
 public:
  EPopupManagerType popupType = EPopupManagerType::Menu;

  void OnClick();
  static void Reflect(engine::TypeBuilder<SettingsButton>& t);
};

}  // namespace game
