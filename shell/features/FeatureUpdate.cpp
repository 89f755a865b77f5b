/*
 * Runs a derived class's Check() on enable and then from a single routine; routine_ holds its
 * handle, so disabling stops the loop and enabling again replaces it.
 */
#include "shell/features/FeatureUpdate.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"

namespace game {

void FeatureUpdate::Awake() {
  SceneEntity::Awake();
  waitForSeconds_ = timeUpdate;
  // The negated test also catches NaN, which a plain "<= 0" would let through.
  if (!(waitForSeconds_ > 0)) {
    // A wait of zero never suspends: the routine would check in an endless loop within one frame.
    spdlog::warn("[FeatureUpdate] '{}' has a period of {} s; using the default of 1 s", gameObject()->Name(), timeUpdate);
    waitForSeconds_ = 1;
  }
}

void FeatureUpdate::DoEnable() {
  SceneEntity::DoEnable();
  Check();
  routine_.Stop();
  // Check() may itself have disabled this object, so the loop starts only if it is still active.
  if (IsActiveAndEnabled()) routine_ = engine::StartRoutine(this, Periodic());
}

void FeatureUpdate::DoDisable() {
  SceneEntity::DoDisable();
  routine_.Stop();
  routine_ = {};
}

engine::Routine FeatureUpdate::Periodic() {
  for (;;) {
    co_await engine::WaitForSeconds(waitForSeconds_);
    Check();
  }
}

void FeatureUpdate::Reflect(engine::TypeBuilder<FeatureUpdate>& t) {
  t.Base<SceneEntity>();
  t.Field("timeUpdate", &FeatureUpdate::timeUpdate);
}

}  // namespace game
