/*
 * Fills a record or event, passes it straight to AttributionPlatform::Service() and then writes a
 * log line; no result comes back to the caller. Ad revenue first has its source picked by
 * AdRevenueSource, while purchase revenue is an ordinary event sent under a fixed token.
 */
#include "services/attribution/AdjustLog.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>

#include "services/attribution/AttributionPlatform.h"

namespace game {

std::string AdjustLog::AdRevenueSource(const std::string& currentAdSettingNetwork) {
  std::string lower = currentAdSettingNetwork;
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // "AdMob" gives "admob_sdk"; any other text, an empty one included, gives "applovin_max_sdk".
  return lower == "admob" ? "admob_sdk" : "applovin_max_sdk";
}

void AdjustLog::TrackAdRevenue(double value, const std::string& network, const std::string& unitId,
                               const std::string& placement, const std::string& currentAdSettingNetwork) {
  platform::AdRevenueRecord record;
  record.source = AdRevenueSource(currentAdSettingNetwork);
  record.revenue = value;
  // No conversion happens here, so `value` must already be in this currency.
  record.currency = "USD";
  record.network = network;
  record.adUnit = unitId;
  record.placement = placement;
  AttributionPlatform::Service().TrackAdRevenue(record);
  spdlog::info("[Adjust] track ad revenue : {} by {}", value, unitId);
}

void AdjustLog::TrackIAPRevenue(double value, const std::string& currency) {
  TrackEvent(kPurchaseRevenueToken, value, currency);
}

void AdjustLog::TrackEvent(const std::string& eventToken, double revenue, const std::string& currency) {
  platform::AttributionEvent e;
  e.token = eventToken;
  e.revenue = revenue;
  e.currency = currency;
  AttributionPlatform::Service().TrackEvent(e);
  spdlog::info("[Adjust] track event : {}", eventToken);
}

// Leaves revenue and currency at the defaults of AttributionEvent.
void AdjustLog::TrackEvent(const std::string& eventToken) {
  platform::AttributionEvent e;
  e.token = eventToken;
  AttributionPlatform::Service().TrackEvent(e);
  spdlog::info("[Adjust] track event : {}", eventToken);
}

}  // namespace game
