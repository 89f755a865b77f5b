/*
 * Shows the heart count with the time to the next heart, and turns coins or a finished ad into
 * hearts. BuyCoin and WatchAds each record in isWatchAd_ how the hearts were earned and end in
 * BuySuccess, which adds them, reports them and closes. BeforeShow clears bought_, and BuySuccess
 * sets it, so one opening pays out at most once. UpdateUI writes the texts and the countdown and
 * then calls RefreshUI, which alone runs again when the coins change.
 */
#include "engine/reflect/Registry.h"
#include "level/screens/GetMoreHeartPopup.h"

#include <spdlog/spdlog.h>

#include "level/config/GamePlayConfigs.h"
#include "level/driver/GamePlayManager.h"
#include "level/energy/EnergyData.h"
#include "services/ads/AdPlacements.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "ui/timer/TimerUI.h"
#include "ui/wallet/UserData.h"

namespace game {

namespace {
// The label, the affordable state and the charge all read the price here, so they agree even on
// the fallback of 300 without a config.
int32_t Price(const engine::AssetRef<GamePlayConfigs>& c) { return c ? c->CoinBuyInMoreHeart() : 300; }
}  // namespace

void GetMoreHeartPopup::DoEnable() {
  PopupUI::DoEnable();
  // A repeated enable stops here, so one coin change does not run RefreshUI twice.
  if (SubscribedUntilDisable()) return;
  KeepUntilDisable(UserData::OnCoinChanged.Add(Delegate<void()>::Bind<&GetMoreHeartPopup::RefreshUI>(this)));
  if (TimerUI* t = timeEnergyCountDown.Get()) KeepUntilDisable(t->OnTimerFinished.Add(Delegate<void()>::Bind<&GetMoreHeartPopup::OnTimerFinished>(this)));
}

void GetMoreHeartPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Cleared first because the data may be neither of the two types below, and the last opening's
  // name would then remain.
  opener_.clear();
  // An opener passes either a placement value, turned into its name here, or the name itself, as
  // LosePopup does with a plain string.
  if (const auto* d = std::any_cast<GetMorePopupData>(&data)) {
    opener_ = TrackName(EPlacement(d->placement)).value_or("");
  } else if (const auto* s = std::any_cast<std::string>(&data)) {
    opener_ = *s;
  }
  // Both flags are reset before UpdateUI, because RefreshUI reads bought_ to decide whether the
  // buttons can be pressed.
  isWatchAd_ = false;
  bought_ = false;
  UpdateUI();
}

// Missing energyData reads as not full, so the buttons stay usable.
bool GetMoreHeartPopup::IsFull() const { return energyData && !energyData->IsCanIncrease(); }

void GetMoreHeartPopup::UpdateUI() {
  if (engine::Text* t = txtCoin.Get()) t->SetText(FormatText(stringFormatTextCoin, {std::to_string(Price(gamePlayConfigs))}));
  const int32_t perAd = gamePlayConfigs ? gamePlayConfigs->EnergyAddByWatchAdInMoreHeart() : 1;
  if (engine::Text* t = txtWatchAdCount.Get()) t->SetText(FormatText(stringFormatTextWatchAdCount, {std::to_string(perAd)}));
  const int32_t count = energyData ? energyData->Count() : 0;
  if (engine::Text* t = txtEnergy.Get()) t->SetText(FormatText(stringFormatTextEnergy, {std::to_string(count)}));
  // The text is written right after SetUp so that the remaining time shows at once. When no heart
  // is due the timer is cleared instead.
  if (TimerUI* timer = timeEnergyCountDown.Get()) {
    if (energyData && energyData->IsCanIncrease()) {
      timer->SetUp(energyData->TimeRemainingToIncrease());
      timer->UpdateText(energyData->TimeRemainingToIncrease());
    } else {
      timer->Clear();
    }
  }
  RefreshUI();
}

// Being able to pay and being able to press are separate. With 250 coins and a price of 300,
// btnBuyCoinActive gets false while buyButtons stay interactable, and a press ends in BuyCoin's
// refusal.
void GetMoreHeartPopup::RefreshUI() {
  const bool full = IsFull();
  if (ButtonActiveUI* b = btnBuyCoinActive.Get()) b->UpdateUI(!full && UserData::Coin() >= Price(gamePlayConfigs));
  for (auto& ref : buyButtons)
    if (ButtonBase* b = ref.Get()) b->SetInteractable(!full && !bought_);
  if (engine::GameObject* g = fullLabel.Get()) g->SetActive(full);
  if (engine::GameObject* g = timerGroup.Get()) g->SetActive(!full);
}

// The hearts are refreshed before the count is read, and the countdown starts again only while
// another heart can come. RefreshUI then swaps the timer for the full label if the last heart just
// arrived.
void GetMoreHeartPopup::OnTimerFinished() {
  if (!energyData) return;
  energyData->Refresh();
  if (engine::Text* t = txtEnergy.Get()) t->SetText(FormatText(stringFormatTextEnergy, {std::to_string(energyData->Count())}));
  if (TimerUI* timer = timeEnergyCountDown.Get(); timer && energyData->IsCanIncrease())
    timer->SetUp(energyData->TimeRemainingToIncrease());
  RefreshUI();
}

void GetMoreHeartPopup::BuyCoin() {
  // Checked before any coins move: a second press while the popup closes would otherwise pay
  // again.
  if (bought_ || IsFull()) return;
  const int32_t price = Price(gamePlayConfigs);
  // TrySpendCoin is the check and the payment in one, so nothing is tracked or granted when it
  // fails.
  if (!UserData::TrySpendCoin(price)) {
    spdlog::info("[GetMoreHeartPopup] {} coins do not cover the {} of the hearts", UserData::Coin(), price);
    RefreshUI();
    return;
  }
  isWatchAd_ = false;
  if (trackingResourceSpenAnalytics)
    trackingResourceSpenAnalytics->TrackEvent(std::string("currency"), std::string("coin"), price, std::string("exchange"), Placement());
  BuySuccess();
}

void GetMoreHeartPopup::WatchAds() {
  if (bought_ || IsFull()) return;
  RewardAd* ad = rewardAd.Get();
  if (!ad) return;
  engine::Ref<GetMoreHeartPopup> self(this);
  // The reward can come long after the press. The callback therefore holds a Ref instead of the
  // raw pointer and checks again that the popup exists, is still open and has not paid out
  // meanwhile.
  ad->Show(Placement(), nullptr, [self] {
    GetMoreHeartPopup* p = self.Get();
    if (!p || p->bought_ || !p->gameObject()->activeInHierarchy()) return;
    p->isWatchAd_ = true;
    p->BuySuccess();
  }, nullptr, this);
}

void GetMoreHeartPopup::BuySuccess() {
  if (bought_) return;
  // Set before RefreshUI, which then keeps the buy buttons stopped while the popup closes.
  bought_ = true;
  // Without a config an ad gives 1 heart and coins give 10. The same number goes to energyData and
  // to the report.
  const int32_t hearts = isWatchAd_ ? (gamePlayConfigs ? gamePlayConfigs->EnergyAddByWatchAdInMoreHeart() : 1)
                                    : (gamePlayConfigs ? gamePlayConfigs->EnergyAddByCoinInMoreHeart() : 10);
  if (energyData) energyData->Add(hearts);
  if (trackingResourceEarnAnalytics)
    trackingResourceEarnAnalytics->TrackEvent(std::string("item"), std::string("heart"), hearts,
                                              std::string(isWatchAd_ ? "watch_ads" : "exchange"),
                                              std::string(isWatchAd_ ? "ad_buy_heart_button" : "ucoin_buy_heart_button"));
  RefreshUI();
  Close();
}

void GetMoreHeartPopup::ShowIAPShow() {
  PopupManagerBase* overlay = PopupManagerRegister::Has("Overlay") ? PopupManagerRegister::Get("Overlay") : nullptr;
  engine::Ref<GetMoreHeartPopup> self(this);
  LevelScreens::Show("IAPPopup", overlay, true, {}, [self](PopupBase* shop) {
    if (!shop) spdlog::info("[GetMoreHeartPopup] the shop is not available here");
    LevelScreens::OnceClosed(shop, [self] {
      GetMoreHeartPopup* p = self.Get();
      if (!p || !p->gameObject()->activeInHierarchy()) return;
      // Unlimited hearts bought in the shop make this offer pointless, so it closes. Otherwise the
      // whole view is redrawn, since the shop may have changed the coins or the hearts.
      if (p->energyData && p->energyData->IsImmortal()) p->Close();
      else p->UpdateUI();
    });
  });
}

void GetMoreHeartPopup::AfterShow() {
  PopupUI::AfterShow();
  // The timer's own first start shows its placeholder: show the running count again.
  if (TimerUI* t = timeEnergyCountDown.Get(); t && t->IsCounting()) t->UpdateText(int(t->Remaining()));
}

void GetMoreHeartPopup::BeforeDismiss() {
  PopupUI::BeforeDismiss();
  // The countdown does not outlive the showing; the next BeforeShow sets it up again through
  // UpdateUI.
  if (TimerUI* t = timeEnergyCountDown.Get()) t->Clear();
}

void GetMoreHeartPopup::Reflect(engine::TypeBuilder<GetMoreHeartPopup>& t) {
  t.Base<PopupUI>();
  t.Field("gamePlayConfigs", &GetMoreHeartPopup::gamePlayConfigs)
      .Field("txtEnergy", &GetMoreHeartPopup::txtEnergy)
      .Field("stringFormatTextEnergy", &GetMoreHeartPopup::stringFormatTextEnergy)
      .Field("timeEnergyCountDown", &GetMoreHeartPopup::timeEnergyCountDown)
      .Field("txtCoin", &GetMoreHeartPopup::txtCoin)
      .Field("stringFormatTextCoin", &GetMoreHeartPopup::stringFormatTextCoin)
      .Field("txtWatchAdCount", &GetMoreHeartPopup::txtWatchAdCount)
      .Field("stringFormatTextWatchAdCount", &GetMoreHeartPopup::stringFormatTextWatchAdCount)
      .Field("energyData", &GetMoreHeartPopup::energyData)
      .Field("btnBuyCoinActive", &GetMoreHeartPopup::btnBuyCoinActive)
      .Field("rewardAd", &GetMoreHeartPopup::rewardAd)
      .Field("trackingResourceEarnAnalytics", &GetMoreHeartPopup::trackingResourceEarnAnalytics)
      .Field("trackingResourceSpenAnalytics", &GetMoreHeartPopup::trackingResourceSpenAnalytics)
      .Field("buyButtons", &GetMoreHeartPopup::buyButtons)
      .Field("fullLabel", &GetMoreHeartPopup::fullLabel)
      .Field("timerGroup", &GetMoreHeartPopup::timerGroup);
  // BuySuccess is left out of these names, so the payout is reached only through BuyCoin and
  // WatchAds and their checks.
  t.Method("BuyCoin", &GetMoreHeartPopup::BuyCoin)
      .Method("WatchAds", &GetMoreHeartPopup::WatchAds)
      .Method("ShowIAPShow", &GetMoreHeartPopup::ShowIAPShow)
      .Method("UpdateUI", &GetMoreHeartPopup::UpdateUI);
}

}  // namespace game
