/*
 * Keeps a booster's stock, its uses within the level and its cooldown, and carries one use from
 * the spend to its outcome. Use marks the booster busy, takes one from the stock and raises a
 * request whose answer state is shared by its copies. The answer leads either to OnFinishUse,
 * which starts the cooldown, or to Refund, which undoes the spend. Stock changes go through
 * AddCount or MinusCount, so the saved value, its mirror and the listeners stay in step. Use does
 * not test availability itself; IsCanUse has to be asked beforehand.
 */
#include "engine/reflect/Registry.h"
#include "board/boosters/BoosterData.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"
#include "shell/localization/TextFormat.h"

namespace game {

void BoosterUsingInfo::Reject() const {
  // Rejected and Done are final; None and Accepted are still open. The state is written before the
  // callback runs, so a callback that answers again finds the request closed.
  if (!answer || *answer == EBoosterAnswer::Rejected || *answer == EBoosterAnswer::Done) return;
  *answer = EBoosterAnswer::Rejected;
  if (onRejected) onRejected();
}

void BoosterUsingInfo::Used() const {
  // None passes too, so a level that applies the effect at once may call Used without Accept.
  if (!answer || *answer == EBoosterAnswer::Rejected || *answer == EBoosterAnswer::Done) return;
  *answer = EBoosterAnswer::Done;
  if (onUsed) onUsed();
}

// A variant without an entry falls back to the first one, list by list: with levelUnlocks {5, 8},
// remoteCount 1 gives 8, while 2 or -1 gives 5. Null means the list is empty. The pointer leads
// into the list, so it must not be kept across a change of it.
template <class T>
const T* BoosterData::Variant(const std::vector<T>& list) const {
  if (list.empty()) return nullptr;
  const int32_t i = remoteCount ? remoteCount->GetValue() : 0;
  return (i >= 0 && size_t(i) < list.size()) ? &list[size_t(i)] : &list[0];
}

// The default holds until a stock is saved: with countDefault 3, a first AddCount(2) stores 5, and
// later edits of the default no longer matter.
int32_t BoosterData::Count() const { return Data::Get<int32_t>(CountKey(), countDefault); }
// True means the introduction has already been given; BoosterManager looks for boosters where it
// is still false.
bool BoosterData::IsFirstShow() const { return Data::Get<bool>(id + "_is_first_show", false); }
void BoosterData::SetIsFirstShow(bool value) { Data::Set(id + "_is_first_show", value); }

int32_t BoosterData::LevelUnlock() const {
  const int32_t* v = Variant(levelUnlocks);
  return v ? *v : 0;
}

bool BoosterData::IsUnlocked() const { return !levelCurrent || levelCurrent->GetValue() >= LevelUnlock(); }

std::string BoosterData::Desc() const {
  const std::string* v = Variant(descs);
  return v ? *v : std::string();
}

std::string BoosterData::DescUse() const {
  const std::string* v = Variant(descUses);
  return v ? *v : std::string();
}

std::string BoosterData::LevelName() const {
  const std::string* v = Variant(levelNames);
  return v ? FormatText(*v, {std::to_string(LevelUnlock())}) : std::string();
}

std::string BoosterData::LevelNameKey() const {
  const std::string* v = Variant(levelNames);
  return v ? *v : std::string();
}

bool BoosterData::IsCountDown() const {
  // Before the first use timeStartUse_ is -1e18, so the elapsed time exceeds any int32 cooldown.
  return timeCountdown > 0 && engine::Time::time() - timeStartUse_ < double(timeCountdown);
}

float BoosterData::TimeCountDownRemain() const {
  if (!IsCountDown()) return 0;
  const double left = double(timeCountdown) - (engine::Time::time() - timeStartUse_);
  return float(std::clamp(left, 0.0, double(timeCountdown)));
}

bool BoosterData::IsCanUse() const {
  return IsUnlocked() && Count() > 0 && IsHaveTurnToPlay() && !isUsing_ && !IsCountDown();
}

void BoosterData::Notify(int32_t stock) {
  if (amount) amount->SetValue(stock);
  OnChangedValue.ForEach(false, [this](const char* what) {
    spdlog::error("[BoosterData] change listener of '{}' threw: {}", id, what);
  });
}

void BoosterData::AddCount(int32_t add, const std::string& reason, const std::string& placement) {
  const int32_t stock = SaturatingAdd(Count(), add);
  // Saved before Notify, so a listener that reads Count() gets the new stock.
  Data::Set(CountKey(), stock);
  Notify(stock);
  if (trackingResourceEarnAnalytics)
    trackingResourceEarnAnalytics->TrackEvent(TrackName(EResourceType::booster), TrackName(resourceName), add, reason,
                                              placement);
}

void BoosterData::MinusCount(int32_t count, const std::string& placement) {
  const int32_t stock = SaturatingAdd(Count(), -count);
  Data::Set(CountKey(), stock);
  Notify(stock);
  if (trackingResourceSpendAnalytics)
    trackingResourceSpendAnalytics->TrackEvent(TrackName(EResourceType::booster), TrackName(resourceName), count,
                                               TrackName(EResourceReason::use), placement);
}

void BoosterData::Refund(bool isFree, const std::string& placement) {
  // The busy flag and the level use are put back before AddCount, whose listeners may ask
  // IsCanUse. timeStartUse_ stays untouched, so a refused use starts no cooldown.
  isUsing_ = false;
  if (isFree) return;
  // ResetDataInLevel may have zeroed the counter while the request was open; going below zero
  // would grant an extra turn.
  if (countToPlayInLevel_ > 0) --countToPlayInLevel_;
  // The stock goes back as it was; the spend is answered by an earn of the same reason.
  AddCount(1, std::string(ToName(EResourceReason::use)), placement);
}

bool BoosterData::Use(std::function<void()> onStartEvent, std::function<void()> onFinishEvent, bool isFree,
                      const std::string& placement, std::function<void()> onRejectedEvent) {
  // Set before the spend, because MinusCount notifies listeners and they should find the booster
  // busy.
  isUsing_ = true;
  if (isFree) {
    if (trackingResourceSpendAnalytics)
      trackingResourceSpendAnalytics->TrackEvent(TrackName(EResourceType::booster), TrackName(resourceName), 1,
                                                 TrackName(EResourceReason::free), placement);
  } else {
    MinusCount(1, placement);
    ++countToPlayInLevel_;
  }
  // Runs before the answer is known, so whatever it starts has to be undone in onRejectedEvent if
  // the level refuses.
  if (onStartEvent) onStartEvent();
  if (onStartUse) onStartUse->Raise();
  // With no request event assigned there is nobody to answer, so the use completes on the spot.
  if (!boosterUsing) {
    if (onFinishEvent) onFinishEvent();
    OnFinishUse();
    return true;
  }
  BoosterUsingInfo info;
  info.boosterData = this;
  info.answer = std::make_shared<EBoosterAnswer>(EBoosterAnswer::None);
  info.onUsed = [this, onFinishEvent] {
    if (onFinishEvent) onFinishEvent();
    OnFinishUse();
  };
  info.onRejected = [this, isFree, placement, onRejectedEvent] {
    spdlog::info("[BoosterData] the level refused '{}'; the booster is given back", id);
    Refund(isFree, placement);
    if (onRejectedEvent) onRejectedEvent();
  };
  const std::shared_ptr<EBoosterAnswer> answer = info.answer;
  boosterUsing->Raise(info);
  // The level has to answer while Raise runs. One that applies the effect later must call Accept
  // before its handler returns, or the use is refunded here: a stock of 3 drops to 2 and comes
  // back to 3.
  if (*answer == EBoosterAnswer::None) info.Reject();  // no level listened
  return *answer != EBoosterAnswer::Rejected;
}

void BoosterData::OnFinishUse() {
  isUsing_ = false;
  // The cooldown counts from the applied effect, not from the request.
  timeStartUse_ = engine::Time::time();
  if (onUseComplete) onUseComplete->Raise();
}

void BoosterData::ResetDataInLevel() {
  countToPlayInLevel_ = 0;
  isUsing_ = false;
  timeStartUse_ = -1e18;
}

void BoosterData::Reflect(engine::TypeBuilder<BoosterData>& t) {
  t.Base<EntityAsset>();
  t.Field("boosterType", &BoosterData::type)  // "type" names the asset type in asset files
      .Field("displayName", &BoosterData::displayName)
      .Field("icon", &BoosterData::icon)
      .Field("tutorialIcon", &BoosterData::tutorialIcon)
      .Field("countDefault", &BoosterData::countDefault)
      .Field("levelCurrent", &BoosterData::levelCurrent)
      .Field("amount", &BoosterData::amount)
      .Field("countMaxToPlayInLevel", &BoosterData::countMaxToPlayInLevel)
      .Field("price", &BoosterData::price)
      .Field("timeCountdown", &BoosterData::timeCountdown)
      .Field("remoteCount", &BoosterData::remoteCount)
      .Field("levelUnlocks", &BoosterData::levelUnlocks)
      .Field("descs", &BoosterData::descs)
      .Field("descUses", &BoosterData::descUses)
      .Field("levelNames", &BoosterData::levelNames)
      .Field("descWarringWhenNotHaveTurn", &BoosterData::descWarringWhenNotHaveTurn)
      .Field("descWarringWhenUsing", &BoosterData::descWarringWhenUsing)
      .Field("descTurnRemain", &BoosterData::descTurnRemain)
      .Field("boosterUsing", &BoosterData::boosterUsing)
      .Field("onStartUse", &BoosterData::onStartUse)
      .Field("onUseComplete", &BoosterData::onUseComplete)
      .Field("effect", &BoosterData::effect)
      .Field("resourceName", &BoosterData::resourceName)
      .Field("trackingResourceEarnAnalytics", &BoosterData::trackingResourceEarnAnalytics)
      .Field("trackingResourceSpendAnalytics", &BoosterData::trackingResourceSpendAnalytics);
}

void DelayBoosterData::Reflect(engine::TypeBuilder<DelayBoosterData>& t) {
  t.Base<BoosterData>();
  t.Field("timeAddToLevel", &DelayBoosterData::timeAddToLevel);
}

BoosterData* BoosterSources::GetData(EBoosterType type) const {
  for (const auto& b : listData)
    if (b && b->type == type) return b.Get();
  return nullptr;
}

void BoosterSources::Reflect(engine::TypeBuilder<BoosterSources>& t) {
  t.Base<EntityAsset>();
  t.Field("listData", &BoosterSources::listData);
}

}  // namespace game
