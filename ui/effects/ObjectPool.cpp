/*
 * Keeps copies of template objects for reuse, with one free list per template id and one list of
 * the copies that are out. Rent takes a live copy from the free list or clones a new one, restores
 * its rotation and scale and records it as out. Return removes that record and parks the copy,
 * inactive, under the root object. When that root is gone, Root empties both lists before making a
 * new one.
 */
#include "ui/effects/ObjectPool.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tween.h"

namespace game {

ObjectPool& ObjectPool::Shared() {
  static ObjectPool pool;
  return pool;
}

engine::GameObject* ObjectPool::Root() {
  if (engine::GameObject* r = root_.Get()) return r;
  // A new world (or the old root went with its scene): whatever was pooled is gone with it.
  rented_.clear();
  free_.clear();
  engine::World* world = engine::World::Current();
  if (!world || !world->persistentScene()) return nullptr;
  engine::GameObject* r = world->persistentScene()->CreateObject("ObjectPool");
  r->SetActive(false);
  root_ = r;
  return r;
}

// The reference points into `free_`, so adding a list for another template may invalidate it.
ObjectPool::FreeList& ObjectPool::ListFor(engine::ObjectId templ) {
  for (FreeList& l : free_)
    if (l.templ == templ) return l;
  free_.push_back(FreeList{templ, {}});
  return free_.back();
}

void ObjectPool::DropDead() const {
  std::erase_if(rented_, [](const Rented& r) { return !r.obj.Get() || r.obj.Get()->IsDestroyed(); });
  // Copies destroyed with their users are looked for again once the list has doubled, so renting
  // stays cheap while many copies are out.
  dropAt_ = std::max<size_t>(32, rented_.size() * 2);
}

engine::GameObject* ObjectPool::Rent(engine::GameObject* templ, engine::GameObject* parent) {
  if (!templ || templ->IsDestroyed()) return nullptr;
  engine::GameObject* root = Root();
  if (!root) return nullptr;
  FreeList& list = ListFor(templ->Id());
  engine::GameObject* obj = nullptr;
  // Waiting copies may have been destroyed meanwhile, so dead ones are popped and skipped until a
  // live one turns up.
  while (!list.items.empty() && !obj) {
    engine::GameObject* candidate = list.items.back().Get();
    list.items.pop_back();
    if (candidate && !candidate->IsDestroyed()) obj = candidate;
  }
  if (!obj) {
    obj = engine::SceneLoader::Clone(*templ, root);
    if (!obj) {
      spdlog::warn("[ObjectPool] could not copy '{}'", templ->Name());
      return nullptr;
    }
    obj->SetActive(false);
    // Every copy out may come back at once: the free list has room for them from their making
    // (looked up again: making the copy may have added lists).
    FreeList& own = ListFor(templ->Id());
    // Room at least doubles when it runs out: with capacity 2, making the third copy reserves 4,
    // so returning copies need not grow the list.
    if (++own.made > own.items.capacity()) own.items.reserve(std::max(own.made, own.items.capacity() * 2));
  }
  obj->SetParent(parent ? parent : nullptr);
  // A previous user may have turned or scaled the copy. Position is not reset, so the caller has
  // to place it.
  obj->transform().SetLocalRotation(templ->transform().localRotation());
  obj->transform().SetLocalScale(templ->transform().localScale());
  obj->SetActive(true);
  if (rented_.size() >= dropAt_) DropDead();
  rented_.push_back(Rented{obj, templ->Id()});
  return obj;
}

bool ObjectPool::Return(engine::GameObject* obj) {
  if (!obj) return false;
  const engine::ObjectId id = obj->Id();
  for (size_t i = 0; i < rented_.size(); ++i) {
    // Matching by id still finds the entry of a destroyed copy, which is then dropped without
    // being pooled.
    if (rented_[i].obj.Id() != id) continue;
    engine::ObjectId templ = rented_[i].templ;
    rented_[i] = rented_.back();
    rented_.pop_back();
    if (obj->IsDestroyed()) return true;
    // A tween left running would go on changing the copy after its next rent.
    engine::Tween::KillAll(obj);
    obj->SetActive(false);
    if (engine::GameObject* root = Root()) {
      obj->SetParent(root);
      ListFor(templ).items.push_back(obj);
    } else {
      engine::Destroy(obj);
    }
    return true;
  }
  return false;
}

size_t ObjectPool::RentedCount() const {
  DropDead();
  return rented_.size();
}

size_t ObjectPool::FreeCount(engine::GameObject* templ) const {
  if (!templ) return 0;
  for (const FreeList& l : free_)
    if (l.templ == templ->Id()) {
      size_t n = 0;
      // Destroyed copies stay in the list until a rent pops them, so its size alone could be too
      // high.
      for (auto& r : l.items)
        if (r.Get() && !r.Get()->IsDestroyed()) ++n;
      return n;
    }
  return 0;
}

bool ObjectPool::IsRented(const engine::GameObject* obj) const {
  if (!obj || obj->IsDestroyed()) return false;
  for (const Rented& r : rented_)
    if (r.obj.Get() == obj) return true;
  return false;
}

void ObjectPool::DropFree(engine::GameObject* templ) {
  if (!templ) return;
  for (FreeList& l : free_)
    if (l.templ == templ->Id()) {
      for (auto& r : l.items)
        if (engine::GameObject* o = r.Get()) engine::Destroy(o);
      l.items.clear();
    }
}

void ObjectPool::Clear() {
  for (FreeList& l : free_)
    for (auto& r : l.items)
      if (engine::GameObject* o = r.Get()) engine::Destroy(o);
  free_.clear();
  // Copies still out are forgotten, not destroyed; returning one later gives false and leaves it
  // as it is.
  rented_.clear();
  if (engine::GameObject* r = root_.Get()) engine::Destroy(r);
  root_.Reset();
}

}  // namespace game
