#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the hooks in the usual order:
// Awake and OnEnable when the object first becomes active, Start before its first frame, then
// FixedUpdate / Update / LateUpdate each frame, OnDisable when deactivated, OnDestroy at removal.
// Only the per-frame hooks a type overrides are scheduled (detected at compile time).
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct TypeInfo;

enum HookBits : uint8_t {
  kHookUpdate = 1,
  kHookLateUpdate = 2,
  kHookFixedUpdate = 4,
  kHookCollision = 8,  // OnCollisionEnter2D / OnCollisionExit2D
  kHookTrigger = 16,   // OnTriggerEnter2D / OnTriggerExit2D
};

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables this component; runs OnEnable/OnDisable when the object is active.
  void SetEnabled(bool value);
  /// True when enabled and its object is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// The registered type of this component (set by AddComponent or by the loader).
  const TypeInfo* Type() const { return type_; }

  template <class T>
  T* GetComponent() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics hooks, dispatched after the physics step to every component of the object.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool running_ = false;      // OnEnable has run without a matching OnDisable
  bool startQueued_ = false;
  uint8_t hooks_ = 0;
  int32_t hookSlot_[3] = {-1, -1, -1};
};

/// Which per-frame and physics hooks `T` overrides.
template <class T>
constexpr uint8_t HookMaskOf() {
  uint8_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
  using CollisionHook = void (Component::*)(const Collision2D&);
  using TriggerHook = void (Component::*)(Collider2D*);
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionHook> ||
                !std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionHook>)
    m |= kHookCollision;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerHook> ||
                !std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerHook>)
    m |= kHookTrigger;
  return m;
}

}  // namespace engine
