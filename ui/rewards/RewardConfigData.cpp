/*
 * Reads a reward step's contents and claimed flag, and finds the chest look for a type. The flag
 * is not a member: it goes through Data under a key built from the asset's id, while the rewards
 * and chest looks are reflected fields.
 */
#include "ui/rewards/RewardConfigData.h"

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"

namespace game {

std::vector<RewardData*> RewardConfigData::ListReward() const {
  std::vector<RewardData*> out;
  out.reserve(listReward.size());
  for (const auto& r : listReward)
    if (r) out.push_back(r.Get());
  return out;
}

// A step with no stored flag reads as unclaimed.
bool RewardConfigData::IsClaimed() const { return Data::Get<bool>(KeyOf(claimedKey_, "_is_claimed"), false); }
void RewardConfigData::SetIsClaimed(bool value) { Data::Set(KeyOf(claimedKey_, "_is_claimed"), value); }

void RewardConfigData::Reflect(engine::TypeBuilder<RewardConfigData>& t) {
  t.Base<EntityAsset>();
  t.Field("isChest", &RewardConfigData::isChest)
      .Field("chestType", &RewardConfigData::chestType)
      .Field("listReward", &RewardConfigData::listReward);
  t.Method("Claim", &RewardConfigData::Claim).Method("ResetAll", &RewardConfigData::ResetAll);
}

// The result points into listData, so it must not be kept across a change to that vector.
const ChestRewardConfigData* ChestRewardConfig::GetData(EChestRewardType type) const {
  for (const auto& d : listData)
    if (d.type == type) return &d;
  return nullptr;
}

void ChestRewardConfig::Reflect(engine::TypeBuilder<ChestRewardConfig>& t) {
  t.Base<EntityAsset>();
  t.Field("listData", &ChestRewardConfig::listData);
}

}  // namespace game
