#pragma once
// A small per-user preferences store: typed values by key in "prefs.json" in the data folder.
// Loaded on first use; Save writes the file atomically and compactly. A missing or unreadable file
// starts empty; an unreadable one is kept aside as "prefs.json.corrupt-<time>" first, and when that
// fails the file is not overwritten in this run. A save asked for during an engine frame is written
// once, at the end of that frame, however many callers asked; a save with nothing changed since the
// last write writes nothing.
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

  /// Writes the store when it changed since the last write: at once outside a frame, at the end of
  /// the frame inside one (see FrameScope). False (logged) when the file cannot be written now.
  static bool Save();
  /// Writes a save asked for during the frame (the engine calls it as the frame ends).
  static bool Flush();
  /// While one exists (the engine holds one through each frame), Save only asks for a write.
  class FrameScope {
   public:
    FrameScope();
    ~FrameScope();
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
  };
  /// Forgets the in-memory store so the next access reads the file again (tests, folder change).
  static void Reload();
};

}  // namespace engine
