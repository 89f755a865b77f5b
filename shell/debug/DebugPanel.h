#pragma once
// The developer panel: DebugButton (one of the debug-only objects) opens DebugPopup on the
// "Overlay" popup manager. The panel switches the debug overlays, the hard-level animation and the
// three ad kinds through shared boolean variables; the ad switches go back to what they were when
// the panel object goes, so a change lasts only while it lives. It shows its menu actions in the
// menu scene and its gameplay actions in the gameplay scene. Nothing opens it unless the settings'
// debug flag is on.
#include <functional>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/popups/PopupBase.h"

namespace game {

class PopupManagerBase;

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

class DebugButton : public SceneEntity {
 public:
  PopupManagerBase* PopupManager() const;

  /// Opens the developer panel on the "Overlay" manager (debug builds only).
  void OnClick();

  void Initialize() override;

  static void Reflect(engine::TypeBuilder<DebugButton>& t);

 private:
  engine::Routine Open(PopupManagerBase* manager);
  engine::Ref<PopupManagerBase> _popupManager;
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

  void Awake() override;
  void DoEnable() override;
  void DoDisable() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<DebugPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  bool isRemoveBannerAdCache = false, isRemoveInterAdCache = false, isRemoveRewardAdCache = false;
};

}  // namespace game
