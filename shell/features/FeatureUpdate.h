#pragma once
// FeatureUpdate: base of the live-feature managers. While the manager is enabled it runs the
// feature's Check() at once and then every timeUpdate seconds of game time (so the checks stand
// still while the game is paused at time scale 0). The period is taken when the object is created.
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"

namespace game {

class FeatureUpdate : public SceneEntity {
 public:
  /// Seconds between two checks.
  float timeUpdate = 1;

  virtual void Check() = 0;
  bool IsChecking() const { return routine_.IsRunning(); }

  void Awake() override;
  void DoEnable() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<FeatureUpdate>& t);

 private:
  engine::Routine Periodic();
  float waitForSeconds_ = 1;
  engine::RoutineHandle routine_;
};

}  // namespace game
