#pragma once
// RockZoneManager: how full its trigger area is with spawned objects, as a ratio of the spawner's
// maximum (or of `count` without a spawner), written each tick into `statePointValue`.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"

namespace game {

class Spawn;
class ObjectSpawn;

class RockZoneManager : public SceneEntity {
 public:
  RockZoneManager() { tick = true; }

  int32_t count = 150;
  engine::ObjectRef<Spawn> spawn;
  engine::AssetRef<FloatVariable> statePointValue;

  /// The spawner's maximum when a spawner is set, else `count`.
  int32_t maxRocks() const;
  /// Objects inside over maxRocks, clamped to [0, 1]; 0 when maxRocks is 0 or less.
  float CurrentPercentage();
  /// Distinct spawned objects inside (dead ones dropped).
  size_t InsideCount();

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void Tick() override;

  static void Reflect(engine::TypeBuilder<RockZoneManager>& t);

 private:
  void DropDead();
  std::vector<engine::Ref<ObjectSpawn>> inside_;
};

}  // namespace game
