#pragma once
// The Christmas event on the home screen: the manager that initialises the event and refreshes its
// buttons every second; the event button (countdown while playing, the finished mark while
// closing); the introduction that starts the season; the event's mission list with feature
// analytics; the points shop with its rows; the offer button in two forms and its popup; the points
// counter and the season decoration switch.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/missions/MissionScreens.h"
#include "events/noel/NoelData.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/features/FeatureUpdate.h"
#include "shell/popups/PopupBase.h"
#include "shop/iap/IAPPackUI.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/RewardManager.h"
#include "ui/timer/TimerUI.h"
#include "ui/wallet/TextDisplay.h"

namespace game {

class NoelButton : public ButtonFeatureUI {
 public:
  engine::AssetRef<NoelData> noelData;
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<engine::GameObject> notify;
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<engine::GameObject> timeFinished;

  bool IsActiveInHierachy() const override;
  void OnClick() override;
  void RefreshUI() override;
  void UpdateNotify();
  void UpdateUI() { UpdateNotify(); }
  /// Opens the shop while closing, else the mission popup.
  void Show();

  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<NoelButton>& t);

 private:
  void ShowLooks();
  engine::Routine OpenStart(PopupManagerBase* manager);
  engine::Routine OpenMain(PopupManagerBase* manager);
  Subscription startSubscription_;
  Subscription closedSubscription_;
};

class NoelStartPopup : public PopupUI {
 public:
  engine::AssetRef<NoelData> noelData;
  engine::ObjectRef<TimerUI> timerUI;
  engine::AssetRef<TrackingFeatureFirstShowAnalytics> trackingFeatureFirstShowAnalytics;
  engine::AssetRef<BoolVariable> isFirstShowFeature;

  /// Told once the player pressed start; dropped when the popup closes.
  CallbackList<void()> OnStartEvent;

  /// The start button.
  void OnStart();
  void Close() override;
  static void Reflect(engine::TypeBuilder<NoelStartPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void BeforeDismiss() override;
};

class NoelElementUI : public MissionElementUI {
 public:
  static void Reflect(engine::TypeBuilder<NoelElementUI>& t) { t.Base<MissionElementUI>(); }
};

class NoelPopup : public MissionPopup {
 public:
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<TrackingFeatureOpenAnalytics> trackingFeatureOpenAnalytics;
  engine::AssetRef<FeatureOpenEvent> featureOpenEvent;
  engine::AssetRef<TrackingFeatureCloseAnalytics> trackingFeatureCloseAnalytics;
  engine::AssetRef<FeatureCloseEvent> featureCloseEvent;

  /// The close button.
  void Hide() { CloseFeature(EFeatureCloseType::none); }
  void CloseFeature(EFeatureCloseType closeType);
  static void Reflect(engine::TypeBuilder<NoelPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
};

class NoelShopButton : public ButtonFeatureUI {
 public:
  engine::AssetRef<NoelRewardSource> source;
  engine::ObjectRef<engine::GameObject> notify;

  void UpdateNotify();
  void OnClick() override;
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<NoelShopButton>& t);

 private:
  engine::Routine Open(PopupManagerBase* manager);
  Subscription closedSubscription_;
};

class NoelShopElementUI : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> point;
  engine::ObjectRef<RewardGroupUI> rewardGroupUI;
  engine::ObjectRef<engine::Text> txtPrice;
  std::string stringTextPriceFormat = "{0}";
  engine::ObjectRef<engine::Image> processValue;
  engine::ObjectRef<engine::Text> txtBuyCount;
  std::string stringTextBuyCountFormat = "{0}/{1}";
  engine::ObjectRef<ButtonActiveUI> buyActiveUI;
  engine::ObjectRef<engine::GameObject> tagSaleOff;
  engine::ObjectRef<engine::Text> txtSaleOff;
  std::string stringTextSaleOffFormat = "{0}%";
  engine::AssetRef<StringGameEvent> onShowMessageEvent;
  std::string textNotEnoughMessage;
  std::string textNotTurnBuyMessage;

  /// Told with the item's reward after a purchase was paid (the popup grants it).
  CallbackList<void(const std::vector<RewardData*>&)> OnBuyRewardEvent;

  bool IsHaveTurnBuy() const { return data_ && data_->IsCanBuy(); }
  bool IsEnoughPoint() const;
  bool IsCanBuy() const { return IsHaveTurnBuy() && IsEnoughPoint(); }
  NoelRewardData* Data() const { return data_.Get(); }

  void Setup(NoelRewardData* item);
  void UpdateUI();
  void RefreshUI();
  void UpdateProcessUI();
  /// The buy button: pays (points and a turn) only when the item can be bought now, then grants.
  void Buy();
  /// The button of the look that cannot buy: says why.
  void SendMessage();

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<NoelShopElementUI>& t);

 private:
  engine::Ref<NoelRewardData> data_;
  std::vector<RewardData*> listReward_;
  Subscription pointSubscription_;
};

class NoelShopPopup : public PopupUI {
 public:
  engine::AssetRef<NoelRewardSource> source;
  engine::ObjectRef<engine::GameObject> content;
  engine::ObjectRef<NoelShopElementUI> rowTemplate;
  engine::AssetRef<RewardManager> rewardManager;

  const std::vector<engine::Ref<NoelShopElementUI>>& Items() const { return listItem_; }
  void OnBuyReward(const std::vector<RewardData*>& rewards);
  void UpdateUI();
  void RefreshUI() {}

  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<NoelShopPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;

 private:
  std::vector<engine::Ref<NoelShopElementUI>> listItem_;
  std::vector<Subscription> rowSubscriptions_;
};

class NoelIAPButton : public ButtonFeatureUI {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  /// Set when the offer is bought (gone).
  engine::AssetRef<BoolVariable> isIAPRemove;
  EPlacement placement = EPlacement::noel_iap_popup;

  virtual bool IsActive() const;
  bool IsActiveInHierachy() const override;
  void OnClick() override;
  void RefreshUI() override;

  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<NoelIAPButton>& t);

 private:
  engine::Routine Open(PopupManagerBase* manager);
  Subscription removeSubscription_;
  Subscription closedSubscription_;
};

class NoelIAPButtonInMenu : public NoelIAPButton {
 public:
  engine::AssetRef<NoelData> noelData;
  /// Set at the day change by the time checker.
  engine::AssetRef<BoolVariable> isShowSaleOff;
  engine::ObjectRef<TimerUI> timerUI;

  bool IsActive() const override;
  /// Every second, from the manager: refresh, and open the offer once per day change while on sale
  /// and no other popup is open.
  void CheckUI();

  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<NoelIAPButtonInMenu>& t);
};

class NoelIAPPopup : public PopupUI {
 public:
  engine::ObjectRef<IAPPackUI> iapPackUI;
  void Hide() { Close(); }
  static void Reflect(engine::TypeBuilder<NoelIAPPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
};

class NoelManager : public FeatureUpdate {
 public:
  engine::AssetRef<NoelData> noelData;
  engine::ObjectRef<NoelButton> noelButton;
  engine::ObjectRef<NoelIAPButtonInMenu> noelIAPButton;

  void Awake() override;
  void CleanUp() override;
  void Check() override;
  static void Reflect(engine::TypeBuilder<NoelManager>& t);
};

class NoelPointDisplay : public TextDisplay {
 public:
  engine::AssetRef<IntVariable> point;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::TypeBuilder<NoelPointDisplay>& t);

 private:
  Subscription pointSubscription_;
};

class SeasonElementSetup : public SceneEntity {
 public:
  engine::AssetRef<BoolVariable> isSeasonPlaying;
  engine::ObjectRef<engine::GameObject> target;

  bool IsPlaying() const;
  void Initialize() override;
  virtual void Setup();
  static void Reflect(engine::TypeBuilder<SeasonElementSetup>& t);
};

}  // namespace game
