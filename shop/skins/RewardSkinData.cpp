/*
 * Turns a skin reward into an unlocked skin and registers the reward type with its two kinds.
 * Grant picks the source by kind, looks up the id, unlocks the skin and then reports it; a missing
 * source or unknown id ends in a warning, with nothing unlocked or reported.
 */
#include "shop/skins/RewardSkinData.h"

#include <spdlog/spdlog.h>

#include "shop/skins/SkinData.h"
#include "ui/rewards/RewardGrant.h"

namespace game {
namespace {
void WarnNoSkin(const RewardData& reward) {
  spdlog::warn("[RewardManager] skin reward '{}' names no known skin; not granted", reward.key());
}
}  // namespace

void RewardSkinData::Grant(const RewardGrant& grant) const {
  const bool character = type == ERewardType::Skin_Character;
  // Past this line, a false `character` can only mean a brick skin, which both conditionals below
  // rely on.
  if (!character && type != ERewardType::Skin_Brick) return RewardData::Grant(grant);
  SkinSource* source = character ? grant.manager.characterSource.Get() : grant.manager.brickSource.Get();
  SkinData* skin = source ? source->GetDataById(skinId) : nullptr;
  if (!skin) return WarnNoSkin(*this);
  skin->Unlock();
  // Comes after the unlock, so a failed lookup is never reported as a granted item.
  grant.Report(EResourceType::item, character ? EResourceName::skin_king : EResourceName::skin_brick, count);
}

void RewardSkinData::Reflect(engine::TypeBuilder<RewardSkinData>& t) {
  t.Base<RewardData>();
  t.Field("skinId", &RewardSkinData::skinId);
}

void RegisterSkinRewards(engine::Registry& r) {
  r.Asset<RewardSkinData>("RewardSkinData");
  const RewardKindGrant noSkin = [](const RewardData& reward, const RewardGrant&) { WarnNoSkin(reward); };
  RewardKinds::Register(ERewardType::Skin_Character, noSkin);
  RewardKinds::Register(ERewardType::Skin_Brick, noSkin);
  ReflectRewardOwner(r, "characterSource", &RewardManager::characterSource);
  ReflectRewardOwner(r, "brickSource", &RewardManager::brickSource);
}

}  // namespace game
