/*
 * Plays the config server from two local JSON files and moves values through three maps:
 * SetDefaults fills defaults_, Fetch fills fetched_, and Activate copies fetched_ to active_,
 * which GetValue searches before defaults_. Fetched values therefore stay unseen until Activate.
 * Answers go through Dispatch with a weak_ptr to life_, so one that comes due after the object is
 * gone does nothing. Values are kept as text and parsed only when a typed getter is called.
 */
#include "engine/core/ContentDir.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/AssetDatabase.h"
#include "engine/io/Files.h"
#include "platform/core/Dispatch.h"

namespace platform {

const char* ToString(ValueSource source) {
  switch (source) {
    case ValueSource::Static: return "Static";
    case ValueSource::Default: return "Default";
    case ValueSource::Remote: return "Remote";
  }
  return "Static";
}

const char* ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
    case LastFetchStatus::NoFetchYet: return "NoFetchYet";
  }
  return "Failure";
}

const char* ToString(FetchFailure failure) {
  switch (failure) {
    case FetchFailure::None: return "None";
    case FetchFailure::Offline: return "Offline";
    case FetchFailure::Timeout: return "Timeout";
  }
  return "None";
}

namespace {
// Returns a view into the caller's text, which must outlive it. The casts are needed because
// isspace is undefined for negative char values, such as UTF-8 bytes where char is signed.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

// The whole text must match: " Yes " gives true, while "2" or empty text gives nullopt, not false.
std::optional<bool> ConfigValue::AsBool() const {
  std::string t = Lower(Trim(text));
  if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
  if (t == "false" || t == "0" || t == "no" || t == "off") return false;
  return std::nullopt;
}

std::optional<int64_t> ConfigValue::AsLong() const {
  std::string_view t = Trim(text);
  // from_chars accepts a leading '-' but not '+', so the plus is dropped here: "+42" reads as 42.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  int64_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // ec catches text without digits and values beyond int64_t; the end check catches leftovers, so
  // "12abc" and "3.0" give nullopt.
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return v;
}

std::optional<double> ConfigValue::AsDouble() const {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  double v = 0;
  // from_chars ignores the C locale, so "1,5" never reads as 1.5 on a comma-decimal device.
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars also reads "inf" and "nan", which isfinite turns down.
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

LocalRemoteConfig::LocalRemoteConfig(std::string contentFile, std::string overrideFile)
    : contentFile_(std::move(contentFile)), overrideFile_(std::move(overrideFile)) {}

// A path given to the constructor wins; the shipped folder is used only when no asset database is
// current.
std::string LocalRemoteConfig::ContentFile() const {
  if (!contentFile_.empty()) return contentFile_;
  if (auto* db = engine::AssetDatabase::Current()) return db->PathOf("platform/remote_config.json");
  return std::string(engine::ShippedContentDir()) + "/platform/remote_config.json";
}

std::string LocalRemoteConfig::OverrideFile() const {
  return overrideFile_.empty() ? engine::DataFolder::File("remote_config.json") : overrideFile_;
}

std::map<std::string, std::string> LocalRemoteConfig::ReadValuesFile(const std::string& path) {
  std::map<std::string, std::string> out;
  engine::JsonRead read = engine::ReadJsonFile(path, engine::file_caps::kRemoteValues);
  if (read.missing()) {
    spdlog::debug("[RemoteConfig] no values file at {}", path);
    return out;
  }
  const nlohmann::json& doc = read.doc;
  if (!read.ok() || !doc.is_object()) {
    spdlog::warn("[RemoteConfig] {}; ignored", read.ok() ? path + ": not a JSON object" : read.error);
    return out;
  }
  auto it = doc.find("values");
  if (it == doc.end()) return out;
  if (!it->is_array()) {
    spdlog::warn("[RemoteConfig] {}: \"values\" is not a list; ignored", path);
    return out;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& entry = (*it)[i];
    auto key = entry.is_object() ? entry.find("key") : entry.end();
    auto value = entry.is_object() ? entry.find("value") : entry.end();
    if (!entry.is_object() || key == entry.end() || !key->is_string() || key->get<std::string>().empty() ||
        value == entry.end()) {
      spdlog::warn("[RemoteConfig] {}: values[{}] needs a text \"key\" and a \"value\"; skipped", path, i);
      continue;
    }
    std::string k = key->get<std::string>();
    std::string v;
    // Each accepted type becomes text the typed getters can parse: 3 becomes "3", 1.5 becomes
    // "1.5" and true becomes "true". A null, a list or an object is skipped.
    if (value->is_string()) v = value->get<std::string>();
    else if (value->is_boolean()) v = value->get<bool>() ? "true" : "false";
    else if (value->is_number()) v = value->dump();
    else {
      spdlog::warn("[RemoteConfig] {}: values[{}] ('{}') is not text, a number or a bool; skipped", path, i, k);
      continue;
    }
    if (!out.emplace(k, std::move(v)).second)
      spdlog::warn("[RemoteConfig] {}: key '{}' repeated at values[{}]; the first is kept", path, k, i);
  }
  return out;
}

void LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults,
                                    std::function<void(bool ok, const std::string& error)> done) {
  bool ok = !script_.rejectDefaults;
  // Replaces the whole map before returning, so GetValue sees the new defaults before `done` runs,
  // and a key absent from the new map loses its old default.
  if (ok) defaults_ = defaults;
  else spdlog::warn("[RemoteConfig] defaults rejected");
  Dispatch::After(0, [life = std::weak_ptr<int>(life_), ok, done = std::move(done)] {
    if (!life.expired() && done) done(ok, ok ? "" : "defaults rejected");
  });
}

void LocalRemoteConfig::Fetch(double cacheExpirySeconds, std::function<void(const FetchInfo&)> done) {
  // A recent enough successful fetch answers from the cache without asking the server.
  if (cacheExpirySeconds > 0 && hasFetched_ && info_.lastFetchStatus == LastFetchStatus::Success &&
      Dispatch::Now() - info_.lastFetchTime < cacheExpirySeconds) {
    // With an expiry of 60, a success 30 s ago is answered here; at exactly 60 s the files are
    // read again.
    Dispatch::After(0, [this, life = std::weak_ptr<int>(life_), done = std::move(done)] {
      if (!life.expired() && done) done(info_);
    });
    return;
  }
  // Copied, so a SetScript call during the wait cannot change how this fetch ends.
  Script script = script_;
  double delay = script.failure == FetchFailure::Offline   ? script.offlineDelaySeconds
                 : script.failure == FetchFailure::Timeout ? script.timeoutSeconds
                                                           : script.fetchDelaySeconds;
  // Pending also fails the cache test above, so a second Fetch during the wait starts its own
  // read.
  info_.lastFetchStatus = LastFetchStatus::Pending;
  Dispatch::After(delay, [this, life = std::weak_ptr<int>(life_), script, done = std::move(done)] {
    if (life.expired()) return;
    if (script.failure != FetchFailure::None) {
      // fetched_, hasFetched_ and lastFetchTime keep their earlier values, so Activate can still
      // apply the last good fetch.
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.failure = script.failure;
      spdlog::warn("[RemoteConfig] fetch failed: {}", ToString(script.failure));
    } else {
      // Missing or unreadable files give empty maps and the fetch still succeeds: with both gone,
      // fetched_ becomes empty and the next Activate clears all remote values.
      std::map<std::string, std::string> values = ReadValuesFile(OverrideFile());
      // The override was read first, so emplace keeps its value over the shipped one.
      for (auto& [k, v] : ReadValuesFile(ContentFile())) values.emplace(k, v);
      fetched_ = std::move(values);
      hasFetched_ = true;
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.failure = FetchFailure::None;
      info_.lastFetchTime = Dispatch::Now();
      spdlog::info("[RemoteConfig] fetched {} values", fetched_.size());
    }
    if (done) done(info_);
  });
}

void LocalRemoteConfig::Activate(std::function<void(bool changed)> done) {
  bool changed = false;
  // Before the first successful fetch active_ is left alone and `done` gets false.
  if (hasFetched_) {
    changed = active_ != fetched_;
    // Happens before returning, so GetValue sees the new values at once and only the answer waits.
    // The map is replaced whole: a key absent from the fetch falls back to its default. A repeated
    // Activate reports false, since the maps are then equal.
    active_ = fetched_;
  }
  Dispatch::After(0, [life = std::weak_ptr<int>(life_), changed, done = std::move(done)] {
    if (!life.expired() && done) done(changed);
  });
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  // An active value wins even when its text is empty; the source then tells it apart from an
  // unknown key.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::Default};
  return {};
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
  std::set<std::string> keys;
  for (auto& [k, v] : active_) keys.insert(k);
  for (auto& [k, v] : defaults_) keys.insert(k);
  return {keys.begin(), keys.end()};
}

}  // namespace platform
