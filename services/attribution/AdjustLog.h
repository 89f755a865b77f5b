#pragma once
// Fire-and-forget reports to the attribution service: paid ad impressions, purchase revenue and
// plain events. Logged with "[Adjust] "; nothing is kept.
#include <string>

namespace game {

class AdjustLog {
 public:
  /// The attribution token of purchase revenue events.
  static constexpr const char* kPurchaseRevenueToken = "q4m8ty";

  /// `value` in US dollars; `currentAdSettingNetwork` names the mediation that paid ("admob" in
  /// any letter case, else the default mediation).
  static void TrackAdRevenue(double value, const std::string& network, const std::string& unitId,
                             const std::string& placement, const std::string& currentAdSettingNetwork);
  static void TrackIAPRevenue(double value, const std::string& currency);
  static void TrackEvent(const std::string& eventToken, double revenue, const std::string& currency);
  static void TrackEvent(const std::string& eventToken);
  /// The ad-revenue source for a mediation name.
  static std::string AdRevenueSource(const std::string& currentAdSettingNetwork);
};

}  // namespace game
