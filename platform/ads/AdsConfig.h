#pragma once
// Settings of the local ad mediation, read from content/platform/ads.json:
//   {"network_name": "LocalNetwork", "init_delay_seconds": 0.3, "load_delay_seconds": 0.5,
//    "load_timeout_seconds": 10, "offline_delay_seconds": 0.05, "banner_refresh_seconds": 30,
//    "revenue_usd": {"banner": 0.0002, "mrec": 0.0008, "interstitial": 0.012, "rewarded": 0.025, "app_open": 0.006},
//    "countdown_seconds": {"interstitial": 5, "rewarded": 15, "app_open": 3}}
// Every field is optional; a missing, bad or out-of-range field keeps its default (logged).
#include <string>

#include "platform/ads/AdMediation.h"

namespace platform {

struct AdsConfig {
  std::string networkName = "LocalNetwork";
  double initDelaySeconds = 0.3;
  double loadDelaySeconds = 0.5;
  double loadTimeoutSeconds = 10;
  double offlineDelaySeconds = 0.05;
  double bannerRefreshSeconds = 30;
  double revenueBanner = 0.0002;
  double revenueMRec = 0.0008;
  double revenueInterstitial = 0.012;
  double revenueRewarded = 0.025;
  double revenueAppOpen = 0.006;
  double countdownInterstitial = 5;
  double countdownRewarded = 15;
  double countdownAppOpen = 3;

  double RevenueOf(AdFormat format) const;
  double CountdownOf(AdFormat format) const;

  /// Reads `path`; empty: content/platform/ads.json under the content root.
  static AdsConfig Load(const std::string& path = "");
  /// Parses the text of an ads file (`origin` names it in the log).
  static AdsConfig Parse(const std::string& text, const std::string& origin);
};

}  // namespace platform
