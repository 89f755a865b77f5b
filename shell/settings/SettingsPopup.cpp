/*
 * Keeps the settings popup in step with shared variables and lets the player change them. The
 * toggles write to the variables, while a language choice only raises an event; Refresh then
 * redraws from what the variables hold. Listeners live from DoEnable to DoDisable, and BeforeShow
 * refreshes for changes made outside that time.
 */
#include "shell/settings/SettingsPopup.h"

#include <spdlog/spdlog.h>

#include "shell/localization/Localization.h"
#include "shell/popups/PopupManager.h"

namespace game {

void SettingsPopup::ToggleSound() {
  if (isSoundOn) isSoundOn->SetValue(!isSoundOn->GetValue());
  Refresh();
}

void SettingsPopup::ToggleVibration() {
  if (isVibrationOn) isVibrationOn->SetValue(!isVibrationOn->GetValue());
  Refresh();
}

void SettingsPopup::ChooseLanguage(int index) {
  // Valid indexes run from 0 to kLanguageCount - 1; with a count of 12, 11 passes while 12 and -1
  // are logged and dropped.
  if (index < 0 || index >= kLanguageCount) {
    spdlog::warn("[SettingsPopup] language {} is outside 0-{}; ignored", index, kLanguageCount - 1);
    return;
  }
  if (onLanguageChange) onLanguageChange->Raise(index);
  Refresh();
}

void SettingsPopup::Refresh() {
  // An unset variable is drawn as on, so a switch without one stays on however often it is
  // toggled.
  if (ButtonActiveUI* s = soundSwitch.Get()) s->UpdateUI(!isSoundOn || isSoundOn->GetValue());
  if (ButtonActiveUI* v = vibrationSwitch.Get()) v->UpdateUI(!isVibrationOn || isVibrationOn->GetValue());
  // Without a variable, the language comes from the localisation service. If chosen is 2,
  // languageMarks[2] is set active and the other marks inactive; empty references are skipped.
  const int chosen = currentLanguage ? currentLanguage->GetValue() : int(LocalizationService::CurrentLanguage());
  for (size_t i = 0; i < languageMarks.size(); ++i)
    if (ButtonActiveUI* m = languageMarks[i].Get()) m->UpdateUI(int(i) == chosen);
}

void SettingsPopup::DoEnable() {
  PopupUI::DoEnable();
  // Another screen (or the developer panel) may change a setting while this one shows.
  if (isSoundOn) subs_.push_back(isSoundOn->Listen([this](const bool&) { Refresh(); }));
  if (isVibrationOn) subs_.push_back(isVibrationOn->Listen([this](const bool&) { Refresh(); }));
  if (currentLanguage) subs_.push_back(currentLanguage->Listen([this](const int32_t&) { Refresh(); }));
}

void SettingsPopup::DoDisable() {
  PopupUI::DoDisable();
  // Dropping the subscriptions ends the callbacks that capture this, and keeps a later DoEnable
  // from adding a second set.
  subs_.clear();
}

void SettingsPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  Refresh();
}

void SettingsPopup::Reflect(engine::TypeBuilder<SettingsPopup>& t) {
  t.Base<PopupUI>();
  t.Field("isSoundOn", &SettingsPopup::isSoundOn)
      .Field("isVibrationOn", &SettingsPopup::isVibrationOn)
      .Field("soundSwitch", &SettingsPopup::soundSwitch)
      .Field("vibrationSwitch", &SettingsPopup::vibrationSwitch)
      .Field("currentLanguage", &SettingsPopup::currentLanguage)
      .Field("onLanguageChange", &SettingsPopup::onLanguageChange)
      .Field("languageMarks", &SettingsPopup::languageMarks);
  t.Method("ToggleSound", &SettingsPopup::ToggleSound)
      .Method("ToggleVibration", &SettingsPopup::ToggleVibration)
      .Method("ChooseLanguage", &SettingsPopup::ChooseLanguage);
}

// The popup type becomes a register key, so the default Menu looks up "Menu".
void SettingsButton::OnClick() {
  PopupManagerBase* manager = PopupManagerRegister::Get(PopupManagerName(popupType));
  if (!manager) return;  // Get has logged
  (void)manager->Show<SettingsPopup>(true, true, {}, PopupShowOption::DoNothing);
}

void SettingsButton::Reflect(engine::TypeBuilder<SettingsButton>& t) {
  t.Base<SceneEntity>();
  t.Field("popupType", &SettingsButton::popupType);
  t.Method("OnClick", &SettingsButton::OnClick);
}

}  // namespace game
