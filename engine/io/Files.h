#pragma once
// File helpers: whole-file reads, atomic writes (temporary file, flush, rename), and the per-user
// data folder where progress and preferences live.
#include <optional>
#include <string>

namespace engine {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFileText(const std::string& path);
/// Writes `data` so that a reader sees either the old file or the new one, never half of it.
bool WriteFileAtomic(const std::string& path, const std::string& data);

class DataFolder {
 public:
  /// The per-user data folder: the override when set, else $XDG_DATA_HOME/brick-puzzle, else
  /// ~/.local/share/brick-puzzle. Created on first use.
  static const std::string& Path();
  /// Uses `dir` instead (the --data-dir flag and tests).
  static void SetOverride(const std::string& dir);
  /// Absolute path of a file inside the data folder. `name` must be a plain relative name.
  static std::string File(const std::string& name);
};

}  // namespace engine
