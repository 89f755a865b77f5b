#pragma once
// RewardSkinData: a reward of one character or brick skin, named by id; it grants itself by
// unlocking that skin of the reward manager's character or brick skins.
#include <cstdint>
#include <string>
#include <utility>

#include "ui/rewards/RewardData.h"

namespace engine {
class Registry;
}

namespace game {

class RewardSkinData : public RewardData {
 public:
  RewardSkinData() = default;
  RewardSkinData(ERewardType type, int32_t count, std::string skinId)
      : RewardData(type, count), skinId(std::move(skinId)) {}

  std::string skinId;
  const std::string& SkinId() const { return skinId; }

  /// A skin reward unlocks its skin when the source of its kind has it; any other kind grants as
  /// its kind.
  void Grant(const RewardGrant& grant) const override;

  static void Reflect(engine::TypeBuilder<RewardSkinData>& t);
};

/// The skin reward type, the two skin kinds (a reward that is no RewardSkinData names no skin:
/// nothing) and the manager's `characterSource` and `brickSource`.
void RegisterSkinRewards(engine::Registry& r);

}  // namespace game
