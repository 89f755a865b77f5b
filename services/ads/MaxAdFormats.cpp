/*
 * Connects ad units to the mediation service: calls go out with the unit's format and id, and
 * reports come back through one listener per unit. A report is checked against the unit's id,
 * logged and passed to a callback list; where it changes the course of a show, a full-screen unit
 * then calls its core. View units and full-screen units have separate bases, and the full-screen
 * one is a template whose rewarded branches are settled at compile time. A unit has to be
 * subscribed before a load for that load's reports to reach it.
 */
#include "services/ads/MaxAdFormats.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "services/ads/AdsPlatform.h"

namespace game {

namespace {
using platform::AdError;
using platform::AdInfo;
using platform::AdReward;

// Handed to a list's ForEach to log a subscriber that throws, together with the unit concerned. It
// keeps only a pointer to the id, which is enough because Pass creates it for a single call.
struct ListError {
  const std::string* unit;
  void operator()(const char* what) const { spdlog::error("[Max] a subscriber of ad unit {} threw: {}", *unit, what); }
};

// Looked up afresh on every call, so a mediation installed later gets the calls made from then on,
// while an earlier subscription was made with the previous one.
platform::IAdMediation& Ads() { return AdsPlatform::Mediation(); }

/// Passes a report of `unit` to one of its lists.
template <class Event, class... A>
void Pass(Event& event, const std::string& unit, const std::string& id, const A&... args) {
  // `unit` serves only the error log; subscribers receive `id` followed by the report's own
  // arguments.
  event.ForEach(false, ListError{&unit}, id, args...);
}

void LogReport(const char* noun, const char* what, const std::string& id) {
  spdlog::info("[Max] {} {} for ad unit ID: {}", noun, what, id);
}
void LogFailure(const char* verb, const char* noun, const std::string& id, const AdError& e) {
  spdlog::warn("[Max] Failed to {} {} for ad unit ID: {}. Error: {} (Code: {})", verb, noun, id, e.message, e.code);
}
void LogRevenue(const char* noun, const std::string& id, const AdInfo& info) {
  spdlog::info("[Max] {} revenue paid for ad unit ID: {}. Revenue: {} USD", noun, id, info.revenue);
}
}  // namespace

// ---- banner and medium rectangle ----

void MaxAdViewFormat::Reflect(engine::TypeBuilder<MaxAdViewFormat>& t) {
  t.Base<MaxBannerAdAdaptiveFormat>();
  t.Field("isAdaptive", &MaxAdViewFormat::isAdaptive);
  t.Field("adPosition", &MaxAdViewFormat::adPosition);
  t.Field("adBackGroundColor", &MaxAdViewFormat::adBackGroundColor);
}

void MaxAdViewFormat::Subscribe() {
  // The lambdas hold a bare `this`, so the subscription must not outlive the unit; keeping it in
  // subscription_ ties the two together. They call virtual handlers, so an override in a subclass
  // receives the report.
  platform::AdListener l;
  l.onLoaded = [this](const std::string& id, const AdInfo& info) { OnAdLoaded(id, info); };
  l.onLoadFailed = [this](const std::string& id, const AdError& e) { OnAdLoadFailed(id, e); };
  l.onClicked = [this](const std::string& id, const AdInfo& info) { OnAdClicked(id, info); };
  l.onRevenuePaid = [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); };
  l.onExpanded = [this](const std::string& id, const AdInfo& info) { OnAdExpanded(id, info); };
  l.onCollapsed = [this](const std::string& id, const AdInfo& info) { OnAdCollapsed(id, info); };
  // The service gets the id as it is now, while the handlers compare with adUnitId as it is when a
  // report arrives. Subscribe under "a" and then set "b", and reports for "a" are dropped.
  subscription_ = Ads().Subscribe(ViewFormat(), adUnitId, std::move(l));
}

void MaxAdViewFormat::Initialize() {
  AdFormat::Initialize();
  // The view has to exist before it can be coloured. The subscription comes last, so on a first
  // Initialize a report made during these two calls reaches no handler of this unit.
  Ads().CreateAdView(ViewFormat(), adUnitId, adPosition, isAdaptive);
  Ads().SetAdViewBackgroundColor(ViewFormat(), adUnitId, adBackGroundColor.r, adBackGroundColor.g, adBackGroundColor.b,
                                 adBackGroundColor.a);
  Subscribe();
}

void MaxAdViewFormat::CleanUp() {
  AdFormat::CleanUp();
  // This ends the reports only; the view in the service is removed through Destroy.
  subscription_.Reset();
}

void MaxAdViewFormat::Load() { Ads().Load(ViewFormat(), adUnitId); }
void MaxAdViewFormat::Show() { Ads().ShowAdView(ViewFormat(), adUnitId); }
void MaxAdViewFormat::Hide() { Ads().HideAdView(ViewFormat(), adUnitId); }
void MaxAdViewFormat::Destroy() { Ads().DestroyAdView(ViewFormat(), adUnitId); }
void MaxAdViewFormat::UpdatePosition(float x, float y) { Ads().UpdateAdViewPosition(ViewFormat(), adUnitId, x, y); }
void MaxAdViewFormat::StopAutoRefresh() { Ads().StopAutoRefresh(ViewFormat(), adUnitId); }
void MaxAdViewFormat::StartAutoRefresh() { Ads().StartAutoRefresh(ViewFormat(), adUnitId); }

// The view handlers all end with their callback list: no reload and no core step follows, unlike
// in the full-screen units.
void MaxAdViewFormat::OnAdLoaded(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  LogReport(LogNames().noun, LogNames().loaded, id);
  Pass(onAdLoadedEvent, adUnitId, id, info);
}
void MaxAdViewFormat::OnAdLoadFailed(const std::string& id, const AdError& e) {
  if (id != adUnitId) return;
  LogFailure("load", LogNames().lowerNoun, id, e);
  Pass(onAdLoadFailedEvent, adUnitId, id, e);
}
void MaxAdViewFormat::OnAdClicked(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  LogReport(LogNames().noun, "clicked", id);
  Pass(onAdClickedEvent, adUnitId, id, info);
}
void MaxAdViewFormat::OnAdRevenuePaid(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  LogRevenue(LogNames().noun, id, info);
  Pass(onAdRevenuePaidEvent, adUnitId, id, info);
}
void MaxAdViewFormat::OnAdExpanded(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  LogReport(LogNames().noun, "expanded", id);
  Pass(onAdExpandedEvent, adUnitId, id, info);
}
void MaxAdViewFormat::OnAdCollapsed(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  LogReport(LogNames().noun, "collapsed", id);
  Pass(onAdCollapsedEvent, adUnitId, id, info);
}

void MaxBannerAdFormat::Initialize() {
  MaxAdViewFormat::Initialize();
  // Has to follow the base Initialize, which creates the view that is hidden here.
  Hide();
}

const MaxLogNames& MaxBannerAdFormat::LogNames() const {
  static constexpr MaxLogNames kNames{"Banner ad", "banner ad", "loaded", "displayed"};
  return kNames;
}
const MaxLogNames& MaxMRECAdFormat::LogNames() const {
  static constexpr MaxLogNames kNames{"MREC ad", "MREC ad", "loaded", "displayed"};
  return kNames;
}

// ---- interstitial, rewarded and app open ----

template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::Subscribe() {
  platform::AdListener l;
  l.onLoaded = [this](const std::string& id, const AdInfo& info) { OnAdLoaded(id, info); };
  l.onLoadFailed = [this](const std::string& id, const AdError& e) { OnAdLoadFailed(id, e); };
  l.onDisplayed = [this](const std::string& id, const AdInfo& info) { OnAdDisplayed(id, info); };
  l.onClicked = [this](const std::string& id, const AdInfo& info) { OnAdClicked(id, info); };
  l.onRevenuePaid = [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); };
  l.onHidden = [this](const std::string& id, const AdInfo& info) { OnAdHidden(id, info); };
  l.onDisplayFailed = [this](const std::string& id, const AdError& e, const AdInfo& info) { OnAdDisplayFailed(id, e, info); };
  // Must run before the listener is moved into the service, since nothing can be added to `l`
  // after that. The rewarded unit puts its reward handler in here.
  AddListeners(l);
  subscription_ = Ads().Subscribe(kFormat, this->adUnitId, std::move(l));
}

template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::Initialize() {
  Core::Initialize();
  // Subscribed ahead of Load, so that even a mediation that answers at once finds the listener in
  // place.
  Subscribe();
  Load();
}

template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::CleanUp() {
  Core::CleanUp();
  subscription_.Reset();
}

template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::Load() {
  // `this->` is required: adUnitId comes from the template parameter Core, where the compiler
  // doesn't look up a plain name.
  Ads().Load(kFormat, this->adUnitId);
}
template <class Core, platform::AdFormat kFormat>
bool MaxFullScreenAdFormat<Core, kFormat>::IsReady() {
  return Ads().IsReady(kFormat, this->adUnitId);
}
template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::Show() {
  Ads().ShowFullScreen(kFormat, this->adUnitId);
}

template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::OnAdLoaded(const std::string& id, const AdInfo& info) {
  if (id != this->adUnitId) return;
  LogReport(LogNames().noun, LogNames().loaded, id);
  Pass(onAdLoadedEvent, this->adUnitId, id, info);
}
template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::OnAdLoadFailed(const std::string& id, const AdError& e) {
  if (id != this->adUnitId) return;
  LogFailure("load", LogNames().lowerNoun, id, e);
  Pass(onAdLoadFailedEvent, this->adUnitId, id, e);
  // Discarded at compile time for the other kinds, so their cores need no AdLoadFailed. No kind
  // asks for another load here.
  if constexpr (kRewarded) this->AdLoadFailed();
}
template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::OnAdDisplayed(const std::string& id, const AdInfo& info) {
  if (id != this->adUnitId) return;
  LogReport(LogNames().noun, LogNames().displayed, id);
  Pass(onAdDisplayedEvent, this->adUnitId, id, info);
  // Only the rewarded core is told of the display; for the other kinds the report ends with the
  // list.
  if constexpr (kRewarded) this->AdDisplayed();
}
template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::OnAdDisplayFailed(const std::string& id, const AdError& e,
                                                            const AdInfo& info) {
  if (id != this->adUnitId) return;
  LogFailure("display", LogNames().lowerNoun, id, e);
  // The reload is requested before the list and the core hear of the failure, so code run from
  // their callbacks finds it already asked for. A rewarded unit with isLoadAdWhenFailed off
  // requests nothing here.
  if constexpr (kRewarded) {
    if (this->isLoadAdWhenFailed) Load();
  } else {
    Load();
  }
  Pass(DisplayFailedEvent(), this->adUnitId, id, e, info);
  // The core comes last, after every subscriber. A rewarded unit takes the same closing step as in
  // OnAdHidden, while the other kinds have a separate one for failure.
  if constexpr (kRewarded)
    this->AdHidden();
  else
    this->AdDisplayFailed();
}
template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::OnAdClicked(const std::string& id, const AdInfo& info) {
  if (id != this->adUnitId) return;
  LogReport(LogNames().noun, "clicked", id);
  Pass(onAdClickedEvent, this->adUnitId, id, info);
}
template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::OnAdHidden(const std::string& id, const AdInfo& info) {
  if (id != this->adUnitId) return;
  LogReport(LogNames().noun, "hidden", id);
  // Same order as on a display failure: reload, list, core. The rewarded unit has a flag for each
  // outcome: with isLoadAdWhenFailed true and isLoadAdWhenHidden false, a failed display requests
  // a new ad and a closed one doesn't.
  if constexpr (kRewarded) {
    if (this->isLoadAdWhenHidden) Load();
  } else {
    Load();
  }
  Pass(onAdHiddenEvent, this->adUnitId, id, info);
  this->AdHidden();
}
template <class Core, platform::AdFormat kFormat>
void MaxFullScreenAdFormat<Core, kFormat>::OnAdRevenuePaid(const std::string& id, const AdInfo& info) {
  if (id != this->adUnitId) return;
  // Revenue never reaches the core from here; code that counts it has to subscribe to
  // onAdRevenuePaidEvent.
  LogRevenue(LogNames().noun, id, info);
  Pass(onAdRevenuePaidEvent, this->adUnitId, id, info);
}

// The member bodies live in this .cpp and the header declares these three instantiations extern,
// so another core and format pair needs its own line in both places. They have to stay below the
// bodies, because only members already defined at this point are instantiated.
template class MaxFullScreenAdFormat<InterAdFormat, platform::AdFormat::Interstitial>;
template class MaxFullScreenAdFormat<RewardAdFormat, platform::AdFormat::Rewarded>;
template class MaxFullScreenAdFormat<AppOpenFormat, platform::AdFormat::AppOpen>;

const MaxLogNames& MaxInterAdFormat::LogNames() const {
  static constexpr MaxLogNames kNames{"Interstitial ad", "interstitial ad", "loaded successfully", "displayed"};
  return kNames;
}

const MaxLogNames& MaxRewardAdFormat::LogNames() const {
  // Gives lines such as "[Max] Ad loaded successfully for ad unit ID: ...". App-open units call
  // themselves "Ad" too, so the unit id is what tells the two apart in a log.
  static constexpr MaxLogNames kNames{"Ad", "ad", "loaded successfully", "displayed successfully"};
  return kNames;
}
void MaxRewardAdFormat::AddListeners(platform::AdListener& l) {
  l.onRewardReceived = [this](const std::string& id, const AdReward& r, const AdInfo& info) { OnAdReceivedReward(id, r, info); };
}
void MaxRewardAdFormat::OnAdReceivedReward(const std::string& id, const AdReward& r, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad received reward: {} ({}) for ad unit ID: {}", r.label, r.amount, id);
  // Subscribers get the label and amount; the core learns only that a reward was earned. The show
  // isn't closed and no load is requested at this point, as both belong to OnAdHidden.
  Pass(onAdReceivedRewardEvent, adUnitId, id, r, info);
  AdReceivedReward();
}

const MaxLogNames& MaxAppOpenAdFormat::LogNames() const {
  static constexpr MaxLogNames kNames{"Ad", "ad", "loaded", "displayed"};
  return kNames;
}
// Replaces the template's Initialize entirely, so AppOpenFormat::Initialize isn't run either.
// Loads come from a call to Load, or from the reload after a hide or a display failure.
void MaxAppOpenAdFormat::Initialize() { Subscribe(); }

}  // namespace game
