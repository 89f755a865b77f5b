/*
 * Adds to the placement cores what the game's own placements need: where the ad was asked for,
 * when a banner reloads, from which level interstitials may show and how a reward reaches its
 * asker. Initialize subscribes to the unit's events if the unit has the expected type. Show
 * records the placement and passes the request to the core; a later revenue report reads that
 * placement for analytics and adds to the revenue book. CleanUp drops the subscriptions, after
 * which Initialize can subscribe again. A rewarded show also has its own RewardShow state, which
 * keeps the delayed reward ahead of the hidden callback.
 */
#include "services/ads/AdPlacements.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/tween/Tween.h"
#include "framework/runner/App.h"
#include "services/ads/MaxAdFormats.h"
#include "services/attribution/AdjustLog.h"

namespace game {

namespace {
constexpr const char* kUsd = "USD";

using InfoCallback = Delegate<void(const std::string&, const platform::AdInfo&)>;
using ErrorCallback = Delegate<void(const std::string&, const platform::AdError&)>;
using RemoveAdCallback = BaseVariable<bool>::ValueCallback;

std::string PlatformText(EAdPlatform p) { return std::string(ToName(p)); }
}  // namespace

// Books one paid impression. The variables are optional and independent, except that without a
// counter there is no milestone event. Placements that point to the same variables share one total
// and one count.
void AdRevenueBook::Add(double revenue) {
  if (adTotalRevenue) adTotalRevenue->SetValue(adTotalRevenue->GetValue() + static_cast<float>(revenue));
  if (!adImpressionCount) return;
  // Uses the value SetValue returns for the milestone test. Going from 9 to 10 sends the event, 11
  // to 19 do not, and 20 sends it again; the count > 0 test is there because 0 % 10 is also 0.
  const int32_t count = adImpressionCount->SetValue(adImpressionCount->GetValue() + 1);
  if (count > 0 && count % 10 == 0 && adImpression10ReachedAnalytics)
    adImpression10ReachedAnalytics->TrackEvent(0.0, std::string(kUsd));
}

// ---- banner ----

void BannerAd::Reflect(engine::TypeBuilder<BannerAd>& t) {
  t.Base<BannerAdCore>();
  t.Field("timeRefresh", &BannerAd::timeRefresh);
  t.Field("trackingAdImpressionAnalytics", &BannerAd::trackingAdImpressionAnalytics);
  t.Field("trackingAdBannerImpressionRemoteAnalytics", &BannerAd::trackingAdBannerImpressionRemoteAnalytics);
  t.Field("adImpressionCount", &BannerAd::adImpressionCount);
  t.Field("adTotalRevenue", &BannerAd::adTotalRevenue);
  t.Field("adImpression10ReachedAnalytics", &BannerAd::adImpression10ReachedAnalytics);
}

// A missing, zero or negative period leaves refreshing to the service. A positive one, say 30,
// means that RefreshRoutine loads the banner at that interval.
bool BannerAd::IsAutoRefresh() { return !timeRefresh || timeRefresh->GetValue() <= 0; }

std::string BannerAd::BannerRefreshType() {
  // Uses the same condition as IsAutoRefresh, so a period of 30 is reported as
  // "refresh_in_30_seconds".
  if (timeRefresh && timeRefresh->GetValue() > 0) return "refresh_in_" + std::to_string(timeRefresh->GetValue()) + "_seconds";
  return "auto_refresh";
}

void BannerAd::Initialize() {
  BannerAdCore::Initialize();
  // The Active test keeps a repeated Initialize from adding a second listener.
  if (isRemoveAd && !removeAdSubscription_.Active())
    removeAdSubscription_ = isRemoveAd->AddListener(RemoveAdCallback::Bind<&BannerAd::OnRemoveAd>(this));
  // The cast gives null for a missing unit or one of another type, and the banner then gets no
  // events. The empty test prevents double subscription, which would book each revenue report
  // twice.
  if (auto* unit = dynamic_cast<MaxBannerAdFormat*>(adFormat.Get()); unit && unitSubscriptions_.empty()) {
    adPlatForm_ = EAdPlatform::max;
    unitSubscriptions_.push_back(unit->onAdRevenuePaidEvent.Add(InfoCallback::Bind<&BannerAd::OnAdRevenuePaidEvent>(this)));
    unitSubscriptions_.push_back(unit->onAdLoadedEvent.Add(InfoCallback::Bind<&BannerAd::OnAdLoadedEvent>(this)));
    unitSubscriptions_.push_back(unit->onAdLoadFailedEvent.Add(ErrorCallback::Bind<&BannerAd::OnAdLoadFailedEvent>(this)));
  }
  // Closed by default; UpdateRefreshAd opens it only when a refresh period is set.
  isCanRefresh_ = false;
  UpdateRefreshAd();
}

void BannerAd::CleanUp() {
  BannerAdCore::CleanUp();
  // Dropping the handles unsubscribes (nothing to do for a unit already torn down).
  unitSubscriptions_.clear();
  // The routine is started through App and uses this object's members, so it has to be stopped
  // here and not left running after cleanup.
  StopRefreshAd();
  removeAdSubscription_.Reset();
}

void BannerAd::Show(EPlacement placement) {
  BannerAdCore::Show();
  placement_ = placement;
  // Runs even if the core showed nothing. With a period set, the first pass of the routine then
  // loads a unit that was not ready, unless remove-ads is owned.
  UpdateRefreshAd();
}

void BannerAd::Hide() {
  BannerAdCore::Hide();
  // No timed loads happen behind a hidden banner; the next Show starts the routine again.
  StopRefreshAd();
}

void BannerAd::Destroy() {
  BannerAdCore::Destroy();
  StopRefreshAd();
}

void BannerAd::OnRemoveAd(const bool&) {
  // The listener runs for a change in either direction, so the flag is read again here. A banner
  // that is not showing needs no teardown.
  if (IsRemoveAd() && IsShowed()) Destroy();
}

void BannerAd::UpdateRefreshAd() {
  // Stopping first keeps a single routine alive, however often Initialize and Show are called.
  StopRefreshAd();
  auto* unit = dynamic_cast<MaxBannerAdFormat*>(adFormat.Get());
  if (!unit || !timeRefresh || timeRefresh->GetValue() <= 0) return;
  // The service's own refresh is turned off before the timed one starts, otherwise both would
  // reload the same banner.
  unit->StopAutoRefresh();
  // Set before the routine starts, so its first pass loads at once instead of waiting for a load
  // event.
  isCanRefresh_ = true;
  routineRefreshAd_ = App::StartRoutine(RefreshRoutine());
}

void BannerAd::StopRefreshAd() {
  if (routineRefreshAd_.IsRunning()) App::StopRoutine(routineRefreshAd_);
  routineRefreshAd_ = {};
}

// Loads the banner once per period and has no end of its own; StopRefreshAd ends it. isCanRefresh_
// allows one load at a time. With a period of 10 and a load that takes 25 seconds, the passes at
// 10 and 20 are skipped and the one at 30 loads again.
engine::Routine BannerAd::RefreshRoutine() {
  for (;;) {
    if (!IsRemoveAd() && isCanRefresh_) {
      isCanRefresh_ = false;
      if (adFormat) adFormat->Load();
    }
    // Read again on each pass, so a changed period applies from the next wait. A negative value is
    // treated as 0.
    const int32_t seconds = timeRefresh ? timeRefresh->GetValue() : 0;
    co_await engine::WaitForSeconds(static_cast<float>(seconds > 0 ? seconds : 0));
  }
}

void BannerAd::OnAdLoadedEvent(const std::string&, const platform::AdInfo&) { isCanRefresh_ = true; }
// A failure has to reopen the gate as well, or one failed load would block the passes that follow.
void BannerAd::OnAdLoadFailedEvent(const std::string&, const platform::AdError&) { isCanRefresh_ = true; }

// Reports a paid impression under the placement of the latest Show. The two analytics events
// depend on their assets being assigned, while the AdjustLog call and the revenue book do not
// depend on them.
void BannerAd::OnAdRevenuePaidEvent(const std::string& unitId, const platform::AdInfo& info) {
  const std::string platformText = PlatformText(adPlatForm_);
  const TrackText placement = std::string(ToName(placement_));
  if (trackingAdImpressionAnalytics)
    trackingAdImpressionAnalytics->TrackEvent(info.adFormat, platformText, info.networkName, placement, 1, info.revenue,
                                              std::string(kUsd));
  AdjustLog::TrackAdRevenue(info.revenue, info.networkName, unitId, info.adFormat, platformText);
  if (trackingAdBannerImpressionRemoteAnalytics)
    trackingAdBannerImpressionRemoteAnalytics->TrackEvent(info.adFormat, platformText, info.networkName, placement, 1,
                                                          info.revenue, BannerRefreshType(), std::string(kUsd));
  AdRevenueBook{adImpressionCount, adTotalRevenue, adImpression10ReachedAnalytics}.Add(info.revenue);
}

// ---- interstitial ----

void InterAd::Reflect(engine::TypeBuilder<InterAd>& t) {
  t.Base<InterAdCore>();
  t.Field("levelCurrent", &InterAd::levelCurrent);
  t.Field("levelShow", &InterAd::levelShow);
  t.Field("trackingAdImpressionAnalytics", &InterAd::trackingAdImpressionAnalytics);
  t.Field("adImpressionCount", &InterAd::adImpressionCount);
  t.Field("adTotalRevenue", &InterAd::adTotalRevenue);
  t.Field("adImpression10ReachedAnalytics", &InterAd::adImpression10ReachedAnalytics);
}

// Adds a level gate to the core's readiness test. With levelShow at 5, level 4 is refused and
// level 5 passes. A missing variable counts as 0, so without both the gate is open.
bool InterAd::IsCanShow() {
  if (!InterAdCore::IsCanShow()) return false;
  const int32_t current = levelCurrent ? levelCurrent->GetValue() : 0;
  const int32_t first = levelShow ? levelShow->GetValue() : 0;
  return current >= first;
}

void InterAd::Show(EPlacement placement, AdCallback onAdDisplayFailed, AdCallback onAdHidden) {
  // Stored before the show starts, because the revenue report reads it and may arrive while the ad
  // is still up.
  placement_ = placement;
  // The core calls the overridden IsCanShow, so the level gate applies here too. Remove-ads is
  // tested before it, so an owner gets onAdHidden at once even below the first level.
  InterAdCore::Show(std::move(onAdDisplayFailed), std::move(onAdHidden));
}

void InterAd::Initialize() {
  InterAdCore::Initialize();
  // Same guard as for the banner: no events from a unit of another type and no second set of
  // subscriptions.
  if (auto* unit = dynamic_cast<MaxInterAdFormat*>(adFormat.Get()); unit && unitSubscriptions_.empty()) {
    adPlatForm_ = EAdPlatform::max;
    unitSubscriptions_.push_back(unit->onAdRevenuePaidEvent.Add(InfoCallback::Bind<&InterAd::OnAdRevenuePaidEvent>(this)));
    unitSubscriptions_.push_back(unit->onAdDisplayedEvent.Add(InfoCallback::Bind<&InterAd::OnAdDisplayedEvent>(this)));
    unitSubscriptions_.push_back(unit->onAdHiddenEvent.Add(InfoCallback::Bind<&InterAd::OnAdHiddenEvent>(this)));
  }
}

void InterAd::CleanUp() {
  InterAdCore::CleanUp();
  // An emptied list is also what lets a later Initialize subscribe again.
  unitSubscriptions_.clear();
}

void InterAd::OnAdDisplayedEvent(const std::string&, const platform::AdInfo&) { adShowType_ = EAdShowType::success; }
void InterAd::OnAdHiddenEvent(const std::string&, const platform::AdInfo&) {}

void InterAd::OnAdRevenuePaidEvent(const std::string& unitId, const platform::AdInfo& info) {
  // Revenue is paid for an ad that was displayed, so the status is set here too and does not
  // depend on the displayed event having come first.
  adShowType_ = EAdShowType::success;
  const std::string platformText = PlatformText(adPlatForm_);
  if (trackingAdImpressionAnalytics)
    trackingAdImpressionAnalytics->TrackEvent(info.adFormat, platformText, info.networkName,
                                              std::string(ToName(placement_)), static_cast<int32_t>(adShowType_),
                                              info.revenue, std::string(kUsd));
  AdjustLog::TrackAdRevenue(info.revenue, info.networkName, unitId, info.adFormat, platformText);
  AdRevenueBook{adImpressionCount, adTotalRevenue, adImpression10ReachedAnalytics}.Add(info.revenue);
}

// ---- rewarded ----

namespace {
// One rewarded show as its caller sees it: the reward is delivered after its delay and hidden only
// after that, each at most once and only while the caller's owner (when given) still exists.
struct RewardShow {
  AdCallback onDisplayed, onReward, onHidden;
  // Kept as an id and not as a pointer, because the owner may be destroyed during the ad or the
  // delay; Resolve then gives null.
  engine::ObjectId owner;
  // Tells a show without an owner, whose callbacks run regardless, from one whose owner has gone.
  bool hasOwner = false;
  // True from the reward report until the delayed delivery; Hidden must hold back during that
  // time.
  bool rewardPending = false;
  bool hiddenArrived = false;

  bool OwnerAlive() const { return !hasOwner || engine::Object::Resolve(owner) != nullptr; }
  static void Run(AdCallback& slot, bool alive) {
    // The slot is emptied even when the owner is gone, so a dropped callback cannot run later.
    // Taking it out first also guards against a callback that leads back here.
    AdCallback cb = std::move(slot);
    slot = nullptr;
    if (cb && alive) cb();
  }
  void Displayed() { Run(onDisplayed, OwnerAlive()); }
  // Delivers the reward and then catches up on a hidden report that came during the delay.
  // Sequence: reward reported, ad hidden, delay ends; the caller sees reward and then hidden. If
  // the ad is hidden after the delivery, Hidden runs that callback itself.
  void Reward() {
    rewardPending = false;
    Run(onReward, OwnerAlive());
    if (hiddenArrived) Run(onHidden, OwnerAlive());
  }
  void Hidden() {
    // Recorded first, so that Reward knows it has to run onHidden when the delivery is still
    // outstanding.
    hiddenArrived = true;
    if (!rewardPending) Run(onHidden, OwnerAlive());
  }
};
}  // namespace

void RewardAd::Reflect(engine::TypeBuilder<RewardAd>& t) {
  t.Base<RewardAdCore>();
  t.Field("trackingAdImpressionAnalytics", &RewardAd::trackingAdImpressionAnalytics);
  t.Field("adImpressionCount", &RewardAd::adImpressionCount);
  t.Field("adTotalRevenue", &RewardAd::adTotalRevenue);
  t.Field("rewardAdImpressionAnalytics", &RewardAd::rewardAdImpressionAnalytics);
  t.Field("adImpression10ReachedAnalytics", &RewardAd::adImpression10ReachedAnalytics);
  t.Field("watchAdMission", &RewardAd::watchAdMission);
}

void RewardAd::Show(EPlacement placement, AdCallback onAdDisplayed, AdCallback onAdReceivedReward,
                    AdCallback onAdHidden, engine::Object* owner) {
  Show(std::string(ToName(placement)), std::move(onAdDisplayed), std::move(onAdReceivedReward), std::move(onAdHidden),
       owner);
}

void RewardAd::Show(const std::string& placement, AdCallback onAdDisplayed, AdCallback onAdReceivedReward,
                    AdCallback onAdHidden, engine::Object* owner) {
  placement_ = placement;
  // The three callbacks below share this one state, and it lives as long as one of them or the
  // pending delivery holds it. A later show gets its own, so their callbacks cannot mix.
  auto show = std::make_shared<RewardShow>();
  show->onDisplayed = std::move(onAdDisplayed);
  show->onReward = std::move(onAdReceivedReward);
  show->onHidden = std::move(onAdHidden);
  if (owner) {
    show->owner = owner->Id();
    show->hasOwner = true;
  }
  AdCallback displayed = [show] { show->Displayed(); };
  AdCallback reward = [this, show] {
    // A second report during the delay is ignored, so the mission is not counted twice and no
    // second delivery is scheduled.
    if (show->rewardPending) return;
    show->rewardPending = true;
    // The ad was watched to its reward: the mission counts it whether or not the asker is still there.
    auto deliver = [show, mission = engine::Ref<MissionVariable>(watchAdMission.Get())] {
      // Held by a reference that can be tested, since the mission variable may be gone when the
      // delay ends.
      if (MissionVariable* m = mission.Get()) m->Add(1);
      show->Reward();
    };
    engine::TweenHandle delay = engine::Tween::DelayedCall(this, kRewardDelay, deliver);
    if (delay.IsActive())
      delay.SetUpdate(true);
    else
      deliver();  // no tween manager running: deliver now rather than never
  };
  AdCallback hidden = [show] { show->Hidden(); };
  // With remove-ads the core runs these wrappers at once, in the order displayed, reward, hidden.
  // The reward still goes through the delay and counts for the mission, and onHidden waits for it
  // just as after a real ad.
  RewardAdCore::Show(std::move(displayed), std::move(reward), std::move(hidden));
}

void RewardAd::Initialize() {
  RewardAdCore::Initialize();
  // Subscribes under the same conditions as InterAd. These events serve the bookkeeping; the
  // caller's callbacks travel separately through ShowAd.
  if (auto* unit = dynamic_cast<MaxRewardAdFormat*>(adFormat.Get()); unit && unitSubscriptions_.empty()) {
    adPlatForm_ = EAdPlatform::max;
    unitSubscriptions_.push_back(unit->onAdRevenuePaidEvent.Add(InfoCallback::Bind<&RewardAd::OnAdRevenuePaidEvent>(this)));
    unitSubscriptions_.push_back(unit->onAdDisplayedEvent.Add(InfoCallback::Bind<&RewardAd::OnAdDisplayedEvent>(this)));
    unitSubscriptions_.push_back(unit->onAdHiddenEvent.Add(InfoCallback::Bind<&RewardAd::OnAdHiddenEvent>(this)));
  }
}

void RewardAd::CleanUp() {
  RewardAdCore::CleanUp();
  unitSubscriptions_.clear();
}

void RewardAd::OnAdDisplayedEvent(const std::string&, const platform::AdInfo&) { adShowType_ = EAdShowType::success; }
void RewardAd::OnAdHiddenEvent(const std::string&, const platform::AdInfo&) {}

void RewardAd::OnAdRevenuePaidEvent(const std::string& unitId, const platform::AdInfo& info) {
  adShowType_ = EAdShowType::success;
  const std::string platformText = PlatformText(adPlatForm_);
  AdjustLog::TrackAdRevenue(info.revenue, info.networkName, unitId, info.adFormat, platformText);
  if (rewardAdImpressionAnalytics) rewardAdImpressionAnalytics->TrackEvent(info.revenue, std::string(kUsd));
  if (trackingAdImpressionAnalytics)
    trackingAdImpressionAnalytics->TrackEvent(info.adFormat, platformText, info.networkName, placement_,
                                              static_cast<int32_t>(adShowType_), info.revenue, std::string(kUsd));
  AdRevenueBook{adImpressionCount, adTotalRevenue, adImpression10ReachedAnalytics}.Add(info.revenue);
}

}  // namespace game
