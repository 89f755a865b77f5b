#pragma once
// The attribution service as the game sees it: started once with its configuration, then
// fire-and-forget events (a token, optionally revenue) and ad-revenue records; the device's
// attribution id and attribution answer asynchronously.
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };
/// Log levels of the service; Info (3) is the default.
enum class AttributionLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

struct AttributionEvent {
  std::string token;
  std::optional<double> revenue;  // with `currency` when set
  std::string currency;
};

struct AdRevenueRecord {
  std::string source;  // identifies the mediation that paid; chosen by the game
  double revenue = 0;
  std::string currency = "USD";
  std::string network;
  std::string adUnit;
  std::string placement;
};

struct AttributionInfo {
  std::string trackerName;
  std::string network;
  std::string campaign;
  std::string adid;
};

class IAttribution {
 public:
  virtual ~IAttribution() = default;
  /// Starts the service; later calls are ignored (logged).
  virtual void Start(const AttributionConfig& config) = 0;
  virtual bool IsStarted() const = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
  /// The device's attribution id, later on the main thread (empty before start).
  virtual void GetAdid(std::function<void(const std::string&)> done) = 0;
  /// The install's attribution, later on the main thread (empty fields before start).
  virtual void GetAttribution(std::function<void(const AttributionInfo&)> done) = 0;
};

}  // namespace platform
