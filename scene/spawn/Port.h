#pragma once
// The return trigger and the teleport port of the level scene. Both react to their trigger relay's
// enter notifications, which the engine delivers after the physics step, so moving or returning a
// body there is safe.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "gameplay/TriggerRelay.h"

namespace game {

/// Sends spawned objects of `targetLayer` that enter its trigger back to their pool.
class ReturnSpawnObject : public SceneEntity {
 public:
  engine::ObjectRef<TriggerRelay> triggerRelay;
  uint32_t targetLayer = 0;

  void DoEnable() override;
  void DoDisable() override;

  static void Reflect(engine::TypeBuilder<ReturnSpawnObject>& t);

 private:
  void OnEnter(engine::Collider2D* other);
  TriggerRelay* Relay();
  Subscription enterSub_;  // the relay's enter notifications, while enabled
};

/// Moves each spawned object that enters it (once per rent) to the point of the port `to`.
class Port : public SceneEntity {
 public:
  /// Radius of the scatter around the target point, in pixels.
  static constexpr float kScatterRadius = 50;

  engine::ObjectRef<engine::GameObject> point;
  engine::ObjectRef<Port> to;
  engine::ObjectRef<TriggerRelay> triggerRelay;

  engine::GameObject* Point() const { return point.Get(); }

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<Port>& t);

 private:
  void OnEnter(engine::Collider2D* other);
  Subscription enterSub_;  // the relay's enter notifications, from Initialize to CleanUp
  bool warnedNoTarget_ = false;
};

}  // namespace game
