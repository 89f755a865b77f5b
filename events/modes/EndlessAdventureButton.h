#pragma once
// The home button of the extra game modes: locked below its level (the locked look tells the level
// that opens it), it opens the modes popup. It is also the base of other home buttons that share the
// level gate and open a popup of their own by overriding OnClick.
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Text.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"

namespace game {

class EndlessAdventureButton : public ButtonFeatureUI {
 public:
  engine::ObjectRef<ButtonActiveUI> buttonActiveUI;
  engine::ObjectRef<engine::Text> txtLevelUnlock;
  /// A translation key (or text) in which {0} stands for the level that opens the button.
  std::string stringFormatLevelUnlock = "Unlock Level {0}";

  /// Whether the level gate is passed: the current level is at least `levelShow` (no gate without one).
  bool IsLevelUnlocked() const;
  /// The level that opens the button, 0 without a gate.
  int32_t LevelUnlock() const;

  void DoEnable() override;
  /// Opens the modes popup through the button's popup manager.
  void OnClick() override;

  static void Reflect(engine::TypeBuilder<EndlessAdventureButton>& t);

 protected:
  /// The unlocked or locked look and the level text, from the level gate.
  void RefreshLevelGate();
};

}  // namespace game
