#pragma once
// Loads assets by key from the content folder and keeps them: content/<key>.json holds
// {"type": "<registered asset type>", <fields>...}. A missing or bad file is logged with
// "[AssetDatabase]" and yields nullptr; it is not retried on every lookup.
#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Asset.h"

namespace engine {

class LoadContext;
struct PrefabTemplate;

class AssetDatabase {
 public:
  explicit AssetDatabase(std::string contentRoot);
  ~AssetDatabase();
  static AssetDatabase* Current();

  const std::string& contentRoot() const { return root_; }
  /// Absolute path of a content file ("scenes/menu.json" -> "<root>/scenes/menu.json").
  std::string PathOf(const std::string& relative) const;

  /// The asset for `key`, loading it on first use. nullptr (logged) when missing or invalid.
  Asset* Load(const std::string& key);
  /// As Load, collecting errors into `ctx` instead of only logging them.
  Asset* Load(const std::string& key, LoadContext& ctx, const std::string& fieldPath);
  template <class T>
  T* Load(const std::string& key) {
    return dynamic_cast<T*>(Load(key));
  }
  /// Adds an asset built in code under `key` (tests, generated content). Replaces nothing.
  Asset* Add(const std::string& key, std::unique_ptr<Asset> asset);
  template <class T>
  T* Create(const std::string& key) {
    return static_cast<T*>(Add(key, std::make_unique<T>()));
  }
  /// Loaded asset for `key`, without loading.
  Asset* Find(const std::string& key) const;
  size_t size() const { return assets_.size(); }

  /// The kept document of the prefab `key` (its template: read and parsed once), or nullptr.
  std::shared_ptr<const nlohmann::json> PrefabDocument(const std::string& key) const;
  /// Keeps the parsed document of the prefab `key`; instances are built from it until a reload.
  void KeepPrefabDocument(const std::string& key, std::shared_ptr<const nlohmann::json> doc);
  /// The built template of the prefab `key` that its instances are copied from, or nullptr.
  PrefabTemplate* FindPrefabTemplate(const std::string& key) const;
  void KeepPrefabTemplate(const std::string& key, std::shared_ptr<PrefabTemplate> built);
  /// The content changed on disk: prefabs are read, parsed and built again on their next use.
  void ReloadPrefabs();

 private:
  std::string root_;
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
  std::unordered_map<std::string, bool> failed_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> prefabs_;
  AssetDatabase* previous_ = nullptr;
  // Last, so the templates go before the assets their fields name.
  std::unordered_map<std::string, std::shared_ptr<PrefabTemplate>> templates_;
};

}  // namespace engine
