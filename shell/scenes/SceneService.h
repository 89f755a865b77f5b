#pragma once
// SceneService: the long-lived component of the services scene that loads and unloads the game's
// content scenes. It listens to two text events carrying a scene name: a preload request loads the
// scene hidden, a switch request makes it the current scene and then unloads the previous one.
// Scenes are added on top of the services scene (additive), from the build by name (BuiltIn) or
// from the asset catalogue by key (AssetPack). A preloaded scene is activated at the switch, not
// loaded again. One switch runs at a time: a request made while one runs is dropped (and logged).
#include <map>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "shell/assets/AssetCatalogue.h"

namespace game {

enum class SceneLoadMode { BuiltIn = 0, AssetPack = 1 };

/// A scene request (declared for scene data; the game raises the text events instead).
struct LoadSceneData {
  std::string sceneName;
  engine::LoadSceneMode loadMode = engine::LoadSceneMode::Additive;
};
class LoadSceneEvent : public GameEventBase<LoadSceneData> {};

class SceneService : public SceneEntity {
 public:
  engine::AssetRef<StringGameEvent> preLoadSceneEvent;
  engine::AssetRef<StringGameEvent> loadSceneEvent;
  engine::AssetRef<StringVariable> sceneCurrentName;
  SceneLoadMode sceneLoadMode = SceneLoadMode::AssetPack;

  void Awake() override;
  void CleanUp() override;

  /// Starts a switch (what the switch request does).
  void RequestSwitch(const std::string& name);
  /// Starts a preload (what the preload request does).
  void RequestPreload(const std::string& name);

  const std::string& CurrentScene() const { return currentScene_; }
  const std::string& CachedScene() const { return cachedScene_; }
  bool IsSwitching() const { return isSwitching_; }
  bool IsLoaded(const std::string& name) const { return loadedAssetPackScenes_.count(name) || loadedScenes_.count(name); }

  static void Reflect(engine::TypeBuilder<SceneService>& t);

 private:
  engine::Routine SwitchScene(std::string next, engine::LoadSceneMode mode);
  engine::Routine LoadScene(std::string name, engine::LoadSceneMode mode, bool setActive);
  engine::Routine PreloadScene(std::string name, engine::LoadSceneMode mode);
  engine::Routine ActivatePreloadScene(bool setActive);
  engine::Routine CancelOrUnloadPreload();
  engine::Routine UnloadScene(std::string name);
  void WriteCurrentName();

  std::string currentScene_;
  std::set<std::string> loadedScenes_;
  std::map<std::string, CatalogueOp<SceneInstance>> loadedAssetPackScenes_;
  std::string cachedScene_;
  CatalogueOp<SceneInstance> cachedHandle_;
  std::string cachedBuiltIn_;  // a build scene preloaded, held back (BuiltIn mode)
  int preloadGeneration_ = 0;  // bumped to cancel a running preload
  bool isSwitching_ = false;
  std::string switchTarget_;
  Subscription preloadSub_;
  Subscription switchSub_;
};

}  // namespace game
