#pragma once
// The store service backed by the progress file: {"data": {key: value, ...}} in the per-user data
// folder, optionally AES-128-CBC encrypted and Base64 encoded. The file is read once, at
// construction; every save writes it whole through a temporary file that replaces the old one, so a
// crash mid-save leaves the previous file intact. A file that cannot be read or decrypted, or whose
// document is not {"data": {...}}, is kept beside it as "<name>.corrupt-<time>" (never over an earlier
// backup) before the store starts empty; when it cannot be kept, the file is not overwritten in this run.
//
// A save writes only when the store changed since this run last wrote it (a write of an equal value
// is no change): the file would come out byte for byte the same.
//
// Auto-save does not write inside Set: a write only marks the store as wanting a save, and
// FlushPendingSave (run once at the end of each frame by the store manager) performs at most one
// file write for all the writes of that frame.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/data/AESStringEncryptor.h"
#include "framework/data/Data.h"

namespace game {

class LocalStorageSettings;

class FileDataService : public IDataService {
 public:
  /// Writes `data` to `path` so that a reader sees the old file or the new one, never a mix.
  using Writer = std::function<bool(const std::string& path, const std::string& data)>;

  explicit FileDataService(const LocalStorageSettings& settings);

  const DataValue* Find(std::string_view key) const override;
  void Put(std::string_view key, DataValue value) override;
  void Remove(std::string_view key) override;
  bool Contains(std::string_view key) const override;
  bool Save() override;
  bool FlushPendingSave() override;
  std::string Export() const override;
  bool Update(std::string_view json) override;

  const std::string& path() const { return path_; }
  size_t size() const { return data_.size(); }
  bool encrypted() const { return encrypt_; }
  bool savePending() const { return savePending_; }
  /// Where the unreadable file found at start-up was kept; empty when there was none.
  const std::string& backupPath() const { return backupPath_; }
  /// False when saves are refused (invalid key settings, or an unreadable file that could not be kept).
  bool canSave() const { return saveRefusedReason_.empty(); }
  /// Replaces the file writer (the atomic writer by default); tests inject faults with it.
  void SetWriter(Writer writer) { writer_ = std::move(writer); }

  /// The plain-form text of a store map, keys in sorted order so that equal stores give equal files.
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, DataValue, StringHash, std::equal_to<>>;
  static std::string Serialize(const Map& data);
  static std::string Serialize(const std::vector<const Map::value_type*>& sortedEntries);
  /// Serialize into `out` (replaced), reusing its storage.
  static void SerializeTo(const std::vector<const Map::value_type*>& sortedEntries, std::string& out);
  static void SortedEntries(const Map& data, std::vector<const Map::value_type*>& out);
  /// Parses the plain form; false (with `error`) unless the text is {"data": {...}}. A null document also
  /// sets `isNull`.
  static bool Parse(std::string_view text, Map& out, bool& isNull, std::string& error);

 private:
  void Load();
  std::string SerializeStore() const;
  void KeepUnreadableFile(const std::string& reason);

  std::string path_;
  bool encrypt_ = true;
  AESStringEncryptor encryptor_;
  bool autoSave_ = false;
  Map data_;
  // Entries in key order, kept while no key is added or removed (nodes of the map do not move).
  mutable std::vector<const Map::value_type*> order_;
  mutable bool orderDirty_ = true;
  // Whether the store differs from what this run last wrote (true until the first write: the file
  // read at start may be in an older form, or missing). A save of an unchanged store writes nothing.
  bool changed_ = true;
  bool savePending_ = false;
  bool autoSaveFailed_ = false;
  std::string backupPath_;
  std::string saveRefusedReason_;
  Writer writer_;
  // A save's text, cipher bytes and Base64 text, kept from save to save: a save writes into memory
  // it already has instead of faulting in fresh pages for three buffers the size of the file.
  std::string plain_, cipherBytes_, cipherText_;
};

}  // namespace game
