// The piggy bank's reward kind: piggy coins go to the reward manager's `piggyCoin` counter.
#include "ui/rewards/RewardGrant.h"

namespace game {
namespace {

void GrantPiggyCoins(const RewardData& reward, const RewardGrant& grant) {
  AddRewardToVariable(grant.manager.piggyCoin.Get(), reward.Count(), "piggy-coin");
}

}  // namespace

void RegisterPiggyRewards(engine::Registry& r) {
  RewardKinds::Register(ERewardType::Piggy_Coin, &GrantPiggyCoins);
  ReflectRewardOwner(r, "piggyCoin", &RewardManager::piggyCoin);
}

}  // namespace game
