/*
 * Loads, tracks and releases game content by string key, with AssetCatalogue doing the actual
 * work. A request checks the key, starts a catalogue operation and hands back an awaitable; the
 * operation's completion callback then updates the shared tables and sets the result. Callback
 * forms for scenes run a routine over the awaitable forms, and plain forms drop the awaitable.
 * Lookups read the tables without starting work, so they see a load only after its callback has
 * run. The tables sit in one static State reached through S(), which empties them when the current
 * content database changes.
 */
#include "shell/assets/AssetPackManager.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"

namespace game {

struct AssetPackManager::State {
  engine::AssetDatabase* database = nullptr;
  // Locations merged from successful lookups of a key, without duplicates.
  std::map<std::string, std::vector<std::string>> locations;
  // GetLocations and GetInstances return references, so a missing key needs an object that
  // outlives the call; this and noInstanceList serve as those shared empty answers.
  const std::vector<std::string> noLocation{};
  // Each entry pairs the asset with the operation that loaded it, which is the handle to release
  // later.
  std::map<std::string, CachedAsset> assets;
  std::map<std::string, LoadedScene> scenes;
  // Objects in the order their operations completed. A key is present only while at least one of
  // its objects is recorded.
  std::map<std::string, GameObjectList> instances;
  // Emptied lists kept for reuse by the next key that gets its first instance.
  std::deque<GameObjectList> instanceListPool;
  const GameObjectList noInstanceList{};
  std::vector<std::string> keys;
};

// Any access can empty the tables, even a plain lookup, so don't hold iterators or references into
// them across a change of database.
AssetPackManager::State& AssetPackManager::S() {
  static State s;
  // Tables belong to one content database: a new engine (tests) starts them empty.
  if (s.database != engine::AssetDatabase::Current()) {
    s.database = engine::AssetDatabase::Current();
    s.locations.clear();
    s.assets.clear();
    s.scenes.clear();
    // Only the pointers are forgotten here; the objects are not released. The list pool can stay,
    // because lists are emptied before they enter it and so carry nothing from the old database.
    s.instances.clear();
    s.keys.clear();
  }
  return s;
}

void AssetPackManager::ResetForTests() {
  State& s = S();
  s.locations.clear();
  s.assets.clear();
  s.scenes.clear();
  s.instances.clear();
  // Goes further than the clearing in S(): the spare lists are dropped and the public settings
  // return to their defaults, so one test can't influence the next.
  s.instanceListPool.clear();
  s.keys.clear();
  ExceptionHandle = ExceptionHandleType::Log;
  SuppressWarningLogs = false;
  SuppressErrorLogs = false;
}

// Only the empty key is refused. An unknown but non-empty key passes and is dealt with by the
// table lookup or the catalogue. Under Throw the exception leaves the caller before it has touched
// a table entry or started an operation.
bool AssetPackManager::CheckKey(const std::string& key) {
  if (!key.empty()) return true;
  switch (ExceptionHandle) {
    case ExceptionHandleType::Throw:
      throw InvalidKeyException(key);
    case ExceptionHandleType::Log:
      // Logs directly instead of through Error(), so SuppressErrorLogs does not silence it;
      // ExceptionHandle alone decides. The exception object is built just for its message.
      spdlog::error("[AssetPackManager] {}", InvalidKeyException(key).what());
      return false;
    case ExceptionHandleType::Suppress:
      return false;
  }
  // Reached only if ExceptionHandle holds a value outside its enumerators; the key is still
  // refused.
  return false;
}

void AssetPackManager::Warn(const std::string& text) {
  if (!SuppressWarningLogs) spdlog::warn("[AssetPackManager] {}", text);
}
void AssetPackManager::Error(const std::string& text) {
  if (!SuppressErrorLogs) spdlog::error("[AssetPackManager] {}", text);
}

// Prefers the name from the asset's own type info, then the one registered for its dynamic type,
// and last the C++ name, whose spelling depends on the compiler.
std::string AssetPackManager::TypeName(const engine::Asset* asset) {
  if (!asset) return "null";
  if (const engine::TypeInfo* t = asset->Type()) return t->name;
  if (const engine::TypeInfo* t = engine::Registry::Get().Of(typeid(*asset))) return t->name;
  return typeid(*asset).name();
}

const std::vector<std::string>& AssetPackManager::Keys() { return S().keys; }

// Null means the key is not cached: RecordAsset never stores a null asset, and ContainsAsset
// relies on that. Applies no key rule and logs nothing.
engine::Asset* AssetPackManager::CachedOf(const std::string& key) {
  auto& assets = S().assets;
  auto it = assets.find(key);
  return it == assets.end() ? nullptr : it->second.asset;
}

// Decides who owns the load handle. If two loads of "hero" overlap, the first to finish stores its
// operation in the table; the second releases its own and, when the type fits, reports the first
// one's asset. isT carries the caller's type test into this non-template function.
engine::Asset* AssetPackManager::RecordAsset(const std::string& key, const CatalogueOp<engine::Asset*>& op, const std::string& typeName,
                                             bool (*isT)(engine::Asset*)) {
  if (op->Status() != AsyncStatus::Succeeded) {
    AssetCatalogue::Release(op);
    return nullptr;
  }
  engine::Asset* loaded = op->Result();
  if (!loaded || !isT(loaded)) {
    Error("Cannot load any asset of type=" + typeName + " by key=" + key + ".");
    AssetCatalogue::Release(op);
    return nullptr;
  }
  auto& assets = S().assets;
  auto it = assets.find(key);
  if (it == assets.end()) {
    // The table now holds the handle, until ReleaseAsset or InitializeAsync releases it.
    assets[key] = CachedAsset{loaded, op};
    return loaded;
  }
  // Another load of the same key finished first: that one stays cached.
  AssetCatalogue::Release(op);
  if (isT(it->second.asset)) return it->second.asset;
  Error("An asset of type=" + TypeName(it->second.asset) + " has been already registered with key=" + key + ".");
  return loaded;
}

// The tables are emptied at once but the keys return only when the catalogue answers, so
// ContainsKey is false for every key in between. The instances table is left alone, so objects
// made earlier can still be released by key.
Awaitable<OperationResult<CatalogueLocator>> AssetPackManager::InitializeAsync(bool autoReleaseHandle) {
  Awaitable<OperationResult<CatalogueLocator>> done;
  State& s = S();
  // Release what the tables hold before forgetting it. Scenes that are still loaded keep their
  // entries (and handles): they are live content that a later unload by key must still find.
  for (auto& [key, cached] : s.assets) AssetCatalogue::Release(cached.handle);
  s.assets.clear();
  for (auto it = s.scenes.begin(); it != s.scenes.end();) {
    if (it->second.scene.IsValid()) {
      ++it;
    } else {
      AssetCatalogue::Release(it->second.handle);
      // erase returns the next entry, which is why the loop header does not advance the iterator.
      it = s.scenes.erase(it);
    }
  }
  s.keys.clear();
  s.locations.clear();
  auto op = AssetCatalogue::Initialize();
  // Captures a weak pointer because a callback owning the operation that stores it would form a
  // cycle. The same pattern is used for the other operations here.
  op->OnCompleted([done, weak = std::weak_ptr(op), autoReleaseHandle]() mutable {
    auto op = weak.lock();  // the posted work holds the operation until it finishes
    if (!op) return;
    // Calls S() again so that the database check runs before the write. After a failure the key
    // list stays empty.
    if (op->Status() == AsyncStatus::Succeeded) S().keys = op->Result().keys;
    // Built before the release below, since it reads the operation's result.
    auto result = OperationResult<CatalogueLocator>::FromOperation(op->Result().id, op);
    if (autoReleaseHandle) AssetCatalogue::Release(op);
    done.SetResult(std::move(result));
  });
  return done;
}

Awaitable<OperationResult<std::vector<std::string>>> AssetPackManager::LoadLocationsAsync(const std::string& key, const std::string& type) {
  Awaitable<OperationResult<std::vector<std::string>>> done;
  if (!CheckKey(key)) {
    done.SetResult(OperationResult<std::vector<std::string>>(false, key, {}));
    return done;
  }
  auto op = AssetCatalogue::LoadResourceLocations(key, type);
  op->OnCompleted([done, weak = std::weak_ptr(op), key]() mutable {
    auto op = weak.lock();  // the posted work holds the operation until it finishes
    if (!op) return;
    if (op->Status() == AsyncStatus::Succeeded) {
      // Merges rather than replaces: a first lookup giving a, b and a second with another type
      // giving b, c leave a, b, c. The awaited result of the second is still just b, c.
      auto& list = S().locations[key];
      for (const auto& l : op->Result())
        if (std::find(list.begin(), list.end(), l) == list.end()) list.push_back(l);
    }
    auto result = OperationResult<std::vector<std::string>>::FromOperation(key, op);
    AssetCatalogue::Release(op);
    done.SetResult(std::move(result));
  });
  return done;
}

// A recorded scene that is still valid is reused, and loadMode then has no effect. Otherwise a new
// load starts, and its entry appears only once it has succeeded.
Awaitable<OperationResult<SceneInstance>> AssetPackManager::LoadSceneAsync(const std::string& key, engine::LoadSceneMode loadMode,
                                                                           bool activateOnLoad, int priority) {
  Awaitable<OperationResult<SceneInstance>> done;
  if (!CheckKey(key)) {
    done.SetResult(OperationResult<SceneInstance>(false, key, {}));
    return done;
  }
  State& s = S();
  if (auto it = s.scenes.find(key); it != s.scenes.end()) {
    if (it->second.scene.IsValid()) {
      // Loaded already: never twice; activate it when asked.
      SceneInstance scene = it->second.scene;
      // No operation is needed, so the awaitable is already complete when it is returned.
      if (!activateOnLoad) {
        done.SetResult(OperationResult<SceneInstance>(true, key, scene));
        return done;
      }
      auto act = AssetCatalogue::ActivateScene(scene, priority);
      act->OnCompleted([done, weak = std::weak_ptr(act), key, scene]() mutable {
        auto act = weak.lock();  // the posted work holds the operation until it finishes
        if (!act) return;
        AssetCatalogue::Release(act);
        done.SetResult(OperationResult<SceneInstance>(true, key, scene));
      });
      return done;
    }
    // Unloaded behind the facade's back: forget it and load afresh.
    AssetCatalogue::Release(it->second.handle);
    s.scenes.erase(it);
  }
  auto op = AssetCatalogue::LoadScene(key, loadMode, activateOnLoad, priority);
  op->OnCompleted([done, weak = std::weak_ptr(op), key]() mutable {
    auto op = weak.lock();  // the posted work holds the operation until it finishes
    if (!op) return;
    // The load operation is stored with the scene because UnloadSceneAsync must pass it back to
    // the catalogue.
    if (op->Status() == AsyncStatus::Succeeded) S().scenes[key] = LoadedScene{op->Result(), op};
    else AssetCatalogue::Release(op);
    done.SetResult(OperationResult<SceneInstance>::FromOperation(key, op));
  });
  return done;
}

// Works from the scene value alone: no key is checked and no table is read or changed.
Awaitable<bool> AssetPackManager::ActivateSceneAsync(const SceneInstance& scene, int priority) {
  Awaitable<bool> done;
  auto op = AssetCatalogue::ActivateScene(scene, priority);
  op->OnCompleted([done, weak = std::weak_ptr(op)]() mutable {
    auto op = weak.lock();  // the posted work holds the operation until it finishes
    if (!op) return;
    AssetCatalogue::Release(op);
    done.SetResult(op->Status() == AsyncStatus::Succeeded);
  });
  return done;
}

// The entry goes before the unload finishes, so a second call for the same key meanwhile gets the
// warning and a failed result.
Awaitable<OperationResult<SceneInstance>> AssetPackManager::UnloadSceneAsync(const std::string& key, bool autoReleaseHandle) {
  Awaitable<OperationResult<SceneInstance>> done;
  if (!CheckKey(key)) {
    done.SetResult(OperationResult<SceneInstance>(false, key, {}));
    return done;
  }
  State& s = S();
  auto it = s.scenes.find(key);
  if (it == s.scenes.end()) {
    Warn("No scene with key=" + key + " has been loaded through AssetPackManager.");
    done.SetResult(OperationResult<SceneInstance>(false, key, {}));
    return done;
  }
  // Copied out first, because erasing the entry destroys the handle stored in it.
  CatalogueOp<SceneInstance> load = it->second.handle;
  s.scenes.erase(it);
  auto op = AssetCatalogue::UnloadScene(load, autoReleaseHandle);
  op->OnCompleted([done, weak = std::weak_ptr(op), key]() mutable {
    auto op = weak.lock();  // the posted work holds the operation until it finishes
    if (!op) return;
    auto result = OperationResult<SceneInstance>::FromOperation(key, op);
    AssetCatalogue::Release(op);
    done.SetResult(std::move(result));
  });
  return done;
}

Awaitable<OperationResult<engine::GameObject*>> AssetPackManager::InstantiateAsync(const std::string& key, engine::GameObject* parent,
                                                                                   bool inWorldSpace, bool) {
  Awaitable<OperationResult<engine::GameObject*>> done;
  if (!CheckKey(key)) {
    done.SetResult(OperationResult<engine::GameObject*>(false, key, nullptr));
    return done;
  }
  auto op = AssetCatalogue::Instantiate(key, parent, inWorldSpace);
  op->OnCompleted([done, weak = std::weak_ptr(op), key]() mutable {
    auto op = weak.lock();  // the posted work holds the operation until it finishes
    if (!op) return;
    // A successful operation that yields no object counts as a failure below.
    engine::GameObject* obj = op->Status() == AsyncStatus::Succeeded ? op->Result() : nullptr;
    if (obj) {
      State& st = S();
      auto it = st.instances.find(key);
      if (it == st.instances.end()) {
        GameObjectList list;
        // Reuses a pooled list, with whatever capacity it has, before letting a new one grow.
        if (!st.instanceListPool.empty()) {
          list = std::move(st.instanceListPool.front());
          st.instanceListPool.pop_front();
        }
        it = st.instances.emplace(key, std::move(list)).first;
      }
      // Unlike assets and scenes, the table keeps the object pointer and not the operation, which
      // is released below.
      it->second.push_back(obj);
    } else {
      Error("Cannot instantiate key=" + key + ".");
    }
    AssetCatalogue::Release(op);
    done.SetResult(OperationResult<engine::GameObject*>(obj != nullptr, key, obj));
  });
  return done;
}

void AssetPackManager::LoadSceneAsync(const std::string& key, engine::LoadSceneMode loadMode, bool activateOnLoad, int priority,
                                      std::function<void(const SceneInstance&)> onSucceeded,
                                      std::function<void(const std::string&)> onFailed) {
  engine::StartRoutine(nullptr, LoadSceneRoutine(key, loadMode, activateOnLoad, priority, std::move(onSucceeded), std::move(onFailed)));
}

// Parameters are taken by value because the coroutine outlives the call that starts it; references
// to the caller's strings could dangle after the first suspension.
engine::Routine AssetPackManager::LoadSceneRoutine(std::string key, engine::LoadSceneMode loadMode, bool activateOnLoad, int priority,
                                                   std::function<void(const SceneInstance&)> onSucceeded,
                                                   std::function<void(const std::string&)> onFailed) {
  OperationResult<SceneInstance> r = co_await LoadSceneAsync(key, loadMode, activateOnLoad, priority);
  if (r.Succeeded) {
    // Either callback may be empty, and calling an empty std::function would throw.
    if (onSucceeded) onSucceeded(r.Value);
  } else if (onFailed) {
    onFailed(key);
  }
}

namespace {
// Counterpart of LoadSceneRoutine for unloading, with its own copies of the arguments for the same
// reason.
engine::Routine UnloadRoutine(std::string key, bool autoRelease, std::function<void(const SceneInstance&)> onSucceeded,
                              std::function<void(const std::string&)> onFailed) {
  OperationResult<SceneInstance> r = co_await AssetPackManager::UnloadSceneAsync(key, autoRelease);
  if (r.Succeeded) {
    if (onSucceeded) onSucceeded(r.Value);
  } else if (onFailed) {
    onFailed(key);
  }
}
}  // namespace

void AssetPackManager::UnloadSceneAsync(const std::string& key, bool autoReleaseHandle, std::function<void(const SceneInstance&)> onSucceeded,
                                        std::function<void(const std::string&)> onFailed) {
  engine::StartRoutine(nullptr, UnloadRoutine(key, autoReleaseHandle, std::move(onSucceeded), std::move(onFailed)));
}

// Dropping the awaitable does not cancel the load: the completion callback holds its own copy and
// still records the scene.
void AssetPackManager::LoadScene(const std::string& key, engine::LoadSceneMode loadMode, bool activateOnLoad, int priority) {
  (void)LoadSceneAsync(key, loadMode, activateOnLoad, priority);
}

void AssetPackManager::UnloadScene(const std::string& key, bool autoReleaseHandle) { (void)UnloadSceneAsync(key, autoReleaseHandle); }

void AssetPackManager::Instantiate(const std::string& key, engine::GameObject* parent, bool inWorldSpace) {
  (void)InstantiateAsync(key, parent, inWorldSpace, true);
}

bool AssetPackManager::ContainsAsset(const std::string& key) { return CachedOf(key) != nullptr; }

// Tells whether the catalogue listed the key, not whether anything is loaded under it. The search
// is linear.
bool AssetPackManager::ContainsKey(const std::string& key) {
  const auto& keys = S().keys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool AssetPackManager::TryGetScene(const std::string& key, SceneInstance& scene) {
  // Reset first, so a failed lookup leaves an empty scene and not the caller's old value.
  scene = {};
  if (!CheckKey(key)) return false;
  auto& scenes = S().scenes;
  auto it = scenes.find(key);
  if (it == scenes.end()) {
    Warn("No scene with key=" + key + " has been loaded through AssetPackManager.");
    return false;
  }
  scene = it->second.scene;
  return true;
}

// The reference points into the table, and a later lookup for the key can extend the list; copy it
// if it must stay fixed.
const std::vector<std::string>& AssetPackManager::GetLocations(const std::string& key) {
  State& s = S();
  auto it = s.locations.find(key);
  return it == s.locations.end() ? s.noLocation : it->second;
}

// The list is live: instantiating or releasing under this key changes it, so copy it before
// releasing objects in a loop.
const AssetPackManager::GameObjectList& AssetPackManager::GetInstances(const std::string& key) {
  State& s = S();
  auto it = s.instances.find(key);
  return it == s.instances.end() ? s.noInstanceList : it->second;
}

void AssetPackManager::ReleaseAsset(const std::string& key) {
  if (!CheckKey(key)) return;
  auto& assets = S().assets;
  auto it = assets.find(key);
  if (it == assets.end()) return;
  // Must come before the erase, which destroys the stored handle.
  AssetCatalogue::Release(it->second.handle);
  assets.erase(it);
}

void AssetPackManager::ReleaseInstances(const std::string& key) {
  if (!CheckKey(key)) return;
  State& s = S();
  auto it = s.instances.find(key);
  if (it == s.instances.end()) return;
  // The list leaves the table before any object is released, so code that runs during a release
  // and asks for this key finds no half-processed list.
  GameObjectList list = std::move(it->second);
  s.instances.erase(it);
  for (auto* obj : list) AssetCatalogue::ReleaseInstance(obj);
  // clear keeps the capacity: after releasing three objects, the pooled list has room for three
  // without allocating.
  list.clear();
  s.instanceListPool.push_back(std::move(list));
}

void AssetPackManager::ReleaseInstance(const std::string& key, engine::GameObject* instance) {
  if (!CheckKey(key)) return;
  State& s = S();
  auto it = s.instances.find(key);
  if (it == s.instances.end()) {
    Warn("No instance with key=" + key + " has been instantiated through AssetPackManager.");
    return;
  }
  // Tested after the lookup, so an unknown key still warns even when the instance is null.
  if (!instance) return;
  auto& list = it->second;
  auto pos = std::find(list.begin(), list.end(), instance);
  // An object not recorded under this key is left untouched.
  if (pos == list.end()) return;
  list.erase(pos);
  AssetCatalogue::ReleaseInstance(instance);
  // With two objects recorded, the first release leaves a list of one and the second drops the
  // key. The list is moved out first because it lives inside the entry being erased.
  if (list.empty()) {
    s.instanceListPool.push_back(std::move(list));
    s.instances.erase(it);
  }
}

}  // namespace game
