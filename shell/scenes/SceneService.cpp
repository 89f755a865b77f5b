#include "shell/scenes/SceneService.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"

namespace game {
namespace {
constexpr int kPriority = 100;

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
  t.Method("SwitchTo", &SceneService::RequestSwitch).Method("Preload", &SceneService::RequestPreload);
}

void SceneService::Awake() {
  SceneEntity::Awake();
  if (preLoadSceneEvent) preloadSub_ = preLoadSceneEvent->Listen([this](const std::string& n) { RequestPreload(n); });
  if (loadSceneEvent) switchSub_ = loadSceneEvent->Listen([this](const std::string& n) { RequestSwitch(n); });
}

void SceneService::CleanUp() {
  preloadSub_ = {};
  switchSub_ = {};
  _loadedScenes.clear();
  for (auto& [name, handle] : _loadedAssetPackScenes) AssetCatalogue::Release(handle);
  _loadedAssetPackScenes.clear();
  if (_cachedHandle) AssetCatalogue::Release(_cachedHandle);
  _cachedHandle.reset();
  _cachedScene.clear();
  _cachedBuiltIn.clear();
  ++_preloadGeneration;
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
  if (sceneCurrentName) sceneCurrentName->SetValue(_currentScene);
}

engine::Routine SceneService::SwitchScene(std::string next, engine::LoadSceneMode mode) {
  if (next.empty()) co_return;
  if (_isSwitching) {
    spdlog::warn("[SceneService] switch to '{}' dropped: the switch to '{}' is still running", next, _switchTarget);
    co_return;
  }
  _isSwitching = true;
  _switchTarget = next;
  try {
    if (next == _currentScene) {
      co_await UnloadScene(_currentScene);
      co_await LoadScene(next, mode, true);
    } else {
      std::string old = _currentScene;
      co_await LoadScene(next, mode, true);
      if (!old.empty() && old != next) co_await UnloadScene(old);
    }
  } catch (const std::exception& e) {
    spdlog::error("[SceneService] switch to '{}' failed: {}", next, e.what());
  }
  _isSwitching = false;
  _switchTarget.clear();
}

engine::Routine SceneService::LoadScene(std::string name, engine::LoadSceneMode mode, bool setActive) {
  if (name == _cachedScene && !name.empty()) {
    co_await ActivatePreloadScene(setActive);
    co_return;
  }
  co_await CancelOrUnloadPreload();
  if (_loadedAssetPackScenes.count(name) || _loadedScenes.count(name)) {
    // Already loaded: it becomes current (the engine has no separate "active scene" to set).
    _currentScene = name;
    co_return;
  }
  if (sceneLoadMode == SceneLoadMode::BuiltIn) {
    engine::World* world = CurrentWorld();
    if (!world) throw std::runtime_error("no engine is running");
    auto r = engine::SceneLoader::Load(*world, name, mode, true);
    if (!r) throw std::runtime_error("scene '" + name + "' cannot be loaded");
    _currentScene = name;
    _loadedScenes.insert(name);
  } else {
    auto op = AssetCatalogue::LoadScene(name, mode, true, kPriority);
    co_await Finished(op);
    if (op->Status() != AsyncStatus::Succeeded) {
      AssetCatalogue::Release(op);
      throw std::runtime_error(op->Error());
    }
    _currentScene = name;
    _loadedAssetPackScenes[name] = op;
  }
  WriteCurrentName();
}

engine::Routine SceneService::PreloadScene(std::string name, engine::LoadSceneMode mode) {
  if (_loadedAssetPackScenes.count(name) || _loadedScenes.count(name) || name == _cachedScene) co_return;
  const int generation = ++_preloadGeneration;
  co_await CancelOrUnloadPreload();
  if (generation != _preloadGeneration) co_return;  // a newer preload took over
  _cachedScene = name;
  if (sceneLoadMode == SceneLoadMode::BuiltIn) {
    // A build scene is built at once and held back until the switch activates it.
    engine::World* world = CurrentWorld();
    auto r = world ? engine::SceneLoader::Load(*world, name, mode, false) : engine::LoadResult{};
    if (!r) {
      spdlog::error("Failed to load preloaded scene '{}': {}", name, "the scene cannot be built");
      _cachedScene.clear();
      co_return;
    }
    _cachedBuiltIn = name;
    co_return;
  }
  _cachedHandle = AssetCatalogue::LoadScene(name, mode, false, kPriority);
  auto op = _cachedHandle;
  co_await Finished(op);
}

engine::Routine SceneService::ActivatePreloadScene(bool setActive) {
  (void)setActive;  // the engine has no separate "active scene"; the current scene is tracked here
  if (!_cachedBuiltIn.empty()) {
    engine::World* world = CurrentWorld();
    engine::Scene* scene = world ? world->GetScene(_cachedBuiltIn) : nullptr;
    if (!scene) {
      spdlog::warn("Preloaded scene '{}' is invalid, skipping activation.", _cachedScene);
    } else {
      if (!scene->activated()) world->ActivateScene(scene);
      _loadedScenes.insert(_cachedBuiltIn);
      _currentScene = _cachedBuiltIn;
    }
    _cachedBuiltIn.clear();
    _cachedScene.clear();
    WriteCurrentName();
    co_return;
  }
  if (!_cachedHandle) {
    spdlog::warn("No cached scene to activate.");
    co_return;
  }
  CatalogueOp<SceneInstance> handle = _cachedHandle;
  std::string cached = _cachedScene;
  if (!handle->IsDone()) co_await Finished(handle);
  if (handle->Status() != AsyncStatus::Succeeded) {
    spdlog::error("Failed to load preloaded scene '{}': {}", cached, handle->Error());
    AssetCatalogue::Release(handle);
    _cachedScene.clear();
    _cachedHandle.reset();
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
      _loadedAssetPackScenes[cached] = handle;
      _currentScene = cached;
    }
  }
  _cachedScene.clear();
  _cachedHandle.reset();
  WriteCurrentName();
}

engine::Routine SceneService::CancelOrUnloadPreload() {
  if (_cachedScene.empty()) co_return;
  if (!_cachedBuiltIn.empty()) {
    if (engine::World* world = CurrentWorld())
      if (engine::Scene* s = world->GetScene(_cachedBuiltIn)) world->UnloadScene(s);
    _cachedBuiltIn.clear();
    _cachedScene.clear();
    co_return;
  }
  if (!_cachedHandle) {
    _cachedScene.clear();
    co_return;
  }
  CatalogueOp<SceneInstance> handle = _cachedHandle;
  _cachedScene.clear();
  _cachedHandle.reset();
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
  if (auto it = _loadedAssetPackScenes.find(name); it != _loadedAssetPackScenes.end()) {
    if (_currentScene == name) _currentScene.clear();
    CatalogueOp<SceneInstance> handle = it->second;
    _loadedAssetPackScenes.erase(it);
    auto op = AssetCatalogue::UnloadScene(handle, true);
    co_await Finished(op);
    AssetCatalogue::Release(op);
    co_return;
  }
  if (_loadedScenes.count(name)) {
    if (engine::World* world = CurrentWorld())
      if (engine::Scene* s = world->GetScene(name)) world->UnloadScene(s);
    _loadedScenes.erase(name);
  }
}

}  // namespace game
