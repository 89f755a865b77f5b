#pragma once
// GameObject: a named node of a scene with a transform, children and components. A scene owns its
// root objects; each object owns its children and components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;
class GameObject;

/// Position, rotation (degrees, counter-clockwise) and scale relative to the parent.
class Transform {
 public:
  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  void SetLocalPosition(Vec2 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    Moved();
  }
  void SetLocalRotation(float deg) {
    if (deg == localRotation_) return;
    localRotation_ = deg;
    Moved();
  }
  void SetLocalScale(Vec2 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Moved();
  }

  /// Local-to-world matrix, kept until this transform or one of its parents changes.
  const Affine2& LocalToWorld() const {
    if (worldDirty_) UpdateWorld();
    return world_;
  }
  Vec2 position() const;
  void SetPosition(Vec2 world);
  float rotation() const;
  void SetRotation(float worldDeg);
  /// World scale, ignoring any skew from rotated parents.
  Vec2 lossyScale() const;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

 private:
  friend class GameObject;
  // Marks this transform and everything under it as moved. A transform whose world is current has
  // current parents (worlds are computed parents first), so a moved one has only moved children
  // below it and marking stops there.
  void Moved() {
    if (!worldDirty_) MarkSubtree();
  }
  void MarkSubtree();
  void UpdateWorld() const;
  // The parent's world rotation plus the local one (degrees), current with world_.
  float WorldRotation() const {
    if (worldDirty_) UpdateWorld();
    return worldRotation_;
  }

  GameObject* owner_ = nullptr;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  mutable Affine2 world_{};
  mutable float worldRotation_ = 0;
  mutable bool worldDirty_ = true;
};

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Activates or deactivates this object; children follow unless they are inactive themselves.
  void SetActive(bool value);

  int layer = 0;
  std::string tag;
  /// Kept when a scene is loaded alone (only meaningful on root objects).
  bool keepAcrossScenes = false;
  /// The prefab this object is an instance of ("prefabs/crate"), empty for a plain object. Saving
  /// writes an instance as its prefab plus the fields that differ from it.
  std::string prefabKey;

  /// Adds a component of type T; it awakes and enables at once if the object is live and active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  /// The hook bits (HookBits) of every component this object has been given; bits stay set when
  /// a component goes, so a set bit means "may answer", a clear one "surely does not".
  uint8_t hooksSeen() const { return hooksSeen_; }
  /// Adds an already built component (used by the scene loader).
  Component* AddComponent(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t hooks);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get()); t && !c->destroyed_) out.push_back(t);
  }
  /// `c` as a T, or null. A final T is told by the exact type, which costs far less than a cast
  /// that fails on every other component of the object.
  template <class T>
  static T* As(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  /// Child by name, or by a path of names separated by '/'.
  GameObject* Find(std::string_view path) const;
  /// Path from the scene root, names joined by '/'.
  std::string Path() const;

  /// Moves this object under `newParent` (nullptr: to the scene root), keeping its local values.
  void SetParent(GameObject* newParent);
  /// Adds a new child object.
  GameObject* CreateChild(std::string name);
  /// Moves this object to position `index` among its parent's children (clamped; the last one for
  /// an index past the end). Root objects keep their place.
  void SetSiblingIndex(int index);
  /// Position among the parent's children, -1 for a root object.
  int SiblingIndex() const;
  /// Takes a built object tree (a prefab instance) as the last child.
  GameObject* AddChild(std::unique_ptr<GameObject> child);

 private:
  friend class Scene;
  friend class World;
  friend class Transform;
  void AttachTo(Scene* scene);
  Transform transform_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  uint8_t hooksSeen_ = 0;
};

/// Schedules the object (and its children) for destruction at the end of the frame.
void Destroy(GameObject* obj);
/// Schedules one component for destruction at the end of the frame.
void Destroy(Component* c);

// ---- templates ----

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  AddComponent(std::move(c), nullptr, HookMaskOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  GetComponents<T>(out);
  for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
