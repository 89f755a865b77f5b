#pragma once
// Laser guns: colour targets of the clearable family that show a straight beam while they wait.
// A gun counts cleared pieces only while it may receive (the manager lets one gun count at a
// time); on completion it shrinks its beam and, once its completion animations have ended,
// notifies its listeners exactly once. The manager walks its guns in list order and moves the
// player's figure to each completed gun's point before the next gun starts counting.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/runner/CallbackList.h"
#include "scene/elements/ElementClearable.h"
#include "scene/render/SceneDrawables.h"

namespace game {

enum class LaserDirectionType {
  WorldRight = 0,
  WorldLeft = 1,
  WorldUp = 2,
  WorldDown = 3,
  LocalRight = 4,
  LocalLeft = 5,
  LocalUp = 6,
  LocalDown = 7,
  CustomTransformRight = 8,
  CustomTransformUp = 9,
};

class LaserGun : public ElementClearableColor {
 public:
  LaserGun() { lateTick = true; }

  engine::ObjectRef<LineRenderer> line;
  engine::ObjectRef<engine::GameObject> firePoint;
  /// Length of the beam, in pixels.
  float beamLength = 500;
  LaserDirectionType directionType = LaserDirectionType::LocalRight;
  engine::ObjectRef<engine::GameObject> directionReference;
  bool updateLineEveryFrame = true;
  float beamShrinkDuration = 0.2f;

  /// Called with the gun when it has completed (once).
  CallbackList<void(LaserGun*)> onGunCompleted;

  bool CanReceiveCount() const { return canReceiveCount_; }
  float BeamShrinkDuration() const { return beamShrinkDuration; }
  void SetReceiveCount(bool flag) { canReceiveCount_ = flag; }
  bool IsBeamShown() const;
  bool IsShrinking() const { return shrink_.IsRunning(); }

  /// The beam's unit direction in world space.
  engine::Vec2 Direction() const;
  void TurnBeamOn();
  /// Shrinks the beam toward the fire point over `beamShrinkDuration`, then hides it.
  void TurnBeamOff();
  void TurnBeamOffImmediate();

  void OnPieceClearable(const PieceClearableInfo& info) override;
  void OnComplete() override;
  void Finished() override;

  void Initialize() override;
  void LateTick() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<LaserGun>& t);

 private:
  void UpdatePoints();
  void StopShrink();
  engine::Routine Shrink(engine::Vec2 from, engine::Vec2 to, float duration);

  bool canReceiveCount_ = false;
  bool isCompletedNotified_ = false;
  engine::RoutineHandle shrink_;
};

struct LaserGunMovePoint {
  engine::ObjectRef<LaserGun> gun;
  engine::ObjectRef<engine::GameObject> point;
};

class LaserGunManager : public engine::Component {
 public:
  std::vector<LaserGunMovePoint> gunDatas;
  bool autoStartOnEnable = true;
  engine::ObjectRef<engine::GameObject> player;
  float moveDuration = 0.35f;
  engine::Ease moveEase = engine::Ease::OutQuad;

  void StartSequence();
  LaserGun* GetCurrentGun() const;
  engine::GameObject* GetCurrentPoint() const;
  void TurnOnAllBeams();
  void TurnOffAllBeamsImmediate();
  int CurrentGunIndex() const { return currentGunIndex_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<LaserGunManager>& t);

 private:
  void OnGunCompleted(LaserGun* gun);
  void ActivateNextGunAfter(int index);
  engine::Routine AfterGun(int index);

  int currentGunIndex_ = -1;
  engine::RoutineHandle sequence_;
  engine::TweenHandle move_;
  std::vector<Subscription> gunSubs_;  // each listed gun's completion, once per gun, while enabled
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::LaserGunMovePoint> : game::RecordCodec<game::LaserGunMovePoint, Codec<game::LaserGunMovePoint>> {
  using R = game::LaserGunMovePoint;
  static auto Fields() { return std::make_tuple(game::F("gun", &R::gun), game::F("point", &R::point)); }
};
}  // namespace engine
