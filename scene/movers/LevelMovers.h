#pragma once
// Level-time movers: props that travel from where they stand to a target while the level runs,
// paced by the level's countdown. The level's set-up-time event gives the travel time (so a mover
// arrives when the countdown ends); the add-time event (a time booster) is made up for per kind:
//   ElementMoveDirection    physics-paced; added time holds it still for that many seconds
//   ElementMoveDirection3D  x only, scaled by how full the rock zone is; added time holds it still
//   ElementMovePathTransofrm over a list of targets, each reached at a time in proportion to the
//                           distance; with turnBackTime, time added at the end turns it back
//   ElementMoveTransform    a lerp; added time stretches the whole travel
// The latest added amount replaces the previous one (amounts are not summed).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "scene/goal/RockZoneManager.h"

namespace game {

class ElementMoveBase : public SceneEntity {
 public:
  float moveTime = 5;
  engine::AssetRef<IntGameEvent> levelSetupTime;
  engine::AssetRef<IntGameEvent> levelAddTime;

  virtual void Setup(int32_t time) { moveTime = float(time); }
  virtual void Play() { isPause_ = false; }
  virtual void Pause() { isPause_ = true; }
  virtual void OnLevelAddTime(int32_t time) { timeLevelAdded_ = float(time); }

  bool IsPaused() const { return isPause_; }
  float TimeLevelAdded() const { return timeLevelAdded_; }

  void Initialize() override;
  void ListenEvents() override;

  static void Reflect(engine::TypeBuilder<ElementMoveBase>& t);

 protected:
  bool isPause_ = false;
  float timeLevelAdded_ = 0;

 private:
  void OnSetupEvent(const int32_t& t) { Setup(t); }
  void OnAddEvent(const int32_t& t) { OnLevelAddTime(t); }
};

/// The same base for the rock-zone kind.
class ElementMoveBase3D : public ElementMoveBase {
 public:
  static void Reflect(engine::TypeBuilder<ElementMoveBase3D>& t);
};

class ElementMoveDirection : public ElementMoveBase {
 public:
  engine::ObjectRef<engine::Rigidbody2D> rb;
  engine::ObjectRef<engine::GameObject> target;
  bool isMoveBackWhenLose = false;

  ElementMoveDirection() { fixedTick = true; }

  /// Sends the body back past its start by the whole distance (scene wiring).
  void OnLevelWin();
  bool IsMoving() const { return isMoving_; }
  float TimeElapsed() const { return timeElapsed_; }

  void Initialize() override;
  void FixedTick() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<ElementMoveDirection>& t);

 private:
  engine::Vec2 startPoint_{};
  engine::Vec2 targetPoint_{};
  float timeElapsed_ = 0;
  bool isMoving_ = false;
  engine::TweenHandle moveBack_;
};

class ElementMoveDirection3D : public ElementMoveBase3D {
 public:
  bool playOnCreate = false;
  engine::ObjectRef<engine::Rigidbody2D> rb;
  engine::ObjectRef<engine::GameObject> target;
  engine::ObjectRef<RockZoneManager> rockZoneManager;
  bool isMoveBackWhenLose = false;

  ElementMoveDirection3D() { fixedTick = true; }

  void Setup(int32_t time) override;
  void OnLevelWin();
  /// The x the body is driven to for the elapsed time and a zone fill (exposed for tests).
  float DrivenX(float fill) const;

  void Initialize() override;
  void FixedTick() override;

  static void Reflect(engine::TypeBuilder<ElementMoveDirection3D>& t);

 private:
  engine::Vec2 startPoint_{};
  engine::Vec2 targetPoint_{};
  float timeElapsed_ = 0;
};

class ElementMovePathTransofrm : public SceneEntity {
 public:
  float moveTime = 5;
  std::vector<engine::ObjectRef<engine::GameObject>> targets;
  bool turnBackTime = false;
  engine::AssetRef<IntGameEvent> levelSetupTime;
  engine::AssetRef<IntGameEvent> levelAddTime;

  ElementMovePathTransofrm() { tick = true; }

  virtual void Setup(int32_t time);
  virtual void Play() { isPause_ = false; }
  virtual void Pause() { isPause_ = true; }
  virtual void OnLevelAddTime(int32_t time);
  virtual void ResetPath();
  /// The counters as at start, the start point kept (scene wiring).
  void ResetState();

  const std::vector<float>& ArrivalTimes() const { return points_; }
  int CurrentIndex() const { return currentIndex_; }

  void Initialize() override;
  void Tick() override;
  void ListenEvents() override;

  static void Reflect(engine::TypeBuilder<ElementMovePathTransofrm>& t);

 private:
  void OnSetupEvent(const int32_t& t) { Setup(t); }
  void OnAddEvent(const int32_t& t) { OnLevelAddTime(t); }
  void ResetCounters();

  std::vector<float> points_;
  // The position at each whole second of the move (by second; unset where none was passed), sized
  // for the move at its setup so recording it allocates nothing.
  std::vector<std::optional<engine::Vec2>> wayCache_;
  bool isPause_ = true;
  float timeLevelAdded_ = 0;
  int currentIndex_ = 0;
  int timeMove_ = -1;
  engine::Vec2 startPos_{};
  float timer_ = 0;
  float timeCache_ = 0;
};

class ElementMoveTransform : public SceneEntity {
 public:
  float moveTime = 5;
  engine::ObjectRef<engine::GameObject> target;
  engine::AssetRef<IntGameEvent> levelSetupTime;
  engine::AssetRef<IntGameEvent> levelAddTime;

  ElementMoveTransform() { tick = true; }

  virtual void Setup(int32_t time) { moveTime = float(time); }
  virtual void Play() { isPause_ = false; }
  virtual void Pause() { isPause_ = true; }
  virtual void OnLevelAddTime(int32_t time) { timeLevelAdded_ = float(time); }
  virtual void ResetMove();

  void Initialize() override;
  void Tick() override;
  void ListenEvents() override;

  static void Reflect(engine::TypeBuilder<ElementMoveTransform>& t);

 private:
  void OnSetupEvent(const int32_t& t) { Setup(t); }
  void OnAddEvent(const int32_t& t) { OnLevelAddTime(t); }

  bool isPause_ = false;
  float timeLevelAdded_ = 0;
  engine::Vec2 startPos_{};
  float timer_ = 0;
};

}  // namespace game
