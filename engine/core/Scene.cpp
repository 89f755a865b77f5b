/*
 * Owns root objects and hands ownership in and out. Both ways of adding a root pass through Adopt,
 * which links the object to the scene before any lifecycle hook can run.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

GameObject* Scene::CreateObject(std::string name) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  Adopt(std::move(obj));
  // In a dormant scene the object just waits; World::ActivateScene starts it later.
  if (World* w = World::Current(); w && activated_ && raw->activeSelf()) w->ActivateTree(raw);
  return raw;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  Adopt(std::move(root));
  if (World* w = World::Current(); w && activated_ && !unloading_ && raw->activeSelf()) w->ActivateTree(raw);
  return raw;
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->Name() != head || r->IsDestroyed()) continue;
    if (slash == std::string_view::npos) return r.get();
    // A miss moves on to the next root, so with two roots named "A", the path "A/B" finds B under
    // the second if the first has none.
    if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Passes ownership to the caller; dropping the result frees the object.
std::unique_ptr<GameObject> Scene::Detach(GameObject* root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it)
    if (it->get() == root) {
      auto out = std::move(*it);
      roots_.erase(it);
      return out;
    }
  return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
  root->parent_ = nullptr;
  root->AttachTo(this);
  roots_.push_back(std::move(root));
}

}  // namespace engine
