#pragma once
// The key-value store that holds all of the player's progress, reached through the static facade
// `Data`. The facade forwards to one installed service; the service keeps the store in memory (a
// hash map from key to value, values held by copy), so Get and Set never touch the disk. Save
// writes the progress file.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/data/DataValue.h"

namespace game {

/// Thrown by every `Data` operation but Initialize while no store is installed.
class DataNotInitializedError : public std::runtime_error {
 public:
  DataNotInitializedError() : std::runtime_error("Data has not been initialized!") {}
};

/// A store service: the in-memory map plus whatever persists it.
class IDataService {
 public:
  virtual ~IDataService() = default;
  /// The stored value, or nullptr when the key is absent. Valid until the next write.
  virtual const DataValue* Find(std::string_view key) const = 0;
  /// Inserts or replaces the value under the key (a write may schedule a save, never performs one).
  virtual void Put(std::string_view key, DataValue value) = 0;
  virtual void Remove(std::string_view key) = 0;
  virtual bool Contains(std::string_view key) const = 0;
  /// Writes the progress file now; true on success.
  virtual bool Save() = 0;
  /// Writes the file when a write since the last save asked for one (auto-save); true when nothing failed.
  virtual bool FlushPendingSave() = 0;
  /// The whole store as plain JSON text (never encrypted).
  virtual std::string Export() const = 0;
  /// Replaces the whole store with the one parsed from `json`; false (store untouched) on bad text.
  virtual bool Update(std::string_view json) = 0;
};

class Data {
 public:
  /// Installs the service (a later call replaces it; nullptr uninstalls).
  static void Initialize(std::shared_ptr<IDataService> service);
  static bool IsInitialized() { return service_ != nullptr; }
  static IDataService* Service() { return service_.get(); }

  /// The stored value converted to T, or `defaultValue` when absent or not convertible.
  template <class T>
  static T Get(std::string_view key, const T& defaultValue) {
    const DataValue* v = Require().Find(key);
    if (!v) return defaultValue;
    if (auto converted = ConvertTo<T>(*v)) return std::move(*converted);
    return defaultValue;
  }
  static std::string Get(std::string_view key, const char* defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
  }

  /// Stores a copy of the value under the key.
  template <class T>
  static void Set(std::string_view key, const T& value) {
    Require().Put(key, ToDataValue(value));
  }

  static void Remove(std::string_view key) { Require().Remove(key); }
  static bool Contains(std::string_view key) { return Require().Contains(key); }
  /// Writes the progress file; true on success.
  static bool Save() { return Require().Save(); }
  /// Performs an auto-save that writes since the last save asked for (at most one file write).
  static bool FlushPendingSave() { return Require().FlushPendingSave(); }
  /// The whole store as plain JSON text: {"data": {...}}.
  static std::string Get() { return Require().Export(); }
  /// Replaces the whole store from exported text; does not write the file.
  static bool Update(std::string_view json) { return Require().Update(json); }

 private:
  static IDataService& Require() {
    if (!service_) throw DataNotInitializedError();
    return *service_;
  }
  static inline std::shared_ptr<IDataService> service_;
};

}  // namespace game
