#pragma once
// The developer panel: DebugButton (one of the debug-only objects) opens DebugPopup on the
// "Overlay" popup manager. The panel switches the debug overlays, the hard-level animation and the
// three ad kinds through shared boolean variables; the ad switches go back to what they were when
// the panel object goes, so a change lasts only while it lives. It grants any reward through the
// reward manager, adds weekly rank points and asks the level flow for a level by number (each once
// its owner is set); in a level it wins or loses the level through the level's own result events
// (the level answers them only while it plays). It shows its menu actions in the menu scene and its gameplay actions in the
// gameplay scene. Nothing opens it unless the settings' debug flag is on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"
#include "gameplay/LevelBase.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/popups/PopupBase.h"
#include "ui/rewards/RewardData.h"

namespace game {

class PopupManagerBase;
class RewardManager;

/// An on/off switch drawn as a track with a knob; a button on the same object calls Flip.
class DebugToggle : public engine::Component {
 public:
  bool isOn = false;
  engine::ObjectRef<engine::Image> track;
  engine::ObjectRef<engine::RectTransform> knob;
  engine::Color onColor{0.30f, 0.75f, 0.35f, 1};
  engine::Color offColor{0.62f, 0.62f, 0.66f, 1};
  float knobOffX = -36, knobOnX = 36;
  /// Shown while the switch cannot be used (what it would need).
  engine::ObjectRef<engine::GameObject> note;

  /// Called with the new state when the player flips it.
  std::function<void(bool)> onValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOnWithoutNotify(bool value);
  void Flip();
  void SetInteractable(bool value);
  bool Interactable() const { return interactable_; }

  void Awake() override;

  static void Reflect(engine::TypeBuilder<DebugToggle>& t);

 private:
  void Show();
  bool interactable_ = true;
};

/// A choice among named options: its label shows the chosen one; buttons beside it call Next and
/// Previous (the choice wraps around).
class DebugDropdown : public engine::Component {
 public:
  engine::ObjectRef<engine::Text> label;
  std::vector<std::string> options;
  int value = 0;
  /// Called with the new position when the player changes the choice.
  std::function<void(int)> onValueChanged;

  /// Replaces the options and chooses the first (without notifying).
  void SetOptions(std::vector<std::string> list);
  void SetValueWithoutNotify(int index);
  void Next();
  void Previous();
  int Value() const { return value; }

  void Awake() override { Show(); }

  static void Reflect(engine::TypeBuilder<DebugDropdown>& t);

 private:
  void Step(int delta);
  void Show();
};

class DebugButton : public SceneEntity {
 public:
  PopupManagerBase* PopupManager() const;

  /// Opens the developer panel on the "Overlay" manager (debug builds only).
  void OnClick();

  void Initialize() override;

  static void Reflect(engine::TypeBuilder<DebugButton>& t);

 private:
  engine::Routine Open(PopupManagerBase* manager);
  engine::Ref<PopupManagerBase> popupManager_;
};

class DebugPopup : public PopupUI {
 public:
  engine::AssetRef<StringVariable> sceneCurrentName;
  engine::ObjectRef<engine::GameObject> groupMenu, groupGamePlay;
  engine::ObjectRef<DebugToggle> onOffDebug;
  engine::AssetRef<BoolVariable> opacityVariable;
  engine::ObjectRef<DebugToggle> onOffHardLevelAnimation;
  engine::AssetRef<BoolVariable> onOffHardLevelAnimationVariable;
  engine::AssetRef<BoolVariable> isRemoveBannerAd, isRemoveInterAd, isRemoveRewardAd;
  engine::ObjectRef<DebugToggle> tgBannerAd, tgInterAd, tgRewardAd;
  engine::AssetRef<RewardManager> rewardManager;
  engine::ObjectRef<DebugDropdown> resourceDropdown, optionDropdown;
  engine::ObjectRef<engine::InputField> inputResourceCount;
  engine::ObjectRef<engine::InputField> inputRank;
  engine::AssetRef<IntVariable> scoreInWeek;
  engine::ObjectRef<engine::InputField> inputLevel;
  engine::AssetRef<IntGameEvent> onPlayLevelByIndex;
  /// The level's result events (the level wins or loses when it hears them while playing).
  engine::AssetRef<LevelWinEvent> onLevelWinEvent;
  engine::AssetRef<LevelLoseEvent> onLevelLoseEvent;
  /// The action buttons of the actions above, made usable only when their owners are set.
  engine::ObjectRef<ButtonBase> addResourceButton, addTopRankButton, playLevelButton, winLevelButton, loseLevelButton;

  /// Grants the count field's amount of the chosen kind (and option) through the reward manager.
  void AddResource();
  /// Adds the rank field's points to the weekly score.
  void AddTopRank();
  /// Asks the level flow for the level of the level field.
  void PlayLevel();
  /// Raises the level's win with `time` and no win type.
  void WinLevel(float time);
  /// Raises the level's loss with `time`, lost "out_of_time".
  void LoseLevel(float time);
  /// The reward last granted (nullptr before the first).
  const RewardData* LastReward() const { return rewardData_.get(); }

  void Awake() override;
  void DoEnable() override;
  void DoDisable() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<DebugPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  void OnRewardTypeChanged(int index);
  void OnOptionChanged(int index) { optionSelectIndex_ = index; }
  void RefreshOptions();
  /// The field's whole number; false (the panel stays open) when it holds anything else.
  static bool ReadCount(const engine::ObjectRef<engine::InputField>& field, int& out);

  int rewardTypeSelect_ = 0;
  int optionSelectIndex_ = 0;
  std::unique_ptr<RewardData> rewardData_;
  bool isRemoveBannerAdCache = false, isRemoveInterAdCache = false, isRemoveRewardAdCache = false;
};

}  // namespace game
