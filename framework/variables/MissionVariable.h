#pragma once
// MissionVariable: a persisted counter that features add to while its mission runs; the mission
// screens read and reset it. Stored under the asset's id + "_count".
#include <cstdint>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"

namespace game {

class MissionVariable : public EntityAsset {
 public:
  /// While false, Add does nothing.
  engine::AssetRef<BoolVariable> isAvailable;

  int32_t Count() const;
  void SetCount(int32_t value);

  /// Adds while available (saturating at the int range).
  void Add(int32_t count);
  /// Clears the counter, available or not.
  void ResetAll();

  static void Reflect(engine::TypeBuilder<MissionVariable>& t);
};

}  // namespace game
