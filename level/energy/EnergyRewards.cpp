// The heart reward kinds: hearts and unlimited hearts go to the reward manager's `energyData`.
#include <spdlog/spdlog.h>

#include "level/energy/EnergyData.h"
#include "ui/rewards/RewardGrant.h"

namespace game {
namespace {

void GrantHearts(const RewardData& reward, const RewardGrant& grant) {
  EnergyData* energy = grant.manager.energyData.Get();
  if (!energy) {
    spdlog::warn("[RewardManager] no energy data is set; heart reward of {} not granted", reward.Count());
    return;
  }
  energy->Add(reward.Count());
  grant.Report(EResourceType::item, EResourceName::heart, reward.Count());
}

// The count is the length in seconds, added to a running period.
void GrantUnlimitedHearts(const RewardData& reward, const RewardGrant& grant) {
  EnergyData* energy = grant.manager.energyData.Get();
  if (!energy) {
    spdlog::warn("[RewardManager] no energy data is set; unlimited hearts of {} s not granted", reward.Count());
    return;
  }
  energy->AddImmortal(reward.Count());
  grant.Report(EResourceType::item, EResourceName::heart_immortal, reward.Count());
}

}  // namespace

void RegisterEnergyRewards(engine::Registry& r) {
  RewardKinds::Register(ERewardType::Heart, &GrantHearts);
  RewardKinds::Register(ERewardType::Heart_Immortal, &GrantUnlimitedHearts);
  ReflectRewardOwner(r, "energyData", &RewardManager::energyData);
}

}  // namespace game
