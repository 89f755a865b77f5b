/*
 * Implements the object tree: cached transforms, ownership, activation and component attachment.
 * Transforms compute world values lazily; a change marks the subtree dirty and the next read
 * refreshes it from the parents down. Moving an object hands its unique_ptr from one owner to
 * another, between a parent's children and the scene. Changes in activity reach the World only for
 * live objects, after the tree itself has been updated, so hooks see the new state.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace engine {

// ---- Transform ----

Transform* Transform::parent() const {
  return owner_ && owner_->parent_ ? &owner_->parent_->transform_ : nullptr;
}

// Sets its own flag before visiting the children. Moved skips a child that is already dirty, so
// repeated moves between two reads do not walk the whole subtree again. A transform without an
// owner marks only itself.
void Transform::MarkSubtree() {
  worldDirty_ = true;
  if (!owner_) return;
  for (auto& child : owner_->children_) child->transform_.Moved();
}

void Transform::UpdateWorld() const {
  const Affine2 local = Affine2::TRS(localPosition_, localRotation_, localScale_);
  const GameObject* p = owner_ ? owner_->parent_ : nullptr;
  if (p) {
    const Transform& pt = p->transform_;
    // This call must come before the next line: it refreshes the parent if dirty, and
    // worldRotation_ is then read directly, without a check of its own.
    world_ = pt.LocalToWorld() * local;
    worldRotation_ = pt.worldRotation_ + localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

// Only the parent's matrix is needed, so this transform's own cache may stay dirty.
Vec2 Transform::position() const {
  if (!owner_ || !owner_->parent_) return localPosition_;
  return owner_->parent_->transform_.LocalToWorld().Apply(localPosition_);
}

void Transform::SetPosition(Vec2 world) {
  if (!owner_ || !owner_->parent_) return SetLocalPosition(world);
  // Under an unrotated, unscaled parent at (10, 0), a world position of (12, 0) is stored as (2,
  // 0).
  SetLocalPosition(owner_->parent_->transform_.LocalToWorld().Inverse().Apply(world));
}

// Angles are summed without wrapping: 350 under a parent at 20 reads as 370.
float Transform::rotation() const {
  if (!owner_ || !owner_->parent_) return localRotation_;
  return owner_->parent_->transform_.WorldRotation() + localRotation_;
}

void Transform::SetRotation(float worldDeg) {
  if (!owner_ || !owner_->parent_) return SetLocalRotation(worldDeg);
  SetLocalRotation(worldDeg - owner_->parent_->transform_.WorldRotation());
}

Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  for (const GameObject* p = owner_ ? owner_->parent_ : nullptr; p; p = p->parent_) s = s * p->transform_.localScale_;
  return s;
}

// ---- GameObject ----

GameObject::GameObject(std::string name) {
  name_ = std::move(name);
  transform_.owner_ = this;
}

GameObject::~GameObject() {
  // Children first, then components, in reverse order of creation.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = value;
  World* w = World::Current();
  // Under an inactive parent the effective state does not change, so storing the flag is enough.
  if (!w || !parentActive || !World::IsLive(this)) return;
  if (value)
    w->ActivateTree(this);
  else
    w->DeactivateTree(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c, const TypeInfo* type, uint8_t hooks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Components added in code find their registered type, so scene-wired calls can reach them.
  raw->type_ = type ? type : Registry::Get().Of(typeid(*raw));
  raw->hooks_ = hooks;
  hooksSeen_ |= hooks;
  components_.push_back(std::move(c));
  World* w = World::Current();
  // Comes last because the hooks may look up their object or sibling components, which needs the
  // back-pointer and the list entry in place.
  if (w && World::IsLive(this) && activeInHierarchy()) w->EnableComponent(raw);
  return raw;
}

// Takes one name per level: "a/b" finds child a, then b within it. Among siblings of the same name
// the first one not destroyed wins, with no return to try another if the rest of the path fails.
// An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name_ == part && !ch->destroyed_) {
        next = ch.get();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void GameObject::SetParent(GameObject* newParent) {
  if (newParent == parent_ || newParent == this) return;
  // Walks up from the new parent. Meeting this object there would mean a cycle, in which the
  // objects own each other and no scene holds them.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      spdlog::warn("[GameObject] '{}' cannot be parented under its own child", name_);
      return;
    }
  // Must be read before parent_ changes, to compare with the state after the move.
  bool wasActive = activeInHierarchy();
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    for (auto it = sib.begin(); it != sib.end(); ++it)
      if (it->get() == this) {
        // Take ownership before erasing the slot, or the erase would destroy this object.
        self = std::move(*it);
        sib.erase(it);
        break;
      }
  } else if (scene_) {
    self = scene_->Detach(this);
  }
  if (!self) {
    spdlog::warn("[GameObject] '{}' has no owner to move from", name_);
    return;
  }
  parent_ = newParent;
  transform_.Moved();  // the same local transform under another parent
  if (newParent) {
    AttachTo(newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else if (scene_) {
    // scene_ still names the old scene here, so the object becomes a root of the scene it was
    // already in.
    scene_->Adopt(std::move(self));
  }
  World* w = World::Current();
  if (!w || !World::IsLive(this)) return;
  bool nowActive = activeInHierarchy();
  // Moving between two active parents runs neither branch; only a real change of effective state
  // does.
  if (nowActive && !wasActive) w->ActivateTree(this);
  if (!nowActive && wasActive) w->DeactivateTree(this);
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const int from = SiblingIndex();
  if (from < 0) return;
  const int to = std::clamp(index, 0, int(sib.size()) - 1);
  if (to == from) return;
  std::unique_ptr<GameObject> self = std::move(sib[size_t(from)]);
  sib.erase(sib.begin() + from);
  // After the erase, `to` is the final position: moving A to 2 in A, B, C, D leaves B, C, D, and
  // inserting there gives B, C, A, D.
  sib.insert(sib.begin() + to, std::move(self));
}

int GameObject::SiblingIndex() const {
  if (!parent_) return -1;
  const auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return int(i);
  return -1;
}

GameObject* GameObject::CreateChild(std::string name) { return AddChild(std::make_unique<GameObject>(std::move(name))); }

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  // A tree built elsewhere may hold world matrices computed without this parent, so they must be
  // marked stale.
  raw->transform_.Moved();
  raw->AttachTo(scene_);
  children_.push_back(std::move(child));
  World* w = World::Current();
  if (w && World::IsLive(raw) && raw->activeInHierarchy()) w->ActivateTree(raw);
  return raw;
}

// Recurses because every object keeps its own scene pointer, and SetParent relies on it to find
// the owner of a root.
void GameObject::AttachTo(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_) ch->AttachTo(scene);
}

// ---- Component ----

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  World* w = World::Current();
  // On an inactive object only the flag changes, and no hook runs now.
  if (!w || !gameObject_ || !World::IsLive(gameObject_) || !gameObject_->activeInHierarchy()) return;
  if (value)
    w->EnableComponent(this);
  else
    w->DisableComponent(this);
}

// Only schedules the removal, so the pointer is not freed by this call. Null, or no current world,
// makes it do nothing.
void Destroy(GameObject* obj) {
  if (obj && World::Current()) World::Current()->ScheduleDestroy(obj);
}

void Destroy(Component* c) {
  if (c && World::Current()) World::Current()->ScheduleDestroy(c);
}

}  // namespace engine
