#pragma once
// Checker: the goal gate. The first gate a spawned object of `targetLayer` enters marks it checked,
// returns it to its pool (by default), adds one to the level's point counter and raises the
// level-point event with the scoring position; then the optional shrink, layer change, effect and
// sound follow. The checked flag keeps an object from scoring twice, at this gate or any other.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "scene/core/SceneEvents.h"
#include "gameplay/TriggerRelay.h"
#include "shell/sound/SoundData.h"

namespace game {

class Checker : public SceneEntity {
 public:
  engine::ObjectRef<TriggerRelay> triggerRelay;
  uint32_t targetLayer = 0;
  engine::AssetRef<IntVariable> levelPointCount;
  bool isChangeLayerName = false;
  std::string layerNameChange;
  bool isReturnTarget = true;
  engine::AssetRef<Vector2DGameEvent> onAddLevelPoint;
  /// Effect shown where an object scored (an object of the scene, usually an inactive template).
  engine::ObjectRef<engine::GameObject> effect;
  bool isScaleTarget = false;
  float scaleTo = 0.35f;
  bool isHaveSound = false;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> soundCollect;

  /// Silences the gate's sound (the level has finished); arrivals still score.
  void OnLevelFinish() { isPlaying_ = false; }
  /// Allows the sound again (the level continues after a revive).
  void OnLevelContinue() { isPlaying_ = true; }
  bool IsPlaying() const { return isPlaying_; }

  void DoEnable() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<Checker>& t);

 private:
  void OnEnter(engine::Collider2D* other);
  TriggerRelay* Relay();
  bool isPlaying_ = false;
  Subscription enterSub_;  // the relay's enter notifications, while enabled
};

}  // namespace game
