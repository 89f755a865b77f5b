/*
 * Runs one visit to the booster purchase popup: BeforeShow takes the booster from the passed data,
 * fills the widgets and pauses the game, and AfterDismissed resumes it. Both ways of paying, Buy
 * for coins and WatchAds for an ad, end in BuyBooster, which adds one booster, sets isBuySuccess_
 * and closes the popup. That flag is the shared state: it blocks a further purchase in the same
 * visit and tells AfterDismissed whether to run the OnBuySuccess callbacks.
 */
#include "engine/reflect/Registry.h"
#include "board/boosters/BoosterPopupBuy.h"

#include "framework/runner/App.h"
#include "services/ads/AdPlacements.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/localization/Localization.h"
#include "shell/localization/TextFormat.h"
#include "ui/wallet/UserData.h"

namespace game {

void BoosterPopupBuy::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The pointer form of any_cast gives null instead of throwing when the data is empty or holds
  // another type, so the caller has to pass exactly a BoosterData*.
  BoosterData* const* booster = std::any_cast<BoosterData*>(&data);
  boosterData_ = booster ? *booster : nullptr;
  isBuySuccess_ = false;
  UpdateUI();
  // A balance change while the popup is open only re-judges the coin button; AfterDismissed drops
  // this subscription.
  coinSub_ = UserData::OnCoinChanged.Connect(Id(), [this] { RefreshUI(); });
  App::PauseGame();
}

void BoosterPopupBuy::UpdateUI() {
  BoosterData* booster = boosterData_.Get();
  if (!booster) return;
  const PopupBuyBoosterData* entry = nullptr;
  for (const auto& d : listData)
    if (d.type == booster->type) {
      entry = &d;
      break;
    }
  if (!entry) {
    spdlog::warn("[BoosterPopupBuy] no content for booster '{}'", booster->id);
    return;
  }
  if (engine::Image* i = titleUI.Get(); i && entry->title) i->sprite = entry->title;
  if (engine::Image* i = iconUI.Get(); i && entry->icon) i->sprite = entry->icon;
  if (LocalizedText* t = txtDesc.Get()) t->SetText(booster->Desc(), booster->GetObjects());
  if (engine::Text* t = txtPrice.Get()) t->SetText(FormatText("{0}", {std::to_string(booster->price)}));
  RefreshUI();
}

void BoosterPopupBuy::RefreshUI() {
  BoosterData* booster = boosterData_.Get();
  if (!booster) return;
  // The exact price is enough: with a price of 100, 100 coins light the button and 99 do not.
  coinActive_ = UserData::Coin() >= booster->price;
  if (ButtonActiveUI* b = btnBuyCoinActive.Get()) b->UpdateUI(coinActive_);
}

void BoosterPopupBuy::Buy() {
  BoosterData* booster = boosterData_.Get();
  if (!booster || isBuySuccess_) return;  // a second tap while closing buys nothing
  if (!UserData::TrySpendCoin(booster->price)) {
    spdlog::info("[BoosterPopupBuy] {} coins are short of the price {}", UserData::Coin(), booster->price);
    RefreshUI();
    return;
  }
  if (trackingResourceSpendAnalytics)
    trackingResourceSpendAnalytics->TrackEvent(TrackName(EResourceType::currency), TrackName(EResourceName::coin),
                                               booster->price, TrackName(EResourceReason::exchange), Placement());
  BuyBooster(false);
}

void BoosterPopupBuy::WatchAds() {
  if (!rewardAd || !boosterData_ || isBuySuccess_) return;
  engine::Ref<BoosterPopupBuy> self = this;
  rewardAd->Show(std::string("reward_level_booster"), {}, [self] {
    // The reward can arrive after the popup is gone or after a coin purchase, so both are checked
    // again here.
    if (BoosterPopupBuy* p = self.Get(); p && !p->isBuySuccess_) p->BuyBooster(true);
  }, {}, this);
}

void BoosterPopupBuy::BuyBooster(bool isReward) {
  BoosterData* booster = boosterData_.Get();
  if (!booster) return;
  if (isReward) booster->AddCount(1, "watch_ads", "ads_buy_booster_popup");
  else booster->AddCount(1, "exchange", "coin_buy_booster_popup");
  // Must be set before Close, because AfterDismissed reads it to decide about the callbacks.
  isBuySuccess_ = true;
  Close();
}

void BoosterPopupBuy::AfterDismissed() {
  PopupUI::AfterDismissed();
  App::ResumeGame();
  coinSub_.Reset();
  std::vector<std::function<void()>> callbacks;
  // The list is emptied before any callback runs, so one that opens the popup again and adds its
  // own entry does not disturb this loop. A visit without a purchase drops its callbacks too.
  callbacks.swap(OnBuySuccess);
  if (isBuySuccess_)
    for (auto& fn : callbacks)
      if (fn) fn();
}

void BoosterPopupBuy::Reflect(engine::TypeBuilder<BoosterPopupBuy>& t) {
  t.Base<PopupUI>();
  t.Field("titleUI", &BoosterPopupBuy::titleUI)
      .Field("iconUI", &BoosterPopupBuy::iconUI)
      .Field("btnBuyCoinActive", &BoosterPopupBuy::btnBuyCoinActive)
      .Field("txtDesc", &BoosterPopupBuy::txtDesc)
      .Field("txtPrice", &BoosterPopupBuy::txtPrice)
      .Field("listData", &BoosterPopupBuy::listData)
      .Field("rewardAd", &BoosterPopupBuy::rewardAd)
      .Field("trackingResourceSpendAnalytics", &BoosterPopupBuy::trackingResourceSpendAnalytics);
  t.Method("Buy", &BoosterPopupBuy::Buy).Method("WatchAds", &BoosterPopupBuy::WatchAds);
}

}  // namespace game
