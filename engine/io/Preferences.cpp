#include "engine/io/Preferences.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <filesystem>

#include "engine/io/Files.h"

namespace engine {
namespace {
struct Store {
  bool loaded = false;
  nlohmann::json values = nlohmann::json::object();
};

Store& S() {
  static Store s;
  if (!s.loaded) {
    s.loaded = true;
    s.values = nlohmann::json::object();
    std::string path = DataFolder::File("prefs.json");
    if (auto text = ReadFileText(path)) {
      auto j = nlohmann::json::parse(*text, nullptr, false);
      if (j.is_object()) {
        s.values = std::move(j);
      } else {
        spdlog::warn("[Preferences] {} is corrupt; starting empty (kept as prefs.json.bad)", path);
        std::error_code ec;
        std::filesystem::rename(path, path + ".bad", ec);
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

bool Preferences::Save() { return WriteFileAtomic(DataFolder::File("prefs.json"), S().values.dump(2)); }

void Preferences::Reload() {
  Store& s = S();
  s.loaded = false;
}

}  // namespace engine
