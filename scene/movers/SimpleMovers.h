#pragma once
// Result hooks and simple movers of the level scene, all driven by scene wiring:
//   ElementAction       the win and lose hooks (empty) that result props override
//   CharacterMoveDown   sinks by `distance` on the loss
//   CharacterMove       a one-shot move (and optional scale) that reports its end
//   Line / BarMove      two bars closing in step with the level points
//   MoveAround          patrols between minX and maxX
//   MoveByDirection2D   drifts up, down, left or right
//   ElementFollow       follows another object on x and/or y
//   ElementForce        a body pushed along world right or up
// Lengths are pixels.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Codec.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"

namespace game {

class ElementAction : public SceneEntity {
 public:
  virtual void OnLevelLose() {}
  virtual void OnLevelWin() {}
  static void Reflect(engine::TypeBuilder<ElementAction>& t);
};

class CharacterMoveDown : public ElementAction {
 public:
  float distance = 500;
  float timeMove = 1;
  void OnLevelLose() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<CharacterMoveDown>& t);

 private:
  engine::TweenHandle move_;
};

class CharacterMove : public SceneEntity {
 public:
  engine::Vec2 distance{};
  float timeMove = 1;
  bool isScale = false;
  engine::Vec2 scaleOrigin{1, 1};
  engine::Vec2 scaleEnd{1, 1};
  engine::CallList onMoveCompleteEvent;

  void Move();
  void Initialize() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<CharacterMove>& t);

 private:
  engine::Sequence seq_;
};

class BarMove : public SceneEntity {
 public:
  int32_t constant = 1;
  engine::ObjectRef<engine::Rigidbody2D> rb;
  void ChangePosition(float distance);
  static void Reflect(engine::TypeBuilder<BarMove>& t);

 private:
  engine::Vec2 goal_{};
  bool hasGoal_ = false;
};

class Line : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> pos1;
  engine::ObjectRef<engine::GameObject> pos2;
  engine::ObjectRef<BarMove> bar1;
  engine::ObjectRef<BarMove> bar2;
  engine::AssetRef<IntVariable> levelPointCount;
  engine::AssetRef<IntVariable> levelTargetPoint;

  float DistanceMove() const;
  void OnPointChange(int32_t count);
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<Line>& t);

 private:
  void OnValue(const int32_t& v) { OnPointChange(v); }
};

class MoveAround : public SceneEntity {
 public:
  float speed = 200;
  float minX = -300;
  float maxX = 300;
  int32_t direction = 1;
  MoveAround() { tick = true; }
  void Tick() override;
  static void Reflect(engine::TypeBuilder<MoveAround>& t);
};

enum class MoveDirectionType : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

class MoveByDirection2D : public engine::Component {
 public:
  float moveSpeed = 500;
  MoveDirectionType moveDirectionType = MoveDirectionType::Right;
  bool isMoving = true;
  engine::Vec2 moveDirection{};

  void StartMove();
  void StopMove() { isMoving = false; }
  void SetSpeed(float newSpeed) { moveSpeed = newSpeed; }
  void SetDirection(MoveDirectionType newDirection);
  void Update() override;
  static void Reflect(engine::TypeBuilder<MoveByDirection2D>& t);
};

class ElementFollow : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> target;
  engine::Vec2 offset{};
  bool isFollowX = true;
  bool isFollowY = true;
  ElementFollow() { tick = true; }
  void UnFollow() { isFollow_ = false; }
  void Tick() override;
  static void Reflect(engine::TypeBuilder<ElementFollow>& t);

 private:
  bool isFollow_ = true;
};

class ElementForce : public SceneEntity {
 public:
  engine::ObjectRef<engine::Rigidbody2D> rig2D;
  void ForceX(float value);
  void ForceY(float value);
  static void Reflect(engine::TypeBuilder<ElementForce>& t);
};

}  // namespace game
