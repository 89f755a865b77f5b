#pragma once
// AssetCatalogue: the game's local asset catalogue service. It maps keys to content files:
//   scenes   content/scenes/<name>.json, loaded single or additive, activated or held back
//   prefabs  content/<path>.json object templates, copied into scenes
//   assets   content/<path>.json data assets of the AssetDatabase
// The table is content/catalogue/catalogue.json:
//   {"id": "local", "scenes": {"menu": "menu"}, "prefabs": {"Panel": "prefabs/panel"},
//    "assets": {"game_settings": "settings/game_settings"}, "prefabFolders": ["prefabs/popups"]}
// where every file of a prefab folder is a prefab under its file name (and under the type of each
// component on its root, when no other file of the folders has that type on its root). The table is read on first
// use and again by Initialize; a missing or bad table is logged with "[AssetCatalogue]" and keys are
// then resolved by the file conventions (a scene file of that name, else a content file).
//
// Every operation is asynchronous: it returns a handle at once and finishes later on the main
// thread (through the runner's main-thread queue), never inside the call. A handle counts as held
// until it is released; Release forgets it (assets stay in the AssetDatabase, which owns them).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/World.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

enum class AsyncStatus { None, Succeeded, Failed };

/// A scene loaded through the catalogue, named by its scene name (the World owns the scene).
struct SceneInstance {
  std::string name;
  /// The live scene, or nullptr once it is unloaded (or when empty).
  engine::Scene* Scene() const;
  bool IsValid() const { return Scene() != nullptr; }
  bool operator==(const SceneInstance&) const = default;
};

/// A prefab served as an asset: a template that can be copied into a scene.
class PrefabTemplate : public engine::Asset {
 public:
  /// The prefab's content key ("prefabs/popups/WinPopup").
  std::string prefabKey;
  /// A copy of the template under `parent` (or as a root of `scene`); nullptr when the file is bad.
  engine::GameObject* Instantiate(engine::Scene* scene, engine::GameObject* parent = nullptr) const;
};

/// The catalogue's locator: its id and every key it knows.
struct CatalogueLocator {
  std::string id;
  std::vector<std::string> keys;
};

/// One catalogue operation. Completion callbacks run once, on the main thread.
class AsyncOperationBase {
 public:
  virtual ~AsyncOperationBase() = default;
  AsyncStatus Status() const { return status_; }
  bool IsDone() const { return status_ != AsyncStatus::None; }
  /// Why it failed (empty on success).
  const std::string& Error() const { return error_; }
  /// False once released.
  bool IsValid() const { return !released_; }
  float PercentComplete() const { return IsDone() ? 1.0f : 0.0f; }
  /// Runs `fn` when the operation finishes (at once when it already has).
  void OnCompleted(std::function<void()> fn);

 protected:
  friend class AssetCatalogue;
  void Finish(bool ok, std::string error);
  AsyncStatus status_ = AsyncStatus::None;
  std::string error_;
  bool released_ = false;
  std::vector<std::function<void()>> completed_;
};

template <class T>
class AsyncOperation : public AsyncOperationBase {
 public:
  const T& Result() const { return result_; }

 private:
  friend class AssetCatalogue;
  T result_{};
};

template <class T>
using CatalogueOp = std::shared_ptr<AsyncOperation<T>>;

class AssetCatalogue {
 public:
  enum class EntryKind { Scene, Prefab, Asset };
  struct Entry {
    EntryKind kind = EntryKind::Asset;
    std::string path;  // scene name, or content key
  };

  /// Reads the table again and reports its locator.
  static CatalogueOp<CatalogueLocator> Initialize();
  /// Where `key` lives ("scenes/menu.json", ...); `type` "Scene", "Prefab" or "Asset" filters.
  static CatalogueOp<std::vector<std::string>> LoadResourceLocations(const std::string& key, const std::string& type = "");
  /// A data asset or a prefab template (a PrefabTemplate) under `key`.
  static CatalogueOp<engine::Asset*> LoadAsset(const std::string& key);
  static CatalogueOp<SceneInstance> LoadScene(const std::string& key, engine::LoadSceneMode mode, bool activateOnLoad, int priority);
  static CatalogueOp<SceneInstance> ActivateScene(const SceneInstance& scene, int priority);
  /// Unloads the scene of a finished load; `autoReleaseHandle` also releases that load's handle.
  static CatalogueOp<SceneInstance> UnloadScene(const CatalogueOp<SceneInstance>& load, bool autoReleaseHandle);
  /// A copy of the template of `key` under `parent` (a root of the parent's scene).
  static CatalogueOp<engine::GameObject*> Instantiate(const std::string& key, engine::GameObject* parent, bool inWorldSpace);

  /// Forgets a handle (nothing when already released or empty).
  static void Release(const std::shared_ptr<AsyncOperationBase>& op);
  /// Destroys an object made by Instantiate.
  static void ReleaseInstance(engine::GameObject* instance);

  /// How `key` resolves (from the table, else by convention); false when nothing matches.
  static bool Resolve(const std::string& key, Entry& out);
  /// Handles not yet released.
  static size_t HeldHandles();
  /// Operations started so far, by kind ("scene", "asset", "activate", "unload", ...) and by kind and
  /// key ("scene:menu"), for tests and tools.
  static size_t StartedCount(const std::string& kind);
  /// Drops the table and the counters (a new engine in tests).
  static void Reset();

 private:
  static void Post(std::function<void()> work);
  template <class T>
  static CatalogueOp<T> Track(const char* kind, const std::string& key);
};

}  // namespace game
