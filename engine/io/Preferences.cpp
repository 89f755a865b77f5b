/*
 * Keeps typed values in one in-memory JSON object, which S() loads on first access and Write puts
 * back on disk. Setters and deletes only mark the store as changed. Save then writes at once or,
 * while a FrameScope is alive, leaves a request that Flush carries out when the last scope ends.
 * No lock guards this shared state, so calls must come from one thread at a time.
 */
#include "engine/io/Preferences.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/io/Files.h"

namespace engine {
namespace {
struct Store {
  bool loaded = false;
  bool changed = false;  // since the last write (or the load)
  // Set when an unreadable file could not be moved aside: it is then not overwritten in this run.
  std::string saveRefused;
  nlohmann::json values = nlohmann::json::object();
};

// Kept apart from the store so that a frame never loads it.
int gFrames = 0;               // FrameScopes alive
bool gSaveRequested = false;   // by a Save during the frame

Store& S() {
  static Store s;
  if (!s.loaded) {
    // Set before the file is read, so a failed load is not tried again on each access.
    s.loaded = true;
    s.changed = false;
    s.values = nlohmann::json::object();
    s.saveRefused.clear();
    const std::string path = DataFolder::File("prefs.json");
    JsonRead read = ReadJsonFile(path, file_caps::kPreferences);
    // Valid JSON of another shape, such as "[1]", is handled like an unreadable file, since
    // lookups by key need an object.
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
void Preferences::DeleteKey(const std::string& key) {
  Store& s = S();
  // erase returns how many entries went, so deleting an absent key causes no write.
  if (s.values.erase(key)) s.changed = true;
}
void Preferences::DeleteAll() {
  Store& s = S();
  if (!s.values.empty()) s.changed = true;
  s.values = nlohmann::json::object();
}

int Preferences::GetInt(const std::string& key, int fallback) {
  auto& v = S().values;
  auto it = v.find(key);
  // A value of another type gives the fallback: a stored 2.5 is not cut down to 2.
  return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
float Preferences::GetFloat(const std::string& key, float fallback) {
  auto& v = S().values;
  auto it = v.find(key);
  // Accepts whole numbers as well, so a value stored by SetInt can be read as a float.
  return it != v.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  auto& v = S().values;
  auto it = v.find(key);
  return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}
namespace {
template <class T>
void Put(const std::string& key, const T& value) {
  Store& s = S();
  // Indexing inserts null for a new key. Null equals no int, float or string, so a new key gets
  // past the comparison and is marked as changed.
  nlohmann::json& slot = s.values[key];
  if (slot == value) return;
  slot = value;
  s.changed = true;
}
}  // namespace

void Preferences::SetInt(const std::string& key, int value) { Put(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Put(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Put(key, value); }

namespace {
bool Write(Store& s) {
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
  if (!WriteFileAtomic(DataFolder::File("prefs.json"), text)) return false;
  // Reached only after a successful write; after a failure the mark stays, and a later Save tries
  // again.
  s.changed = false;
  return true;
}
}  // namespace

bool Preferences::Save() {
  if (gFrames > 0) {
    gSaveRequested = true;
    // Here true means only that the request was noted; whether the write works is known at Flush.
    return true;
  }
  Store& s = S();
  return !s.changed || Write(s);
}

bool Preferences::Flush() {
  if (!gSaveRequested) return true;
  // Cleared before writing, so a failed write is not repeated until someone calls Save again.
  gSaveRequested = false;
  Store& s = S();
  return !s.changed || Write(s);
}

Preferences::FrameScope::FrameScope() { ++gFrames; }

Preferences::FrameScope::~FrameScope() {
  // Scopes may nest; only the end of the outermost one writes. The result is dropped here, as
  // failures have been logged by then.
  if (--gFrames == 0) Flush();
}

void Preferences::Reload() {
  Flush();  // a save asked for is not lost
  // Changes for which no Save was asked are discarded when the next access reloads the file.
  S().loaded = false;
}

}  // namespace engine
