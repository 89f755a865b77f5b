#pragma once
// The purchase widgets. IAPUI is what every purchase widget offers its host; IAPPackUI is the card
// of one IAPPackData: it shows the pack (name, price, rewards, sale tag and countdown), sends the
// purchase request and, when its request is answered, refreshes and reports. The grant itself is
// the pack's (IAPPackGrants), run by the store's success report, so a card never grants a paid
// order; it grants only a claim of an entitlement the store owns and the game had not recorded.
// IAPUIGroup sets up a row of cards under one placement.
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/iap/IAPManager.h"
#include "shop/iap/IAPPackData.h"

namespace game {

class RewardGroupUI;
class RewardManager;
class TimerUI;

/// One reward row of a card: the row that shows it and its rewards (empty: the pack's rewards).
struct IAPPackRewardData {
  engine::ObjectRef<RewardGroupUI> rewardGroupUI;
  std::vector<engine::AssetRef<RewardData>> listReward;
};

class IAPUI : public SceneEntity {
 public:
  virtual bool IsAvailable() const = 0;
  virtual void Setup(const std::string& placement, bool isLog, IAPPackData* data) = 0;
  virtual void OnShow() = 0;
  virtual void OnHide() = 0;
  virtual void UpdateUI() = 0;
  /// Shows the widget's object exactly while it is available.
  virtual void RefreshUI();

  static void Reflect(engine::TypeBuilder<IAPUI>& t);
};

class IAPPackUI : public IAPUI {
 public:
  engine::AssetRef<IAPPackData> data;
  std::vector<engine::AssetRef<IAPPackData>> listPackLink;
  engine::ObjectRef<engine::Text> txtName;
  engine::ObjectRef<engine::Text> txtPrice;
  engine::ObjectRef<engine::GameObject> groupBuy;
  engine::ObjectRef<engine::GameObject> groupClaim;
  engine::CallList onPurchaseSucceeded;
  engine::ObjectRef<engine::GameObject> coinCreatePos;
  engine::AssetRef<RewardManager> rewardManager;
  bool isCollectRewardEffect = false;
  engine::AssetRef<ObjectGameEventCustom> onClaimRewardEvent;
  std::string description;
  engine::AssetRef<engine::Sprite> icon;
  std::vector<IAPPackRewardData> listReward;
  engine::AssetRef<BuyIAPProductEvent> onBuyProductEvent;
  engine::ObjectRef<engine::GameObject> saleOffGroup;
  engine::ObjectRef<engine::GameObject> saleOffTag;
  engine::ObjectRef<engine::Text> txtPriceOriginal;
  engine::ObjectRef<engine::Text> txtSaleOff;
  std::string stringFormatTextSaleOff = "{0}%";
  engine::ObjectRef<TimerUI> timerUI;
  EIapShowType showType = EIapShowType::shop;
  engine::AssetRef<TrackingIapShowAnalytics> trackingIapShowAnalytics;
  engine::AssetRef<TrackingIapClickAnalytics> trackingIapClickAnalytics;
  engine::AssetRef<TrackingIapPurchaseAnalytics> trackingIapPurchaseAnalytics;

  /// All rewards of the card, rebuilt by every UpdateUI.
  std::vector<RewardData*> _listRewardData;
  /// The placement name Setup was given (the show, click and purchase reports).
  std::string _placement;
  bool _isLogWhenShow = true;
  /// The current grant is a claim, not a purchase.
  bool _isClaimed = false;

  IAPPackData* Data() const { return data.Get(); }
  const std::vector<RewardData*>& Rewards() const { return _listRewardData; }
  /// The product of the request this card has open, or empty.
  const std::string& PendingProductId() const { return pendingProductId_; }

  bool IsAvailable() const override;
  void Setup(const std::string& placement, bool isLogWhenShow, IAPPackData* pack) override;
  void OnShow() override;
  void OnHide() override;
  void UpdateUI() override;

  /// The buy button.
  void Buy();
  /// The claim button: a non-consumable the store owns but the game has not recorded.
  void Claim();
  /// The answer to this card's request (the grant has run already, in the store's report).
  virtual void OnPurchaseSucceeded();
  virtual void OnPurchaseFailed() {}

  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<IAPPackUI>& t);

 private:
  void ShowClaimEffects();
  void ReportPurchase(const std::string& productId);

  std::string pendingProductId_;
};

/// Sets up its cards under its placement when enabled (no pack-shown reports).
class IAPUIGroup : public SceneEntity {
 public:
  EPlacement placement = EPlacement::shop;
  std::vector<engine::ObjectRef<IAPUI>> iapPackUIs;

  void DoEnable() override;
  /// Sets up every card again (the shop tab does at every visit: prices, sales, availability).
  void SetupCards();
  static void Reflect(engine::TypeBuilder<IAPUIGroup>& t);
};

}  // namespace game
