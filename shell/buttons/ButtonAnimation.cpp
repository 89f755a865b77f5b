/*
 * Scales a button's target down on press and back on release with tweens, working from the scale
 * that SetTarget captured. SetTarget therefore has to run before the first press and while the
 * target is at rest. Without a live target the animation calls do nothing.
 */
#include "shell/buttons/ButtonAnimation.h"

#include "engine/reflect/Registry.h"
#include "engine/tween/Tween.h"

namespace game {

void ButtonAnimationBase::SetTarget(engine::GameObject* newTarget) {
  target = engine::Ref<engine::GameObject>(newTarget);
  if (newTarget) originScale = newTarget->transform().localScale();
}

void ButtonAnimationBase::ResetState() {
  if (engine::GameObject* t = target.Get()) t->transform().SetLocalScale(originScale);
}

void ButtonAnimationBase::Reflect(engine::TypeBuilder<ButtonAnimationBase>& t) { t.Base<EntityAsset>(); }

void ScaleButtonAnimation::AnimatePress() {
  engine::GameObject* t = target.Get();
  if (!t) return;
  // Earlier tweens go first, so a quick press after a release does not leave two tweens driving
  // one scale.
  engine::Tween::KillAll(t, true);
  engine::Tween::Scale(t->transform(), originScale * scaleFactor, duration).SetEase(ease).SetUpdate(true);
}

void ScaleButtonAnimation::AnimateRelease() {
  engine::GameObject* t = target.Get();
  if (!t) return;
  engine::Tween::KillAll(t, true);
  // With the default duration the way back takes 0.15 * 0.8 = 0.12 s, a little quicker than the
  // press.
  engine::Tween::Scale(t->transform(), originScale, duration * 0.8f).SetEase(ease).SetUpdate(true);
}

void ScaleButtonAnimation::ResetState() {
  engine::GameObject* t = target.Get();
  if (!t) return;
  // A tween left running would overwrite the restored scale on its next step.
  engine::Tween::KillAll(t, true);
  ButtonAnimationBase::ResetState();
}

void ScaleButtonAnimation::Clear() {
  if (engine::GameObject* t = target.Get()) engine::Tween::KillAll(t, false);
}

void ScaleButtonAnimation::Reflect(engine::TypeBuilder<ScaleButtonAnimation>& t) {
  t.Base<ButtonAnimationBase>();
  t.Field("scaleFactor", &ScaleButtonAnimation::scaleFactor)
      .Field("duration", &ScaleButtonAnimation::duration)
      .Field("ease", &ScaleButtonAnimation::ease);
}

}  // namespace game
