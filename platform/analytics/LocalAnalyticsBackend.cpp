/*
 * Acts as a local analytics service: it keeps events, user properties and the user id in memory
 * and appends a JSON line for each accepted call to a size-capped file. The start-up check answers
 * later through Dispatch and sets ready_, which LogEvent needs before it records anything; user
 * properties and the user id do not wait for it. Recording calls change memory first and then go
 * through Append, so a file that cannot be written costs the line but not the record in memory.
 */
#include "platform/analytics/LocalAnalyticsBackend.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "platform/core/Dispatch.h"

namespace platform {

const char* ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

namespace {
std::string UtcNowIso() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  // Keeps only the part within the current second: 5123 ms since the epoch leaves 123, printed as
  // ".123".
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return buf;
}

// NaN and infinity become null because JSON cannot express them; an empty value falls through to
// null too.
nlohmann::json ToJson(const AnalyticsValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? nlohmann::json(*d) : nlohmann::json(nullptr);
  if (auto* b = std::get_if<bool>(&v)) return *b;
  return nullptr;
}
}  // namespace

LocalAnalyticsBackend::LocalAnalyticsBackend(std::string fileName)
    : fileName_(std::move(fileName)), rotateBytes_(engine::file_caps::kAnalyticsRotate) {}

std::string LocalAnalyticsBackend::FilePath() const {
  return fileName_.empty() ? std::string() : engine::DataFolder::File(fileName_);
}

void LocalAnalyticsBackend::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Copied at the call, so a later SetScript does not change a check already under way.
  Script script = script_;
  Dispatch::After(script.delaySeconds, [this, life = std::weak_ptr<int>(life_), script, done = std::move(done)] {
    // Must come before any use of `this`, which is dangling once life_ has expired.
    if (life.expired()) return;
    ready_ = script.status == DependencyStatus::Available;
    if (ready_) {
      spdlog::info("[Analytics] backend ready");
      Append("start", "ready", nullptr, nullptr);
    } else {
      spdlog::warn("[Analytics] backend unavailable: {}", ToString(script.status));
    }
    if (done) done(script.status);
  });
}

void LocalAnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Tested before failCalls, so an early event is counted and dropped without throwing.
  if (!ready_) {
    ++dropped_;
    if (!warnedNotReady_) spdlog::warn("[Analytics] event '{}' sent before the backend was ready; dropped", name);
    warnedNotReady_ = true;
    return;
  }
  if (script_.failCalls) throw AnalyticsError("event rejected by the backend");
  if (name.empty()) {
    spdlog::warn("[Analytics] event without a name dropped");
    return;
  }
  events_.push_back({name, parameters, Dispatch::Now()});
  Append("event", name, &parameters, nullptr);
}

void LocalAnalyticsBackend::SetUserProperty(const std::string& name, const std::string& value) {
  if (script_.failCalls) throw AnalyticsError("user property rejected by the backend");
  if (name.empty()) {
    spdlog::warn("[Analytics] user property without a name ignored");
    return;
  }
  if (value.empty()) properties_.erase(name);
  else properties_[name] = value;
  // Clearing a property is recorded as well, as a line whose value is the empty string.
  Append("user_property", name, nullptr, &value);
}

void LocalAnalyticsBackend::SetUserId(const std::string& userId) {
  userId_ = userId;
  Append("user_id", "user_id", nullptr, &userId);
}

void LocalAnalyticsBackend::Append(const char* kind, const std::string& name,
                                   const std::vector<AnalyticsParameter>* parameters, const std::string* value) {
  if (fileName_.empty()) return;
  nlohmann::ordered_json line;
  line["time"] = UtcNowIso();
  line["clock"] = Dispatch::Now();
  line["kind"] = kind;
  line["name"] = name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  if (parameters) {
    // A repeated name keeps its first value, as an object cannot hold both.
    for (const auto& p : *parameters)
      if (!params.contains(p.name)) params[p.name] = ToJson(p.value);
  }
  if (value) params["value"] = *value;
  line["params"] = std::move(params);
  // Replace rather than throw on text that is not UTF-8: one bad string must not lose the record.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Added before the size test so that it counts towards the cap. With a cap of 1000 and a
  // 950-byte file, a 50-byte record still fits at exactly 1000, while a 51-byte one moves the file
  // aside first. An empty file is never moved, so a record larger than the cap is still written.
  text.push_back('\n');
  const std::string path = FilePath();
  // The file is capped: at the cap it becomes the one previous file ("<name>.1") and a new one starts.
  if (auto size = engine::RegularFileSize(path); size && *size > 0 && *size + text.size() > rotateBytes_) {
    // If the move fails, the record is still appended to the old file, which then grows past the
    // cap.
    if (std::rename(path.c_str(), (path + ".1").c_str()) != 0 && !warnedWrite_) {
      spdlog::warn("[Analytics] cannot move {} aside at its size cap", fileName_);
      warnedWrite_ = true;
    }
  }
  std::string error;
  if (!engine::AppendFileSafe(path, text, &error)) {
    // The flag is shared with the failed move above, so one warning covers both kinds of failure.
    if (!warnedWrite_) spdlog::warn("[Analytics] cannot append: {}", error);
    warnedWrite_ = true;
  }
}

}  // namespace platform
