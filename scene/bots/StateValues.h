#pragma once
// Small scene pieces the bots lean on: `RockZoneCheck` writes the share of its first content of
// spawned objects still inside its area, `CharacterTimeStateController` the share of the level's
// time left, `CounterTime` is a countdown with a completion callback, and `DrillManagerController`
// plays the drill finale when the level is lost.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "gameplay/ResultSequences.h"
#include "ui/characters/AnimatorComponent.h"

namespace game {

class ObjectSpawn;

class RockZoneCheck : public SceneEntity {
 public:
  RockZoneCheck() { tick = true; }
  engine::AssetRef<FloatVariable> fillValue;
  float timeDelayCheck = 1;

  /// Distinct spawned objects inside (dead ones dropped).
  int32_t CurrentRock();
  int32_t MaxRocks() const { return maxRocks_; }
  bool IsChecking() const { return startCheck_; }

  void Initialize() override;
  void Tick() override;
  void DoDisable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  static void Reflect(engine::TypeBuilder<RockZoneCheck>& t);

 private:
  engine::Routine Calibrate();
  std::vector<engine::Ref<ObjectSpawn>> activeRocks;
  int32_t maxRocks_ = 0;
  bool startCheck_ = false;
  engine::RoutineHandle delay_;
};

class CharacterTimeStateController : public SceneEntity {
 public:
  engine::AssetRef<IntGameEvent> levelSetupTime;
  engine::AssetRef<IntGameEvent> onTimeCountDownUpdateEvent;
  engine::AssetRef<FloatVariable> characterStatePoint;

  void OnTimeSetup(const int32_t& time) { totalTime_ = time; }
  void OnTimeCountDownUpdate(const int32_t& time);
  void DoEnable() override;
  static void Reflect(engine::TypeBuilder<CharacterTimeStateController>& t);

 private:
  int32_t totalTime_ = 0;
};

class CounterTime {
 public:
  std::function<void()> doneAction;
  float time = 0;

  void Start(std::function<void()> done, float seconds) {
    doneAction = std::move(done);
    time = seconds;
  }
  /// Called by the owner once a frame (the frame time in scaled game time).
  void Execute();
  void Execute(float dt);
  void Exit() {
    if (auto done = doneAction) done();
  }
  void Cancel() {
    doneAction = nullptr;
    time = -1;
  }
  bool IsRunning() const { return time > 0; }
};

class DrillManagerController : public SceneEntity {
 public:
  engine::AssetRef<GameEvent> onLevelLose;
  engine::ObjectRef<engine::GameObject> drillTransform;
  engine::ObjectRef<engine::GameObject> player;
  engine::ObjectRef<engine::GameObject> groupDrill;
  engine::ObjectRef<engine::GameObject> playerTarget;
  engine::ObjectRef<engine::GameObject> smokeFx;
  std::vector<engine::ObjectRef<AnimatorComponent>> drillAnimators;
  float moveDuration = 0.5f;
  engine::Ease moveEase = engine::Ease::InQuad;
  bool smokeFxDetachBeforePlay = true;

  void HandleLevelLose();
  void PlaySmokeFx();
  void HidePlayer();
  void ResetLoseState();
  bool HasHandledLose() const { return hasHandledLose; }

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(engine::TypeBuilder<DrillManagerController>& t);

 private:
  engine::TweenHandle moveTween;
  bool hasHandledLose = false;
  /// The slide, as the lose screen waits for it.
  ResultSequenceHold slideHold_;
};

}  // namespace game
