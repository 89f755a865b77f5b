/*
 * Builds the ingest settings in layers and decides whether they can be used. Load starts from the
 * defaults, overlays the JSON file and then the environment; a bad time-out or capacity is logged
 * and the earlier value stays. IsUsable is a separate last step, which HttpIngestClient takes
 * before it starts its thread.
 */
#include "platform/ingest/IngestSettings.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/io/Files.h"

namespace platform {

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A line break in the key would end the header and begin another. An empty key fails too.
bool SafeHeaderValue(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x21 || c > 0x7e) return false;  // no blanks, no line breaks, no control or non-ASCII bytes
  return !s.empty();
}

// Other spellings, "Yes" or "ON" among them, count as false and so switch off an ingest that the
// file enabled.
bool ParseBool(const std::string& s) { return s == "1" || s == "true" || s == "TRUE" || s == "True" || s == "yes" || s == "on"; }
}  // namespace

bool IngestSettings::IsUsable() const {
  if (!enabled) return false;
  if (!StartsWith(url, "http://") && !StartsWith(url, "https://")) {
    spdlog::warn("[Ingest] the configured address is not http(s); ingest stays off");
    return false;
  }
  if (!SafeHeaderValue(apiKey)) {
    spdlog::warn("[Ingest] the configured API key is missing or not sendable; ingest stays off");
    return false;
  }
  return true;
}

IngestSettings IngestSettings::FromFile(const std::string& path) {
  IngestSettings s;
  engine::JsonRead read = engine::ReadJsonFile(path, engine::file_caps::kSettings);
  // Having no file is a normal state, so it is not logged.
  if (read.missing()) return s;
  const nlohmann::json& doc = read.doc;
  if (!read.ok() || !doc.is_object()) {
    spdlog::warn("[Ingest] {}; ingest stays off", read.ok() ? path + ": not a JSON object" : read.error);
    return s;
  }
  if (auto it = doc.find("enabled"); it != doc.end() && it->is_boolean()) s.enabled = it->get<bool>();
  if (auto it = doc.find("url"); it != doc.end() && it->is_string()) s.url = it->get<std::string>();
  if (auto it = doc.find("api_key"); it != doc.end() && it->is_string()) s.apiKey = it->get<std::string>();
  if (auto it = doc.find("timeout_seconds"); it != doc.end()) {
    // The type test has to come first, because get<double> throws on a string.
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0 && it->get<double>() <= 120)
      s.timeoutSeconds = it->get<double>();
    else
      spdlog::warn("[Ingest] \"timeout_seconds\" must be a number above 0 and at most 120; 10 kept");
  }
  if (auto it = doc.find("queue_capacity"); it != doc.end()) {
    // 64.0 is refused as it is not an integer.
    if (it->is_number_integer() && it->get<int64_t>() > 0 && it->get<int64_t>() <= 10000)
      s.queueCapacity = static_cast<size_t>(it->get<int64_t>());
    else
      spdlog::warn("[Ingest] \"queue_capacity\" must be an integer from 1 to 10000; 64 kept");
  }
  return s;
}

void IngestSettings::ApplyEnvironment(IngestSettings& s) {
  if (const char* v = std::getenv("BRICK_INGEST_ENABLED")) s.enabled = ParseBool(v);
  if (const char* v = std::getenv("BRICK_INGEST_URL")) s.url = v;
  if (const char* v = std::getenv("BRICK_INGEST_API_KEY")) s.apiKey = v;
  if (const char* v = std::getenv("BRICK_INGEST_TIMEOUT_SECONDS")) {
    char* end = nullptr;
    double t = std::strtod(v, &end);
    // The end test refuses "10s", and isfinite refuses "inf" and "nan", which strtod accepts. An
    // empty value parses as 0 and fails the lower bound.
    if (end && *end == '\0' && std::isfinite(t) && t > 0 && t <= 120) s.timeoutSeconds = t;
    else spdlog::warn("[Ingest] BRICK_INGEST_TIMEOUT_SECONDS is not a number above 0 and at most 120; ignored");
  }
}

IngestSettings IngestSettings::Load() {
  IngestSettings s = FromFile(engine::DataFolder::File("ingest.json"));
  ApplyEnvironment(s);
  return s;
}

}  // namespace platform
