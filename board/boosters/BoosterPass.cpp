// The monthly pass's finish claim merges booster rewards by booster kind.
#include "board/boosters/RewardBoosterData.h"
#include "shop/pass/BattlePassData.h"

namespace game {

void RegisterBoosterPass() {
  PassLinks::boosterKindOf = [](const RewardData& reward) -> int32_t {
    const auto* b = dynamic_cast<const RewardBoosterData*>(&reward);
    return b ? static_cast<int32_t>(b->boosterType) : -1;
  };
  PassLinks::makeBooster = [](const RewardData& like, int32_t kind, int32_t count) -> std::unique_ptr<RewardData> {
    return std::make_unique<RewardBoosterData>(like.type, count, static_cast<EBoosterType>(kind));
  };
}

}  // namespace game
