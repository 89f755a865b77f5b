/*
 * Drives the home buttons of the shop's offers and the popups they open. A pack's countdown and a
 * hide flag decide whether a button shows; Initialize subscribes it to changes, RefreshUI applies
 * the answer, and OnClick sends a placement name through the popup manager. The popup receives
 * that name in BeforeShow, hands it to its purchase card and sets its own timer from the pack.
 * Derived buttons vary this path through small overrides: extra conditions, the placement and show
 * option, and the way the popup reopens at start. The remove-ads pair follows the same path
 * without a countdown.
 */
#include "shop/offers/OfferScreens.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/runner/App.h"
#include "shop/ShopFormat.h"
#include "shop/iap/IAPPackUI.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/RewardManager.h"
#include "ui/timer/TimerUI.h"

namespace game {

// ---- OfferPackButton ----

bool OfferPackButton::IsActive() const {
  // An offer that was never shown counts as active whatever its countdown says, because the time
  // only matters from the first showing on. Not shown with 0 seconds left gives true, shown with 0
  // left gives false, and a missing pack gives false.
  TimedPackData* pack = Pack();
  return pack && !HideFlag() && (!pack->IsFirstShowed() || pack->TimeRemain() > 0);
}

// Leaves out the hide flag and is not virtual, so the calendar checks that derived buttons add to
// IsActive play no part in it.
bool OfferPackButton::CheckActive() const {
  TimedPackData* pack = Pack();
  return pack && (!pack->IsFirstShowed() || pack->TimeRemain() > 0);
}

void OfferPackButton::Initialize() {
  if (!CheckActive()) {
    gameObject()->SetActive(false);
    return;
  }
  if (HideFlag()) return;
  gameObject()->SetActive(true);
  ButtonFeatureUI::Initialize();
  // Must be set before RefreshUI, which returns at once while it is false.
  started_ = true;
  RefreshUI();
  // The callback holds a plain this, so the subscription has to be released in CleanUp before the
  // button goes away.
  if (isRemoveAd) removeSub_ = isRemoveAd->Listen([this] { RefreshUI(); });
  ReopenAtStart();
  if (TimerUI* timer = timerUI.Get())
    timerSub_ = timer->OnTimerFinished.Add(Delegate<void()>::Bind<&OfferPackButton::RefreshUI>(this));
}

void OfferPackButton::ReopenAtStart() {
  if (!isResetShow || !isResetShow->GetValue() || !IsFirstShowed()) return;
  engine::Ref<OfferPackButton> self(this);
  // The handle is kept so that DoDisable can cancel the pending open. The callback looks the
  // button up again through the Ref and does nothing if it is gone by then.
  reopen_ = App::Delay(0.015f, [self] {
    if (OfferPackButton* b = self.Get()) b->OnClick();
  }, true);
}

void OfferPackButton::DoEnable() {
  ButtonFeatureUI::DoEnable();
  TimedPackData* pack = Pack();
  // IsActive is asked before Init, so a hidden offer does not begin its countdown here. Init in
  // turn comes before TimeRemain, as the timer has to show a countdown that has begun.
  if (!pack || !IsActive()) return;
  pack->Init();
  if (TimerUI* timer = timerUI.Get()) timer->SetUp(CountdownSeconds(pack->TimeRemain()));
}

void OfferPackButton::DoDisable() {
  ButtonFeatureUI::DoDisable();
  reopen_.Cancel();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void OfferPackButton::CleanUp() {
  ButtonFeatureUI::CleanUp();
  removeSub_.Reset();
  timerSub_.Reset();
}

void OfferPackButton::RefreshUI() {
  if (!started_) return;
  ButtonFeatureUI::RefreshUI();
  const bool active = IsActive();
  if (engine::GameObject* b = broad.Get()) b->SetActive(active);
  // Fires on each refresh that finds the offer inactive, not only on the change, so listeners have
  // to bear repeats.
  if (!active) onHideEvent.Invoke();
}

void OfferPackButton::OnClick() {
  if (isResetShow) isResetShow->SetValue(false);
  PopupManagerBase* manager = RequireManager();
  if (!manager) return;
  // Read once, so that the placement and the show option describe the same kind of open. For the
  // starter pack an automatic open gives home_starter_pack_popup with Enqueue, a press gives
  // placement with DoNothing.
  const bool autoOpen = isAutoOpen_;
  PopupBase* popup = ShowPopup(*manager, std::string(ToName(PlacementOf(autoOpen))), OptionOf(autoOpen));
  // Needed where the popup can change what the button shows: ValentineButton turns it on, since a
  // claim made in the popup hides the offer.
  if (popup && RefreshOnClose()) {
    engine::Ref<OfferPackButton> self(this);
    popup->OnClosed.Add([self] {
      if (OfferPackButton* b = self.Get()) b->RefreshUI();
    });
  }
}

void OfferPackButton::Reflect(engine::TypeBuilder<OfferPackButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("broad", &OfferPackButton::broad)
      .Field("isRemoveAd", &OfferPackButton::isRemoveAd)
      .Field("placement", &OfferPackButton::placement)
      .Field("timerUI", &OfferPackButton::timerUI)
      .Field("onHideEvent", &OfferPackButton::onHideEvent);
  t.Method("OnClick", &OfferPackButton::OnClick);
}

template <class P>
PopupBase* ShowOffer(PopupManagerBase& m, const std::string& placementName, PopupShowOption option) {
  // The name travels as a std::string inside std::any, and BeforeShow casts to exactly that type.
  // A const char* in its place would make the cast fail, and the popup would fall back to its own
  // placement.
  m.Show<P>(true, true, std::any(placementName), option);
  return m.GetPopup<P>();
}

bool NewYearPackButton::IsActive() const {
  return OfferPackButton::IsActive() && packData && packData->IsAvailable();
}
PopupBase* NewYearPackButton::ShowPopup(PopupManagerBase& m, const std::string& name, PopupShowOption option) {
  return ShowOffer<NewYearPackPopup>(m, name, option);
}
void NewYearPackButton::Reflect(engine::TypeBuilder<NewYearPackButton>& t) {
  t.Base<OfferPackButton>();
  // The cast is needed because isResetShow belongs to OfferPackButton: the pointer to a base
  // member has to become one of the derived class that this builder describes.
  t.Field("isResetShow", static_cast<engine::AssetRef<BoolVariable> NewYearPackButton::*>(&OfferPackButton::isResetShow)).Field("packData", &NewYearPackButton::packData);
}

void StarterPackButton::DoEnable() {
  // The starter countdown starts at the first enable, whatever hides the button.
  ButtonFeatureUI::DoEnable();
  if (!starterPackData) return;
  // Runs before the IsActive check, unlike in OfferPackButton::DoEnable, whose body is bypassed by
  // calling ButtonFeatureUI directly.
  starterPackData->Init();
  if (IsActive())
    if (TimerUI* timer = timerUI.Get()) timer->SetUp(CountdownSeconds(starterPackData->TimeRemain()));
}
void StarterPackButton::ReopenAtStart() {
  if (!isResetShow || !isResetShow->GetValue() || !IsFirstShowed()) return;
  // OnClick reads this flag while it runs, so it is raised just around the call; left set, a later
  // press would take the automatic placement and show option.
  isAutoOpen_ = true;
  OnClick();
  isAutoOpen_ = false;
}
PopupBase* StarterPackButton::ShowPopup(PopupManagerBase& m, const std::string& name, PopupShowOption option) {
  return ShowOffer<StarterPackPopup>(m, name, option);
}
void StarterPackButton::Reflect(engine::TypeBuilder<StarterPackButton>& t) {
  t.Base<OfferPackButton>();
  t.Field("isResetShowStarterPack", static_cast<engine::AssetRef<BoolVariable> StarterPackButton::*>(&OfferPackButton::isResetShow))
      .Field("starterPackData", &StarterPackButton::starterPackData);
}

bool ValentineButton::IsActive() const {
  // The order of the tests matters: claimed hides the button, bought shows it, and only an
  // unbought offer is measured by countdown and calendar. Bought, unclaimed and 0 seconds left
  // still gives true.
  if (!packData || packData->IsClaimReward()) return false;
  // A bought reward waits for its claim, whatever the countdown and the calendar say.
  if (packData->IsIAPBuy()) return true;
  return OfferPackButton::IsActive() && packData->IsAvailable();
}
PopupBase* ValentineButton::ShowPopup(PopupManagerBase& m, const std::string& name, PopupShowOption option) {
  return ShowOffer<ValentinePopup>(m, name, option);
}
void ValentineButton::Reflect(engine::TypeBuilder<ValentineButton>& t) {
  t.Base<OfferPackButton>();
  t.Field("isResetShow", static_cast<engine::AssetRef<BoolVariable> ValentineButton::*>(&OfferPackButton::isResetShow)).Field("packData", &ValentineButton::packData);
}

bool WorldCupPackButton::IsActive() const {
  return OfferPackButton::IsActive() && packData && packData->IsAvailable();
}
void WorldCupPackButton::ReopenAtStart() {
  if (!IsFirstShowed()) return;
  engine::Ref<WorldCupPackButton> self(this);
  App::Delay(timeDelayFirstOpen, [self] {
    WorldCupPackButton* b = self.Get();
    if (!b) return;
    // Set inside the callback, once the delay has passed; set outside, it would also be true for
    // presses made in the meantime.
    b->isAutoOpen_ = true;
    b->OnClick();
    b->isAutoOpen_ = false;
  }, true);
}
PopupBase* WorldCupPackButton::ShowPopup(PopupManagerBase& m, const std::string& name, PopupShowOption option) {
  return ShowOffer<WorldCupPackPopup>(m, name, option);
}
void WorldCupPackButton::Reflect(engine::TypeBuilder<WorldCupPackButton>& t) {
  t.Base<OfferPackButton>();
  t.Field("packData", &WorldCupPackButton::packData);
}

// ---- popups ----

void OfferPackPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  // The pointer form of any_cast returns null instead of throwing when data is empty or holds
  // another type, and the popup's own placement then takes over.
  const auto* placementName = std::any_cast<std::string>(&data);
  if (IAPPackUI* card = Card()) card->Setup(placementName ? *placementName : placement, true, nullptr);
  if (TimerUI* timer = timerUI.Get())
    if (TimedPackData* pack = Pack()) timer->SetUp(CountdownSeconds(pack->TimeRemain()));
}

void OfferPackPopup::Reflect(engine::TypeBuilder<OfferPackPopup>& t) {
  t.Base<PopupUI>();
  t.Field("timerUI", &OfferPackPopup::timerUI).Field("iapPackUI", &OfferPackPopup::iapPackUI);
}

// Decides once between the two cards, hides the other and remembers the result, so a later change
// of the purchase flag does not swap cards. If the chosen reference is empty, nothing is
// remembered and the next call decides again.
IAPPackUI* NewYearPackPopup::Card() {
  if (!_iapPackUI) {
    const bool remote = packData && packData->IsRemoteConfigWhenUserPurchase();
    IAPPackUI* shown = remote ? iapRemoteConfigPackUI.Get() : iapNormalPackUI.Get();
    IAPPackUI* hidden = remote ? iapNormalPackUI.Get() : iapRemoteConfigPackUI.Get();
    if (hidden) hidden->gameObject()->SetActive(false);
    if (shown) shown->gameObject()->SetActive(true);
    _iapPackUI = shown;
  }
  return _iapPackUI.Get();
}

void NewYearPackPopup::Reflect(engine::TypeBuilder<NewYearPackPopup>& t) {
  t.Base<OfferPackPopup>();
  t.Field("iapNormalPackUI", &NewYearPackPopup::iapNormalPackUI)
      .Field("iapRemoteConfigPackUI", &NewYearPackPopup::iapRemoteConfigPackUI)
      .Field("packData", &NewYearPackPopup::packData);
}

void StarterPackPopup::OnPurchase() {
  IAPPackUI* card = iapPackUI.Get();
  // The event needs a price and a currency, so without a card or its data it is skipped; the popup
  // closes either way.
  if (starterPackPurchaseAnalytics && card && card->Data())
    starterPackPurchaseAnalytics->TrackEvent(card->Data()->Price(), card->Data()->Currency());
  Close();
}

void StarterPackPopup::Reflect(engine::TypeBuilder<StarterPackPopup>& t) {
  t.Base<OfferPackPopup>();
  t.Field("starterPackData", &StarterPackPopup::starterPackData)
      .Field("starterPackPurchaseAnalytics", &StarterPackPopup::starterPackPurchaseAnalytics);
  t.Method("OnPurchase", &StarterPackPopup::OnPurchase);
}

void ValentinePopup::Initialize() {
  OfferPackPopup::Initialize();
  if (!packData) return;
  if (RewardGroupUI* g = coinRewardGroup.Get()) g->SetUp(LiveRewards(packData->coinRewards), nullptr);
  if (RewardGroupUI* g = rewardGroup.Get()) g->SetUp(LiveRewards(packData->rewards), nullptr);
}

void ValentinePopup::BeforeShow(const std::any& data) {
  OfferPackPopup::BeforeShow(data);
  RefreshUI();
}

void ValentinePopup::RefreshUI() {
  const bool bought = packData && packData->IsIAPBuy();
  if (ButtonActiveUI* b = buttonUnlockRewardActive.Get()) b->UpdateUI(bought);
  if (engine::GameObject* p = plus.Get()) p->SetActive(!bought);
}

void ValentinePopup::OnIapPurchase() {
  if (packData) packData->PurchaseIAP();
  RefreshUI();
}

void ValentinePopup::ClaimReward() {
  if (!packData || !packData->IsIAPBuy() || packData->IsClaimReward()) {
    spdlog::info("[ValentinePopup] nothing to claim (not bought, or claimed already)");
    return;
  }
  packData->ClaimReward();  // stored first: a second press finds it claimed
  engine::GameObject* source = coinRewardGroup ? coinRewardGroup->gameObject() : nullptr;
  if (RewardManager* m = rewardManager.Get()) {
    m->Collect(LiveRewards(packData->coinRewards), EResourceReason::reward, placement, source);
    m->Collect(LiveRewards(packData->rewards), EResourceReason::reward, placement, source);
  } else {
    spdlog::error("[ValentinePopup] no reward manager; the free reward is not granted");
  }
  // Closing triggers the refresh that ValentineButton attached in OnClick, which finds the reward
  // claimed and hides the offer.
  Close();
}

void ValentinePopup::OnFreeClick() {
  if (onShowMessageEvent) onShowMessageEvent->Raise(textFreeMessage);
}

void ValentinePopup::Reflect(engine::TypeBuilder<ValentinePopup>& t) {
  t.Base<OfferPackPopup>();
  t.Field("coinRewardGroup", &ValentinePopup::coinRewardGroup)
      .Field("rewardGroup", &ValentinePopup::rewardGroup)
      .Field("buttonUnlockRewardActive", &ValentinePopup::buttonUnlockRewardActive)
      .Field("plus", &ValentinePopup::plus)
      .Field("rewardManager", &ValentinePopup::rewardManager)
      .Field("packData", &ValentinePopup::packData)
      .Field("onShowMessageEvent", &ValentinePopup::onShowMessageEvent)
      .Field("textFreeMessage", &ValentinePopup::textFreeMessage);
  t.Method("OnIapPurchase", &ValentinePopup::OnIapPurchase)
      .Method("ClaimReward", &ValentinePopup::ClaimReward)
      .Method("OnFreeClick", &ValentinePopup::OnFreeClick);
}

void WorldCupPackPopup::Reflect(engine::TypeBuilder<WorldCupPackPopup>& t) {
  t.Base<OfferPackPopup>();
  t.Field("packData", &WorldCupPackPopup::packData);
}

// ---- remove-ads ----

void RemoveAdButton::Initialize() {
  ButtonFeatureUI::Initialize();
  RefreshUI();
  if (isRemoveAd) removeSub_ = isRemoveAd->Listen([this] { RefreshUI(); });
}

void RemoveAdButton::CleanUp() {
  ButtonFeatureUI::CleanUp();
  removeSub_.Reset();
}

void RemoveAdButton::RefreshUI() {
  ButtonFeatureUI::RefreshUI();
  // Without an isRemoveAd asset the offer counts as still open and the button shows. Unlike
  // OfferPackButton, this refresh waits for no started flag.
  const bool removed = isRemoveAd && isRemoveAd->GetValue();
  if (engine::GameObject* b = broad.Get()) b->SetActive(!removed);
  if (removed) onHideEvent.Invoke();
}

void RemoveAdButton::OnClick() {
  PopupManagerBase* m = RequireManager();
  if (!m) return;
  const bool autoOpen = isAutoOpen_;
  const std::string name(ToName(autoOpen ? EPlacement::home_remove_ad_popup : placement));
  m->Show<RemoveAdPopup>(true, true, std::any(name), autoOpen ? PopupShowOption::Enqueue : PopupShowOption::DoNothing);
  if (RemoveAdPopup* popup = m->GetPopup<RemoveAdPopup>()) {
    engine::Ref<RemoveAdButton> self(this);
    popup->OnClosed.Add([self] {
      if (RemoveAdButton* b = self.Get()) b->RefreshUI();
    });
  }
}

void RemoveAdButton::Reflect(engine::TypeBuilder<RemoveAdButton>& t) {
  t.Base<ButtonFeatureUI>();
  t.Field("broad", &RemoveAdButton::broad)
      .Field("isRemoveAd", &RemoveAdButton::isRemoveAd)
      .Field("placement", &RemoveAdButton::placement)
      .Field("onHideEvent", &RemoveAdButton::onHideEvent);
  t.Method("OnClick", &RemoveAdButton::OnClick);
}

void RemoveAdPopup::BeforeShow(const std::any& data) {
  PopupUI::BeforeShow(data);
  const auto* placementName = std::any_cast<std::string>(&data);
  if (IAPPackUI* card = iapPackUI.Get()) card->Setup(placementName ? *placementName : placement, true, nullptr);
}

void RemoveAdPopup::Reflect(engine::TypeBuilder<RemoveAdPopup>& t) {
  t.Base<PopupUI>();
  t.Field("iapPackUI", &RemoveAdPopup::iapPackUI);
}

}  // namespace game
