/*
 * Compares the current level with the level the button asks for and sets the look and the level
 * text from the result whenever the button is enabled. A tap opens the modes popup.
 */
#include "events/modes/EndlessAdventureButton.h"

#include "engine/reflect/Registry.h"
#include "events/modes/EndlessAdventurePopup.h"
#include "shell/localization/Localization.h"

namespace game {

int32_t EndlessAdventureButton::LevelUnlock() const {
  IntVariable* show = levelShow.Get();
  return show ? show->Value() : 0;
}

bool EndlessAdventureButton::IsLevelUnlocked() const {
  IntVariable* current = levelCurrent.Get();
  // Without `levelShow` the button is open; with it but without a current level it stays locked.
  // For a required level of 10, level 9 is locked and 10 is open.
  return !levelShow.Get() || (current && current->Value() >= LevelUnlock());
}

void EndlessAdventureButton::RefreshLevelGate() {
  if (ButtonActiveUI* look = buttonActiveUI.Get()) look->UpdateUI(IsLevelUnlocked());
  ShowFormattedText(txtLevelUnlock.Get(), stringFormatLevelUnlock, {std::to_string(LevelUnlock())});
}

void EndlessAdventureButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  RefreshLevelGate();
}

void EndlessAdventureButton::OnClick() { ShowFeaturePopup<EndlessAdventurePopup>(); }

void EndlessAdventureButton::Reflect(engine::TypeBuilder<EndlessAdventureButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("buttonActiveUI", &EndlessAdventureButton::buttonActiveUI)
      .Field("txtLevelUnlock", &EndlessAdventureButton::txtLevelUnlock)
      .Field("stringFormatLevelUnlock", &EndlessAdventureButton::stringFormatLevelUnlock);
  // OnClick is virtual, so a derived button's own override is reached through this pointer.
  t.Method("OnClick", &EndlessAdventureButton::OnClick);
}

}  // namespace game
