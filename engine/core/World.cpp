/*
 * Drives components through their lifecycle hooks and owns the scenes they live in. Activating a
 * tree runs Awake and OnEnable, enters each component in the lists of the hooks it uses and queues
 * its Start; the hook passes skip it until RunStarts has started it. Hooks can change the world
 * while it is being walked, so loops go by index, stopped components leave a null in their list,
 * and destruction is queued by id until Sweep. Sweep must run outside the hook passes, since it
 * compacts the lists they walk.
 */
#include "engine/core/World.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>

namespace engine {
namespace {
World* gCurrent = nullptr;
// The slot numbers must match the order of kHooks, as both index hooks_ and hookSlot_.
constexpr int SlotOf(HookBits h) { return h == kHookUpdate ? 0 : (h == kHookLateUpdate ? 1 : 2); }
constexpr HookBits kHooks[3] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate};
}  // namespace

void SafeCall(Component* c, void (Component::*fn)(), const char* what) {
  try {
    (c->*fn)();
  } catch (const std::exception& e) {
    spdlog::error("[World] {} of '{}' threw: {}", what, c->gameObject() ? c->gameObject()->Name() : "?", e.what());
  } catch (...) {
    spdlog::error("[World] {} of '{}' threw", what, c->gameObject() ? c->gameObject()->Name() : "?");
  }
}

// Worlds can nest: the new one becomes current and remembers the one before, which the destructor
// puts back.
World::World() : previous_(gCurrent) {
  gCurrent = this;
  // Created first, this scene sits at the front of scenes_ and so is torn down last.
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
  persistent_ = scenes_.back().get();
  persistent_->activated_ = true;
  for (auto& h : hooks_) h.items.reserve(1024);
}

World::~World() {
  // Tear down every scene with the normal disable/destroy hooks, newest first.
  while (!scenes_.empty()) {
    Scene* s = scenes_.back().get();
    for (auto& r : s->roots_) DestroyTree(r.get());
    scenes_.pop_back();
  }
  if (gCurrent == this) gCurrent = previous_;
}

World* World::Current() { return gCurrent; }

bool World::IsLive(const GameObject* obj) {
  // Looks at the object's own flag and its scene, not at whether it or a parent is inactive;
  // callers check that separately.
  return obj && obj->scene_ && obj->scene_->activated_ && !obj->scene_->unloading_ && !obj->destroyed_;
}

Scene* World::CreateScene(const std::string& name, bool activate) {
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene* s = scenes_.back().get();
  if (activate) ActivateScene(s);
  return s;
}

void World::ActivateScene(Scene* scene) {
  if (!scene || scene->activated_) return;
  scene->activated_ = true;
  // Walk by index: Awake may create or reparent roots.
  for (size_t i = 0; i < scene->roots_.size(); ++i) {
    GameObject* r = scene->roots_[i].get();
    if (r->activeSelf_) ActivateTree(r);
  }
  // Moving a root out shifts the later ones down, so i-- followed by ++i visits the same index
  // again. With A and B kept out of A, B, C, index 0 is handled twice before C is reached. This
  // runs after activation, so the roots are already live when they move.
  for (size_t i = 0; i < scene->roots_.size(); ++i)
    if (scene->roots_[i]->keepAcrossScenes) KeepAcrossScenes(scene->roots_[i--].get());
  if (onSceneActivated) onSceneActivated(*scene);
}

void World::UnloadScene(Scene* scene) {
  if (!scene || scene == persistent_ || scene->unloading_) return;
  if (scene->activated_)
    for (auto& r : scene->roots_)
      if (r->activeInHierarchy()) DeactivateTree(r.get());
  // Set after the walk, so OnDisable hooks still find the scene live. The scene and its objects
  // stay in memory until Sweep.
  scene->unloading_ = true;
}

void World::UnloadAllExcept(Scene* except) {
  for (auto& s : scenes_)
    if (s.get() != except) UnloadScene(s.get());
}

void World::KeepAcrossScenes(GameObject* root) {
  if (!root || root->parent_ || !root->scene_ || root->scene_ == persistent_) return;
  root->keepAcrossScenes = true;
  // Must be read before the move, because the persistent scene is activated and would make the
  // root look live. A root from a dormant scene is activated here for the first time.
  bool wasLive = IsLive(root);
  auto owned = root->scene_->Detach(root);
  persistent_->Adopt(std::move(owned));
  if (!wasLive && root->activeSelf_) ActivateTree(root);
}

Scene* World::GetScene(const std::string& name) const {
  for (auto& s : scenes_)
    if (s->name_ == name && !s->unloading_) return s.get();
  return nullptr;
}

GameObject* World::Find(std::string_view path) const {
  for (auto& s : scenes_)
    if (s->activated_ && !s->unloading_)
      if (GameObject* o = s->Find(path)) return o;
  return nullptr;
}

void World::ActivateTree(GameObject* obj) {
  if (!obj->activeSelf_ || obj->destroyed_) return;
  for (size_t i = 0; i < obj->components_.size(); ++i) {
    Component* c = obj->components_[i].get();
    if (!c->destroyed_) EnableComponent(c);
    if (!obj->activeInHierarchy() || !IsLive(obj)) return;  // a hook turned the object off
  }
  // Inactive children return at once from the nested call, which leaves their whole subtree
  // untouched.
  for (size_t i = 0; i < obj->children_.size(); ++i) ActivateTree(obj->children_[i].get());
}

void World::DeactivateTree(GameObject* obj) {
  for (size_t i = 0; i < obj->components_.size(); ++i) DisableComponent(obj->components_[i].get());
  for (size_t i = 0; i < obj->children_.size(); ++i) {
    GameObject* ch = obj->children_[i].get();
    // A child switched off by itself was already stopped, along with everything below it.
    if (ch->activeSelf_) DeactivateTree(ch);
  }
}

void World::EnableComponent(Component* c) {
  // Awake runs once, even on a disabled component. The flag is set first, so an Awake that throws
  // or re-enters is not run again. The conditions below are tested afterwards because Awake may
  // have changed them.
  if (!c->awoken_) {
    c->awoken_ = true;
    SafeCall(c, &Component::Awake, "Awake");
  }
  if (!c->enabled_ || c->running_ || c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
  c->running_ = true;
  for (int s = 0; s < 3; ++s)
    if (c->hooks_ & kHooks[s]) {
      // Remembering the position lets DisableComponent clear the entry without a search.
      c->hookSlot_[s] = static_cast<int32_t>(hooks_[s].items.size());
      hooks_[s].items.push_back(c);
    }
  // A component switched off and on again before its Start is queued once, not twice.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  }
  SafeCall(c, &Component::OnEnable, "OnEnable");
}

void World::DisableComponent(Component* c) {
  // Makes a second call harmless, so OnDisable runs once for each OnEnable. Entries are nulled,
  // not erased, to keep the positions held by other components valid.
  if (!c->running_) return;
  c->running_ = false;
  for (int s = 0; s < 3; ++s)
    if (c->hookSlot_[s] >= 0) {
      hooks_[s].items[c->hookSlot_[s]] = nullptr;
      hooks_[s].dirty = true;
      c->hookSlot_[s] = -1;
    }
  SafeCall(c, &Component::OnDisable, "OnDisable");
}

void World::RunStarts() {
  // Starts may enable more components; those are started in the same call.
  while (!pendingStart_.empty()) {
    // The batch takes the queue and the queue the spare storage, given back after the batch, so
    // objects enabled frame after frame (a pooled stream) do not grow a new queue each time.
    std::vector<Component*> batch = std::move(startSpare_);
    batch.clear();
    batch.swap(pendingStart_);
    // Starts queued by these hooks go to pendingStart_, not to the batch, so the vector being
    // walked does not grow.
    for (Component* c : batch) {
      if (!c) continue;
      // Cleared even when the component is skipped below; otherwise one disabled before its Start
      // could never be queued again.
      c->startQueued_ = false;
      if (!c->running_ || c->started_ || c->destroyed_) continue;
      c->started_ = true;
      SafeCall(c, &Component::Start, "Start");
    }
    batch.clear();
    if (batch.capacity() > startSpare_.capacity()) startSpare_ = std::move(batch);
  }
}

void World::RunHook(HookBits hook, void (Component::*fn)()) {
  int slot = SlotOf(hook);
  HookList& list = hooks_[slot];
  ++iterating_;
  // Components added during the pass run from the next pass; removed ones are nulled, never erased.
  for (size_t i = 0, n = list.items.size(); i < n; ++i) {
    Component* c = list.items[i];
    if (c && c->started_ && !c->destroyed_) SafeCall(c, fn, hook == kHookUpdate ? "Update" : hook == kHookLateUpdate ? "LateUpdate" : "FixedUpdate");
  }
  --iterating_;
  // A pass may be nested in another, and compacting would move entries under the outer loop. A
  // list left dirty is compacted by a later outermost pass on it or by Sweep.
  if (iterating_ == 0 && list.dirty) Compact(list, slot);
}

void World::Compact(HookList& list, int slot) {
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    Component* c = list.items[r];
    if (!c) continue;
    // Positions must follow the entries: [A, null, B] becomes [A, B], and B's slot goes from 2 to
    // 1.
    c->hookSlot_[slot] = static_cast<int32_t>(w);
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.dirty = false;
}

void World::RunFixedUpdate() { RunHook(kHookFixedUpdate, &Component::FixedUpdate); }
void World::RunUpdate() { RunHook(kHookUpdate, &Component::Update); }
void World::RunLateUpdate() { RunHook(kHookLateUpdate, &Component::LateUpdate); }

size_t World::HookCount(HookBits hook) const {
  const HookList& l = hooks_[SlotOf(hook)];
  return static_cast<size_t>(std::count_if(l.items.begin(), l.items.end(), [](Component* c) { return c != nullptr; }));
}

void World::ScheduleDestroy(GameObject* obj) {
  if (obj->destroyed_) return;
  // Queued by id, so an entry for an object already freed resolves to null and is skipped. The
  // object is not marked destroyed yet and keeps running until Sweep.
  destroyObjects_.push_back({obj->Id()});
}

void World::ScheduleRetire(GameObject* obj, bool (*keep)(void*, GameObject*), void* context) {
  if (!obj || obj->destroyed_) return;
  destroyObjects_.push_back({obj->Id(), keep, context});
}

void World::ScheduleDestroy(Component* c) {
  if (c->destroyed_) return;
  destroyComponents_.push_back(c->Id());
}

void World::DestroyComponentNow(Component* c) {
  DisableComponent(c);
  c->destroyed_ = true;
  // The queue holds raw pointers, so the entry is nulled before the component is freed.
  if (c->startQueued_)
    for (auto& p : pendingStart_)
      if (p == c) p = nullptr;
  // Objects of a scene that was never activated go without OnDestroy, as their Awake never ran.
  if (c->awoken_) SafeCall(c, &Component::OnDestroy, "OnDestroy");
}

void World::DestroyTree(GameObject* obj) {
  if (obj->destroyed_) return;
  // The whole tree is disabled before anything is marked destroyed, so OnDisable hooks still see
  // it intact. Then children go before their parent's components, and those go last to first.
  if (IsLive(obj) && obj->activeInHierarchy()) DeactivateTree(obj);
  obj->destroyed_ = true;
  for (size_t i = 0; i < obj->children_.size(); ++i) DestroyTree(obj->children_[i].get());
  for (size_t i = obj->components_.size(); i-- > 0;) DestroyComponentNow(obj->components_[i].get());
}

void World::DestroyNow(GameObject* o) {
  // The hooks run while the object is still linked to its parent or scene; removing the owning
  // pointer below then frees it.
  DestroyTree(o);
  if (o->parent_) {
    auto& sib = o->parent_->children_;
    for (auto it = sib.begin(); it != sib.end(); ++it)
      if (it->get() == o) {
        sib.erase(it);
        break;
      }
  } else if (o->scene_) {
    o->scene_->Detach(o);  // the returned owner frees it here
  }
}

void World::Sweep() {
  // OnDestroy may destroy more, so loop until both queues are empty.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<ObjectId> comps;
    comps.swap(destroyComponents_);
    for (ObjectId id : comps) {
      // Single components go before whole objects. If the component went with its object in the
      // meantime, the id no longer resolves.
      auto* c = static_cast<Component*>(Object::Resolve(id));
      if (!c || c->destroyed_) continue;
      DestroyComponentNow(c);
      auto& list = c->gameObject_->components_;
      for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
          list.erase(it);
          break;
        }
    }
    // The batch takes the queue and the queue the spare storage, as the starts do, so a frame
    // that retires or destroys objects (cleared pieces) grows no new queue.
    std::vector<PendingDestroy> objs = std::move(destroySpare_);
    objs.clear();
    objs.swap(destroyObjects_);
    for (const PendingDestroy& d : objs) {
      auto* o = static_cast<GameObject*>(Object::Resolve(d.id));
      if (!o || o->destroyed_) continue;
      // True means the callback has taken the object over, so it is neither torn down nor freed
      // here.
      if (d.keep && d.keep(d.context, o)) continue;
      DestroyNow(o);
    }
    objs.clear();
    if (objs.capacity() > destroySpare_.capacity()) destroySpare_ = std::move(objs);
  }
  // Scenes go after the queues are empty. The index stays put after an erase, because the next
  // scene has moved into its place.
  for (size_t i = 0; i < scenes_.size();) {
    Scene* s = scenes_[i].get();
    if (!s->unloading_) {
      ++i;
      continue;
    }
    for (auto& r : s->roots_) DestroyTree(r.get());
    scenes_.erase(scenes_.begin() + static_cast<long>(i));
  }
  for (int s = 0; s < 3; ++s)
    if (hooks_[s].dirty) Compact(hooks_[s], s);
}

}  // namespace engine
