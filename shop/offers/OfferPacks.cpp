/*
 * Decides which limited offers may be shown and for how long. Init stores an end time and a
 * first-shown flag in Data, once per offer; TimeRemain and IsCanShow then work from those two
 * values, and PackShowButtonGroup asks IsCanShow to pick one button. Until Data is initialized,
 * the reads fall back to values that keep a timed offer hidden.
 */
#include "shop/offers/OfferPacks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "shell/services/RecordCodec.h"
#include "framework/time/TimeUtils.h"
#include "shop/ShopFormat.h"
#include "shop/iap/IAPPackData.h"
#include "ui/rewards/RewardData.h"

namespace engine {
template <>
struct Codec<game::PackShowButtonGroupData>
    : game::RecordCodec<game::PackShowButtonGroupData, Codec<game::PackShowButtonGroupData>> {
  using R = game::PackShowButtonGroupData;
  static auto Fields() { return std::make_tuple(game::F("pack", &R::pack), game::F("button", &R::button)); }
};
}  // namespace engine

namespace game {

DateTime TimedPackData::TimeEnd() const {
  return Data::IsInitialized() ? Data::Get<DateTime>(TimeEndKey(), IAPPackData::MinDate()) : IAPPackData::MinDate();
}
void TimedPackData::SetTimeEnd(const DateTime& t) const { Data::Set(TimeEndKey(), t); }
bool TimedPackData::IsFirstShowed() const { return Data::IsInitialized() && Data::Get<bool>(FirstOpenKey(), false); }
void TimedPackData::SetIsFirstShowed(bool value) const { Data::Set(FirstOpenKey(), value); }
DateTime TimedPackData::TimeCurrent() const { return TimeUtils::Now(); }

int64_t TimedPackData::TimeRemain() const {
  // With a duration of 86400 and a clock set back two hours right after the start, the stored end
  // is 93600 seconds away, but 86400 is returned.
  return std::min<int64_t>(SecondsUntil(TimeEnd()), duration);
}

DateTime TimedPackData::FirstEnd() const {
  const DateTime now = TimeCurrent();
  // duration is widened before the multiplication so that the tick count is computed in 64 bits.
  return DateTime{now.ticks + int64_t(duration) * DateTime::kTicksPerSecond, now.kind};
}

void TimedPackData::Init() const {
  if (IsFirstShowed() || !Data::IsInitialized()) return;
  // The end is written before the flag: if only the flag were stored, the early return above would
  // keep the countdown from ever starting.
  SetTimeEnd(FirstEnd());
  SetIsFirstShowed(true);
}

// Both edges count as inside the window: a time equal to the opening date is open, and one equal
// to the closing date is not yet closed.
bool TimedPackData::IsOpen() const { return !(TimeCurrent() < IAPPackData::ParseDate(openDateTime)); }
bool TimedPackData::IsClosed() const { return IAPPackData::ParseDate(closeDateTime) < TimeCurrent(); }
bool TimedPackData::IsCanShow() const {
  // An unset isRemove counts as not removed. The calendar window plays no part here; IsAvailable
  // answers for it.
  return IsFirstShowed() && TimeRemain() > 0 && !(isRemove && isRemove->GetValue());
}

void TimedPackData::Reflect(engine::TypeBuilder<TimedPackData>& t) {
  t.Base<PackShowData>();
  t.Field("openDateTime", &TimedPackData::openDateTime)
      .Field("closeDateTime", &TimedPackData::closeDateTime)
      .Field("duration", &TimedPackData::duration)
      .Field("isRemove", &TimedPackData::isRemove);
}

// Both variables must be set. With the switch on, a purchase count of 0 gives true and a count of
// 1 gives false.
bool NewYearPackData::IsRemoteConfigWhenUserPurchase() const {
  return isIapConfigWhenUserPurchased && isIapConfigWhenUserPurchased->GetValue() && userPurchaseCount &&
         userPurchaseCount->GetValue() <= 0;
}

void NewYearPackData::Reflect(engine::TypeBuilder<NewYearPackData>& t) {
  t.Base<TimedPackData>();
  t.Field("isIapConfigWhenUserPurchased", &NewYearPackData::isIapConfigWhenUserPurchased)
      .Field("userPurchaseCount", &NewYearPackData::userPurchaseCount);
}

int64_t WorldCupPackData::TimeRemain() const {
  // Without its own duration the offer runs to the close of its window.
  if (!configDuration) return SecondsUntil(TimeEnd());
  return TimedPackData::TimeRemain();
}

// Init reaches this override through its virtual call, so configDuration decides which end is
// stored. TimeRemain has to follow the same switch: with the default duration of one day, its cap
// would make a window with three days left read as one.
DateTime WorldCupPackData::FirstEnd() const {
  return configDuration ? TimedPackData::FirstEnd() : IAPPackData::ParseDate(closeDateTime);
}

void WorldCupPackData::Reflect(engine::TypeBuilder<WorldCupPackData>& t) {
  t.Base<TimedPackData>();
  t.Field("configDuration", &WorldCupPackData::configDuration);
}

bool ValentineData::IsClaimReward() const { return Data::IsInitialized() && Data::Get<bool>(ClaimKey(), false); }
void ValentineData::SetIsClaimReward(bool value) const { Data::Set(ClaimKey(), value); }
void ValentineData::PurchaseIAP() const {
  if (isBuyIapPack) isBuyIapPack->SetValue(true);
}

void ValentineData::Reflect(engine::TypeBuilder<ValentineData>& t) {
  t.Base<TimedPackData>();
  t.Field("isBuyIapPack", &ValentineData::isBuyIapPack)
      .Field("coinRewards", &ValentineData::coinRewards)
      .Field("rewards", &ValentineData::rewards);
}

void RemoveAdData::Reflect(engine::TypeBuilder<RemoveAdData>& t) {
  t.Base<PackShowData>();
  t.Field("isRemove", &RemoveAdData::isRemove);
}

void PackShowButtonGroup::DoEnable() {
  SceneEntity::DoEnable();
  RefreshUI();
}

void PackShowButtonGroup::RefreshUI() {
  // All buttons are switched off first, because the loop below returns at the first offer that can
  // show and would leave the later ones as they were.
  if (engine::GameObject* d = buttonDefault.Get()) d->SetActive(false);
  for (const auto& entry : listData)
    if (engine::GameObject* b = entry.button.Get()) b->SetActive(false);
  for (const auto& entry : listData) {
    if (!entry.pack || !entry.pack->IsCanShow()) continue;
    if (engine::GameObject* b = entry.button.Get()) b->SetActive(true);
    return;
  }
  if (engine::GameObject* d = buttonDefault.Get()) d->SetActive(true);
}

void PackShowButtonGroup::Reflect(engine::TypeBuilder<PackShowButtonGroup>& t) {
  t.Base<SceneEntity>();
  t.Field("buttonDefault", &PackShowButtonGroup::buttonDefault).Field("listData", &PackShowButtonGroup::listData);
  t.Method("RefreshUI", &PackShowButtonGroup::RefreshUI);
}

void PackShowData::Reflect(engine::TypeBuilder<PackShowData>& t) { t.Base<EntityAsset>(); }
void StarterPackData::Reflect(engine::TypeBuilder<StarterPackData>& t) { t.Base<TimedPackData>(); }

}  // namespace game
