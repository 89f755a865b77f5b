// The diamond hunt's reward kind: diamond points go to the reward manager's `diamondHuntData`.
#include <spdlog/spdlog.h>

#include "events/hunt/DiamondHuntData.h"
#include "ui/rewards/RewardGrant.h"

namespace game {
namespace {

void GrantDiamonds(const RewardData& reward, const RewardGrant& grant) {
  if (DiamondHuntData* hunt = grant.manager.diamondHuntData.Get())
    hunt->AddPoint(reward.Count());
  else
    spdlog::warn("[RewardManager] no diamond hunt data is set; {} points not granted", reward.Count());
}

}  // namespace

void RegisterDiamondHuntRewards(engine::Registry& r) {
  RewardKinds::Register(ERewardType::Diamond_Point, &GrantDiamonds);
  ReflectRewardOwner(r, "diamondHuntData", &RewardManager::diamondHuntData);
}

}  // namespace game
