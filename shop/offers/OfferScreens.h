#pragma once
// The offers' home buttons and popups. OfferPackButton is the shared button: hidden once its
// countdown is over or its hide flag is set, it starts the countdown on enable, shows it, opens the
// offer's popup (by the offer's placement and show option) and may open it again at start-up when
// its reset flag asks. Each popup hosts the offer's purchase card and shows the countdown.
#include <any>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupManager.h"
#include "shop/offers/OfferPacks.h"

namespace game {

class IAPPackUI;
class RewardGroupUI;
class RewardManager;
class TimerUI;

class OfferPackButton : public ButtonFeatureUI {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  engine::AssetRef<BoolVariable> isRemoveAd;
  EPlacement placement = EPlacement::menu;
  engine::AssetRef<BoolVariable> isResetShow;
  engine::ObjectRef<TimerUI> timerUI;
  engine::CallList onHideEvent;

  virtual TimedPackData* Pack() const = 0;
  /// Whether the offer is showing now.
  virtual bool IsActive() const;
  bool IsActiveInHierachy() const override { return ButtonFeatureUI::IsActiveInHierachy() && IsActive(); }
  /// Not started yet, or still running.
  bool CheckActive() const;

  void Initialize() override;
  void DoEnable() override;
  void DoDisable() override;
  void CleanUp() override;
  void RefreshUI() override;
  void OnClick() override;

  static void Reflect(engine::TypeBuilder<OfferPackButton>& t);

 protected:
  /// The flag that hides the button for good (remove-ads, or a claimed reward).
  virtual bool HideFlag() const { return isRemoveAd && isRemoveAd->GetValue(); }
  virtual void ReopenAtStart();
  virtual EPlacement PlacementOf(bool autoOpen) const { (void)autoOpen; return placement; }
  virtual PopupShowOption OptionOf(bool autoOpen) const {
    return autoOpen ? PopupShowOption::Enqueue : PopupShowOption::DoNothing;
  }
  /// Shows the offer's popup; returns it once built (nullptr when it could not be).
  virtual PopupBase* ShowPopup(PopupManagerBase& manager, const std::string& placementName, PopupShowOption option) = 0;
  virtual bool RefreshOnClose() const { return false; }
  bool started_ = false;

 private:
  Subscription removeSub_;
  Subscription timerSub_;
  DelayHandle reopen_;
};

class NewYearPackButton : public OfferPackButton {
 public:
  engine::AssetRef<NewYearPackData> packData;
  TimedPackData* Pack() const override { return packData.Get(); }
  bool IsActive() const override;
  static void Reflect(engine::TypeBuilder<NewYearPackButton>& t);

 protected:
  PopupShowOption OptionOf(bool) const override { return PopupShowOption::Enqueue; }
  PopupBase* ShowPopup(PopupManagerBase& m, const std::string& placementName, PopupShowOption option) override;
};

class StarterPackButton : public OfferPackButton {
 public:
  engine::AssetRef<StarterPackData> starterPackData;
  TimedPackData* Pack() const override { return starterPackData.Get(); }
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<StarterPackButton>& t);

 protected:
  void ReopenAtStart() override;
  EPlacement PlacementOf(bool autoOpen) const override {
    return autoOpen ? EPlacement::home_starter_pack_popup : placement;
  }
  PopupBase* ShowPopup(PopupManagerBase& m, const std::string& placementName, PopupShowOption option) override;
};

class ValentineButton : public OfferPackButton {
 public:
  engine::AssetRef<ValentineData> packData;
  TimedPackData* Pack() const override { return packData.Get(); }
  bool IsActive() const override;
  static void Reflect(engine::TypeBuilder<ValentineButton>& t);

 protected:
  bool HideFlag() const override { return packData && packData->IsClaimReward(); }
  PopupShowOption OptionOf(bool) const override { return PopupShowOption::DoNothing; }
  PopupBase* ShowPopup(PopupManagerBase& m, const std::string& placementName, PopupShowOption option) override;
  bool RefreshOnClose() const override { return true; }
};

class WorldCupPackButton : public OfferPackButton {
 public:
  engine::AssetRef<WorldCupPackData> packData;
  TimedPackData* Pack() const override { return packData.Get(); }
  bool IsActive() const override;
  static void Reflect(engine::TypeBuilder<WorldCupPackButton>& t);

 protected:
  void ReopenAtStart() override;
  EPlacement PlacementOf(bool autoOpen) const override {
    return autoOpen ? EPlacement::home_world_cup_pack_button : placement;
  }
  PopupBase* ShowPopup(PopupManagerBase& m, const std::string& placementName, PopupShowOption option) override;
};

/// The shared popup: the card set up with the placement that opened it, and the countdown.
class OfferPackPopup : public PopupUI {
 public:
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<IAPPackUI> iapPackUI;

  virtual TimedPackData* Pack() const = 0;
  static void Reflect(engine::TypeBuilder<OfferPackPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  virtual IAPPackUI* Card() { return iapPackUI.Get(); }
};

class NewYearPackPopup : public OfferPackPopup {
 public:
  engine::ObjectRef<IAPPackUI> iapNormalPackUI;
  engine::ObjectRef<IAPPackUI> iapRemoteConfigPackUI;
  engine::AssetRef<NewYearPackData> packData;
  /// The card chosen at the first show, kept for the life of the popup.
  engine::Ref<IAPPackUI> _iapPackUI;
  TimedPackData* Pack() const override { return packData.Get(); }
  static void Reflect(engine::TypeBuilder<NewYearPackPopup>& t);

 protected:
  IAPPackUI* Card() override;
};

class StarterPackPopup : public OfferPackPopup {
 public:
  engine::AssetRef<StarterPackData> starterPackData;
  engine::AssetRef<TrackingAdjustAnalytics> starterPackPurchaseAnalytics;
  TimedPackData* Pack() const override { return starterPackData.Get(); }
  /// The card's success action: the revenue milestone, then the popup closes.
  void OnPurchase();
  static void Reflect(engine::TypeBuilder<StarterPackPopup>& t);
};

class ValentinePopup : public OfferPackPopup {
 public:
  engine::ObjectRef<RewardGroupUI> coinRewardGroup;
  engine::ObjectRef<RewardGroupUI> rewardGroup;
  engine::ObjectRef<ButtonActiveUI> buttonUnlockRewardActive;
  engine::ObjectRef<engine::GameObject> plus;
  engine::AssetRef<RewardManager> rewardManager;
  engine::AssetRef<ValentineData> packData;
  engine::AssetRef<StringGameEvent> onShowMessageEvent;
  std::string textFreeMessage;
  TimedPackData* Pack() const override { return packData.Get(); }

  void Initialize() override;
  void RefreshUI();
  /// The card's success action.
  void OnIapPurchase();
  /// The free reward: only once bought and not yet claimed; the flag is stored first.
  void ClaimReward();
  void OnFreeClick();
  static void Reflect(engine::TypeBuilder<ValentinePopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
};

class WorldCupPackPopup : public OfferPackPopup {
 public:
  engine::AssetRef<WorldCupPackData> packData;
  TimedPackData* Pack() const override { return packData.Get(); }
  static void Reflect(engine::TypeBuilder<WorldCupPackPopup>& t);
};

/// The remove-ads offer's home button: stays until remove-ads is bought.
class RemoveAdButton : public ButtonFeatureUI {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  engine::AssetRef<BoolVariable> isRemoveAd;
  EPlacement placement = EPlacement::home_remove_ad_button;
  engine::CallList onHideEvent;

  bool IsActiveInHierachy() const override {
    return ButtonFeatureUI::IsActiveInHierachy() && !(isRemoveAd && isRemoveAd->GetValue());
  }
  void Initialize() override;
  void CleanUp() override;
  void RefreshUI() override;
  void OnClick() override;
  static void Reflect(engine::TypeBuilder<RemoveAdButton>& t);

 private:
  Subscription removeSub_;
};

class RemoveAdPopup : public PopupUI {
 public:
  engine::ObjectRef<IAPPackUI> iapPackUI;
  static void Reflect(engine::TypeBuilder<RemoveAdPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
};

}  // namespace game
