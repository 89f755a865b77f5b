// The pass's reward kinds: keys (pass points) and the bonus bank's coins go to the reward manager's
// `battlePassData`.
#include <spdlog/spdlog.h>

#include "shop/pass/BattlePassData.h"
#include "ui/rewards/RewardGrant.h"

namespace game {
namespace {

void GrantKeys(const RewardData& reward, const RewardGrant& grant) {
  if (BattlePassData* pass = grant.manager.battlePassData.Get())
    pass->AddPoint(reward.Count());
  else
    spdlog::warn("[RewardManager] no pass data is set; key reward of {} not granted", reward.Count());
}

// The bank takes them only while it is open.
void GrantBonusBank(const RewardData& reward, const RewardGrant& grant) {
  if (BattlePassData* pass = grant.manager.battlePassData.Get())
    pass->AddBonus(reward.Count());
  else
    spdlog::warn("[RewardManager] no pass data is set; bonus-bank reward of {} not granted", reward.Count());
}

}  // namespace

void RegisterPassRewards(engine::Registry& r) {
  RewardKinds::Register(ERewardType::Key, &GrantKeys);
  RewardKinds::Register(ERewardType::Bonus_Bank, &GrantBonusBank);
  ReflectRewardOwner(r, "battlePassData", &RewardManager::battlePassData);
}

}  // namespace game
