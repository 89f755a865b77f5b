#pragma once
// The analytics backend as the game sees it: an asynchronous start-up with a ready answer, then
// events with typed parameters, user properties and a user id. Answers arrive on the main thread
// through Dispatch, never inside the call.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// A parameter value: nothing, text, 64-bit integer, 64-bit float or bool.
using AnalyticsValue = std::variant<std::monostate, std::string, int64_t, double, bool>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

/// Answer of the start-up check; only Available means the backend can be used.
enum class DependencyStatus { Available = 0, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableUpdating, UnavailableOther };

const char* ToString(DependencyStatus status);

class IAnalyticsBackend {
 public:
  virtual ~IAnalyticsBackend() = default;
  /// Checks (and repairs) what the backend needs; `done` runs later on the main thread.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// True once a check answered Available.
  virtual bool IsReady() const = 0;
  /// Logs one event. Dropped (warned once) while the backend is not ready.
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  /// Sets one user property; an empty value clears it.
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  /// Sets the user id sent with later events; empty clears it.
  virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace platform
