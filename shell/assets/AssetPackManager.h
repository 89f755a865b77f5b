#pragma once
// AssetPackManager: the game's static facade over the asset catalogue. It keeps what the catalogue
// does not: the assets loaded by key, the scenes loaded by key, the objects made from templates by
// key, the known keys and resolved locations, one rule for invalid keys and uniform log texts.
//
// Awaitable forms return an engine::CompletionSource that a routine can co_await:
//   auto r = co_await AssetPackManager::LoadSceneAsync("menu", LoadSceneMode::Additive, true, 100);
//   if (r.Succeeded) ...
// The state is recorded when the catalogue answers, whether or not anyone awaits. Callback forms
// take onSucceeded / onFailed; plain forms (LoadScene ...) only record. Everything runs on the main
// thread.
#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "engine/routine/Routine.h"
#include "shell/assets/AssetCatalogue.h"
#include "shell/assets/OperationResult.h"

namespace engine {
class GameObject;
}

namespace game {

enum class ExceptionHandleType { Log = 0, Throw = 1, Suppress = 2 };

/// An operation was given an empty key.
class InvalidKeyException : public std::invalid_argument {
 public:
  explicit InvalidKeyException(std::string key)
      : std::invalid_argument("Key is invalid: '" + key + "'."), key_(std::move(key)) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

template <class T>
using Awaitable = engine::CompletionSource<T>;

class AssetPackManager {
 public:
  using GameObjectList = std::vector<engine::GameObject*>;

  static inline ExceptionHandleType ExceptionHandle = ExceptionHandleType::Log;
  static inline bool SuppressWarningLogs = false;
  static inline bool SuppressErrorLogs = false;

  /// Every key the catalogue knows (filled by InitializeAsync).
  static const std::vector<std::string>& Keys();

  // ---- awaitable operations ----
  static Awaitable<OperationResult<CatalogueLocator>> InitializeAsync(bool autoReleaseHandle = true);
  static Awaitable<OperationResult<std::vector<std::string>>> LoadLocationsAsync(const std::string& key, const std::string& type = "");
  template <class T>
  static Awaitable<OperationResult<T*>> LoadAssetAsync(const std::string& key);
  static Awaitable<OperationResult<SceneInstance>> LoadSceneAsync(const std::string& key,
                                                                  engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single,
                                                                  bool activateOnLoad = true, int priority = 100);
  static Awaitable<bool> ActivateSceneAsync(const SceneInstance& scene, int priority = 100);
  static Awaitable<OperationResult<SceneInstance>> UnloadSceneAsync(const std::string& key, bool autoReleaseHandle = true);
  static Awaitable<OperationResult<engine::GameObject*>> InstantiateAsync(const std::string& key, engine::GameObject* parent = nullptr,
                                                                          bool inWorldSpace = false, bool trackHandle = true);

  // ---- callback forms (return at once; one of the two callbacks runs when the operation ends) ----
  template <class T>
  static void LoadAssetAsync(const std::string& key, std::function<void(T*)> onSucceeded, std::function<void(const std::string&)> onFailed);
  static void LoadSceneAsync(const std::string& key, engine::LoadSceneMode loadMode, bool activateOnLoad, int priority,
                             std::function<void(const SceneInstance&)> onSucceeded, std::function<void(const std::string&)> onFailed);
  static void UnloadSceneAsync(const std::string& key, bool autoReleaseHandle, std::function<void(const SceneInstance&)> onSucceeded,
                               std::function<void(const std::string&)> onFailed);

  // ---- routine forms ----
  static engine::Routine LoadSceneRoutine(std::string key, engine::LoadSceneMode loadMode, bool activateOnLoad, int priority,
                                          std::function<void(const SceneInstance&)> onSucceeded = {},
                                          std::function<void(const std::string&)> onFailed = {});

  // ---- plain forms (start and record, tell no one) ----
  template <class T>
  static void LoadAsset(const std::string& key) { (void)LoadAssetAsync<T>(key); }
  static void LoadScene(const std::string& key, engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single,
                        bool activateOnLoad = true, int priority = 100);
  static void UnloadScene(const std::string& key, bool autoReleaseHandle = true);
  static void Instantiate(const std::string& key, engine::GameObject* parent = nullptr, bool inWorldSpace = false);

  // ---- synchronous ----
  static bool ContainsAsset(const std::string& key);
  static bool ContainsKey(const std::string& key);
  template <class T>
  static T* GetAsset(const std::string& key);
  template <class T>
  static bool TryGetAsset(const std::string& key, T*& asset);
  static bool TryGetScene(const std::string& key, SceneInstance& scene);
  static const std::vector<std::string>& GetLocations(const std::string& key);
  static const GameObjectList& GetInstances(const std::string& key);
  static void ReleaseAsset(const std::string& key);
  static void ReleaseInstances(const std::string& key);
  static void ReleaseInstance(const std::string& key, engine::GameObject* instance);

  /// Forgets every table without touching the catalogue (a new engine in tests).
  static void ResetForTests();

 private:
  struct CachedAsset {
    engine::Asset* asset = nullptr;
    CatalogueOp<engine::Asset*> handle;
  };
  struct LoadedScene {
    SceneInstance scene;
    CatalogueOp<SceneInstance> handle;
  };
  struct State;
  static State& S();

  /// The invalid-key rule: true when `key` may be used; otherwise throws, logs or stays silent.
  static bool CheckKey(const std::string& key);
  static void Warn(const std::string& text);
  static void Error(const std::string& text);
  /// Records a finished asset load; the asset to report (nullptr when none).
  static engine::Asset* RecordAsset(const std::string& key, const CatalogueOp<engine::Asset*>& op, const std::string& typeName,
                                    bool (*isT)(engine::Asset*));
  /// The registered name of T (its C++ name when it is not registered).
  template <class T>
  static std::string NameOf() {
    const engine::TypeInfo* info = engine::Registry::Get().Of<T>();
    return info ? info->name : typeid(T).name();
  }
  static engine::Asset* CachedOf(const std::string& key);
  static std::string TypeName(const engine::Asset* asset);
};

// ---- templates ----

template <class T>
Awaitable<OperationResult<T*>> AssetPackManager::LoadAssetAsync(const std::string& key) {
  Awaitable<OperationResult<T*>> done;
  if (!CheckKey(key)) {
    done.SetResult(OperationResult<T*>(false, key, nullptr));
    return done;
  }
  if (engine::Asset* cached = CachedOf(key)) {
    if (T* t = dynamic_cast<T*>(cached)) {
      done.SetResult(OperationResult<T*>(true, key, t));
    } else {
      Warn("The asset with key=" + key + " is not an instance of " + NameOf<T>() + ".");
      done.SetResult(OperationResult<T*>(false, key, nullptr));
    }
    return done;
  }
  auto op = AssetCatalogue::LoadAsset(key);
  op->OnCompleted([done, weak = std::weak_ptr(op), key]() mutable {
    auto op = weak.lock();  // the posted work holds the operation until it finishes
    if (!op) return;
    engine::Asset* a = RecordAsset(key, op, NameOf<T>(), [](engine::Asset* x) { return dynamic_cast<T*>(x) != nullptr; });
    T* t = dynamic_cast<T*>(a);
    done.SetResult(OperationResult<T*>(op->Status() == AsyncStatus::Succeeded && t, key, t));
  });
  return done;
}

template <class T>
void AssetPackManager::LoadAssetAsync(const std::string& key, std::function<void(T*)> onSucceeded,
                                      std::function<void(const std::string&)> onFailed) {
  if (!CheckKey(key)) {
    if (onFailed) onFailed(key);
    return;
  }
  if (engine::Asset* cached = CachedOf(key)) {
    T* t = dynamic_cast<T*>(cached);
    if (!t) Warn("The asset with key=" + key + " is not an instance of " + NameOf<T>() + ".");
    if (t && onSucceeded) onSucceeded(t);
    else if (!t && onFailed) onFailed(key);
    return;
  }
  auto op = AssetCatalogue::LoadAsset(key);
  op->OnCompleted([weak = std::weak_ptr(op), key, onSucceeded = std::move(onSucceeded), onFailed = std::move(onFailed)] {
    auto op = weak.lock();  // the posted work holds the operation until it finishes
    if (!op) return;
    engine::Asset* a = RecordAsset(key, op, NameOf<T>(), [](engine::Asset* x) { return dynamic_cast<T*>(x) != nullptr; });
    T* t = dynamic_cast<T*>(a);
    if (op->Status() == AsyncStatus::Succeeded && t) {
      if (onSucceeded) onSucceeded(t);
    } else if (onFailed) {
      onFailed(key);
    }
  });
}

template <class T>
T* AssetPackManager::GetAsset(const std::string& key) {
  T* t = nullptr;
  TryGetAsset<T>(key, t);
  return t;
}

template <class T>
bool AssetPackManager::TryGetAsset(const std::string& key, T*& asset) {
  asset = nullptr;
  if (!CheckKey(key)) return false;
  engine::Asset* a = CachedOf(key);
  if (!a) {
    Warn("Cannot find any asset by key=" + key + ".");
    return false;
  }
  asset = dynamic_cast<T*>(a);
  return asset != nullptr;
}

}  // namespace game
