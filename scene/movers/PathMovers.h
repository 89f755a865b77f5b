#pragma once
// Path movers and trail bodies:
//   ElementMovePath  a level-time mover along waypoints (Catmull-Rom or straight), the model
//                    turning along each finished segment
//   Dragon           a path mover with a trailing body, an attack effect on the "attack"
//                    animation event and an attack animation on the loss
//   DragonBody       the trail: points dropped behind the head, at most `maxPoints`
//   DragonConfig     named looks for the trail line
//   Snake            a head running from target to target at a fixed speed, its body growing
//                    behind it with sharp corners
// The trail lines' "_TimeMove" value (which a scrolling look reads) is kept on each body.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "engine/tween/Tween.h"
#include "scene/movers/LevelMovers.h"
#include "ui/effects/ParticleEffect.h"
#include "scene/render/SceneDrawables.h"
#include "ui/characters/AnimatorComponent.h"

namespace game {

enum class PathKind : int32_t { Linear = 0, CatmullRom = 1 };

/// A path through waypoints, walked at an even speed by a share of its length in [0, 1].
class WaypointPath {
 public:
  void Build(std::vector<engine::Vec2> points, PathKind kind);
  bool empty() const { return points_.size() < 2; }
  /// The point at share `s` of the length; `segment` is the waypoint segment it lies in.
  engine::Vec2 At(float s, int* segment = nullptr) const;
  /// The share of the length at which waypoint `i` is reached.
  float ShareAt(int i) const;
  const std::vector<engine::Vec2>& Points() const { return points_; }

 private:
  engine::Vec2 Curve(int seg, float t) const;
  std::vector<engine::Vec2> points_;
  PathKind kind_ = PathKind::CatmullRom;
  static constexpr int kResolution = 10;
  std::vector<float> cumulative_;  // length at each sample, kResolution per segment
  float total_ = 0;
};

class ElementMovePath : public ElementMoveBase {
 public:
  std::vector<engine::ObjectRef<engine::GameObject>> pathPoints;
  float rotationTime = 5;
  engine::ObjectRef<engine::GameObject> model;
  PathKind pathType = PathKind::CatmullRom;
  bool isMoveLeft = false;

  void Setup(int32_t time) override;
  void Pause() override;
  virtual void OnMoveEnd() {}
  virtual void OnLevelLose() {}
  void Resume();
  void MoveFromCurrentToEnd();

  int CurrentPointIndex() const { return currentPointIndexCache; }
  bool IsRunning() const { return tween_.IsActive(); }

  void Awake() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<ElementMovePath>& t);

 protected:
  std::vector<engine::Vec2> cachedPath;
  int currentPointIndexCache = 0;

 private:
  void Run(int fromIndex, float duration);
  void TurnTo(int index);
  engine::TweenHandle tween_;
  engine::TweenHandle turn_;
  WaypointPath path_;
};

class DragonBody : public engine::Component {
 public:
  float distanceBetweenPoints = 50;
  int32_t maxPoints = 100;
  float bodySpeed = 1.5f;
  std::vector<engine::Vec2> bodyPoints;
  engine::ObjectRef<engine::GameObject> headTarget;
  float timeMove = 0;

  void SetUp(engine::GameObject* head) { headTarget.Set(head); }
  void ResetBody();
  /// The value given to the line's look ("_TimeMove").
  float MaterialTimeMove() const { return timeMove; }

  void Awake() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<DragonBody>& t);

 private:
  void UpdateLine();
  engine::Ref<LineRenderer> line_;
  float sum_ = 0;
};

struct DragonData {
  std::string name;
  engine::Color material = engine::Color::White();  // the line's look
};

class DragonConfig : public engine::Component {
 public:
  engine::ObjectRef<LineRenderer> line;
  std::vector<DragonData> datas;
  int32_t selected = 0;

  DragonData GetDataByName(const std::string& name) const;
  void OnSelect(int32_t index);

  static void Reflect(engine::TypeBuilder<DragonConfig>& t);
};

class Dragon : public ElementMovePath {
 public:
  engine::ObjectRef<DragonBody> dragonBody;
  engine::ObjectRef<AnimatorComponent> animator;
  std::string attackAnimation;
  std::string attackEventName = "attack";
  engine::ObjectRef<ParticleEffect> fxAttack;

  void Setup(int32_t time) override;
  void OnLevelLose() override;

  void Awake() override;
  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<Dragon>& t);
};

class Snake : public engine::Component {
 public:
  float speedMove = 100;
  engine::ObjectRef<engine::GameObject> head;
  engine::ObjectRef<LineRenderer> body;
  float distanceCreateNextPosBody = 100;
  std::vector<engine::ObjectRef<engine::GameObject>> listTargetMove;
  bool isUpdating = false;

  void CallMove();
  void StopMove();
  void Setup();
  bool IsMoving() const { return isMoving_; }
  float MaterialTimeMove() const { return timeCurrent_; }

  void Update() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<Snake>& t);

 private:
  void MoveTo(int index);
  void GrowBody();
  bool isMoving_ = false;
  float timeCurrent_ = 0;
  int currentTargetMoveIndex_ = 0;
  engine::TweenHandle move_;
  engine::TweenHandle stop_;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::DragonData> : game::RecordCodec<game::DragonData, Codec<game::DragonData>> {
  using R = game::DragonData;
  static auto Fields() { return std::make_tuple(game::F("name", &R::name), game::F("material", &R::material)); }
};
}  // namespace engine
