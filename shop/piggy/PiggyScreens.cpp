/*
 * Drives the piggy bank's home button, its popup and the purchase confirmation on top of
 * PiggyBankData. Both the button and the popup re-read the bank whenever they refresh, swap in a
 * countdown when it is full, and try to empty it when that countdown ends. Buying runs from the
 * popup's Buy to the confirmation popup, back to Confirm, and on to the store through
 * `onBuyProductEvent`. While the store's answer is awaited, the bank's `purchaseOpen` flag keeps a
 * finished countdown from emptying it.
 */
#include "shop/piggy/PiggyScreens.h"

#include <algorithm>
#include <climits>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "ui/effects/ParticleEffect.h"
#include "shell/popups/PopupManager.h"
#include "shop/ShopFormat.h"
#include "shop/iap/IAPPackData.h"
#include "ui/rewards/RewardManager.h"
#include "ui/timer/TimerUI.h"

namespace game {

namespace {

// The goals are dereferenced unchecked, which holds because PiggyBankData::OnLoaded drops null
// entries.
std::vector<int32_t> Quantities(const PiggyBankData& bank) {
  std::vector<int32_t> q;
  for (const auto& g : bank.listData) q.push_back(g->coinQuantity);
  return q;
}

}  // namespace

// ---- PiggyBankButton ----

void PiggyBankButton::Initialize() {
  ButtonFeatureUI::Initialize();
  // Held from Initialize to CleanUp, unlike the timer and purchase subscriptions, which
  // StopListenEvents drops. The callback captures `this`, so CleanUp has to release it.
  if (piggyPoint) pointSub_ = piggyPoint->Listen([this] { UpdateNotify(); });
}

void PiggyBankButton::ListenEvents() {
  ButtonFeatureUI::ListenEvents();
  if (TimerUI* timer = timerUI.Get())
    timerSub_ = timer->OnTimerFinished.Add(Delegate<void()>::Bind<&PiggyBankButton::ResetCoin>(this));
  if (onPurchasePiggyBank) purchaseSub_ = onPurchasePiggyBank->Listen([this] { DisableTimerUI(); });
}

void PiggyBankButton::StopListenEvents() {
  ButtonFeatureUI::StopListenEvents();
  timerSub_.Reset();
  purchaseSub_.Reset();
}

void PiggyBankButton::CleanUp() {
  ButtonFeatureUI::CleanUp();
  pointSub_.Reset();
}

void PiggyBankButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  UpdateUI();
  UpdatePiggypoint();
  // Has to be set before UpdateTimerUI, which takes the bank as not full while there is no finish
  // goal.
  finishPiggyGoalData = piggyBankData ? piggyBankData->GetFinishPiggyGoal() : nullptr;
  UpdateTimerUI();
  UpdateNotify();
}

void PiggyBankButton::UpdateUI() {
  if (!piggyBankData) return;
  SetTextOf(txtUnlock.Get(), FormatNumbers(stringFormatTextUnlock, {piggyBankData->LevelUnlock()}));
  // Unlocking comes before the button state is drawn, so a player who has just reached the level
  // sees the button unlocked at once. Nothing here sets the flag back to false.
  if (piggyBankData->IsLevelEnoughToUnlock()) piggyBankData->Unlock();
  if (ButtonActiveUI* b = buttonActiveUI.Get()) b->UpdateUI(piggyBankData->IsUnlock());
}

void PiggyBankButton::UpdatePiggypoint() {
  if (!piggyBankData) return;
  const int32_t saved = piggyBankData->SavedCoins();
  int32_t shown = saved;
  PiggyGoalData* current = piggyBankData->GetCurrentPiggyGoal();
  // The cap only bites once the last goal is passed. Goals 100, 200, 300: 150 saved shows 150,
  // since the next goal is 200, and 350 saved shows 300. Below the first goal the plain count is
  // shown.
  if (current && saved >= current->coinQuantity) {
    PiggyGoalData* next = piggyBankData->GetNextPiggyGoal();
    shown = std::min(saved, (next ? next : current)->coinQuantity);
  }
  SetTextOf(piggyPointText.Get(), std::to_string(shown));
}

void PiggyBankButton::UpdateTimerUI() {
  PiggyBankData* bank = piggyBankData.Get();
  PiggyGoalData* finish = finishPiggyGoalData.Get();
  // The coin group and the timer are alternatives: a full bank shows the countdown, any other bank
  // shows the coins.
  const bool full = bank && finish && bank->SavedCoins() >= finish->coinQuantity;
  if (engine::GameObject* g = coinGroup.Get()) g->SetActive(!full);
  TimerUI* timer = timerUI.Get();
  if (timer) timer->gameObject()->SetActive(full);
  if (!full) {
    UpdatePiggypoint();
    return;
  }
  // Starts the countdown only if it has not started yet, so returning to this screen does not
  // restart it. It must run before TimeRemain is read, or a newly full bank would have no stored
  // end.
  bank->Init();
  if (timer) timer->SetUp(CountdownSeconds(bank->TimeRemain()));  // an end already past empties the bank at once
}

void PiggyBankButton::UpdateNotify() {
  if (engine::GameObject* n = notify.Get()) n->SetActive(piggyBankData && piggyBankData->IsCanBuy());
}

void PiggyBankButton::ResetCoin() {
  // A refusal means a purchase is open, so the display is left alone too. Once emptied,
  // UpdateTimerUI finds the bank below its last goal and brings the coin group back.
  if (piggyBankData && !piggyBankData->Empty()) return;
  UpdatePiggypoint();
  UpdateTimerUI();
}

// Redraws the coin count only; switching between timer and coin group is left to UpdateTimerUI,
// which OnClick also runs when the popup closes.
void PiggyBankButton::DisableTimerUI() { UpdatePiggypoint(); }

void PiggyBankButton::ShowMessage() {
  if (sendMessageEvent && piggyBankData) sendMessageEvent->Raise(FormatNumbers(stringFormatTextNoti, {piggyBankData->LevelUnlock()}));
}

void PiggyBankButton::OnClick() {
  PopupManagerBase* m = RequireManager();
  if (!m) return;
  m->Show<PiggyBankPopup>(true, true, std::any(std::string(ToName(placement))), PopupShowOption::DoNothing);
  if (PiggyBankPopup* popup = m->GetPopup<PiggyBankPopup>()) {
    // The popup may outlive the button, so the handler goes through a reference and checks it. The
    // refresh is needed because the bank may have been bought or emptied while the popup was open.
    engine::Ref<PiggyBankButton> self(this);
    popup->OnClosed.Add([self] {
      if (PiggyBankButton* b = self.Get()) b->UpdateTimerUI();
    });
  }
}

void PiggyBankButton::Reflect(engine::TypeBuilder<PiggyBankButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("placement", &PiggyBankButton::placement)
      .Field("timerUI", &PiggyBankButton::timerUI)
      .Field("coinGroup", &PiggyBankButton::coinGroup)
      .Field("piggyPoint", &PiggyBankButton::piggyPoint)
      .Field("piggyBankData", &PiggyBankButton::piggyBankData)
      .Field("piggyPointText", &PiggyBankButton::piggyPointText)
      .Field("onPurchasePiggyBank", &PiggyBankButton::onPurchasePiggyBank)
      .Field("notify", &PiggyBankButton::notify)
      .Field("buttonActiveUI", &PiggyBankButton::buttonActiveUI)
      .Field("txtUnlock", &PiggyBankButton::txtUnlock)
      .Field("stringFormatTextUnlock", &PiggyBankButton::stringFormatTextUnlock)
      .Field("sendMessageEvent", &PiggyBankButton::sendMessageEvent)
      .Field("stringFormatTextNoti", &PiggyBankButton::stringFormatTextNoti);
  t.Method("OnClick", &PiggyBankButton::OnClick).Method("ShowMessage", &PiggyBankButton::ShowMessage);
}

// ---- PiggyBankPopup ----

void PiggyBankPopup::Initialize() { PopupUI::Initialize(); }

void PiggyBankPopup::ListenEvents() {
  PopupUI::ListenEvents();
  // Bound to `this`, as is the purchase listener below, so StopListenEvents must drop both
  // subscriptions before the popup goes away.
  if (TimerUI* timer = timerUI.Get())
    timerSub_ = timer->OnTimerFinished.Add(Delegate<void()>::Bind<&PiggyBankPopup::ResetGoldProgress>(this));
  if (onPurchasePiggyBank) purchaseSub_ = onPurchasePiggyBank->Listen([this] { OnHandlePurchaseSucceeded(); });
}

void PiggyBankPopup::StopListenEvents() {
  PopupUI::StopListenEvents();
  timerSub_.Reset();
  purchaseSub_.Reset();
}

void PiggyBankPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  PiggyBankData* bank = piggyBankData.Get();
  // Both goals are cached before UpdateUI because its steps read them. The current one is the
  // reached goal, which is null below the first goal, and that null is what disables buying.
  finishPiggyGoal = bank ? bank->GetFinishPiggyGoal() : nullptr;
  currentPiggyGoal = bank ? bank->GetReachedPiggyGoal() : nullptr;
  UpdateUI();
  // The offer is reported as shown only when there is something to sell: a reached goal that has a
  // pack.
  if (PiggyGoalData* goal = currentPiggyGoal.Get(); goal && goal->iAPPackData && trackingIapShowAnalytics)
    trackingIapShowAnalytics->TrackEvent(placement, std::string(ToName(showType)), goal->iAPPackData->ProductId());
  if (PiggyTutorialUI* t = piggyTutorialUI.Get()) t->Hide();
}

void PiggyBankPopup::AfterShow() {
  PopupUI::AfterShow();
  if (Data::IsInitialized() && !Data::Get<bool>(kTutorialKey, false)) {
    // Saved before the tutorial is shown, so it counts as seen even if the player leaves midway.
    Data::Set(kTutorialKey, true);
    ShowTutorial();
  }
}

void PiggyBankPopup::UpdateUI() {
  UpdateProgressBar();
  // Sets `isCanBuy`, which SetupFxButton reads, so these two must keep their order.
  CheckBuyButton();
  SetupFxButton();
  CheckFullBank();
  UpdateTotal();
}

void PiggyBankPopup::UpdateProgressBar() {
  PiggyBankData* bank = piggyBankData.Get();
  PiggyGoalData* finish = finishPiggyGoal.Get();
  if (bank && finish && !bank->listData.empty()) {
    barMax_ = float(finish->coinQuantity);
    // The fill follows evenly spaced goals, not raw coins. Goals 100, 300, 1000 with 200 saved:
    // the value is 500 of 1000, so the bar is half full, level with a point midway between the
    // first two icons.
    barValue_ = CalculateDisplayValue(Quantities(*bank), float(bank->SavedCoins()));
  } else {
    barMax_ = 1;
    barValue_ = 0;
  }
  if (engine::Image* bar = piggyProgress.Get()) bar->fillAmount = barMax_ > 0 ? barValue_ / barMax_ : 0;
  if (!bank) return;
  // The shortest of the three lists sets the count, so a scene with fewer icons or labels than
  // goals is not read past its end.
  const size_t n = std::min({bank->listData.size(), piggyIcon.size(), piggyPointText.size()});
  for (size_t i = 0; i < n; ++i) {
    if (engine::Image* icon = piggyIcon[i].Get()) icon->sprite = bank->listData[i]->icon.Get();
    SetTextOf(piggyPointText[i].Get(), std::to_string(bank->listData[i]->coinQuantity));
  }
}

void PiggyBankPopup::CheckBuyButton() {
  PiggyGoalData* current = currentPiggyGoal.Get();
  isCanBuy = current != nullptr;
  // With no goal reached there is no price to show, so a fixed label takes its place. A reached
  // goal without a pack gives an empty text.
  SetTextOf(priceText.Get(), current ? current->Priece() : std::string("Break it"));
  if (ButtonActiveUI* b = buttonBuyActive.Get()) b->UpdateUI(isCanBuy);
}

void PiggyBankPopup::SetupFxButton() {
  ParticleEffect* fx = buttonFx.Get();
  // Relies on the `isCanBuy` value CheckBuyButton has just set.
  if (!isCanBuy) {
    if (fx) fx->Stop(true);
    return;
  }
  if (fx) fx->Play();
  SetColorFxButton();
}

void PiggyBankPopup::CheckFullBank() {
  PiggyBankData* bank = piggyBankData.Get();
  PiggyGoalData* finish = finishPiggyGoal.Get();
  TimerUI* timer = timerUI.Get();
  if (!bank || !finish) return;
  // Below the last goal the timer is cleared as well as hidden, so a countdown left from an
  // earlier full bank does not stay set on it.
  if (bank->SavedCoins() < finish->coinQuantity) {
    if (timer) {
      timer->Clear();
      timer->gameObject()->SetActive(false);
    }
    return;
  }
  // With no countdown started, the stored end is the minimum date and the remainder is negative,
  // so Init sets a new end. If a countdown has started and run out, Init changes nothing and the
  // timer gets the expired time.
  if (bank->TimeRemain() <= 0) bank->Init();
  if (timer) {
    timer->gameObject()->SetActive(true);
    timer->SetUp(CountdownSeconds(bank->TimeRemain()));
  }
}

void PiggyBankPopup::UpdateTotal() {
  PiggyBankData* bank = piggyBankData.Get();
  PiggyGoalData* finish = finishPiggyGoal.Get();
  const int32_t saved = bank ? bank->SavedCoins() : 0;
  PiggyGoalData* next = nullptr;
  if (bank)
    for (const auto& g : bank->listData)
      if (g->coinQuantity > saved) {
        next = g.Get();
        break;
      }
  // At or past the last goal nothing lies above the saved coins, so the last goal serves as the
  // target.
  if (!next) next = finish;
  if (!next) return;
  // Goals 100, 200, 300: 250 saved reads "250 / 300" with the fill at about 0.83, and 350 saved
  // reads "300 / 300" with the fill clamped to 1. The fill is measured from zero, not from the
  // previous goal.
  const int32_t shown = finish ? std::min(saved, finish->coinQuantity) : saved;
  SetTextOf(totalPiggyPointText.Get(), std::to_string(shown) + " / " + std::to_string(next->coinQuantity));
  if (engine::Image* fill = pointProgress.Get())
    fill->fillAmount = std::clamp(float(saved) / float(next->coinQuantity), 0.0f, 1.0f);
}

void PiggyBankPopup::SetColorFxButton() {
  ParticleEffect* fx = buttonFx.Get();
  if (!fx) {
    spdlog::warn("[Piggy] buttonFx null");
    return;
  }
  PiggyGoalData* goal = currentPiggyGoal.Get();
  // An absent or unreadable colour leaves the effect with the colour it already had.
  if (!goal || goal->colorTint.empty()) {
    spdlog::warn("[Piggy] ColorTint empty");
    return;
  }
  const std::string text = NormalizeColorText(goal->colorTint);
  spdlog::info("[Piggy] Normalize Color: '{}'", text);
  if (auto color = ParseHtmlColor(text)) {
    fx->color = *color;
    spdlog::info("[Piggy] Parsed OK -> {}", text);
  } else {
    spdlog::error("[Piggy] INVALID COLOR -> '{}'", text);
  }
}

void PiggyBankPopup::Buy() {
  PiggyBankData* bank = piggyBankData.Get();
  // Read again because the coins may have changed since the popup opened. Confirm later uses this
  // same cached goal.
  currentPiggyGoal = bank ? bank->GetReachedPiggyGoal() : nullptr;
  PiggyGoalData* goal = currentPiggyGoal.Get();
  if (!goal) return;
  PopupManagerBase* m = PopupManagerRegister::Has("Menu") ? PopupManagerRegister::Get("Menu") : nullptr;
  if (!m) {
    spdlog::error("[Piggy] no \"Menu\" popup manager; the bank cannot be bought here");
    return;
  }
  // The goal travels as an engine::Ref<PiggyGoalData>; BuyPiggyBankPopup::BeforeShow casts to
  // exactly that type and shows blank texts for any other.
  m->Show<BuyPiggyBankPopup>(true, true, std::any(engine::Ref<PiggyGoalData>(goal)), PopupShowOption::DoNothing);
  if (BuyPiggyBankPopup* confirm = m->GetPopup<BuyPiggyBankPopup>()) {
    engine::Ref<PiggyBankPopup> self(this);
    // Runs when the player confirms, before the store is asked, despite the name. It is assigned
    // rather than added, so a repeated tap replaces the handler instead of starting two purchases.
    confirm->OnBuyPiggyBankSuccess = [self] {
      if (PiggyBankPopup* p = self.Get()) p->Confirm();
    };
  }
}

void PiggyBankPopup::Confirm() {
  PiggyGoalData* goal = currentPiggyGoal.Get();
  // The goal is null here if the countdown emptied the bank while the confirmation was open, since
  // ResetGoldProgress refreshes it; no purchase then starts.
  if (!goal || !goal->iAPPackData) return;
  // The product is fixed here; the goal paid is the one the confirmed product names.
  const std::string productId = goal->iAPPackData->ProductId();
  if (trackingIapClickAnalytics) trackingIapClickAnalytics->TrackEvent(placement, std::string(ToName(showType)), productId);
  // Checked before `purchaseOpen` is raised. Without a listener event no answer would come to
  // lower the flag, and the bank could no longer be emptied by its countdown.
  if (!onBuyProductEvent) return;
  // The product and the flag are set before the event is raised, so they are in place even if an
  // answer arrives during the Raise call.
  requestedProduct_ = productId;
  if (PiggyBankData* bank = piggyBankData.Get()) bank->purchaseOpen = true;
  engine::Ref<PiggyBankPopup> self(this);
  // The bank is held separately from the popup so that either answer lowers `purchaseOpen` even
  // when the popup no longer exists.
  engine::Ref<PiggyBankData> bankRef(piggyBankData.Get());
  onBuyProductEvent->Raise(BuyIAPProductInfo{productId,
                                             [self, bankRef] {
                                               if (PiggyBankData* b = bankRef.Get()) b->purchaseOpen = false;
                                               if (PiggyBankPopup* p = self.Get()) p->OnPurchaseSucceeded();
                                             },
                                             [self, bankRef] {
                                               if (PiggyBankData* b = bankRef.Get()) b->purchaseOpen = false;
                                               if (PiggyBankPopup* p = self.Get()) p->OnPurchaseFailed();
                                             }});
}

void PiggyBankPopup::OnPurchaseSucceeded() {
  // The coins were paid and the bank emptied by the goal product's grant, in the store's report.
  PiggyBankData* bank = piggyBankData.Get();
  // Looked up by product, because the emptied bank no longer has a reached goal to ask.
  PiggyGoalData* goal = bank ? bank->GoalOfProduct(requestedProduct_) : nullptr;
  if (goal && goal->iAPPackData && trackingIapPurchaseAnalytics) {
    IAPProduct* p = goal->iAPPackData->Product();
    // A pack without store product details is still tracked, with price 0 and an empty currency.
    trackingIapPurchaseAnalytics->TrackEvent(placement, std::string(ToName(showType)), requestedProduct_,
                                             p ? p->Price : 0, p ? p->CurrencyCode : std::string());
  }
  requestedProduct_.clear();
  // The player may have closed the popup while the store was working, so it is closed only if
  // still showing.
  if (gameObject()->activeInHierarchy()) Close();
}

// The coins and the countdown are left as they are; the callback in Confirm has already lowered
// `purchaseOpen`.
void PiggyBankPopup::OnPurchaseFailed() { requestedProduct_.clear(); }

void PiggyBankPopup::OnHandlePurchaseSucceeded() {
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
  PiggyBankData* bank = piggyBankData.Get();
  // Read again before UpdateUI: with the coins at zero there is no reached goal, so the buy button
  // and its effect switch off.
  currentPiggyGoal = bank ? bank->GetReachedPiggyGoal() : nullptr;
  UpdateUI();
}

void PiggyBankPopup::ResetGoldProgress() {
  PiggyBankData* bank = piggyBankData.Get();
  // Refused while a purchase is open; the popup then keeps its goal and display until the store
  // answers.
  if (bank && !bank->Empty()) return;
  currentPiggyGoal = bank ? bank->GetReachedPiggyGoal() : nullptr;
  UpdateUI();
}

void PiggyBankPopup::SendMessage() {
  if (onShowMessageEvent) onShowMessageEvent->Raise(textMessage);
}

void PiggyBankPopup::ShowTutorial() {
  if (WeeklyRankTutorialUI* t = tutorial.Get()) t->Show();
}

void PiggyBankPopup::ResetTimerUI() {
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void PiggyBankPopup::Reflect(engine::TypeBuilder<PiggyBankPopup>& t) {
  t.Base<PopupUI>();
  t.Field("buttonBuyActive", &PiggyBankPopup::buttonBuyActive)
      .Field("priceText", &PiggyBankPopup::priceText)
      .Field("totalPiggyPointText", &PiggyBankPopup::totalPiggyPointText)
      .Field("pointProgress", &PiggyBankPopup::pointProgress)
      .Field("piggyPointText", &PiggyBankPopup::piggyPointText)
      .Field("piggyProgress", &PiggyBankPopup::piggyProgress)
      .Field("buttonFx", &PiggyBankPopup::buttonFx)
      .Field("piggyIcon", &PiggyBankPopup::piggyIcon)
      .Field("timerUI", &PiggyBankPopup::timerUI)
      .Field("rewardManager", &PiggyBankPopup::rewardManager)
      .Field("piggyTutorialUI", &PiggyBankPopup::piggyTutorialUI)
      .Field("onShowMessageEvent", &PiggyBankPopup::onShowMessageEvent)
      .Field("textMessage", &PiggyBankPopup::textMessage)
      .Field("piggyBankData", &PiggyBankPopup::piggyBankData)
      .Field("piggyPoint", &PiggyBankPopup::piggyPoint)
      .Field("onPurchasePiggyBank", &PiggyBankPopup::onPurchasePiggyBank)
      .Field("showType", &PiggyBankPopup::showType)
      .Field("trackingIapShowAnalytics", &PiggyBankPopup::trackingIapShowAnalytics)
      .Field("trackingIapClickAnalytics", &PiggyBankPopup::trackingIapClickAnalytics)
      .Field("trackingIapPurchaseAnalytics", &PiggyBankPopup::trackingIapPurchaseAnalytics)
      .Field("onBuyProductEvent", &PiggyBankPopup::onBuyProductEvent)
      .Field("tutorial", &PiggyBankPopup::tutorial);
  t.Method("Buy", &PiggyBankPopup::Buy)
      .Method("SendMessage", &PiggyBankPopup::SendMessage)
      .Method("ShowTutorial", &PiggyBankPopup::ShowTutorial)
      .Method("ResetTimerUI", &PiggyBankPopup::ResetTimerUI);
}

// ---- BuyPiggyBankPopup ----

void BuyPiggyBankPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so opening
  // this popup with other data just leaves the texts blank.
  const auto* goal = std::any_cast<engine::Ref<PiggyGoalData>>(&data);
  PiggyGoalData* g = goal ? goal->Get() : nullptr;
  SetTextOf(txtCoins.Get(), g ? std::to_string(g->coinQuantity) : std::string());
  SetTextOf(txtPrice.Get(), g ? g->Priece() : std::string());
}

void BuyPiggyBankPopup::Buy() {
  // Taken out first because Close clears the handler. Closing before the call also means this
  // popup is asked to close before the purchase request goes out.
  auto confirm = std::move(OnBuyPiggyBankSuccess);
  Close();
  if (confirm) confirm();
}

void BuyPiggyBankPopup::Close() {
  // Dropping the handler here means that closing without buying cannot leave an old confirmation
  // for a later showing.
  OnBuyPiggyBankSuccess = nullptr;
  PopupUI::Close();
}

void BuyPiggyBankPopup::Reflect(engine::TypeBuilder<BuyPiggyBankPopup>& t) {
  t.Base<PopupUI>();
  t.Field("txtCoins", &BuyPiggyBankPopup::txtCoins).Field("txtPrice", &BuyPiggyBankPopup::txtPrice);
  t.Method("Buy", &BuyPiggyBankPopup::Buy).Method("Close", &BuyPiggyBankPopup::Close);
}

void PiggyTutorialUI::Reflect(engine::TypeBuilder<PiggyTutorialUI>& t) { t.Base<WeeklyRankTutorialUI>(); }

}  // namespace game
