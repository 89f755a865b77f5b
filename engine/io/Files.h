#pragma once
// File helpers: one reader and one writer for every file the game keeps in its per-user data folder,
// which the game treats as untrusted (a file there may be missing, cut short, huge, a FIFO, a device,
// a folder or a link planted by someone else), and the folder itself.
//
// Reading: regular files only, opened without blocking (a FIFO or device is refused, never read), no
// bigger than the cap of its kind, and a link inside the data folder is followed only while its target
// stays inside that folder. JSON goes through one parse with a nesting limit. Errors read
// "<file>: <what was wrong>".
//
// Writing: a temporary file with a fresh name in the target's folder, created exclusively (no link is
// followed), written, flushed to disk, renamed over the target, and the folder flushed too. A run that
// dies mid-save leaves only such a temporary file, which the next run removes when it opens the folder.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// The largest file of each kind that the game reads. A bigger one is refused as damaged.
namespace file_caps {
// The progress store (data.dat): a full store with every feature's keys (about 1,500 keys) measures
// about 115 KB encrypted; ten times that.
constexpr size_t kProgress = 1200 * 1024;
constexpr size_t kPreferences = 1024 * 1024;  // prefs.json, with the stored notices
constexpr size_t kOrders = 4 * 1024 * 1024;   // billing_pending.json
constexpr size_t kSession = 64 * 1024;        // game_services_session.json
constexpr size_t kDeviceId = 4 * 1024;        // device_id
constexpr size_t kSettings = 256 * 1024;      // ingest.json
constexpr size_t kRemoteValues = 1024 * 1024; // remote_config.json
constexpr size_t kCloudDocument = 4 * kProgress;  // a cloud copy: the store, escaped inside a document
constexpr size_t kAnalyticsRotate = 4 * 1024 * 1024;  // analytics.jsonl moves aside at this size
constexpr size_t kContent = 64 * 1024 * 1024;  // shipped content files
}  // namespace file_caps

/// Deeper JSON is refused before it is parsed: copying, writing or freeing a JSON tree recurses once per level.
constexpr int kJsonDepthLimit = 64;

/// The outcome of reading one file.
struct FileRead {
  enum class Status { Ok, Missing, Refused };
  Status status = Status::Missing;
  std::string text;
  /// "<file>: <what was wrong>"; empty when the read succeeded.
  std::string error;
  bool ok() const { return status == Status::Ok; }
  bool missing() const { return status == Status::Missing; }
};

/// Reads a whole file under the rules above. Missing means nothing is there at all.
FileRead ReadFileSafe(const std::string& path, size_t maxBytes);
/// The whole file, or nothing when it is missing or refused (content files: the content cap applies).
std::optional<std::string> ReadFileText(const std::string& path);

/// The one JSON parse: false, with `error` set, for malformed text or text nested deeper than `maxDepth`.
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = kJsonDepthLimit);
/// Whether no array or object in `text` is nested deeper than `limit` (strings are skipped).
bool JsonNestingWithin(std::string_view text, int limit);

/// A file read and parsed as JSON; `error` says which of the two failed.
struct JsonRead {
  FileRead::Status status = FileRead::Status::Missing;
  nlohmann::json doc;
  std::string error;
  bool ok() const { return status == FileRead::Status::Ok; }
  bool missing() const { return status == FileRead::Status::Missing; }
};
JsonRead ReadJsonFile(const std::string& path, size_t maxBytes, int maxDepth = kJsonDepthLimit);

/// Writes `data` so that a reader sees either the old file or the new one, never half of it.
/// False (logged) when anything failed; the old file is then untouched.
bool WriteFileAtomic(const std::string& path, std::string_view data);
/// Appends `data` to a regular file (made when missing) without following a link out of the data folder
/// and without blocking on a FIFO. False (logged by the caller) when refused or failed.
bool AppendFileSafe(const std::string& path, std::string_view data, std::string* error = nullptr);
/// The size of a regular file, or nothing (missing, not a regular file).
std::optional<size_t> RegularFileSize(const std::string& path);

/// Moves `path` aside as "<path>.<tag>-<UTC time>" (with "-2", "-3", ... when that name is taken), never
/// over an earlier file. The new name, or nothing (with `error`) when it could not be moved.
std::optional<std::string> KeepAside(const std::string& path, const std::string& tag, std::string* error = nullptr);
/// Writes `data` as a new backup "<stem>-<UTC time><ext>" (with "-2", "-3", ... before `ext` when the name is
/// taken; never over an earlier file) and then removes the oldest such backups beyond `keep`. The new
/// name, or nothing (logged) when it could not be written.
std::optional<std::string> WriteBackup(const std::string& stem, const std::string& ext, std::string_view data,
                                       int keep);
/// The backups of `stem` and `ext` in the folder, oldest first.
std::vector<std::string> ListBackups(const std::string& stem, const std::string& ext);
/// Removes the temporary files that an interrupted write of an earlier run left in `dir`; how many.
int RemoveStaleTemporaries(const std::string& dir);
/// Whether `name` is a temporary name of the writer (or of the writer before it).
bool IsTemporaryName(std::string_view name);

/// Whether the relative path `relative` names something inside `root` once links and ".." are resolved
/// (an absolute path or a backslash never does); `full` is then its absolute path. Content files
/// (images, clips) are opened only through it.
bool InsideFolder(const std::string& root, const std::string& relative, std::string& full);

class DataFolder {
 public:
  /// The per-user data folder: the override when set, else $XDG_DATA_HOME/brick-puzzle, else
  /// ~/.local/share/brick-puzzle. Created on first use, when stale temporary files are removed.
  static const std::string& Path();
  /// Uses `dir` instead (the --data-dir flag and tests).
  static void SetOverride(const std::string& dir);
  /// Absolute path of a file inside the data folder. `name` must be a plain relative name.
  static std::string File(const std::string& name);
  /// Whether `path` names something inside the data folder (as written, before links are followed).
  static bool Contains(const std::string& path);
};

}  // namespace engine
