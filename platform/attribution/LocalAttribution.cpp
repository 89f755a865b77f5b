/*
 * Records attribution events and ad revenue in memory once a valid configuration has started it,
 * and counts the reports it refuses. The id and attribution queries fix their answer at the call
 * and deliver it through Dispatch after the scripted delay, unless the object is destroyed first.
 */
#include "platform/attribution/LocalAttribution.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/Random.h"
#include "platform/core/Dispatch.h"

namespace platform {

namespace {
// Zero is accepted; -0.01, NaN and infinity are not.
bool ValidRevenue(double v) { return std::isfinite(v) && v >= 0; }
}  // namespace

void LocalAttribution::Start(const AttributionConfig& config) {
  if (started_) {
    spdlog::warn("[Attribution] already started; ignored");
    return;
  }
  if (config.appToken.empty()) {
    spdlog::error("[Attribution] cannot start without an app token");
    return;
  }
  // Reached only with a token, so a refused Start leaves the service unstarted and may be tried
  // again.
  config_ = config;
  started_ = true;
  // The id comes from the game's one random source, so a seeded run repeats it.
  static const char* hex = "0123456789abcdef";
  adid_.clear();
  for (int i = 0; i < 32; ++i) adid_ += hex[engine::Random::Range(0, 16)];
  spdlog::info("[Attribution] started ({})", config.environment == AttributionEnvironment::Production ? "production" : "sandbox");
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
  // Revenue is optional, so it is dereferenced only when present; an event without it passes.
  if (!started_ || event.token.empty() || (event.revenue && !ValidRevenue(*event.revenue))) {
    ++dropped_;
    spdlog::warn("[Attribution] event dropped ({})", !started_ ? "not started" : event.token.empty() ? "no token" : "bad revenue");
    return;
  }
  events_.push_back(event);
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
  if (!started_ || record.source.empty() || !ValidRevenue(record.revenue)) {
    ++dropped_;
    spdlog::warn("[Attribution] ad revenue dropped ({})", !started_ ? "not started" : record.source.empty() ? "no source" : "bad revenue");
    return;
  }
  adRevenues_.push_back(record);
}

void LocalAttribution::GetAdid(std::function<void(const std::string&)> done) {
  // Taken now, not when the answer runs: with a 0.1 s delay, a query made 0.05 s before Start
  // still answers with an empty id.
  std::string adid = started_ ? adid_ : std::string();
  Dispatch::After(script_.answerDelaySeconds, [life = std::weak_ptr<int>(life_), adid, done = std::move(done)] {
    if (!life.expired() && done) done(adid);
  });
}

void LocalAttribution::GetAttribution(std::function<void(const AttributionInfo&)> done) {
  AttributionInfo info;
  if (started_) {
    info = script_.attribution;
    // Replaces whatever id the script holds, so both queries agree.
    info.adid = adid_;
  }
  Dispatch::After(script_.answerDelaySeconds, [life = std::weak_ptr<int>(life_), info, done = std::move(done)] {
    if (!life.expired() && done) done(info);
  });
}

}  // namespace platform
