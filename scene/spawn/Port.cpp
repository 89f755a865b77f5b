/*
 * Reacts to objects entering a trigger, either asking for their return or moving them to another
 * port. Each component binds its OnEnter to a TriggerRelay and holds the subscription, one while
 * enabled, the other from Initialize to CleanUp. The handler climbs from the collider's object to
 * the component that owns it, then calls Return or moves the body. The teleported flag set here is
 * cleared by ObjectSpawn::DoEnable.
 */
#include "engine/reflect/Registry.h"
#include "scene/spawn/Port.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "scene/spawn/ObjectSpawn.h"

namespace game {
namespace {
using RelayCb = TriggerRelay::Callbacks::D;
}

void ReturnSpawnObject::Reflect(engine::TypeBuilder<ReturnSpawnObject>& t) {
  t.Base<SceneEntity>();
  t.Field("triggerRelay", &ReturnSpawnObject::triggerRelay).Field("targetLayer", &ReturnSpawnObject::targetLayer);
}

// A relay assigned in the scene wins; otherwise the one on this object is looked up and
// remembered.
TriggerRelay* ReturnSpawnObject::Relay() {
  if (!triggerRelay) triggerRelay.Set(GetComponent<TriggerRelay>());
  return triggerRelay.Get();
}

void ReturnSpawnObject::DoEnable() {
  if (TriggerRelay* r = Relay())
    enterSub_ = r->OnEnter2DEvent.Add(RelayCb::Bind<&ReturnSpawnObject::OnEnter>(this));
  else spdlog::warn("[ReturnSpawnObject] '{}' has no trigger relay; nothing is returned", gameObject()->Path());
}

void ReturnSpawnObject::DoDisable() { enterSub_.Reset(); }

void ReturnSpawnObject::OnEnter(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  const int layer = other->gameObject()->layer;
  // The range test must come before the shift, because shifting a 32-bit value by a negative count
  // or by 32 or more is undefined. A mask of 0x500 accepts layers 8 and 10; a mask of 0 accepts
  // none.
  if (layer < 0 || layer > 31 || !((targetLayer >> layer) & 1u)) return;
  if (ObjectSpawn* o = other->gameObject()->GetComponentInParent<ObjectSpawn>()) o->Return();
}

void Port::Reflect(engine::TypeBuilder<Port>& t) {
  t.Base<SceneEntity>();
  t.Field("point", &Port::point).Field("to", &Port::to).Field("triggerRelay", &Port::triggerRelay);
}

void Port::Initialize() {
  if (!triggerRelay) triggerRelay.Set(GetComponent<TriggerRelay>());
  TriggerRelay* r = triggerRelay.Get();
  if (!r) {
    spdlog::warn("[Port] '{}' has no trigger relay; it moves nothing", gameObject()->Path());
    return;
  }
  enterSub_ = r->OnEnter2DEvent.Add(RelayCb::Bind<&Port::OnEnter>(this));
}

void Port::CleanUp() { enterSub_.Reset(); }

// The climb stops at the nearest object carrying a live ITeleporter, so a collider on a child part
// still moves the whole object. The interface is not a component type, hence the dynamic_cast over
// each object's components.
void Port::OnEnter(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  ITeleporter* tp = nullptr;
  for (engine::GameObject* o = other->gameObject(); o && !tp; o = o->parent())
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<ITeleporter*>(c.get()); t && !c->IsDestroyed()) {
        tp = t;
        break;
      }
  // An object already moved is ignored, so arriving inside the target port's own trigger does not
  // send it on again.
  if (!tp || tp->IsTeleported()) return;
  engine::GameObject* obj = tp->GameObj();
  // An object already switched off, as SpawnManager does on return, must not be moved.
  if (!obj || obj->IsDestroyed() || !obj->activeInHierarchy()) return;
  Port* target = to.Get();
  engine::GameObject* dest = target ? target->Point() : nullptr;
  if (!dest) {
    // A port without a target would move objects to nowhere: it lets them pass instead.
    if (!warnedNoTarget_) spdlog::warn("[Port] '{}' has no target port with a point; objects pass through", gameObject()->Path());
    warnedNoTarget_ = true;
    return;
  }
  // Set only once a destination is known: an object that passed a port without a target can still
  // be moved by another.
  tp->SetIsTeleported(true);
  // A random point inside the scatter circle, uniform over its area.
  const float angle = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
  // The square root evens out the density: a draw of 0.25 gives radius 25, and that inner circle
  // holds a quarter of the full area.
  const float radius = kScatterRadius * std::sqrt(engine::Random::Value());
  const engine::Vec2 at = dest->transform().position() + engine::Vec2{std::cos(angle), std::sin(angle)} * radius;
  // Teleporting the body keeps its velocity: the step after this one starts from the new place.
  if (engine::Rigidbody2D* rb = tp->Rig(); rb && rb->body()) rb->MovePosition(at);
  else obj->transform().SetPosition(at);
}

}  // namespace game
