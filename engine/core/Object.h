#pragma once
// Every engine object (game objects, components, assets) has an ObjectId: a slot index plus a
// generation. A stale id resolves to nothing, so anything outside the owner holds ids, not pointers.
#include <cstdint>
#include <string>

namespace engine {

class TweenManager;

struct ObjectId {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
  uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// The live object for `id`, or nullptr when it has been destroyed.
  static Object* Resolve(ObjectId id);
  /// How many objects are alive (for leak checks in tests).
  static size_t LiveCount();

  /// True once a scene object or component has been destroyed (it is freed at the end of the
  /// frame); assets never are.
  bool IsDestroyed() const { return destroyed_; }
  /// True when `id` names no live object, or one destroyed this frame.
  static bool IsGone(ObjectId id) {
    const Object* o = Resolve(id);
    return !o || o->IsDestroyed();
  }

  /// Gives the object a new id, as if it had been destroyed and made again: every id and Ref
  /// taken before resolves to nothing, so tweens, routines and listeners tied to the old id stop.
  /// For objects kept for reuse (a pooled view handed out again as a new one).
  void ReissueId();

 protected:
  std::string name_;
  bool destroyed_ = false;

 private:
  friend class TweenManager;
  ObjectId id_;
  // Tweens naming this object as owner or target (kept by the tween manager; killing the tweens
  // of an object with none then costs nothing).
  uint32_t tweenRefs_ = 0;
};

/// A weak, typed reference by id. Get() is nullptr once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* obj) : id_(obj ? obj->Id() : ObjectId{}) {}  // NOLINT: implicit on purpose
  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Ref&) const = default;

 private:
  ObjectId id_;
};
// A Ref is its id alone: a callback holding `this` and a Ref fits std::function's own room, so
// handing one to a tween or an event allocates nothing.
static_assert(sizeof(Ref<Object>) == sizeof(ObjectId));

}  // namespace engine
