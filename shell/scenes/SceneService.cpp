/*
 * Turns scene names into coroutines that load, activate and unload scenes around one preload slot.
 * Awake connects the two events to RequestSwitch and RequestPreload, which start SwitchScene and
 * PreloadScene. SwitchScene goes through LoadScene, which either activates the scene in the slot
 * or empties the slot and loads afresh, and UnloadScene then removes the old scene. Other calls
 * can run during a co_await, so handles are copied to locals and the slot is guarded by a
 * generation number.
 */
#include "shell/scenes/SceneService.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace game {
namespace {
constexpr int kPriority = 100;

// The lambda captures the operation by value, so it holds its own copy while waiting. Done
// includes failed, which is why loading code reads Status() afterwards.
auto Finished(const CatalogueOp<SceneInstance>& op) {
  return engine::WaitUntil([op] { return op->IsDone(); });
}
engine::World* CurrentWorld() {
  auto* e = engine::Engine::Current();
  return e ? &e->world() : nullptr;
}
}  // namespace

void SceneService::Reflect(engine::TypeBuilder<SceneService>& t) {
  t.Base<SceneEntity>();
  t.Field("preLoadSceneEvent", &SceneService::preLoadSceneEvent)
      .Field("loadSceneEvent", &SceneService::loadSceneEvent)
      .Field("sceneCurrentName", &SceneService::sceneCurrentName)
      .Field("sceneLoadMode", &SceneService::sceneLoadMode);
  // The registered names differ from the C++ ones: "SwitchTo" runs RequestSwitch and "Preload"
  // runs RequestPreload.
  t.Method("SwitchTo", &SceneService::RequestSwitch).Method("Preload", &SceneService::RequestPreload);
}

void SceneService::Awake() {
  SceneEntity::Awake();
  if (preLoadSceneEvent) preloadSub_ = preLoadSceneEvent->Listen([this](const std::string& n) { RequestPreload(n); });
  if (loadSceneEvent) switchSub_ = loadSceneEvent->Listen([this](const std::string& n) { RequestSwitch(n); });
}

// Subscriptions go first, since their callbacks capture this and would start new routines.
// Catalogue handles are released before the containers holding them are cleared, and the
// generation is raised so that a preload still waiting to empty the slot stops when it resumes.
void SceneService::CleanUp() {
  preloadSub_ = {};
  switchSub_ = {};
  loadedScenes_.clear();
  for (auto& [name, handle] : loadedAssetPackScenes_) AssetCatalogue::Release(handle);
  loadedAssetPackScenes_.clear();
  if (cachedHandle_) AssetCatalogue::Release(cachedHandle_);
  cachedHandle_.reset();
  cachedScene_.clear();
  cachedBuiltIn_.clear();
  ++preloadGeneration_;
}

void SceneService::RequestPreload(const std::string& name) {
  if (name.empty()) return;
  engine::StartRoutine(this, PreloadScene(name, engine::LoadSceneMode::Additive));
}

void SceneService::RequestSwitch(const std::string& name) {
  if (name.empty()) return;
  engine::StartRoutine(this, SwitchScene(name, engine::LoadSceneMode::Additive));
}

void SceneService::WriteCurrentName() {
  if (sceneCurrentName) sceneCurrentName->SetValue(currentScene_);
}

engine::Routine SceneService::SwitchScene(std::string next, engine::LoadSceneMode mode) {
  if (next.empty()) co_return;
  // The flag covers the whole switch, including its waits, so two switches cannot interleave their
  // changes to currentScene_ and the loaded sets.
  if (isSwitching_) {
    spdlog::warn("[SceneService] switch to '{}' dropped: the switch to '{}' is still running", next, switchTarget_);
    co_return;
  }
  isSwitching_ = true;
  switchTarget_ = next;
  // LoadScene reports failure by throwing. Catching it here lets the flag below be reset;
  // otherwise later switches would all be dropped.
  try {
    // Reloading the current scene must unload it first, because LoadScene returns early for a name
    // that is already loaded.
    if (next == currentScene_) {
      co_await UnloadScene(currentScene_);
      co_await LoadScene(next, mode, true);
    } else {
      // The old name is saved because LoadScene overwrites currentScene_. Loading comes before
      // unloading, so a load that throws skips the unload and leaves the old scene in place.
      std::string old = currentScene_;
      co_await LoadScene(next, mode, true);
      if (!old.empty() && old != next) co_await UnloadScene(old);
    }
  } catch (const std::exception& e) {
    spdlog::error("[SceneService] switch to '{}' failed: {}", next, e.what());
  }
  isSwitching_ = false;
  switchTarget_.clear();
}

engine::Routine SceneService::LoadScene(std::string name, engine::LoadSceneMode mode, bool setActive) {
  if (name == cachedScene_ && !name.empty()) {
    co_await ActivatePreloadScene(setActive);
    co_return;
  }
  // The slot holds some other scene or nothing, so a preload that was not the one asked for is
  // discarded before the new load.
  co_await CancelOrUnloadPreload();
  if (loadedAssetPackScenes_.count(name) || loadedScenes_.count(name)) {
    // Already loaded: it becomes current (the engine has no separate "active scene" to set).
    currentScene_ = name;
    co_return;
  }
  if (sceneLoadMode == SceneLoadMode::BuiltIn) {
    engine::World* world = CurrentWorld();
    if (!world) throw std::runtime_error("no engine is running");
    auto r = engine::SceneLoader::Load(*world, name, mode, true);
    if (!r) throw std::runtime_error("scene '" + name + "' cannot be loaded");
    currentScene_ = name;
    loadedScenes_.insert(name);
  } else {
    auto op = AssetCatalogue::LoadScene(name, mode, true, kPriority);
    co_await Finished(op);
    if (op->Status() != AsyncStatus::Succeeded) {
      AssetCatalogue::Release(op);
      throw std::runtime_error(op->Error());
    }
    currentScene_ = name;
    loadedAssetPackScenes_[name] = op;
  }
  WriteCurrentName();
}

// Fills the slot without touching currentScene_. Names already loaded or already in the slot are
// ignored, so repeated requests for one scene load it once.
engine::Routine SceneService::PreloadScene(std::string name, engine::LoadSceneMode mode) {
  if (loadedAssetPackScenes_.count(name) || loadedScenes_.count(name) || name == cachedScene_) co_return;
  // Example: preload A takes 1 and waits for the slot to empty, then preload B takes 2 and fills
  // it. When A resumes, 1 differs from 2 and it ends without overwriting B's entry.
  const int generation = ++preloadGeneration_;
  co_await CancelOrUnloadPreload();
  if (generation != preloadGeneration_) co_return;  // a newer preload took over
  // The name is set before loading starts, so a switch arriving during an asset-pack load finds it
  // and waits for that load instead of starting another.
  cachedScene_ = name;
  if (sceneLoadMode == SceneLoadMode::BuiltIn) {
    // A build scene is built at once and held back until the switch activates it.
    engine::World* world = CurrentWorld();
    auto r = world ? engine::SceneLoader::Load(*world, name, mode, false) : engine::LoadResult{};
    if (!r) {
      spdlog::error("Failed to load preloaded scene '{}': {}", name, "the scene cannot be built");
      cachedScene_.clear();
      co_return;
    }
    cachedBuiltIn_ = name;
    co_return;
  }
  cachedHandle_ = AssetCatalogue::LoadScene(name, mode, false, kPriority);
  // A local copy is awaited because a switch or a cancel may reset cachedHandle_ before the load
  // is done.
  auto op = cachedHandle_;
  co_await Finished(op);
}

engine::Routine SceneService::ActivatePreloadScene(bool setActive) {
  (void)setActive;  // the engine has no separate "active scene"; the current scene is tracked here
  if (!cachedBuiltIn_.empty()) {
    engine::World* world = CurrentWorld();
    engine::Scene* scene = world ? world->GetScene(cachedBuiltIn_) : nullptr;
    if (!scene) {
      spdlog::warn("Preloaded scene '{}' is invalid, skipping activation.", cachedScene_);
    } else {
      if (!scene->activated()) world->ActivateScene(scene);
      loadedScenes_.insert(cachedBuiltIn_);
      currentScene_ = cachedBuiltIn_;
    }
    cachedBuiltIn_.clear();
    cachedScene_.clear();
    WriteCurrentName();
    co_return;
  }
  if (!cachedHandle_) {
    spdlog::warn("No cached scene to activate.");
    co_return;
  }
  // Handle and name are copied since the members can change during the waits below; the copies are
  // what the messages and the loaded map use.
  CatalogueOp<SceneInstance> handle = cachedHandle_;
  std::string cached = cachedScene_;
  if (!handle->IsDone()) co_await Finished(handle);
  if (handle->Status() != AsyncStatus::Succeeded) {
    spdlog::error("Failed to load preloaded scene '{}': {}", cached, handle->Error());
    AssetCatalogue::Release(handle);
    cachedScene_.clear();
    cachedHandle_.reset();
    co_return;
  }
  if (!handle->Result().IsValid()) {
    spdlog::warn("Preloaded scene '{}' is invalid, skipping activation.", cached);
  } else {
    auto act = AssetCatalogue::ActivateScene(handle->Result(), kPriority);
    co_await Finished(act);
    if (act->Status() != AsyncStatus::Succeeded)
      spdlog::error("Failed to activate preloaded scene '{}': {}", cached, act->Error());
    AssetCatalogue::Release(act);
    if (!cached.empty()) {
      // The handle moves from the slot to the loaded map, where UnloadScene and CleanUp find it
      // later, so it is not released here.
      loadedAssetPackScenes_[cached] = handle;
      currentScene_ = cached;
    }
  }
  cachedScene_.clear();
  cachedHandle_.reset();
  WriteCurrentName();
}

engine::Routine SceneService::CancelOrUnloadPreload() {
  if (cachedScene_.empty()) co_return;
  if (!cachedBuiltIn_.empty()) {
    if (engine::World* world = CurrentWorld())
      if (engine::Scene* s = world->GetScene(cachedBuiltIn_)) world->UnloadScene(s);
    cachedBuiltIn_.clear();
    cachedScene_.clear();
    co_return;
  }
  if (!cachedHandle_) {
    cachedScene_.clear();
    co_return;
  }
  // The slot is emptied before the wait, so a newer preload can use it at once. A load still
  // running is waited for, then unloaded if it succeeded or merely released if it failed.
  CatalogueOp<SceneInstance> handle = cachedHandle_;
  cachedScene_.clear();
  cachedHandle_.reset();
  if (!handle->IsDone()) co_await Finished(handle);
  if (handle->Status() == AsyncStatus::Succeeded) {
    auto op = AssetCatalogue::UnloadScene(handle, true);
    co_await Finished(op);
    AssetCatalogue::Release(op);
  } else {
    AssetCatalogue::Release(handle);
  }
}

engine::Routine SceneService::UnloadScene(std::string name) {
  if (auto it = loadedAssetPackScenes_.find(name); it != loadedAssetPackScenes_.end()) {
    // Clears the current name only if it is still this scene. In a switch from A to B, LoadScene
    // has already set B, so unloading A leaves it alone; a reload of A does clear it.
    if (currentScene_ == name) currentScene_.clear();
    // The handle is copied out before erase, which destroys the map entry and invalidates the
    // iterator. Erasing before the wait makes IsLoaded report false as soon as unloading begins.
    CatalogueOp<SceneInstance> handle = it->second;
    loadedAssetPackScenes_.erase(it);
    auto op = AssetCatalogue::UnloadScene(handle, true);
    co_await Finished(op);
    AssetCatalogue::Release(op);
    co_return;
  }
  if (loadedScenes_.count(name)) {
    if (engine::World* world = CurrentWorld())
      if (engine::Scene* s = world->GetScene(name)) world->UnloadScene(s);
    loadedScenes_.erase(name);
  }
}

}  // namespace game
