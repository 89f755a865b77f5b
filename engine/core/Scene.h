#pragma once
// A scene: a named set of root objects. Loaded scenes may be activated later (preload); only objects
// of an activated scene run their lifecycle.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool activated() const { return activated_; }
  bool unloading() const { return unloading_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  /// Creates a root object in this scene.
  GameObject* CreateObject(std::string name);
  /// Takes a built object tree (a prefab instance) as a root; it starts its lifecycle if live.
  GameObject* AddRoot(std::unique_ptr<GameObject> root);
  /// Root object by name, or a '/'-separated path from a root.
  GameObject* Find(std::string_view path) const;
  /// Source file the scene came from (empty for scenes built in code).
  std::string sourceFile;

 private:
  friend class World;
  friend class GameObject;
  std::unique_ptr<GameObject> Detach(GameObject* root);
  void Adopt(std::unique_ptr<GameObject> root);
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool activated_ = false;
  bool unloading_ = false;
};

}  // namespace engine
