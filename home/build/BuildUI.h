#pragma once
// The decorating mode of the current room. The rooms button opens it; BuildManagerUI keeps the
// current room's view (BuildUI, made from the room's template) under its container, opens and
// closes the mode, shows the dot while a step is affordable and, when the room is complete, the
// congratulation after a delay. Each item view (BuildItemUI) shows its current look (an icon or a
// looping skeleton animation, with a skin) and, in the mode, an upgrade button (ButtonUpgrade) with
// the next step's price: the active face buys the step, the inactive face offers to earn stars.
// A purchase spends the stars, raises the level, plays the build sound, effect and unlock animation
// and then shows the new look.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "framework/runner/DelayHandle.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "engine/routine/Routine.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/popups/PopupTypes.h"
#include "shell/sound/SoundData.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class BuildData;
class BuildItemData;
class BuildManagerData;
class BuildUI;
class FeatureCloseEvent;
class FeatureOpenEvent;
class MissionVariable;
class PopupManagerBase;
class TrackingFeatureCloseAnalytics;
class TrackingFeatureOpenAnalytics;
class TrackingResourceSpendAnalytics;
class UIParticleEffect;

/// Reports the rooms feature's close (feature "building") with its open index and measured time,
/// and stops the feature timer.
void TrackBuildingClose(TrackingFeatureCloseAnalytics* tracking, IntVariable* openIndex, FloatVariable* duration,
                        FeatureCloseEvent* closeEvent, const char* closeType);

class BuildingButton : public ButtonFeatureUI {
 public:
  engine::AssetRef<BoolGameEvent> showBuildEvent;
  engine::AssetRef<TrackingFeatureOpenAnalytics> trackingFeatureOpenAnalytics;
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<FeatureOpenEvent> featureOpenEvent;

  /// Opens the decorating mode.
  void OnClick() override;

  static void Reflect(engine::TypeBuilder<BuildingButton>& t);
};

/// The two-faced upgrade button.
class ButtonUpgrade : public engine::Component {
 public:
  engine::ObjectRef<engine::GameObject> content;
  engine::ObjectRef<engine::GameObject> goActive;
  engine::ObjectRef<engine::Image> iconActive;
  engine::ObjectRef<engine::Text> txtActive;
  engine::ObjectRef<engine::GameObject> goInactive;
  engine::ObjectRef<engine::Image> iconInactive;
  engine::ObjectRef<engine::Text> txtInactive;

  void SetUp(bool isInactive, bool isActive, engine::Sprite* iconAll, const std::string* textAll);
  void SetActive(bool isActive);
  void SetInactive(bool isInactive);
  void SetActiveIcon(engine::Sprite* icon);
  void SetInactiveIcon(engine::Sprite* icon);
  void SetIconAll(engine::Sprite* icon);
  void SetActiveText(const std::string& text);
  void SetInactiveText(const std::string& text);
  void SetTextAll(const std::string& text);
  static void SetIcon(engine::Image* image, engine::Sprite* icon);
  static void SetText(engine::Text* textComponent, const std::string& text);
  bool IsContentActive() const;
  bool IsInactiveFace() const;

  static void Reflect(engine::TypeBuilder<ButtonUpgrade>& t);
};

class BuildItemUI : public SceneEntity {
 public:
  engine::AssetRef<BuildItemData> data;
  engine::ObjectRef<engine::Image> iconUI;
  engine::ObjectRef<ButtonUpgrade> button;
  engine::ObjectRef<engine::SkeletonGraphic> model;
  std::vector<engine::ObjectRef<engine::GameObject>> listShowWhenLock;
  std::vector<engine::ObjectRef<engine::GameObject>> listShowWhenUnlock;
  engine::AssetRef<PlaySoundEvent> playSfxEvent;
  engine::AssetRef<SoundData> soundStartBuild;
  engine::AssetRef<SoundData> soundBuildComplete;
  engine::ObjectRef<UIParticleEffect> fxStarBuild;
  engine::ObjectRef<UIParticleEffect> fxStarBuildComplete;
  engine::AssetRef<TrackingResourceSpendAnalytics> trackingResourceSpendAnalytics;
  engine::AssetRef<MissionVariable> buildRoomMission;

  CallbackList<void()> OnStartBuildEvent;
  CallbackList<void()> OnBuildCompleteEvent;

  void Setup();
  void RefreshUI(bool isForceReload);
  void UpdateButton();
  void CheckCanBuy();
  void Show(bool isShow);
  /// Buys one step (the active face).
  void Upgrade() { TryUpgrade(); }
  /// Buys one step; refused (false, nothing spent) for a full item, a short balance or a build
  /// still running.
  bool TryUpgrade();
  /// The inactive face: the earn-stars popup.
  void EarnSource();
  void OnBuildComplete();
  /// The preview's start state: the look before the last step, no button.
  void OnPreView();
  /// The preview's live step: the unlock animation (when it has one), then the current look.
  void View();
  /// A next step exists and the stars cover it.
  bool IsCanBuy() const;
  bool IsUnlocked() const;
  ButtonUpgrade* Button() const { return button.Get(); }
  /// A build (its unlock animation) is running.
  bool IsBuilding() const { return building_; }
  PopupManagerBase* PopupManager() const;

  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<BuildItemUI>& t);

 private:
  void PlaySound(SoundData* sound);
  static void PlayFx(UIParticleEffect* fx);
  bool isShow_ = false;
  bool building_ = false;
};

class BuildUI : public SceneEntity {
 public:
  std::vector<engine::ObjectRef<BuildItemUI>> listItem;
  engine::AssetRef<GameEvent> checkBuildCompleteEvent;
  engine::AssetRef<GameEvent> onUpdateProgressBuildingEvent;
  std::vector<DelayHandle> delayHandles;

  CallbackList<void()> OnRoomComplete;
  CallbackList<void()> OnRoomPreComplete;

  void SetUp();
  void RefreshUI();
  void Show(bool isShow);
  /// The read-only preview: every item at its earlier look, then item k comes to life after
  /// k * timeNextView seconds.
  void View(float timeNextView);
  bool IsComplete() const;
  bool IsCompleteAll() const { return IsComplete(); }
  /// Not complete, and some item short of full is affordable.
  bool IsCanUpgrade() const;
  void CheckComplete();
  void CheckPreComplete();
  void OnItemBuild();
  void OnItemBuildComplete();
  /// Debug: one step of every item short of full that the stars cover.
  void UpgradeAll();
  /// The object of the first affordable item, for a tutorial pointer; nullptr when none.
  engine::GameObject* ItemTutorial() const;

  void ListenEvents() override;
  void StopListenEvents() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BuildUI>& t);

 private:
  void SubscribeItems();
  void CancelPreview();
  bool itemsSubscribed_ = false;
  std::vector<Subscription> itemSubs_;
  Subscription checkSub_;
  int previewFired_ = 0;
};

class BuildManagerUI : public SceneEntity {
 public:
  EPopupManagerType popupType = EPopupManagerType::Menu;
  engine::AssetRef<BuildManagerData> managerData;
  engine::ObjectRef<engine::GameObject> container;
  engine::ObjectRef<engine::GameObject> buttonClose;
  engine::ObjectRef<engine::GameObject> noti;
  float timeDelayShowComplete = 1.5f;
  bool isRefreshOnStart = true;
  engine::AssetRef<GameEvent> moveBackUIEvent;
  engine::AssetRef<GameEvent> moveUIEvent;
  engine::AssetRef<BoolGameEvent> showBuildEvent;
  engine::AssetRef<GameEvent> refreshBuildEvent;
  engine::AssetRef<IntVariable> roomCompleteStat;
  engine::AssetRef<TrackingFeatureCloseAnalytics> trackingFeatureCloseAnalytics;
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<FeatureCloseEvent> featureCloseEvent;
  engine::ObjectRef<engine::GameObject> btnDebug;

  void RefreshUI();
  void Show(bool isShow);
  void OnShow() { Show(true); }
  /// The close button.
  void Close();
  void UpdateNoti();
  void TrackingFeatureClose();
  void OnRoomPreComplete();
  void OnRoomComplete();
  void UpgradeAll();
  PopupManagerBase* PopupManager() const;
  BuildUI* View() const { return buildUI_.Get(); }
  bool IsOpen() const { return isOpen_; }
  /// A completion flow (the congratulation's delay or its opening) is running.
  bool IsCompleting() const { return isComplete_; }

  void Awake() override;
  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<BuildManagerUI>& t);

 private:
  engine::Routine ShowCongratulation();
  engine::Ref<BuildUI> buildUI_;
  bool isComplete_ = false;
  bool isOpen_ = false;
  bool initialized_ = false;
  DelayHandle delayNextBuild_;
  Subscription showSub_;
  Subscription refreshSub_;
  Subscription starSub_;
  Subscription completeSub_;
  Subscription preCompleteSub_;
};

}  // namespace game
