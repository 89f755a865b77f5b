#pragma once
// Settings: SettingButton opens SettingPopup on its popup manager, in the home scene and in the
// level scene. The popup shows the build's version, one SettingItemUI toggle per on/off setting
// (each flips its shared variable; the sound service and the vibration manager follow them) and
// leads to the gift codes, the language chooser (LanguagePopup) and the cloud save screen. In the
// level scene it also offers the way home, and prepares the home scene in the background once.
//
// The level stays paused through a whole chain of these popups: SettingPopup takes one pause from
// the step before it shows, and the pause is handed on while the player moves from settings to
// one of its sub-popups and back, so the level resumes once, when the last popup of the chain has
// hidden (or when the player leaves for home, or the scene is reloaded after a cloud load).
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupTypes.h"

namespace engine {
class Text;
class RectTransform;
class ScrollRect;
class Graphic;
}  // namespace engine

namespace game {

class PopupManagerBase;

/// The build's version, "version" of content/app.json ("" when it has none, logged).
std::string AppVersion();

/// The pause that a chain of settings popups holds over the level. Hold takes the game's pause once
/// (App.PauseGame(true)) for the first holder; Release gives it back when the last holder is gone.
/// A popup that hands on to another takes the next hold before it lets its own go.
class SettingsPause {
 public:
  static void Hold(const void* holder);
  static void Release(const void* holder);
  /// Drops every hold without resuming (the scene that held them is gone).
  static void Forget();
  /// Drops every hold and resumes the game when one was held (the player leaves the level, or the
  /// scene is loaded again).
  static void ReleaseAll();
  static bool IsHeld() { return !holders_.empty(); }

 private:
  static inline std::vector<const void*> holders_;
};

/// The scene's popup manager for the settings chain: "GamePlay" in the level scene, else "Menu".
PopupManagerBase* SettingsPopupManager(StringVariable* sceneCurrentName);
bool IsGameplaySceneName(StringVariable* sceneCurrentName);

class SettingButton : public SceneEntity {
 public:
  EPopupManagerType popupType = EPopupManagerType::Menu;

  void OnClick();
  static void Reflect(engine::TypeBuilder<SettingButton>& t);
};

/// One on/off setting: flips its variable; every toggle bound to it follows.
class SettingItemUI : public SceneEntity {
 public:
  engine::AssetRef<BoolVariable> settingVariable;
  engine::ObjectRef<engine::GameObject> on;
  engine::ObjectRef<engine::GameObject> off;

  void OnClick();
  void UpdateUI(bool isOn);

  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<SettingItemUI>& t);

 private:
  Subscription sub_;
};

class SettingPopup : public PopupUI {
 public:
  engine::ObjectRef<engine::GameObject> btnHome;
  engine::ObjectRef<engine::GameObject> btnRestore;
  engine::AssetRef<StringVariable> sceneCurrentName;
  engine::AssetRef<StringGameEvent> preLoadSceneEvent;
  engine::AssetRef<GameEvent> onBackHomeEvent;
  engine::ObjectRef<engine::Text> txtVersion;
  std::string stringFormatVersion = "Version: {0}";

  bool IsGameplayScene() const { return IsGameplaySceneName(sceneCurrentName.Get()); }
  PopupManagerBase* popupManager() const { return SettingsPopupManager(sceneCurrentName.Get()); }

  void OnBackHome();
  void GotoGiftCode();
  void GotoLanguagePopup();
  void GotoSaveProgressPopup();

  void Initialize() override;
  static void Reflect(engine::TypeBuilder<SettingPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;
  void AfterDismissed() override;

 private:
  /// Closes this popup and shows popup type `typeName` on the scene's manager; in the level scene
  /// the chain's pause passes to the popup shown.
  void GoTo(const std::string& typeName);
};

/// One entry of the language list.
class LanguageEleUI : public engine::Component {
 public:
  int languageType = 0;
  engine::ObjectRef<engine::RectTransform> rectTransform;
  engine::ObjectRef<engine::GameObject> tickObj;
  engine::ObjectRef<engine::Graphic> txt;
  engine::Color defaultColor{107, 68, 36, 255};
  engine::Color selectedColor{255, 255, 255, 255};
  /// Told this entry's language when it is tapped.
  std::function<void(int)> onLanguageClick;

  void OnBtnClick();
  void SetSelected(int type);
  engine::RectTransform* RectTransform() const { return rectTransform.Get(); }

  static void Reflect(engine::TypeBuilder<LanguageEleUI>& t);
};

class LanguagePopup : public PopupUI {
 public:
  engine::AssetRef<IntVariable> currentLanguage;
  engine::AssetRef<StringVariable> sceneCurrentName;
  /// One entry per language, entry i for LanguageType i (checked when the popup starts).
  std::vector<engine::ObjectRef<LanguageEleUI>> languageEleUIArray;
  engine::ObjectRef<engine::RectTransform> viewport;
  engine::ObjectRef<engine::RectTransform> content;
  engine::AssetRef<IntGameEvent> onLanguageChange;
  int currentLanguageType = -1;

  /// Margin kept between an entry scrolled into view and the viewport's edge.
  static constexpr float kScrollMargin = 30;

  void SetCurrentLanguage(int type);
  void ScrollToItemSmoothVertical(engine::RectTransform* item, float duration);
  void GotoSetting();
  void Save();
  bool IsGameplayScene() const { return IsGameplaySceneName(sceneCurrentName.Get()); }
  PopupManagerBase* popupManager() const { return SettingsPopupManager(sceneCurrentName.Get()); }
  /// Whether the entries are the twelve languages in order (logged when not).
  bool EntriesValid() const { return entriesValid_; }

  void Awake() override;
  static void Reflect(engine::TypeBuilder<LanguagePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;
  void AfterDismissed() override;

 private:
  engine::ScrollRect* FindScroll() const;
  void Back(bool save);
  bool entriesValid_ = false;
  bool handingOn_ = false;
};

}  // namespace game
