#pragma once
// Where packs are sold outside the feature popups: the shop tab of the home screen (ShopView), the
// shop popup (IAPPopup), the offer carousel's pages (IAPPageView: a card; PackPageView: an offer
// bought once; BattlePassPackPageView: the pass offer past its level gate) and the daily timed
// offer board (PackTime: one hour from the first visit of each day).
#include <cstdint>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/popups/PopupBase.h"
#include "ui/carousel/PageLayout.h"
#include "ui/views/SwapLayout.h"

namespace game {

class BattlePassData;
class IAPPackUI;
class TimerUI;

class ShopView : public SwapView {
 public:
  EPlacement placement = EPlacement::shop;
  /// The placement name the next shop visit is reported under.
  engine::AssetRef<StringVariable> placementConfig;
  engine::AssetRef<TrackingIapShowAnalytics> trackingIapShowAnalytics;

  void OnShow() override;
  void OnHide() override;
  static void Reflect(engine::TypeBuilder<ShopView>& t);
};

/// The shop popup: cards and groups placed in its prefab.
class IAPPopup : public PopupUI {
 public:
  static void Reflect(engine::TypeBuilder<IAPPopup>& t);
};

class PackPageView : public PageView {
 public:
  engine::AssetRef<BoolVariable> isBought;
  engine::CallList onUpdateEvent;

  bool IsActive() const override;
  void Initialize() override;
  void CleanUp() override;
  void OnChanged();
  static void Reflect(engine::TypeBuilder<PackPageView>& t);

 private:
  Subscription boughtSub_;
};

class BattlePassPackPageView : public PackPageView {
 public:
  engine::AssetRef<BattlePassData> data;

  bool IsActive() const override;
  static void Reflect(engine::TypeBuilder<BattlePassPackPageView>& t);
};

class IAPPageView : public PageView {
 public:
  EPlacement placement = EPlacement::shop;
  engine::ObjectRef<IAPPackUI> iapPackUI;

  bool IsActive() const override;
  void Show() override;
  static void Reflect(engine::TypeBuilder<IAPPageView>& t);
};

class PackTime : public SceneEntity {
 public:
  std::string guild;
  engine::AssetRef<BoolVariable> isActive;
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<TimerUI> timerUI;
  int32_t timeActive = 3600;

  std::string TimeEndKey() const { return guild + "_time_end"; }
  /// Whole seconds left of today's offer, never more than `timeActive` (a clock set back does not
  /// lengthen it); 0 or less once over.
  int64_t TimeRemain() const;
  /// Starts the offer on the first enable of a later day than the stored end's, then switches it
  /// off once its time is up.
  void Check();
  /// A pack card's success action: the offer was bought.
  void OnIAPPackBuy();

  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<PackTime>& t);
};

/// Marks the remove-ads card of a screen.
class IAPRemoveAdPackUI : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<IAPRemoveAdPackUI>&) {}
};

}  // namespace game
