#pragma once
// The extra modes' popup: one row per mode (icon, text, a lock with the ads still to watch). A tap
// on an unlocked mode makes it the current game mode, waits until the level flow has loaded that
// mode's level and then switches to the gameplay scene; a mode that is current already starts at
// once. A locked tap shows the mode's lock message.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/modes/EndlessAdventureData.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/CallbackList.h"
#include "services/ads/AdPlacements.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/localization/Localization.h"
#include "shell/popups/PopupBase.h"

namespace game {

class EndlessAdventureElementUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::Image> iconUI;
  engine::ObjectRef<engine::GameObject> lockUI;
  engine::AssetRef<StringGameEvent> notificationEvent;
  engine::AssetRef<RewardAd> rewardAd;
  engine::ObjectRef<engine::GameObject> watchAdUI;
  engine::ObjectRef<engine::Text> txtWatchCount;
  std::string stringWatchAdFormat = "{0}/{1}";
  EPlacement placement = EPlacement::endless_adventure_popup;
  engine::ObjectRef<engine::Text> txtName;
  engine::ObjectRef<engine::Text> txtDescription;

  /// Told with the mode when an unlocked row is tapped.
  CallbackList<void(EndlessAdventureData*)> OnClicked;

  EndlessAdventureData* Data() const { return data_.Get(); }
  void SetUp(EndlessAdventureData* data);
  void SetIcon(engine::Sprite* sprite);
  void UpdateUI() { RefreshUI(); }
  void RefreshUI();
  void UpdateWatchAdUI();
  void UpdateWatchAdText();
  /// The row's ad button.
  void WatchAd();
  /// The row's tap.
  void OnClick();
  void Clear();

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<EndlessAdventureElementUI>& t);

 private:
  engine::Ref<EndlessAdventureData> data_;
  Subscription unlockSubscription_;
};

class EndlessAdventurePopup : public PopupUI {
 public:
  engine::AssetRef<EndlessAdventureSource> source;
  engine::ObjectRef<EndlessAdventureElementUI> rowTemplate;
  engine::ObjectRef<engine::GameObject> content;
  engine::AssetRef<BoolVariable> isIapBuy;
  engine::AssetRef<GameModeSetup> gameModeSetup;
  engine::AssetRef<StringGameEvent> loadSceneEvent;
  engine::AssetRef<GameEvent> onLevelLoadComplete;

  const std::vector<engine::Ref<EndlessAdventureElementUI>>& Items() const { return listItem_; }
  bool IsLevelLoading() const { return isLevelLoading_; }

  void RefreshUI();
  void OnItemClickedEvent(EndlessAdventureData* mode);
  void OnLevelLoadComplete();
  /// The close button.
  void Hide() { Close(); }

  void Awake() override;
  void DoEnable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<EndlessAdventurePopup>& t);

 private:
  void BuildRows();
  void GoToGameplay();
  std::vector<engine::Ref<EndlessAdventureElementUI>> listItem_;
  std::vector<Subscription> rowSubscriptions_;
  Subscription iapSubscription_;
  Subscription loadSubscription_;
  bool isLevelLoading_ = false;
};

}  // namespace game
