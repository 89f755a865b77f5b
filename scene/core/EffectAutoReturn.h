#pragma once
// EffectAutoReturn: a one-shot effect copy from the shared object pool that pops, fades and goes
// back to the pool by itself `lifetime` seconds after each activation (so users that only rent it,
// such as the goal gate, never leak copies).
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tween.h"

namespace game {

class EffectAutoReturn : public engine::Component {
 public:
  float lifetime = 0.4f;
  /// Scale reached at the end of the pop.
  float popScale = 1.6f;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<EffectAutoReturn>& t);

 private:
  engine::TweenHandle end_;  // the pop (or the wait) that returns the copy when it ends
};

}  // namespace game
