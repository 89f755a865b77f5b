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
  pop_ = engine::Tween::Scale(obj->transform(), base * popScale, lifetime);
  end_ = engine::Tween::DelayedCall(this, lifetime, [obj, base] {
    obj->transform().SetLocalScale(base);
    // Copies not rented from the pool (a template shown by hand) just hide.
    if (!ObjectPool::Shared().Return(obj)) obj->SetActive(false);
  });
}

void EffectAutoReturn::OnDisable() {
  pop_.Kill();
  end_.Kill();
}

}  // namespace game
