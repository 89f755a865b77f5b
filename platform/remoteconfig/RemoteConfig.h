#pragma once
// Remote configuration as the game sees it: the caller registers defaults, fetches (async),
// activates the fetched values, then reads values as text or typed, each with its source.
// Typed reads are culture-invariant and must consume the whole text.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Where a value came from: nothing known (empty text), a caller default, or an activated fetch.
enum class ValueSource { Static = 0, Default = 1, Remote = 2 };
/// The state of the last fetch; only Success means values are waiting to be activated.
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2, NoFetchYet = 3 };
/// Why a fetch failed (None when it did not).
enum class FetchFailure { None = 0, Offline, Timeout };

const char* ToString(ValueSource source);
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailure failure);

/// One value as text with its source and invariant typed views.
struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;

  /// "true"/"false"/"1"/"0"/"yes"/"no"/"on"/"off" in any case, surrounding blanks allowed.
  std::optional<bool> AsBool() const;
  /// Decimal integer, optional sign, surrounding blanks allowed; nothing else.
  std::optional<int64_t> AsLong() const;
  /// Number with a point as the decimal separator (exponent allowed); finite values only.
  std::optional<double> AsDouble() const;
};

struct FetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  FetchFailure failure = FetchFailure::None;
  double lastFetchTime = -1;  // stand-in clock seconds of the last successful fetch, -1 before any
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  /// Replaces the defaults; `done(ok, error)` runs later on the main thread.
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults,
                           std::function<void(bool ok, const std::string& error)> done) = 0;
  /// Fetches from the server unless a fetch newer than `cacheExpirySeconds` succeeded (0: always
  /// ask). `done` runs later with the fetch's status.
  virtual void Fetch(double cacheExpirySeconds, std::function<void(const FetchInfo&)> done) = 0;
  virtual FetchInfo Info() const = 0;
  /// Makes the fetched values the active ones; `done(changed)` runs later.
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  /// The active value, else the default, else empty text with source Static.
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  /// Keys with an active or a default value, sorted.
  virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace platform
