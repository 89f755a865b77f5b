#pragma once
// Local analytics backend: keeps what the game sent in memory (tests read it) and appends it as
// JSON lines to "analytics.jsonl" in the data folder, one object per line:
//   {"time": "<UTC ISO 8601>", "clock": <stand-in seconds>, "kind": "event"|"user_property"|"user_id"|"start",
//    "name": "...", "params": {...}}
// so that a person can read what would have been uploaded. The start-up answer and its delay can
// be scripted.
// Main thread only; answers never outlive the object (pending ones are dropped with it).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsBackend.h"

namespace platform {

/// Thrown by a backend that rejects a call; callers catch it, log it and go on.
struct AnalyticsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LocalAnalyticsBackend : public IAnalyticsBackend {
 public:
  struct Script {
    DependencyStatus status = DependencyStatus::Available;
    double delaySeconds = 0.2;  // how long the check takes on the stand-in clock
    bool failCalls = false;     // LogEvent and SetUserProperty throw AnalyticsError, as a broken backend would
  };
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    double clock = 0;  // Dispatch::Now() when logged
  };

  /// `fileName` inside the data folder; empty keeps the records in memory only.
  explicit LocalAnalyticsBackend(std::string fileName = "analytics.jsonl");

  /// Chooses the answer of the next checks.
  void SetScript(Script script) { script_ = script; }

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  bool IsReady() const override { return ready_; }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetUserId(const std::string& userId) override;

  const std::vector<Event>& events() const { return events_; }
  const std::map<std::string, std::string>& userProperties() const { return properties_; }
  const std::string& userId() const { return userId_; }
  /// Number of events dropped because the backend was not ready.
  size_t droppedCount() const { return dropped_; }
  /// Absolute path of the JSON-lines file, empty when not written.
  std::string FilePath() const;
  /// The file's size cap: a record that would pass it first moves the file to "<name>.1" (replacing the
  /// previous one) and starts a new file.
  void SetRotateBytes(size_t bytes) { rotateBytes_ = bytes; }

 private:
  void Append(const char* kind, const std::string& name, const std::vector<AnalyticsParameter>* parameters,
              const std::string* value);

  std::string fileName_;
  Script script_;
  bool ready_ = false;
  bool warnedNotReady_ = false;
  bool warnedWrite_ = false;
  size_t rotateBytes_;
  size_t dropped_ = 0;
  std::vector<Event> events_;
  std::map<std::string, std::string> properties_;
  std::string userId_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // answers never outlive this object
};

}  // namespace platform
