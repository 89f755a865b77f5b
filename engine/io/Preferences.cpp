#include "engine/io/Preferences.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/io/Files.h"

namespace engine {
namespace {
struct Store {
  bool loaded = false;
  // Set when an unreadable file could not be moved aside: it is then not overwritten in this run.
  std::string saveRefused;
  nlohmann::json values = nlohmann::json::object();
};

Store& S() {
  static Store s;
  if (!s.loaded) {
    s.loaded = true;
    s.values = nlohmann::json::object();
    s.saveRefused.clear();
    const std::string path = DataFolder::File("prefs.json");
    JsonRead read = ReadJsonFile(path, file_caps::kPreferences);
    if (read.ok() && read.doc.is_object()) {
      s.values = std::move(read.doc);
    } else if (!read.missing()) {
      const std::string why = read.ok() ? path + ": not a JSON object" : read.error;
      std::string error;
      if (auto aside = KeepAside(path, "corrupt", &error)) {
        spdlog::warn("[Preferences] {}; kept it as {} and started empty", why, *aside);
      } else {
        s.saveRefused = "the unreadable " + path + " could not be kept aside (" + error + ")";
        spdlog::error("[Preferences] {}; starting empty, and {} is not overwritten in this run", why, path);
      }
    }
  }
  return s;
}
}  // namespace

bool Preferences::HasKey(const std::string& key) { return S().values.contains(key); }
void Preferences::DeleteKey(const std::string& key) { S().values.erase(key); }
void Preferences::DeleteAll() { S().values = nlohmann::json::object(); }

int Preferences::GetInt(const std::string& key, int fallback) {
  auto& v = S().values;
  auto it = v.find(key);
  return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
float Preferences::GetFloat(const std::string& key, float fallback) {
  auto& v = S().values;
  auto it = v.find(key);
  return it != v.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  auto& v = S().values;
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}
void Preferences::SetInt(const std::string& key, int value) { S().values[key] = value; }
void Preferences::SetFloat(const std::string& key, float value) { S().values[key] = value; }
void Preferences::SetString(const std::string& key, const std::string& value) { S().values[key] = value; }

bool Preferences::Save() {
  Store& s = S();
  if (!s.saveRefused.empty()) {
    spdlog::error("[Preferences] not saved: {}", s.saveRefused);
    return false;
  }
  std::string text;
  try {
    // Compact, and text that is not UTF-8 replaced rather than thrown on.
    text = s.values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } catch (const std::exception& e) {
    spdlog::error("[Preferences] cannot write the preferences: {}", e.what());
    return false;
  }
  return WriteFileAtomic(DataFolder::File("prefs.json"), text);
}

void Preferences::Reload() {
  Store& s = S();
  s.loaded = false;
}

}  // namespace engine
