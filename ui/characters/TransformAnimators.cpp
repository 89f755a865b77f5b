/*
 * Animates an object's transform in two ways: RotateComponent steps its angles by hand on each
 * fixed tick, while ScaleComponent hands the work to an endless tween that it owns. Both record
 * the local scale at start-up and compute later scales from that value, not from the current one,
 * so repeated steps or restarts do not accumulate error.
 */
#include "ui/characters/TransformAnimators.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"

namespace game {

void RotateComponent::Awake() {
  SceneEntity::Awake();
  baseScale_ = transform().localScale();
}

void RotateComponent::FixedTick() {
  if (!isRotate) return;
  // Degrees for this tick: speed 1 with a 0.02 s step gives 0.02 * 90 = 1.8, or -1.8 when
  // reversed.
  const float step = engine::Time::fixedDeltaTime() * 90.0f * speed * (isReverse ? -1.0f : 1.0f);
  engine::Transform& t = transform();
  constexpr float kRad = 3.14159265358979f / 180.0f;
  if (rotateX || rotateY) {
    if (rotateX) angleX_ = std::fmod(angleX_ + step, 360.0f);
    if (rotateY) angleY_ = std::fmod(angleY_ + step, 360.0f);
    // Both scale axes are written even when one turns; an axis that never turned has angle 0 and
    // cosine 1, so it keeps its base. With base x 2, angleY_ 60 gives 1 and 180 gives -2.
    t.SetLocalScale({baseScale_.x * std::cos(angleY_ * kRad), baseScale_.y * std::cos(angleX_ * kRad)});
  }
  if (rotateZ) t.SetLocalRotation(std::fmod(t.localRotation() + step, 360.0f));
}

void RotateComponent::Reflect(engine::TypeBuilder<RotateComponent>& t) {
  t.Base<SceneEntity>();
  t.Field("speed", &RotateComponent::speed)
      .Field("rotateX", &RotateComponent::rotateX)
      .Field("rotateY", &RotateComponent::rotateY)
      .Field("rotateZ", &RotateComponent::rotateZ)
      .Field("isReverse", &RotateComponent::isReverse)
      .Field("isRotate", &RotateComponent::isRotate);
  t.Method("Pause", &RotateComponent::Pause).Method("Resume", &RotateComponent::Resume);
}

void ScaleComponent::Initialize() {
  SceneEntity::Initialize();
  origin_ = transform().localScale();
  if (isAuto) Scale();
}

void ScaleComponent::Scale() {
  // Killed before the duration check, so a restart never leaves two tweens on one scale and an
  // unusable duration also stops the running one.
  tween_.Kill();
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(duration > 0)) {
    spdlog::warn("[ScaleComponent] '{}' has a duration of {}; it does not scale", gameObject()->Name(), duration);
    return;
  }
  // One full breath takes two durations: 0.5 s with the default 0.25.
  tween_ = engine::Tween::Scale(transform(), origin_ * scaleTo, duration)
               .SetEase(ease)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetOwner(this);
}

void ScaleComponent::CleanUp() {
  SceneEntity::CleanUp();
  tween_.Kill();
}

void ScaleComponent::Reflect(engine::TypeBuilder<ScaleComponent>& t) {
  t.Base<SceneEntity>();
  t.Field("isAuto", &ScaleComponent::isAuto)
      .Field("scaleTo", &ScaleComponent::scaleTo)
      .Field("duration", &ScaleComponent::duration)
      .Field("ease", &ScaleComponent::ease);
  t.Method("Scale", &ScaleComponent::Scale);
}

}  // namespace game
