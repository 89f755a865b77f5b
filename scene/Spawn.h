#pragma once
// Spawn: the spawner of the level scene's physics objects. At creation it writes how many objects
// it may create at most into the maxItem statistic, which the level reports carry.
#include <cstdint>

#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"

namespace game {

class Spawn : public SceneEntity {
 public:
  int32_t countCreateMax = 0;
  engine::AssetRef<IntVariable> maxItem;

  void Awake() override;

  static void Reflect(engine::TypeBuilder<Spawn>& t);
};

}  // namespace game
