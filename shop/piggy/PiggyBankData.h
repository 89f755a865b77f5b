#pragma once
// PiggyBankData: the piggy bank's saved coins (`piggyPoint`), fed from the player's unlock level on.
#include <cstdint>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"

namespace game {

class PiggyBankData : public EntityAsset {
 public:
  engine::AssetRef<IntVariable> piggyPoint;
  engine::AssetRef<IntVariable> levelUnlock;
  engine::AssetRef<IntVariable> levelCurrent;

  /// `levelCurrent` >= `levelUnlock` (false while either is not set).
  bool IsLevelEnoughToUnlock() const;
  /// Adds coins to the bank once the player's level unlocks it; otherwise nothing.
  void AddPoint(int32_t point);

  static void Reflect(engine::TypeBuilder<PiggyBankData>& t);
};

}  // namespace game
