// The reward kinds of the wallet (coins, stars) and the Christmas event's points.
#include "ui/effects/GenerationData.h"
#include "ui/rewards/RewardGrant.h"
#include "ui/wallet/UserData.h"

namespace game {
namespace {

// A coin reward given a source object flies the effect's default number of coins from it.
void GrantCoins(const RewardData& reward, const RewardGrant& grant) {
  const int32_t count = reward.Count();
  UserData::AddCoin(count);
  if (grant.go && grant.manager.generationEvent) {
    GenerationData fly;
    fly.from = engine::Ref<engine::GameObject>(grant.go);
    grant.manager.generationEvent->Raise(fly);
  }
  grant.Report(EResourceType::currency, EResourceName::coin, count);
}

void GrantStars(const RewardData& reward, const RewardGrant& grant) {
  UserData::AddStar(reward.Count());
  grant.Report(EResourceType::currency, EResourceName::star, reward.Count());
}

void GrantChristmasPoints(const RewardData& reward, const RewardGrant& grant) {
  AddRewardToVariable(grant.manager.noelPoint.Get(), reward.Count(), "Christmas-point");
}

}  // namespace

void RegisterWalletRewards() {
  RewardKinds::Register(ERewardType::Coin, &GrantCoins);
  RewardKinds::Register(ERewardType::Star, &GrantStars);
  RewardKinds::Register(ERewardType::Noel_Point, &GrantChristmasPoints);
}

}  // namespace game
