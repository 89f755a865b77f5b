#pragma once
// Press animations of buttons. As with popups, the asset is shared data and every button animates a
// private copy bound to its own target.
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "framework/entity/EntityAsset.h"

namespace game {

class ButtonAnimationBase : public EntityAsset {
 public:
  engine::Ref<engine::GameObject> target;
  /// The target's local scale when it was set.
  engine::Vec2 originScale{1, 1};

  void SetTarget(engine::GameObject* newTarget);

  virtual void AnimatePress() = 0;
  virtual void AnimateRelease() = 0;
  virtual void Clear() = 0;
  /// Puts the target back at its original scale.
  virtual void ResetState();

  static void Reflect(engine::TypeBuilder<ButtonAnimationBase>& t);
};

/// Shrinks the target while pressed and springs back on release, on unscaled time.
class ScaleButtonAnimation : public ButtonAnimationBase {
 public:
  float scaleFactor = 0.9f;
  float duration = 0.15f;
  engine::Ease ease = engine::Ease::OutQuint;

  void AnimatePress() override;
  void AnimateRelease() override;
  void Clear() override;
  void ResetState() override;

  static void Reflect(engine::TypeBuilder<ScaleButtonAnimation>& t);
};

}  // namespace game
