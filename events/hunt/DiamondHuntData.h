#pragma once
// DiamondHuntData: the diamond hunt's point pool.
#include <cstdint>
#include <functional>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"

namespace game {

class DiamondHuntData : public EntityAsset {
 public:
  engine::AssetRef<IntVariable> point;
  /// Called after points are added.
  std::function<void()> OnPointChanged;

  /// Adds `count` (> 0) to the pool; 0 or less does nothing.
  void AddPoint(int32_t count);

  static void Reflect(engine::TypeBuilder<DiamondHuntData>& t);
};

}  // namespace game
