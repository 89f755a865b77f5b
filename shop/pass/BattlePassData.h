#pragma once
// The monthly pass: its point pool and pending points, the premium flag, the ladder of levels
// and the bonus bank, which collects coins once premium is bought and every level is done.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"

namespace game {

/// One level of the pass; finished when its stored flag (id + "_is_done") is set.
class BattlePassLevelData : public EntityAsset {
 public:
  bool IsDone() const;
  void SetIsDone(bool value);

  static void Reflect(engine::TypeBuilder<BattlePassLevelData>& t);
};

/// The bonus bank: coins stored under id + "_point".
class BonusBankData : public EntityAsset {
 public:
  /// Called after coins are added.
  CallbackList<void()> OnPointChangedEvent;

  int32_t Point() const;
  void Add(int32_t count);

  static void Reflect(engine::TypeBuilder<BonusBankData>& t);
};

class BattlePassData : public EntityAsset {
 public:
  engine::AssetRef<IntVariable> point;
  engine::AssetRef<IntVariable> pointCache;
  engine::AssetRef<BoolVariable> isPremium;
  engine::AssetRef<BonusBankData> bonusBankData;
  std::vector<engine::AssetRef<BattlePassLevelData>> listLevelData;
  /// The level gate: the pass opens at `levelUnlock` of the player's level `levelCurrent`.
  engine::AssetRef<IntVariable> levelUnlock;
  engine::AssetRef<IntVariable> levelCurrent;

  /// `levelCurrent` >= `levelUnlock` (false while either is not set).
  bool IsLevelEnoughToUnlock() const;

  void AddPoint(int32_t count);
  void AddPointCache(int32_t count);
  /// Premium bought and every level of a non-empty ladder done.
  bool IsBonusBankOpen() const;
  /// Adds coins to the bonus bank while it is open; otherwise nothing.
  void AddBonus(int32_t count);

  static void Reflect(engine::TypeBuilder<BattlePassData>& t);
};

}  // namespace game
