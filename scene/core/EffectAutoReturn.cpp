#include "engine/reflect/Registry.h"
#include "scene/core/EffectAutoReturn.h"

#include "engine/core/GameObject.h"
#include "ui/effects/ObjectPool.h"

namespace game {

void EffectAutoReturn::Reflect(engine::TypeBuilder<EffectAutoReturn>& t) {
  t.Field("lifetime", &EffectAutoReturn::lifetime).Field("popScale", &EffectAutoReturn::popScale);
}

void EffectAutoReturn::OnEnable() {
  engine::GameObject* obj = gameObject();
  const engine::Vec2 base = obj->transform().localScale();
  auto end = [obj, base] {
    obj->transform().SetLocalScale(base);
    // Copies not rented from the pool (a template shown by hand) just hide.
    if (!ObjectPool::Shared().Return(obj)) obj->SetActive(false);
  };
  // One tween per showing: the pop ends with the return; an effect that does not pop only waits.
  if (popScale != 1)
    end_ = engine::Tween::Scale(obj->transform(), base * popScale, lifetime).SetOwner(this).OnComplete(end);
  else
    end_ = engine::Tween::DelayedCall(this, lifetime, end);
}

void EffectAutoReturn::OnDisable() { end_.Kill(); }

}  // namespace game
