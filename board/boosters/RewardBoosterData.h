#pragma once
// RewardBoosterData: a reward of boosters of one kind; it grants itself to that booster of the
// reward manager's booster list, which reports the earn itself.
#include <cstdint>

#include "board/boosters/BoosterData.h"
#include "ui/rewards/RewardData.h"

namespace engine {
class Registry;
}

namespace game {

class RewardBoosterData : public RewardData {
 public:
  RewardBoosterData() = default;
  RewardBoosterData(ERewardType type, int32_t count, EBoosterType boosterType)
      : RewardData(type, count), boosterType(boosterType) {}

  EBoosterType boosterType = EBoosterType::Bomb;
  EBoosterType BoosterType() const { return boosterType; }

  /// A Booster reward adds its count to the booster of its kind; any other kind grants as its kind.
  void Grant(const RewardGrant& grant) const override;

  static void Reflect(engine::TypeBuilder<RewardBoosterData>& t);
};

/// The booster reward type, the Booster kind (a reward that is no RewardBoosterData names no
/// booster: nothing) and the manager's `boosterSource`.
void RegisterBoosterRewards(engine::Registry& r);

}  // namespace game
