/*
 * Scores objects that enter a trigger, each one once while its checked flag stays set. The relay's
 * enter event leads to OnEnter, which filters by layer, finds the ICheck on the object or an
 * ancestor, marks it, and then hands out the point, the event and the optional changes and
 * effects. The subscription lasts from DoEnable to DoDisable.
 */
#include "engine/reflect/Registry.h"
#include "scene/goal/Checker.h"

#include <spdlog/spdlog.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/GameObject.h"
#include "gameplay/ICheck.h"
#include "ui/effects/ObjectPool.h"

namespace game {
namespace {
using RelayCb = TriggerRelay::Callbacks::D;

// The collider may sit on a child of the scoring object, so the search climbs parent by parent and
// takes the nearest live ICheck.
ICheck* FindCheck(engine::GameObject* from) {
  for (engine::GameObject* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (auto* k = dynamic_cast<ICheck*>(c.get()); k && !c->IsDestroyed()) return k;
  return nullptr;
}
}  // namespace

void Checker::Reflect(engine::TypeBuilder<Checker>& t) {
  t.Base<SceneEntity>();
  t.Field("triggerRelay", &Checker::triggerRelay)
      .Field("targetLayer", &Checker::targetLayer)
      .Field("levelPointCount", &Checker::levelPointCount)
      .Field("isChangeLayerName", &Checker::isChangeLayerName)
      .Field("layerNameChange", &Checker::layerNameChange)
      .Field("isReturnTarget", &Checker::isReturnTarget)
      .Field("onAddLevelPoint", &Checker::onAddLevelPoint)
      .Field("effect", &Checker::effect)
      .Field("isScaleTarget", &Checker::isScaleTarget)
      .Field("scaleTo", &Checker::scaleTo)
      .Field("isHaveSound", &Checker::isHaveSound)
      .Field("playSoundEvent", &Checker::playSoundEvent)
      .Field("soundCollect", &Checker::soundCollect);
  t.Method("OnLevelFinish", &Checker::OnLevelFinish).Method("OnLevelContinue", &Checker::OnLevelContinue);
}

TriggerRelay* Checker::Relay() {
  // Falls back to a relay on the same object and keeps it in the field for later calls.
  if (!triggerRelay) triggerRelay.Set(GetComponent<TriggerRelay>());
  return triggerRelay.Get();
}

void Checker::DoEnable() {
  if (TriggerRelay* r = Relay())
    enterSub_ = r->OnEnter2DEvent.Add(RelayCb::Bind<&Checker::OnEnter>(this));
  else spdlog::warn("[Checker] '{}' has no trigger relay; nothing scores here", gameObject()->Path());
  // Only a warning: without a counter, entering objects are still marked and the event and effects
  // still run.
  if (!levelPointCount) spdlog::warn("[Checker] '{}' has no level point counter", gameObject()->Path());
  isPlaying_ = true;
}

void Checker::DoDisable() { enterSub_.Reset(); }

void Checker::OnEnter(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  engine::GameObject* obj = other->gameObject();
  // The range test comes first because shifting by an invalid bit count is undefined. A mask of
  // 256 accepts layer 8 only.
  if (obj->layer < 0 || obj->layer > 31 || !((targetLayer >> obj->layer) & 1u)) return;
  ICheck* check = FindCheck(obj);
  if (!check || check->IsChecked()) return;
  // Set before anything else reacts, so a second collider of the same object, or a repeated entry
  // caused by the steps below, does not score again.
  check->SetIsChecked(true);
  // The position is read before the return moves the object anywhere.
  const engine::Vec2 at = obj->transform().position();
  if (isReturnTarget) check->Return();
  if (IntVariable* v = levelPointCount.Get()) {
    v->SetValue(v->Value() + 1);
    spdlog::info("[Checker] '{}' scored '{}' at ({:.0f}, {:.0f}): {} points", gameObject()->Name(), obj->Name(), at.x, at.y,
                 v->Value());
  }
  if (onAddLevelPoint) onAddLevelPoint->Raise(at);
  if (isScaleTarget) check->Placement().SetLocalScale({scaleTo, scaleTo});
  if (isChangeLayerName) {
    engine::Physics2D* p = engine::Physics2D::Current();
    const int layer = p ? p->NameToLayer(layerNameChange) : -1;
    if (layer < 0) {
      spdlog::warn("[Checker] unknown layer '{}'", layerNameChange);
    } else if (obj->layer != layer) {
      obj->layer = layer;
      // An enabled collider is rebuilt after its object's layer changes; a disabled one is left
      // alone.
      if (other->IsActiveAndEnabled()) other->Rebuild();
    }
  }
  if (engine::GameObject* fx = effect.Get()) {
    if (engine::GameObject* e = ObjectPool::Shared().Rent(fx, gameObject())) e->transform().SetPosition(at);
  }
  // isPlaying_ gates the sound alone; points are counted whatever its value.
  if (isHaveSound && isPlaying_ && playSoundEvent && soundCollect) playSoundEvent->Raise(soundCollect.Get());
}

}  // namespace game
