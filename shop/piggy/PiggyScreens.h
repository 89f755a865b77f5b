/*
 * Shows the piggy bank's state on a button and in a popup, and leads the player from there to a
 * purchase. Button and popup hold no reference to each other: each has its own references to the
 * point variable, the bank data and the purchase event, which have to name the same assets. The
 * confirmation popup reports success through a public callback.
 */
#pragma once
// The piggy bank's home button (saved coins, or the full bank's countdown; the notification dot
// while the bank can be bought), its popup (the goal bar with its goals at equal distances, the
// total, the buy button at the highest goal reached), the confirmation popup and the tutorial.
// The popup only sends the request and reports: the coins are paid by the goal product's grant.
#include <any>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/iap/IAPManager.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "shell/popups/PopupBase.h"
#include "shop/piggy/PiggyBankData.h"
#include "ui/placement/Placement.h"

namespace game {

class ParticleEffect;
class RewardManager;
class TimerUI;

class PiggyTutorialUI : public WeeklyRankTutorialUI {
 public:
  static void Reflect(engine::TypeBuilder<PiggyTutorialUI>& t);
};

class PiggyBankButton : public ButtonFeatureUI {
 public:
  EPlacement placement = EPlacement::menu;
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<engine::GameObject> coinGroup;
  engine::AssetRef<IntVariable> piggyPoint;
  engine::AssetRef<PiggyBankData> piggyBankData;
  engine::ObjectRef<engine::Text> piggyPointText;
  engine::AssetRef<GameEvent> onPurchasePiggyBank;
  engine::ObjectRef<engine::GameObject> notify;
  engine::ObjectRef<ButtonActiveUI> buttonActiveUI;
  engine::ObjectRef<engine::Text> txtUnlock;
  // Keep the {0}, which stands for the level: 5 gives "Unlock at level 5". stringFormatTextNoti
  // starts with the same text but is set separately.
  std::string stringFormatTextUnlock = "Unlock at level {0}";
  engine::AssetRef<StringGameEvent> sendMessageEvent;
  std::string stringFormatTextNoti = "Unlock at level {0}";

  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void DoEnable() override;
  void CleanUp() override;
  void OnClick() override;
  void ShowMessage();
  void UpdateUI();
  void UpdatePiggypoint();
  void UpdateTimerUI();
  void UpdateNotify();
  void ResetCoin();
  void DisableTimerUI();
  static void Reflect(engine::TypeBuilder<PiggyBankButton>& t);

  /// The last goal, cached at every enable.
  engine::Ref<PiggyGoalData> finishPiggyGoalData;

 private:
  Subscription pointSub_, timerSub_, purchaseSub_;
};

class PiggyBankPopup : public PopupUI {
 public:
  engine::ObjectRef<ButtonActiveUI> buttonBuyActive;
  engine::ObjectRef<engine::Text> priceText;
  engine::ObjectRef<engine::Text> totalPiggyPointText;
  engine::ObjectRef<engine::Image> pointProgress;
  // Nothing here ties this list's length to that of piggyIcon, so check an index against each list
  // on its own.
  std::vector<engine::ObjectRef<engine::Text>> piggyPointText;
  /// The goal bar: a filled image whose fill is the bar's value over its maximum.
  engine::ObjectRef<engine::Image> piggyProgress;
  engine::ObjectRef<ParticleEffect> buttonFx;
  std::vector<engine::ObjectRef<engine::Image>> piggyIcon;
  engine::ObjectRef<TimerUI> timerUI;
  engine::AssetRef<RewardManager> rewardManager;
  engine::ObjectRef<PiggyTutorialUI> piggyTutorialUI;
  engine::AssetRef<StringGameEvent> onShowMessageEvent;
  std::string textMessage;
  engine::AssetRef<PiggyBankData> piggyBankData;
  engine::AssetRef<IntVariable> piggyPoint;
  engine::AssetRef<GameEvent> onPurchasePiggyBank;
  EIapShowType showType = EIapShowType::pack;
  engine::AssetRef<TrackingIapShowAnalytics> trackingIapShowAnalytics;
  engine::AssetRef<TrackingIapClickAnalytics> trackingIapClickAnalytics;
  engine::AssetRef<TrackingIapPurchaseAnalytics> trackingIapPurchaseAnalytics;
  engine::AssetRef<BuyIAPProductEvent> onBuyProductEvent;
  engine::ObjectRef<WeeklyRankTutorialUI> tutorial;

  engine::Ref<PiggyGoalData> finishPiggyGoal;
  engine::Ref<PiggyGoalData> currentPiggyGoal;
  bool isCanBuy = false;

  // Changing this text makes it a different key, so anything kept under the old one would no
  // longer be found.
  static constexpr const char* kTutorialKey = "piggy_bank_first_show_tutorial";

  // Null until a goal has been picked, so callers must check. The popup keeps the reference; this
  // is only a bare pointer.
  PiggyGoalData* CurrentGoal() const { return currentPiggyGoal.Get(); }
  bool IsCanBuy() const { return isCanBuy; }
  float BarValue() const { return barValue_; }
  float BarMax() const { return barMax_; }

  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void UpdateUI();
  void Buy();
  void SendMessage();
  void ShowTutorial();
  void ResetTimerUI();
  // An override must not pay coins: the goal product's grant already does, and the player would
  // get them twice.
  virtual void OnPurchaseSucceeded();
  virtual void OnPurchaseFailed();
  static void Reflect(engine::TypeBuilder<PiggyBankPopup>& t);

 protected:
  // The compiler cannot check what is inside the std::any. A std::any_cast by value throws on a
  // wrong type, while its pointer form gives null, so opener and popup must agree on the type.
  void BeforeShow(const std::any& data) override;
  void AfterShow() override;

 private:
  void Confirm();
  void ResetGoldProgress();
  void OnHandlePurchaseSucceeded();
  void UpdateProgressBar();
  void CheckBuyButton();
  void SetupFxButton();
  void CheckFullBank();
  void UpdateTotal();
  void SetColorFxButton();

  // The maximum starts at 1 so that the fill is 0 / 1 = 0 before the first update, not an
  // undefined 0 / 0. Keep it above zero; 30 of 120 fills 0.25.
  float barValue_ = 0, barMax_ = 1;
  std::string requestedProduct_;
  Subscription timerSub_, purchaseSub_;
};

class BuyPiggyBankPopup : public PopupUI {
 public:
  // Empty until set, and calling an empty std::function throws std::bad_function_call. Objects
  // captured by reference must still exist when it is called.
  std::function<void()> OnBuyPiggyBankSuccess;
  engine::ObjectRef<engine::Text> txtCoins;
  engine::ObjectRef<engine::Text> txtPrice;

  /// The confirm button.
  void Buy();
  void Close() override;
  static void Reflect(engine::TypeBuilder<BuyPiggyBankPopup>& t);

 protected:
  void BeforeShow(const std::any& data) override;
};

}  // namespace game
