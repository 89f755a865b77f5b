#pragma once
// Boosters: one BoosterData asset per kind with a stored stock, and BoosterSources, the list of them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"
#include "ui/rewards/EarnReport.h"

namespace game {

enum class EBoosterType : int32_t { None = 0, Bomb = 1, Time = 2, Swap = 3 };

class BoosterData : public EntityAsset {
 public:
  EBoosterType type = EBoosterType::None;
  /// Stock before the first change.
  int32_t countDefault = 3;
  /// Mirror of the stock, written on every change.
  engine::AssetRef<IntVariable> amount;
  EResourceName resourceName = EResourceName::bomb;
  engine::AssetRef<TrackingResourceEarnAnalytics> trackingResourceEarnAnalytics;
  /// Called after every stock change.
  CallbackList<void()> OnChangedValue;

  /// The stored stock (key: id + "_count").
  int32_t Count() const;
  /// Adds to the stock (saturating), mirrors it, notifies, then reports the earn (type booster).
  void AddCount(int32_t amount, const std::string& reason, const std::string& placement);

  static void Reflect(engine::TypeBuilder<BoosterData>& t);

 private:
  std::string CountKey() const { return id + "_count"; }
};

class BoosterSources : public EntityAsset {
 public:
  std::vector<engine::AssetRef<BoosterData>> listData;

  /// The first booster of the list of that kind, or nullptr.
  BoosterData* GetData(EBoosterType type) const;

  static void Reflect(engine::TypeBuilder<BoosterSources>& t);
};

}  // namespace game
