/*
 * Runs the popups that offer a revive, ask about quitting or follow a loss. Each takes one answer
 * per opening, guarded by a flag that its BeforeShow resets, so further presses during closing do
 * nothing. The revive and quit popups hold the game through GamePause and release it on each of
 * their ways out. A paid revive takes effect only after the popup is dismissed, and a replay after
 * a loss first needs enough hearts, with the heart offer as a detour.
 */
#include "engine/reflect/Registry.h"
#include "level/screens/OfferPopups.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "framework/runner/App.h"
#include "level/config/GamePlayConfigs.h"
#include "level/energy/EnergyData.h"
#include "level/features/FeatureInGame.h"
#include "level/modes/GameMode.h"
#include "services/ads/AdPlacements.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/localization/TextFormat.h"
#include "shell/popups/PopupManager.h"
#include "level/kinds/LevelNormal.h"
#include "ui/wallet/UserData.h"

namespace game {

// ---- GamePause ----

void GamePause::Pause() {
  // paused_ keeps the App calls paired: several exits may call Resume, but only the first one
  // after a Pause reaches App.
  if (paused_) return;
  paused_ = true;
  App::PauseGame();
}

void GamePause::Resume() {
  if (!paused_) return;
  paused_ = false;
  App::ResumeGame();
}

// ---- ResurrectionPopup ----

void ResurrectionPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // Counted before the price is chosen, so this opening already pays the price for its own number.
  if (isCheckReviveCount && reviveCount) reviveCount->SetValue(reviveCount->GetValue() + 1);
  count_ = reviveCount ? reviveCount->GetValue() : 1;
  static const std::vector<int32_t> kNone;
  const std::vector<int32_t>& prices = gamePlayConfigs ? gamePlayConfigs->ChallengeFailPrices() : kNone;
  // The n-th offer of a level costs the n-th price and the last one repeats; an offer that counts
  // none yet (a non-counting popup first) costs the first price, and no list means no coin option.
  hasPrice_ = !prices.empty();
  if (hasPrice_) {
    const int32_t n = int32_t(prices.size());
    // With three prices, a count of 1 gives index 0 and a count of 5 gives min(5, 3) - 1 = 2, the
    // last. A count of 0 gives -1, which the clamp lifts to 0.
    const int32_t index = std::clamp(std::min(count_, n) - 1, 0, n - 1);
    price_ = prices[size_t(index)];
  } else {
    price_ = 0;
    spdlog::warn("[ResurrectionPopup] no revive prices; the coin option is hidden");
  }
  if (engine::GameObject* g = coinOption.Get()) g->SetActive(hasPrice_);
  isBuySuccess_ = false;
  paid_ = false;
  for (auto& b : payButtons)
    if (ButtonBase* button = b.Get()) button->SetInteractable(true);
  // A hold in the last showing may have left the popup faded.
  if (engine::CanvasGroup* group = canvasGroup()) group->alpha = 1;
  UpdateUI();
  // The flag keeps a repeated showing from adding a second coin handler; Unsubscribe clears it
  // together with the subscription.
  if (!coinSubscribed_) {
    subscriptions_.push_back(UserData::OnCoinChanged.Add(Delegate<void()>::Bind<&ResurrectionPopup::RefreshUI>(this)));
    coinSubscribed_ = true;
  }
  pause_.Pause();
}

void ResurrectionPopup::UpdateUI() {
  if (engine::Text* t = txtPrice.Get()) t->SetText(FormatText(stringFormatPrice, {std::to_string(price_)}));
  RefreshUI();
}

// Also runs on each coin change while subscribed, so the coin button follows coins earned while
// the offer is open.
void ResurrectionPopup::RefreshUI() {
  if (ButtonActiveUI* b = btnBuyCoinActive.Get()) b->UpdateUI(hasPrice_ && UserData::Coin() >= price_);
}

void ResurrectionPopup::StopPayButtons() {
  for (auto& b : payButtons)
    if (ButtonBase* button = b.Get()) button->SetInteractable(false);
}

void ResurrectionPopup::Buy() {
  if (paid_ || !hasPrice_) return;
  if (!UserData::TrySpendCoin(price_)) {
    spdlog::info("[ResurrectionPopup] {} coins do not cover the revive price {}", UserData::Coin(), price_);
    RefreshUI();
    return;
  }
  // The reason is stored before BuySuccess, so it is in place when the revive events are raised
  // after the dismissal.
  if (freeResourceReason) freeResourceReason->SetValue(std::string("exchange"));
  if (trackingResourceSpendAnalytics)
    trackingResourceSpendAnalytics->TrackEvent(std::string("currency"), std::string("coin"), price_, std::string("exchange"),
                                               Placement());
  BuySuccess();
}

void ResurrectionPopup::WatchAds() {
  if (paid_) return;
  RewardAd* ad = rewardAd.Get();
  if (!ad) return;
  engine::Ref<ResurrectionPopup> self(this);
  // As the reward may arrive late, paid_ and the open state are checked again in the callback; a
  // coin revive made meanwhile wins and the reward is dropped.
  ad->Show(std::string("reward_revive"), nullptr, [self] {
    ResurrectionPopup* p = self.Get();
    if (!p || p->paid_ || !p->gameObject()->activeInHierarchy()) return;  // a late reward after the popup closed
    if (p->freeResourceReason) p->freeResourceReason->SetValue(std::string("watch_ads"));
    p->BuySuccess();
  }, nullptr, this);
}

// Differs from the other two ways only in the reason it records; the rest is the shared
// BuySuccess.
void ResurrectionPopup::BuyIAP() {
  if (paid_) return;
  if (freeResourceReason) freeResourceReason->SetValue(std::string("purchase"));
  BuySuccess();
}

void ResurrectionPopup::BuySuccess() {
  if (paid_) return;
  // paid_ shuts out every further payment, while isBuySuccess_ tells AfterDismissed that this
  // closing is a revive and not a refusal.
  paid_ = true;
  isBuySuccess_ = true;
  StopPayButtons();
  Close();
}

void ResurrectionPopup::AfterDismissed() {
  PopupUI::AfterDismissed();
  // The events are raised before Resume, so their handlers run while this popup still holds the
  // game.
  if (isBuySuccess_)
    for (auto& e : listBoosterUse)
      if (GameEvent* ev = e.Get()) ev->Raise();
  Unsubscribe();
  if (engine::CanvasGroup* group = canvasGroup()) group->alpha = 1;
  pause_.Resume();
}

void ResurrectionPopup::Unsubscribe() {
  if (!coinSubscribed_) return;
  subscriptions_.clear();
  coinSubscribed_ = false;
}

// Covers a popup removed without a dismissal. After a normal one both calls find their flags
// cleared and do nothing.
void ResurrectionPopup::CleanUp() {
  Unsubscribe();
  pause_.Resume();
  PopupUI::CleanUp();
}

void ResurrectionPopup::OnHold() {
  engine::CanvasGroup* group = canvasGroup();
  if (!group || group->alpha <= 0) return;
  // Unscaled time lets the fade run whatever the game's time scale is during the pause. Called
  // every frame with a fadeSpeed of 2, it clears the popup in half a second.
  group->alpha = std::max(0.f, group->alpha - fadeSpeed * engine::Time::unscaledDeltaTime());
}

void ResurrectionPopup::OnHoldUp() {
  if (engine::CanvasGroup* group = canvasGroup()) group->alpha = 1;
}

void ResurrectionPopup::Reflect(engine::TypeBuilder<ResurrectionPopup>& t) {
  t.Base<PopupUI>();
  t.Field("btnBuyCoinActive", &ResurrectionPopup::btnBuyCoinActive)
      .Field("txtPrice", &ResurrectionPopup::txtPrice)
      .Field("stringFormatPrice", &ResurrectionPopup::stringFormatPrice)
      .Field("gamePlayConfigs", &ResurrectionPopup::gamePlayConfigs)
      .Field("reviveCount", &ResurrectionPopup::reviveCount)
      .Field("isCheckReviveCount", &ResurrectionPopup::isCheckReviveCount)
      .Field("listBoosterUse", &ResurrectionPopup::listBoosterUse)
      .Field("rewardAd", &ResurrectionPopup::rewardAd)
      .Field("trackingResourceSpendAnalytics", &ResurrectionPopup::trackingResourceSpendAnalytics)
      .Field("freeResourceReason", &ResurrectionPopup::freeResourceReason)
      .Field("fadeSpeed", &ResurrectionPopup::fadeSpeed)
      .Field("coinOption", &ResurrectionPopup::coinOption)
      .Field("payButtons", &ResurrectionPopup::payButtons);
  t.Method("Buy", &ResurrectionPopup::Buy)
      .Method("WatchAds", &ResurrectionPopup::WatchAds)
      .Method("BuyIAP", &ResurrectionPopup::BuyIAP)
      .Method("OnHold", &ResurrectionPopup::OnHold)
      .Method("OnHoldUp", &ResurrectionPopup::OnHoldUp);
}

// ---- ContinuePopup ----

void ContinuePopup::BeforeShow(const std::any& data) {
  ResurrectionPopup::BeforeShow(data);
  // Dropped first so that an opening without a source does not keep the last one's feature.
  data_ = nullptr;
  // any_cast matches the exact type only: the opener has to pass a FeatureInGameSource*, as a
  // pointer to a derived class would not be found.
  if (const auto* source = std::any_cast<FeatureInGameSource*>(&data)) data_ = *source;
  if (FeatureInGameUI* ui = featureInGameUI.Get(); ui && data_) ui->Setup(*data_.Get());
}

void ContinuePopup::Reflect(engine::TypeBuilder<ContinuePopup>& t) {
  t.Base<ResurrectionPopup>();
  t.Field("featureInGameUI", &ContinuePopup::featureInGameUI);
}

// ---- QuitPopup ----

void QuitPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  quitting_ = false;
  data_ = nullptr;
  if (const auto* source = std::any_cast<FeatureInGameSource*>(&data)) data_ = *source;
  if (FeatureInGameUI* ui = featureInGameUI.Get(); ui && data_) ui->Setup(*data_.Get());
}

void QuitPopup::AfterShow() {
  PopupUI::AfterShow();
  // The hold starts only here, unlike the revive popup, which takes it in BeforeShow.
  pause_.Pause();
}

void QuitPopup::Quit() {
  if (quitting_) return;
  quitting_ = true;
  // Each opening's subscribers run once: take them before running.
  std::vector<std::function<void()>> subscribers;
  // Close clears OnQuitEvent, so running from a local list also keeps the loop valid if a
  // subscriber closes the popup.
  subscribers.swap(OnQuitEvent);
  // Released before the subscribers run, so they act on a game this popup no longer holds.
  pause_.Resume();
  for (auto& fn : subscribers)
    if (fn) fn();
  Close();
}

void QuitPopup::Close() {
  pause_.Resume();
  // Closing without Quit means staying: the waiting subscribers are dropped, or they would run at
  // a later opening's Quit.
  OnQuitEvent.clear();
  PopupUI::Close();
}

void QuitPopup::CleanUp() {
  pause_.Resume();
  PopupUI::CleanUp();
}

void QuitPopup::Reflect(engine::TypeBuilder<QuitPopup>& t) {
  t.Base<PopupUI>();
  t.Field("featureInGameUI", &QuitPopup::featureInGameUI);
  t.Method("Quit", &QuitPopup::Quit);
}

// ---- LosePopup ----

void LosePopup::Initialize() {
  PopupUI::Initialize();
  popupManger_ = PopupManagerRegister::Has("GamePlay") ? PopupManagerRegister::Get("GamePlay") : nullptr;
  const int32_t cost = gameplayConfigs ? gameplayConfigs->EnergyToPlay() : 0;
  if (engine::Text* t = txtHeart.Get()) t->SetText(std::to_string(cost));
}

void LosePopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  answered_ = false;
  // Exactly one answer is offered: going home in daily mode, replaying otherwise.
  const bool daily = gameModeSetup && gameModeSetup->IsDailyMode();
  if (engine::GameObject* g = backHomeBtn.Get()) g->SetActive(daily);
  if (engine::GameObject* g = replayLevelBtn.Get()) g->SetActive(!daily);
}

// Without energyData a try is free, and unlimited hearts pass whatever the count. Otherwise a cost
// of 1 with 0 hearts fails.
bool LosePopup::IsEnoughForATry() const {
  if (!energyData) return true;
  const int32_t cost = gameplayConfigs ? gameplayConfigs->EnergyToPlay() : 0;
  return energyData->IsImmortal() || energyData->Count() >= cost;
}

void LosePopup::OnReplayLevelClick() {
  if (answered_) return;
  // Set before the branch, so neither a second replay press nor the back button can act while the
  // offer is opening.
  answered_ = true;
  if (IsEnoughForATry()) {
    OnRestart();
    Close();
    return;
  }
  PopupManagerBase* overlay = PopupManagerRegister::Has("Overlay") ? PopupManagerRegister::Get("Overlay") : nullptr;
  engine::Ref<LosePopup> self(this);
  // Copied out of the popup so the way home still works if the popup is gone when the offer
  // closes.
  engine::AssetRef<GameEvent> home = onBackHomeEvent;
  LevelScreens::Show("GetMoreHeartPopup", overlay, true, std::any(std::string("replay_button_in_lose_popup")),
                     [self, home](PopupBase* popup) {
                       LevelScreens::OnceClosed(popup, [self, home] {
                         LosePopup* p = self.Get();
                         // The hearts are counted again at this point, so any gain during the
                         // offer counts, whether bought or refilled by time. Too few, or a popup
                         // that no longer exists, leads home.
                         if (p && p->IsEnoughForATry()) p->OnRestart();
                         else if (home) home->Raise();
                       });
                       // The lose popup leaves as soon as the offer has been handed over; the
                       // choice between replay and home waits for the offer to close.
                       if (LosePopup* p = self.Get()) p->Close();
                     });
}

void LosePopup::OnRestart() {
  // Set before the event is raised, so the handlers that restart the level already find it.
  GamePlayRuntimeData::SetIsMinusEnergy(true);
  if (onReplayLevelInLoseEvent) onReplayLevelInLoseEvent->Raise();
}

void LosePopup::OnBackBtnClick() {
  if (answered_) return;
  answered_ = true;
  // Also stored ahead of its event, for whatever the event opens.
  GamePlayRuntimeData::autoShowCalendarPopup = true;
  if (onBackHomeEvent) onBackHomeEvent->Raise();
}

// Raises the same event as the back button, but without the answered_ check and without asking for
// the calendar.
void LosePopup::BackHome() {
  if (onBackHomeEvent) onBackHomeEvent->Raise();
}

void LosePopup::Reflect(engine::TypeBuilder<LosePopup>& t) {
  t.Base<PopupUI>();
  t.Field("energyData", &LosePopup::energyData)
      .Field("gameplayConfigs", &LosePopup::gameplayConfigs)
      .Field("txtHeart", &LosePopup::txtHeart)
      .Field("gameModeSetup", &LosePopup::gameModeSetup)
      .Field("backHomeBtn", &LosePopup::backHomeBtn)
      .Field("replayLevelBtn", &LosePopup::replayLevelBtn)
      .Field("onReplayLevelInLoseEvent", &LosePopup::onReplayLevelInLoseEvent)
      .Field("onBackHomeEvent", &LosePopup::onBackHomeEvent);
  t.Method("OnReplayLevelClick", &LosePopup::OnReplayLevelClick)
      .Method("OnBackBtnClick", &LosePopup::OnBackBtnClick)
      .Method("BackHome", &LosePopup::BackHome);
}

}  // namespace game
