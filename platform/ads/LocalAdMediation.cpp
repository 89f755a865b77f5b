/*
 * Plays an ad service in-process: requests become timers on `Dispatch`, and their results reach
 * the matching unit's listeners through `Emit`. `units_` holds the state per format and unit id:
 * `Load` fills a unit, `ShowFullScreen` empties it, while banner and MREC views keep their ad and
 * are reloaded by a refresh timer. The single `showing_` slot holds the full-screen ad from
 * `ShowFullScreen` until `FinishFullScreen`. Answers to requests go through `Later`, so a request
 * returns before its listeners hear of it. `Initialize` must have completed before a load can
 * succeed.
 */
#include "platform/ads/LocalAdMediation.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Dispatch.h"

namespace platform {

const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APPOPEN";
  }
  return "BANNER";
}

bool IsFullScreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::AppOpen;
}

namespace {
bool IsAdView(AdFormat format) { return format == AdFormat::Banner || format == AdFormat::MRec; }
}  // namespace

// Held by a shared pointer so that a subscription can keep a weak one and still be dropped after
// the mediation is destroyed. Ids count up and are not reused, so a stale id matches no entry.
struct LocalAdMediation::Listeners {
  struct Entry {
    uint64_t id;
    AdFormat format;
    std::string unit;
    AdListener listener;
  };
  std::vector<Entry> entries;
  uint64_t nextId = 1;

  void Remove(uint64_t id) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; }),
                  entries.end());
  }
};

LocalAdMediation::LocalAdMediation(AdsConfig config)
    : config_(std::move(config)), listeners_(std::make_shared<Listeners>()) {}

// Cancels the timers whose ids are kept in the units. Other pending tasks, such as a display or
// hide report, find `life_` expired and do nothing.
LocalAdMediation::~LocalAdMediation() {
  for (auto& [key, unit] : units_) {
    if (unit.pendingLoad) Dispatch::Cancel(unit.pendingLoad);
    if (unit.refreshTimer) Dispatch::Cancel(unit.refreshTimer);
  }
}

void LocalAdMediation::SetOutcome(AdFormat format, AdOutcome outcome) { formatOutcomes_[format] = outcome; }
void LocalAdMediation::SetOutcome(const std::string& adUnitId, AdOutcome outcome) { unitOutcomes_[adUnitId] = outcome; }

// The unit's own outcome is looked up before that of its format, and Ready stands when neither was
// set. With Interstitial set to NoFill and unit "a" set to Ready, "a" still loads.
AdOutcome LocalAdMediation::OutcomeFor(AdFormat format, const std::string& id) const {
  if (auto it = unitOutcomes_.find(id); it != unitOutcomes_.end()) return it->second;
  if (auto it = formatOutcomes_.find(format); it != formatOutcomes_.end()) return it->second;
  return AdOutcome::Ready;
}

AdInfo LocalAdMediation::InfoOf(AdFormat format, const std::string& id, const std::string& placement) const {
  return AdInfo{id, ToString(format), config_.networkName, placement, config_.RevenueOf(format)};
}

// Tasks may hold a bare `this` because they run only while `life_` exists. A task put on
// `Dispatch` directly would lack that guard.
uint64_t LocalAdMediation::Later(double seconds, std::function<void()> task) {
  return Dispatch::After(seconds, [life = std::weak_ptr<int>(life_), task = std::move(task)] {
    if (!life.expired()) task();
  });
}

template <class F>
void LocalAdMediation::Emit(AdFormat format, const std::string& id, F call) {
  // Snapshot the ids first: a callback may subscribe or unsubscribe listeners of this unit.
  std::vector<uint64_t> ids;
  for (const auto& e : listeners_->entries)
    if (e.format == format && e.unit == id) ids.push_back(e.id);
  for (uint64_t lid : ids) {
    auto it = std::find_if(listeners_->entries.begin(), listeners_->entries.end(),
                           [lid](const Listeners::Entry& e) { return e.id == lid; });
    // Unsubscribed by an earlier callback of this same event, so it must not be called. A listener
    // added meanwhile is not in `ids` and first hears the next event.
    if (it == listeners_->entries.end()) continue;
    // The copy keeps the running callback alive: it may drop its own subscription or add another,
    // which erases or moves entries.
    AdListener copy = it->listener;
    call(copy);
  }
}

void LocalAdMediation::Initialize(std::function<void(const AdSdkConfiguration&)> done) {
  // Already initialised: the caller still gets its answer on a later tick, not inside this call.
  if (initialized_) {
    Later(0, [done = std::move(done)] {
      if (done) done(AdSdkConfiguration{true, ""});
    });
    return;
  }
  initializing_ = true;
  Later(config_.initDelaySeconds, [this, done = std::move(done)] {
    initialized_ = true;
    initializing_ = false;
    spdlog::info("[AdMediation] initialised");
    if (done) done(AdSdkConfiguration{true, ""});
  });
}

AdSubscription LocalAdMediation::Subscribe(AdFormat format, const std::string& adUnitId, AdListener listener) {
  uint64_t id = listeners_->nextId++;
  listeners_->entries.push_back({id, format, adUnitId, std::move(listener)});
  return AdSubscription([weak = std::weak_ptr<Listeners>(listeners_), id] {
    if (auto l = weak.lock()) l->Remove(id);
  });
}

void LocalAdMediation::Load(AdFormat format, const std::string& id) {
  if (id.empty()) {
    spdlog::warn("[AdMediation] load without an ad unit id ignored");
    return;
  }
  Unit& unit = UnitOf(format, id);
  if (unit.loading) {
    // The request in flight answers for both, as a mediation does with repeated loads.
    spdlog::debug("[AdMediation] {} {} already loading", ToString(format), id);
    return;
  }
  // `loading` stays false on this path, so a load made after initialisation is not swallowed by
  // this failed one.
  if (!initialized_) {
    Later(0, [this, format, id] {
      Emit(format, id, [&](const AdListener& l) {
        if (l.onLoadFailed) l.onLoadFailed(id, AdError{AdErrorCode::NotInitialized, "Mediation not initialised"});
      });
    });
    return;
  }
  // The outcome is fixed when the request is made: a `SetOutcome` during the delay affects the
  // next load. With the default settings Timeout answers after 10 s, Offline after 0.05 s and the
  // rest after 0.5 s.
  AdOutcome outcome = OutcomeFor(format, id);
  double delay = outcome == AdOutcome::Timeout   ? config_.loadTimeoutSeconds
                 : outcome == AdOutcome::Offline ? config_.offlineDelaySeconds
                                                 : config_.loadDelaySeconds;
  unit.loading = true;
  unit.pendingLoad = Later(delay, [this, format, id, outcome] {
    Unit& u = UnitOf(format, id);
    // Cleared before the listeners run, so a callback may request the next load at once.
    u.loading = false;
    u.pendingLoad = 0;
    AdError error;
    switch (outcome) {
      case AdOutcome::Ready:
      // Both leave the error code at 0, which counts as a successful load below; DisplayFailure
      // takes effect in `ShowFullScreen`.
      case AdOutcome::DisplayFailure: break;
      case AdOutcome::NoFill: error = {AdErrorCode::NoFill, "No fill"}; break;
      case AdOutcome::Timeout: error = {AdErrorCode::Timeout, "Timed out"}; break;
      case AdOutcome::Offline: error = {AdErrorCode::NoNetwork, "No network connection"}; break;
    }
    if (error.code != 0) {
      u.loaded = false;
      spdlog::info("[AdMediation] {} {} load failed ({})", ToString(format), id, error.code);
      Emit(format, id, [&](const AdListener& l) {
        if (l.onLoadFailed) l.onLoadFailed(id, error);
      });
      return;
    }
    u.loaded = true;
    // A new ad is a new impression, so a refreshed view can be paid again.
    u.impressionPaid = false;
    AdInfo info = InfoOf(format, id, u.placement);
    Emit(format, id, [&](const AdListener& l) {
      if (l.onLoaded) l.onLoaded(id, info);
    });
    // The unit is looked up again because a listener may have destroyed it, leaving `u` dangling.
    // With a presenter attached, payment waits for `AdViewDrawn`.
    if (IsAdView(format) && UnitOf(format, id).visible && !presenter_) PayAdViewImpression(format, id);
  });
}

bool LocalAdMediation::IsReady(AdFormat format, const std::string& id) const {
  // `find` rather than `UnitOf`, so that asking does not create a unit.
  auto it = units_.find({format, id});
  return it != units_.end() && it->second.loaded;
}

// --- banner and MREC ---------------------------------------------------------------------------

void LocalAdMediation::CreateAdView(AdFormat format, const std::string& id, AdViewPosition position, bool) {
  if (!IsAdView(format)) {
    spdlog::error("[AdMediation] {} is not a banner or MREC format", ToString(format));
    return;
  }
  Unit& unit = UnitOf(format, id);
  // Creating an existing view again keeps its other state, moves it and asks for a fresh ad.
  unit.created = true;
  unit.position = position;
  Load(format, id);
}

void LocalAdMediation::ShowAdView(AdFormat format, const std::string& id, const std::string& placement) {
  auto it = units_.find({format, id});
  if (it == units_.end() || !it->second.created) {
    spdlog::warn("[AdMediation] {} {} shown before it was created; ignored", ToString(format), id);
    return;
  }
  Unit& unit = it->second;
  // Updated even when the view is already visible, so the next payment carries the new placement.
  unit.placement = placement;
  if (unit.visible) return;
  unit.visible = true;
  if (unit.loaded && !unit.impressionPaid && !presenter_) {
    Later(0, [this, format, id] {
      Unit& u = UnitOf(format, id);
      // Checked again, because by this tick the view may have been hidden or destroyed, or a load
      // answer may have paid the impression.
      if (u.visible && u.loaded && !u.impressionPaid) PayAdViewImpression(format, id);
    });
  }
  ScheduleRefresh(format, id);
}

void LocalAdMediation::PayAdViewImpression(AdFormat format, const std::string& id) {
  Unit& unit = UnitOf(format, id);
  // Set before the listeners run, so a callback that shows or draws the view again does not bring
  // a second payment.
  unit.impressionPaid = true;
  AdInfo info = InfoOf(format, id, unit.placement);
  Emit(format, id, [&](const AdListener& l) {
    if (l.onRevenuePaid) l.onRevenuePaid(id, info);
  });
}

// Decides in one place whether the refresh timer runs: it drops the old timer, then starts a new
// one if auto refresh is on, the view is visible and the interval is above 0. Call it after
// changing either flag.
void LocalAdMediation::ScheduleRefresh(AdFormat format, const std::string& id) {
  Unit& unit = UnitOf(format, id);
  if (unit.refreshTimer) Dispatch::Cancel(unit.refreshTimer);
  unit.refreshTimer = 0;
  if (!unit.autoRefresh || !unit.visible || config_.bannerRefreshSeconds <= 0) return;
  unit.refreshTimer = Later(config_.bannerRefreshSeconds, [this, format, id] {
    // The timer has fired, so its id is cleared before `ScheduleRefresh` could cancel it. The next
    // round does not wait for the load's answer: at 30 s, loads are asked for at about 30, 60 and
    // 90 s, and `Load` skips one that meets a request in flight.
    UnitOf(format, id).refreshTimer = 0;
    Load(format, id);
    ScheduleRefresh(format, id);
  });
}

void LocalAdMediation::HideAdView(AdFormat format, const std::string& id) {
  auto it = units_.find({format, id});
  if (it == units_.end()) return;
  it->second.visible = false;
  ScheduleRefresh(format, id);  // cancels the refresh timer
}

void LocalAdMediation::DestroyAdView(AdFormat format, const std::string& id) {
  auto it = units_.find({format, id});
  if (it == units_.end()) return;
  // Timers go before the unit, because their callbacks use `UnitOf` and would bring the erased
  // unit back. Listeners are stored apart from units and stay subscribed.
  if (it->second.pendingLoad) Dispatch::Cancel(it->second.pendingLoad);
  if (it->second.refreshTimer) Dispatch::Cancel(it->second.refreshTimer);
  units_.erase(it);
}

void LocalAdMediation::StartAutoRefresh(AdFormat format, const std::string& id) {
  UnitOf(format, id).autoRefresh = true;
  ScheduleRefresh(format, id);
}

void LocalAdMediation::StopAutoRefresh(AdFormat format, const std::string& id) {
  // `UnitOf` adds an unknown unit, so refresh can be turned off before `CreateAdView`, which
  // leaves this flag alone.
  UnitOf(format, id).autoRefresh = false;
  ScheduleRefresh(format, id);
}

void LocalAdMediation::UpdateAdViewPosition(AdFormat format, const std::string& id, float x, float y) {
  Unit& unit = UnitOf(format, id);
  unit.x = x;
  unit.y = y;
}

void LocalAdMediation::SetAdViewBackgroundColor(AdFormat, const std::string&, float, float, float, float) {}

bool LocalAdMediation::IsAdViewShowing(AdFormat format, const std::string& id) const {
  auto it = units_.find({format, id});
  return it != units_.end() && it->second.visible;
}

// `loaded` stays true while a refresh is in flight, so the view remains listed; a failed refresh
// takes it off until a later load succeeds.
std::vector<LocalAdMediation::ShownAdView> LocalAdMediation::ShownAdViews() const {
  std::vector<ShownAdView> out;
  for (const auto& [key, unit] : units_)
    if (unit.created && unit.visible && unit.loaded) out.push_back({key.first, key.second, unit.position});
  return out;
}

// Pays at once, so listeners run inside the presenter's call. Repeated frames stop at
// `impressionPaid` until the next successful load clears it.
void LocalAdMediation::AdViewDrawn(AdFormat format, const std::string& id) {
  auto it = units_.find({format, id});
  if (it == units_.end() || !it->second.visible || !it->second.loaded || it->second.impressionPaid) return;
  PayAdViewImpression(format, id);
}

void LocalAdMediation::ClickAdView(AdFormat format, const std::string& id) {
  if (!IsAdViewShowing(format, id)) return;
  // Captured at the tap, so both ticks report the same placement even if the unit changes or is
  // destroyed in between.
  AdInfo info = InfoOf(format, id, UnitOf(format, id).placement);
  Later(0, [this, format, id, info] {
    Emit(format, id, [&](const AdListener& l) {
      if (l.onClicked) l.onClicked(id, info);
      if (l.onExpanded) l.onExpanded(id, info);
    });
    Later(0, [this, format, id, info] {
      Emit(format, id, [&](const AdListener& l) {
        if (l.onCollapsed) l.onCollapsed(id, info);
      });
    });
  });
}

// --- full-screen ads ---------------------------------------------------------------------------

void LocalAdMediation::ShowFullScreen(AdFormat format, const std::string& id, const std::string& placement) {
  if (!IsFullScreen(format)) {
    spdlog::error("[AdMediation] {} is not a full-screen format", ToString(format));
    return;
  }
  AdInfo info = InfoOf(format, id, placement);
  auto fail = [this, format, id, info](AdError error) {
    spdlog::info("[AdMediation] {} {} display failed ({})", ToString(format), id, error.code);
    Later(0, [this, format, id, info, error] {
      Emit(format, id, [&](const AdListener& l) {
        if (l.onDisplayFailed) l.onDisplayFailed(id, error, info);
      });
    });
  };
  Unit& unit = UnitOf(format, id);
  // Tested before the ad is consumed: a show refused here leaves a loaded ad ready for another
  // try.
  if (showing_.active) return fail({AdErrorCode::AnotherAdShowing, "Another ad is showing"});
  if (!unit.loaded) return fail({AdErrorCode::NotReady, "Ad not ready"});
  unit.loaded = false;  // an ad is shown once, whether it works or not
  if (OutcomeFor(format, id) == AdOutcome::DisplayFailure) return fail({AdErrorCode::DisplayFailed, "Display failed"});

  double countdown = presentation_ == AdPresentation::Overlay ? config_.CountdownOf(format) : 0;
  // The slot is taken now, before displayed is reported, so a second show in the same tick is
  // refused.
  showing_ = Showing{true, format, id, placement, Dispatch::Now() + countdown, false, false};
  // Each stage schedules the next from inside itself, which fixes their order. A rewarded overlay
  // with a 15 s countdown reports displayed and revenue on the next tick and the reward 15 s
  // later, then waits for the player to close it.
  Later(0, [this, format, id, info, countdown] {
    Emit(format, id, [&](const AdListener& l) {
      if (l.onDisplayed) l.onDisplayed(id, info);
    });
    Emit(format, id, [&](const AdListener& l) {
      if (l.onRevenuePaid) l.onRevenuePaid(id, info);
    });
    // The countdown ends: the reward is earned and the close button works.
    Later(countdown, [this, format, id, info] {
      // Set before the reward goes out, so a reward callback may already close the overlay; hidden
      // still comes on a later tick.
      showing_.canClose = true;
      if (format == AdFormat::Rewarded)
        Emit(format, id, [&](const AdListener& l) {
          if (l.onRewardReceived) l.onRewardReceived(id, AdReward{"reward", 1}, info);
        });
      if (presentation_ == AdPresentation::Instant) Later(0, [this] { FinishFullScreen(); });
    });
  });
}

void LocalAdMediation::FinishFullScreen() {
  if (!showing_.active) return;
  // The slot is copied and freed before the listeners run, so an `onHidden` callback can show the
  // next ad at once.
  Showing done = showing_;
  showing_ = Showing{};
  AdInfo info = InfoOf(done.format, done.id, done.placement);
  Emit(done.format, done.id, [&](const AdListener& l) {
    if (l.onHidden) l.onHidden(done.id, info);
  });
}

AdOverlay LocalAdMediation::Overlay() const {
  AdOverlay o;
  if (!showing_.active || presentation_ != AdPresentation::Overlay) return o;
  o.visible = true;
  o.format = showing_.format;
  o.adUnitId = showing_.id;
  o.placement = showing_.placement;
  o.networkName = config_.networkName;
  // Rounded up, so 4.2 s left reads as 5. The 1e-9 absorbs floating-point noise: 3.0000000001
  // reads as 3, not 4. The clamp keeps the number at 0 once the end has passed; `canClose` is set
  // by its own timer, not by this value.
  o.secondsLeft = std::max(0.0, std::ceil(showing_.endsAt - Dispatch::Now() - 1e-9));
  o.canClose = showing_.canClose;
  return o;
}

bool LocalAdMediation::CloseOverlay() {
  // `closed` refuses a second press until the scheduled finish runs; the ad keeps the slot until
  // then.
  if (!showing_.active || !showing_.canClose || showing_.closed) return false;
  showing_.closed = true;
  Later(0, [this] { FinishFullScreen(); });
  return true;
}

void LocalAdMediation::ClickOverlay() {
  if (!showing_.active) return;
  AdInfo info = InfoOf(showing_.format, showing_.id, showing_.placement);
  // Format and id are copied, since the ad may be finished and `showing_` reset by the time this
  // runs.
  Later(0, [this, format = showing_.format, id = showing_.id, info] {
    Emit(format, id, [&](const AdListener& l) {
      if (l.onClicked) l.onClicked(id, info);
    });
  });
}

void LocalAdMediation::ShowMediationDebugger() { spdlog::info("[AdMediation] debugger: {} units known", units_.size()); }

void LocalAdMediation::SetExtraParameter(const std::string& key, const std::string& value) { extras_[key] = value; }

}  // namespace platform
