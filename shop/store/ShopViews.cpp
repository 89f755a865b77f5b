/*
 * Refreshes the shop tab on each visit, decides which carousel pages take part, and runs a timed
 * daily offer. ShopView reports the visit, sets up its card groups and then rebuilds the carousel,
 * whose pages answer through IsActive. PackTime keeps the offer's end time in the data store and
 * its on/off state in the shared isActive variable; Check brings the two into line, and DoEnable
 * calls it before showing the board and starting the timer.
 */
#include "shop/store/ShopViews.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "framework/time/TimeUtils.h"
#include "shop/iap/IAPPackData.h"
#include "shop/iap/IAPPackUI.h"
#include "shop/pass/BattlePassData.h"
#include "ui/timer/TimerUI.h"

namespace game {

// ---- ShopView ----

void ShopView::OnShow() {
  SwapView::OnShow();
  std::string name = "shop";
  if (StringVariable* config = placementConfig.Get()) {
    // A name already in the variable is reported as it stands; an empty one is replaced by this
    // view's own placement.
    if (config->GetValue().empty()) config->SetValue(std::string(ToName(placement)));
    name = config->GetValue();
  } else {
    name = std::string(ToName(placement));
  }
  if (trackingIapShowAnalytics) trackingIapShowAnalytics->TrackEvent(name, std::string("shop"), std::string("null"));
  // Every visit shows the store's current prices, sales and what is still for sale.
  std::vector<IAPUIGroup*> groups;
  gameObject()->GetComponentsInChildren(groups);
  for (IAPUIGroup* group : groups) group->SetupCards();
  // Comes after the cards are set up, since an IAPPageView asks its card whether it is available.
  if (PageLayout* carousel = gameObject()->GetComponentInChildren<PageLayout>()) carousel->Rebuild();
}

void ShopView::OnHide() {
  SwapView::OnHide();
  // Puts the view's own placement back, so a name set for one visit is not reported for the next.
  if (StringVariable* config = placementConfig.Get()) config->SetValue(std::string(ToName(placement)));
}

void ShopView::Reflect(engine::TypeBuilder<ShopView>& t) {
  t.Base<SwapView>();
  t.Field("placement", &ShopView::placement)
      .Field("placementConfig", &ShopView::placementConfig)
      .Field("trackingIapShowAnalytics", &ShopView::trackingIapShowAnalytics);
}

// ---- carousel pages ----

bool PackPageView::IsActive() const {
  // A page without an isBought variable is never treated as bought.
  if (isBought && isBought->GetValue()) return false;
  return PageView::IsActive();
}

void PackPageView::Initialize() {
  PageView::Initialize();
  // The Active test keeps a repeated Initialize from replacing a live subscription.
  if (isBought && !boughtSub_.Active()) boughtSub_ = isBought->Listen([this] { OnChanged(); });
}

void PackPageView::CleanUp() {
  PageView::CleanUp();
  boughtSub_.Reset();
}

void PackPageView::OnChanged() { onUpdateEvent.Invoke(); }

void PackPageView::Reflect(engine::TypeBuilder<PackPageView>& t) {
  t.Base<PageView>();
  t.Field("isBought", &PackPageView::isBought).Field("onUpdateEvent", &PackPageView::onUpdateEvent);
}

bool BattlePassPackPageView::IsActive() const {
  // The order matters: data is tested before it is used, and a bought pack ends the check at once.
  return PackPageView::IsActive() && data && data->IsLevelEnoughToUnlock();
}

void BattlePassPackPageView::Reflect(engine::TypeBuilder<BattlePassPackPageView>& t) {
  t.Base<PackPageView>();
  t.Field("data", &BattlePassPackPageView::data);
}

bool IAPPageView::IsActive() const {
  IAPPackUI* card = iapPackUI.Get();
  return card && card->IsAvailable() && PageView::IsActive();
}

void IAPPageView::Show() {
  PageView::Show();
  // The card is set up on each showing, under this page's placement rather than the shop's.
  if (IAPPackUI* card = iapPackUI.Get()) card->Setup(std::string(ToName(placement)), true, nullptr);
}

void IAPPageView::Reflect(engine::TypeBuilder<IAPPageView>& t) {
  t.Base<PageView>();
  t.Field("placement", &IAPPageView::placement).Field("iapPackUI", &IAPPageView::iapPackUI);
}

// ---- PackTime ----

int64_t PackTime::TimeRemain() const {
  if (!Data::IsInitialized()) return 0;
  // With no stored end the minimum date is used, which leaves a negative remainder: the offer
  // counts as over.
  const DateTime end = Data::Get<DateTime>(TimeEndKey(), IAPPackData::MinDate());
  const int64_t remain = (end.ticks - TimeUtils::Now().ticks) / DateTime::kTicksPerSecond;
  // With an end at 11:00 and the clock moved back to 08:00, 10800 seconds would remain; timeActive
  // 3600 caps it at 3600.
  return std::min<int64_t>(remain, timeActive);
}

void PackTime::Check() {
  if (!Data::IsInitialized()) return;
  const DateTime now = TimeUtils::Now();
  // An offer that ended Monday at 10:00 is not restarted on Monday evening, but the first check on
  // Tuesday starts one.
  const DateTime end = Data::Get<DateTime>(TimeEndKey(), IAPPackData::MinDate());
  // Only a later day starts a new offer: a clock set back to an earlier day does not.
  if (TimeUtils::StartOfDay(end) < TimeUtils::StartOfDay(now)) {
    // The end is stored before isActive turns true, so a listener that reads TimeRemain gets the
    // new offer's time.
    Data::Set(TimeEndKey(), DateTime{now.ticks + int64_t(timeActive) * DateTime::kTicksPerSecond, now.kind});
    if (isActive) isActive->SetValue(true);
  }
  if (TimeRemain() <= 0 && isActive) isActive->SetValue(false);
}

void PackTime::OnIAPPackBuy() {
  // The end time stays stored, so a later Check on the same day does not reopen a bought offer.
  if (isActive) isActive->SetValue(false);
}

void PackTime::DoEnable() {
  SceneEntity::DoEnable();
  // Has to precede reading isActive, which may still hold the state of an earlier day.
  Check();
  const bool on = isActive && isActive->GetValue();
  if (on)
    if (TimerUI* timer = timerUI.Get()) timer->SetUp(int(std::max<int64_t>(TimeRemain(), 0)));
  if (engine::GameObject* b = broad.Get()) b->SetActive(on);
}

void PackTime::DoDisable() {
  SceneEntity::DoDisable();
  if (TimerUI* timer = timerUI.Get()) timer->Clear();
}

void PackTime::Reflect(engine::TypeBuilder<PackTime>& t) {
  t.Base<SceneEntity>();
  t.Field("guild", &PackTime::guild)
      .Field("isActive", &PackTime::isActive)
      .Field("broad", &PackTime::broad)
      .Field("timerUI", &PackTime::timerUI)
      .Field("timeActive", &PackTime::timeActive);
  t.Method("OnIAPPackBuy", &PackTime::OnIAPPackBuy).Method("Check", &PackTime::Check);
}

void IAPPopup::Reflect(engine::TypeBuilder<IAPPopup>& t) { t.Base<PopupUI>(); }

}  // namespace game
