#pragma once
// A small per-user preferences store: typed values by key in "prefs.json" in the data folder.
// Loaded on first use; Save writes the file atomically and compactly. A missing or unreadable file
// starts empty; an unreadable one is kept aside as "prefs.json.corrupt-<time>" first, and when that
// fails the file is not overwritten in this run.
#include <string>

namespace engine {

class Preferences {
 public:
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  /// Writes the store now. False (logged) when the file cannot be written.
  static bool Save();
  /// Forgets the in-memory store so the next access reads the file again (tests, folder change).
  static void Reload();
};

}  // namespace engine
