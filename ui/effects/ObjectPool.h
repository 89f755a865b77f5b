#pragma once
// The shared pool of effect copies. A copy of a template object is rented as a child of its user
// and returned when it is done; returned copies wait, inactive, under one pool root in the
// keep-across-scenes scene and are handed out again for the same template. Copies are built once
// (through the scene loader's clone) and then reused, so a warm pool makes nothing. A rented copy
// destroyed with its user simply leaves the pool.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ObjectPool {
 public:
  /// The one pool of the running world.
  static ObjectPool& Shared();

  /// A copy of `templ` under `parent`, active; nullptr when there is no template or no world.
  engine::GameObject* Rent(engine::GameObject* templ, engine::GameObject* parent);
  /// Takes a rented copy back (its tweens stopped, deactivated, moved under the pool root). False
  /// when `obj` is not rented from this pool (already returned, or never rented): nothing changes.
  bool Return(engine::GameObject* obj);

  /// Copies currently rented and still alive.
  size_t RentedCount() const;
  /// Copies of `templ` waiting to be rented.
  size_t FreeCount(engine::GameObject* templ) const;
  /// True when `obj` is a rented copy.
  bool IsRented(const engine::GameObject* obj) const;

  /// Destroys the waiting copies of `templ`, so the next rent copies the template as it is now
  /// (for templates whose content changes, such as a label showing an amount).
  void DropFree(engine::GameObject* templ);

  /// Forgets everything (destroys the waiting copies).
  void Clear();

 private:
  struct Rented {
    engine::Ref<engine::GameObject> obj;
    engine::ObjectId templ;
  };
  struct FreeList {
    engine::ObjectId templ;
    std::vector<engine::Ref<engine::GameObject>> items;
    size_t made = 0;  // copies made of the template (room kept in `items` for all of them)
  };
  engine::GameObject* Root();
  FreeList& ListFor(engine::ObjectId templ);
  void DropDead() const;

  engine::Ref<engine::GameObject> root_;
  mutable std::vector<Rented> rented_;
  mutable size_t dropAt_ = 32;  // the size of `rented_` at which dead entries are dropped
  std::vector<FreeList> free_;
};

}  // namespace game
