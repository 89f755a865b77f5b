/*
 * Lets a booster reward pay itself out: Grant looks up the booster of its kind in the reward
 * manager's boosterSource and adds the count there. RegisterBoosterRewards must run first for the
 * asset type and the Booster kind to be known.
 */
#include "board/boosters/RewardBoosterData.h"

#include <spdlog/spdlog.h>

#include "ui/rewards/RewardGrant.h"

namespace game {
namespace {
void WarnNoBooster(const RewardData& reward) {
  spdlog::warn("[RewardManager] booster reward '{}' has no booster in the list; not granted", reward.key());
}
}  // namespace

void RewardBoosterData::Grant(const RewardGrant& grant) const {
  if (type != ERewardType::Booster) return RewardData::Grant(grant);
  BoosterSources* source = grant.manager.boosterSource.Get();
  BoosterData* data = source ? source->GetData(boosterType) : nullptr;
  // A missing list and a kind absent from it end alike: a warning and no change.
  if (!data) return WarnNoBooster(*this);
  data->AddCount(count, std::string(ToName(grant.reason)), grant.placement);
}

void RewardBoosterData::Reflect(engine::TypeBuilder<RewardBoosterData>& t) {
  t.Base<RewardData>();
  t.Field("boosterType", &RewardBoosterData::boosterType);
}

void RegisterBoosterRewards(engine::Registry& r) {
  r.Asset<RewardBoosterData>("RewardBoosterData");
  RewardKinds::Register(ERewardType::Booster,
                        [](const RewardData& reward, const RewardGrant&) { WarnNoBooster(reward); });
  ReflectRewardOwner(r, "boosterSource", &RewardManager::boosterSource);
}

}  // namespace game
