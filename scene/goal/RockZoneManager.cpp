/*
 * Keeps a list of the ObjectSpawn objects now inside the trigger and turns its size into a fill
 * ratio. The enter and exit callbacks edit the list, and each tick writes the ratio to the
 * variable asset when one is set. Dead entries are purged before a count, so an object destroyed
 * inside needs no exit callback to stop counting.
 */
#include "engine/reflect/Registry.h"
#include "scene/goal/RockZoneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "scene/spawn/ObjectSpawn.h"
#include "scene/spawn/Spawn.h"

namespace game {

void RockZoneManager::Reflect(engine::TypeBuilder<RockZoneManager>& t) {
  t.Base<SceneEntity>();
  t.Field("count", &RockZoneManager::count).Field("spawn", &RockZoneManager::spawn).Field("statePointValue", &RockZoneManager::statePointValue);
}

int32_t RockZoneManager::maxRocks() const {
  if (const Spawn* s = spawn.Get()) return s->MaxSpawnCount();
  return count;
}

void RockZoneManager::DropDead() {
  std::erase_if(inside_, [](const engine::Ref<ObjectSpawn>& r) { return !r.Get() || r.Get()->IsDestroyed(); });
}

size_t RockZoneManager::InsideCount() {
  DropDead();
  return inside_.size();
}

float RockZoneManager::CurrentPercentage() {
  const int32_t max = maxRocks();
  if (max <= 0) return 0;
  DropDead();
  // With 45 inside and a maximum of 150 this gives 0.3; 160 inside still gives 1.
  return std::clamp(float(inside_.size()) / float(max), 0.0f, 1.0f);
}

void RockZoneManager::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  ObjectSpawn* o = other->gameObject()->GetComponentInParent<ObjectSpawn>();
  if (!o) return;
  // Several child colliders can resolve to the same ObjectSpawn, so a repeated arrival must not
  // count it twice.
  for (auto& r : inside_)
    if (r.Get() == o) return;
  // Room for the zone's maximum at the first arrival, so a filling zone does not grow its list.
  constexpr int32_t kLeastAhead = 256, kMostAhead = 4096;
  if (inside_.capacity() == 0) inside_.reserve(size_t(std::clamp(maxRocks(), kLeastAhead, kMostAhead)));
  inside_.emplace_back(o);
}

void RockZoneManager::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  ObjectSpawn* o = other->gameObject()->GetComponentInParent<ObjectSpawn>();
  if (!o) return;
  std::erase_if(inside_, [o](const engine::Ref<ObjectSpawn>& r) { return r.Get() == o; });
}

void RockZoneManager::Tick() {
  if (FloatVariable* v = statePointValue.Get()) v->SetValue(CurrentPercentage());
}

}  // namespace game
