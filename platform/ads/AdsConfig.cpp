/*
 * Turns the text of an ads settings file into a filled `AdsConfig` and answers per-format lookups
 * on it. `Load` picks the file, reads it and hands the text to `Parse`, which starts from a
 * default object and overwrites just the fields that pass their check. Bad input costs a log line,
 * not the whole configuration: at worst the built-in defaults come back. `RevenueOf` and
 * `CountdownOf` then map a format to its field.
 */
#include "engine/core/ContentDir.h"
#include "platform/ads/AdsConfig.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/io/Files.h"

namespace platform {

double AdsConfig::RevenueOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner: return revenueBanner;
    case AdFormat::MRec: return revenueMRec;
    case AdFormat::Interstitial: return revenueInterstitial;
    case AdFormat::Rewarded: return revenueRewarded;
    case AdFormat::AppOpen: return revenueAppOpen;
  }
  return 0;
}

double AdsConfig::CountdownOf(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial: return countdownInterstitial;
    case AdFormat::Rewarded: return countdownRewarded;
    case AdFormat::AppOpen: return countdownAppOpen;
    // Banner and MREC land here: they are not full-screen and have no countdown.
    default: return 0;
  }
}

namespace {
// Reads a number in [0, max] into `out`; anything else keeps the default and is logged.
void ReadNumber(const nlohmann::json& obj, const char* key, double max, double& out, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // The type test must come first, because `get<double>` throws on a value that is not a number.
  // Both ends are allowed: with a max of 600, 600 is stored, while 600.5 or -1 leaves `out` as it
  // was.
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 || it->get<double>() > max) {
    spdlog::warn("[AdMediation] {}: \"{}\" must be a number from 0 to {}; default kept", where, key, max);
    return;
  }
  out = it->get<double>();
}
}  // namespace

AdsConfig AdsConfig::Parse(const std::string& text, const std::string& origin) {
  AdsConfig c;
  // With exceptions turned off, broken JSON comes back as a discarded value, so the check below
  // treats it like a wrong top-level type.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    spdlog::warn("[AdMediation] {} is not a JSON object; defaults used", origin);
    return c;
  }
  if (auto it = doc.find("network_name"); it != doc.end()) {
    if (it->is_string() && !it->get<std::string>().empty()) c.networkName = it->get<std::string>();
    else spdlog::warn("[AdMediation] {}: \"network_name\" must be a non-empty text; default kept", origin);
  }
  ReadNumber(doc, "init_delay_seconds", 600, c.initDelaySeconds, origin);
  ReadNumber(doc, "load_delay_seconds", 600, c.loadDelaySeconds, origin);
  ReadNumber(doc, "load_timeout_seconds", 600, c.loadTimeoutSeconds, origin);
  ReadNumber(doc, "offline_delay_seconds", 600, c.offlineDelaySeconds, origin);
  ReadNumber(doc, "banner_refresh_seconds", 3600, c.bannerRefreshSeconds, origin);
  // Fields are judged one by one: {"banner": 0.001, "mrec": -1} sets the banner to 0.001 and
  // leaves the MREC at 0.0008.
  if (auto it = doc.find("revenue_usd"); it != doc.end()) {
    if (it->is_object()) {
      ReadNumber(*it, "banner", 100, c.revenueBanner, origin + " revenue_usd");
      ReadNumber(*it, "mrec", 100, c.revenueMRec, origin + " revenue_usd");
      ReadNumber(*it, "interstitial", 100, c.revenueInterstitial, origin + " revenue_usd");
      ReadNumber(*it, "rewarded", 100, c.revenueRewarded, origin + " revenue_usd");
      ReadNumber(*it, "app_open", 100, c.revenueAppOpen, origin + " revenue_usd");
    } else {
      spdlog::warn("[AdMediation] {}: \"revenue_usd\" is not an object; defaults kept", origin);
    }
  }
  if (auto it = doc.find("countdown_seconds"); it != doc.end()) {
    if (it->is_object()) {
      ReadNumber(*it, "interstitial", 600, c.countdownInterstitial, origin + " countdown_seconds");
      ReadNumber(*it, "rewarded", 600, c.countdownRewarded, origin + " countdown_seconds");
      ReadNumber(*it, "app_open", 600, c.countdownAppOpen, origin + " countdown_seconds");
    } else {
      spdlog::warn("[AdMediation] {}: \"countdown_seconds\" is not an object; defaults kept", origin);
    }
  }
  return c;
}

AdsConfig AdsConfig::Load(const std::string& path) {
  std::string file = path;
  // A given path is used as it stands. Without one, the current asset database resolves the file,
  // and the shipped content folder is the fallback when there is no database.
  if (file.empty()) {
    if (auto* db = engine::AssetDatabase::Current()) file = db->PathOf("platform/ads.json");
    else file = std::string(engine::ShippedContentDir()) + "/platform/ads.json";
  }
  auto text = engine::ReadFileText(file);
  if (!text) {
    spdlog::warn("[AdMediation] cannot read {}; defaults used", file);
    return AdsConfig{};
  }
  return Parse(*text, file);
}

}  // namespace platform
