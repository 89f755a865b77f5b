#pragma once
// World: the loaded scenes and the lifecycle scheduler. It keeps the lists of components with
// per-frame hooks, the pending Start calls and the deferred destructions, and runs them in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class World {
 public:
  World();
  ~World();

  /// Creates an empty scene. `activate` false keeps it dormant until ActivateScene.
  Scene* CreateScene(const std::string& name, bool activate = true);
  /// Runs the lifecycle of every object of a dormant scene (Awake/OnEnable now, Start next frame).
  void ActivateScene(Scene* scene);
  /// Marks the scene for removal at the end of the frame; its objects stop at once.
  void UnloadScene(Scene* scene);
  /// Unloads every scene except the keep-across-scenes one and `except`.
  void UnloadAllExcept(Scene* except);
  /// Moves a root object into the keep-across-scenes scene.
  void KeepAcrossScenes(GameObject* root);

  Scene* GetScene(const std::string& name) const;
  Scene* persistentScene() const { return persistent_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  /// First object named `path` (or root path) in any activated scene.
  GameObject* Find(std::string_view path) const;

  /// Called after a scene has been activated.
  std::function<void(Scene&)> onSceneActivated;

  // Lifecycle passes, called by the player loop.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  /// Performs deferred destructions and scene unloads.
  void Sweep();

  /// Like Destroy(obj), at the same point of the sweep, but the object is handed to
  /// `keep(context, obj)` instead (for objects kept for reuse); when `keep` returns false it is
  /// destroyed there.
  void ScheduleRetire(GameObject* obj, bool (*keep)(void*, GameObject*), void* context);

  /// Number of components scheduled for each hook (for tests and benchmarks).
  size_t HookCount(HookBits hook) const;

  static World* Current();

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;
  friend void Destroy(GameObject*);
  friend void Destroy(Component*);

  struct HookList {
    std::vector<Component*> items;
    bool dirty = false;
  };

  static bool IsLive(const GameObject* obj);
  void ActivateTree(GameObject* obj);
  void DeactivateTree(GameObject* obj);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void DestroyTree(GameObject* obj);
  void DestroyComponentNow(Component* c);
  void RunHook(HookBits hook, void (Component::*fn)());
  void Compact(HookList& list, int slot);
  void ScheduleDestroy(GameObject* obj);
  void ScheduleDestroy(Component* c);

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  HookList hooks_[3];
  int iterating_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startSpare_;  // storage of the last batch of starts, reused
  struct PendingDestroy {
    ObjectId id;
    bool (*keep)(void*, GameObject*) = nullptr;  // set: retired, not destroyed
    void* context = nullptr;
  };
  void DestroyNow(GameObject* o);
  std::vector<PendingDestroy> destroyObjects_;
  std::vector<PendingDestroy> destroySpare_;  // storage of the last batch of destructions, reused
  std::vector<ObjectId> destroyComponents_;
  World* previous_ = nullptr;
};

/// Calls a hook and logs instead of letting an exception leave the frame.
void SafeCall(Component* c, void (Component::*fn)(), const char* what);

}  // namespace engine
