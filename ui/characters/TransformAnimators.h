#pragma once
// Two small transform animators for characters and props on screens.
// RotateComponent turns its object at a steady speed on the physics step, about any of its three
// axes; ScaleComponent breathes its object's scale up to scaleTo and back, forever.
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"

namespace game {

class RotateComponent : public SceneEntity {
 public:
  RotateComponent() { fixedTick = true; }

  /// Quarter turns per second.
  float speed = 1;
  bool rotateX = false, rotateY = false, rotateZ = false;
  bool isReverse = false;
  bool isRotate = true;

  void Pause() { isRotate = false; }
  void Resume() { isRotate = true; }

  void Awake() override;
  void FixedTick() override;

  static void Reflect(engine::TypeBuilder<RotateComponent>& t);

 private:
  // The transform is flat: a turn about the right or up axis shows as the matching scale axis
  // shrinking through zero (mirrored past a quarter turn) around the scale it started with.
  engine::Vec2 baseScale_{1, 1};
  float angleX_ = 0, angleY_ = 0;
};

class ScaleComponent : public SceneEntity {
 public:
  bool isAuto = true;
  float scaleTo = 1.15f;
  /// Seconds of one way of the loop.
  float duration = 0.25f;
  engine::Ease ease = engine::Ease::Linear;

  /// Restarts the endless grow-and-shrink from the scale remembered at initialisation.
  void Scale();
  engine::Vec2 Origin() const { return origin_; }

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<ScaleComponent>& t);

 private:
  engine::TweenHandle tween_;
  engine::Vec2 origin_{1, 1};
};

}  // namespace game
