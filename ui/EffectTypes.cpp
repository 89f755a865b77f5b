// The reward effects' types: the fly-to effects, the reward groups and the collect animations.
#include "engine/reflect/Registry.h"
#include "ui/collect/CollectRewardUIManager.h"
#include "ui/effects/GenerationBase.h"
#include "ui/effects/GenerationData.h"
#include "ui/effects/RewardCollectManager.h"
#include "ui/rewardgroups/RewardGroupConfig.h"
#include "ui/rewardgroups/RewardGroupUI.h"

namespace game {

// Only fills the registry passed in; no effect object is created here. The strings repeat the
// class names letter for letter, so a renamed class needs a decision about its string too.
void RegisterRewardEffectTypes(engine::Registry& r) {
  // The three assets in this function chain EntityAsset as their base; the components name no base
  // here.
  r.Asset<GenerationEvent>("GenerationEvent").Base<EntityAsset>();
  r.Component<GenerationBase>("GenerationBase");
  r.Component<CoinGeneration>("CoinGeneration");
  r.Component<StarGeneration>("StarGeneration");
  r.Component<RewardCollectGeneration>("RewardCollectGeneration");
  r.Component<RewardCollectUI>("RewardCollectUI");
  r.Component<RewardCollectManager>("RewardCollectManager");

  // Pairs each text with its value by hand. An enumerator added to ERewardGroupType gets no text
  // until a pair is added to this list.
  r.Enum<ERewardGroupType>({{"none", ERewardGroupType::none}, {"chest", ERewardGroupType::chest}});
  r.Asset<CollectRewardEvent>("CollectRewardEvent").Base<EntityAsset>();
  r.Component<RewardUI>("RewardUI");
  r.Component<RewardGroupUI>("RewardGroupUI");
  r.Component<ChestRewardUI>("ChestRewardUI");
  r.Asset<RewardGroupConfig>("RewardGroupConfig").Base<EntityAsset>();
  r.Component<RewardGroupConfigUI>("RewardGroupConfigUI");

  r.Component<CollectRewardUIManager>("CollectRewardUIManager");
  r.Component<RewardMoveToUI>("RewardMoveToUI");
  r.Component<CollectRewardMoveToUIManger>("CollectRewardMoveToUIManger");
  r.Component<RewardMoveUpUI>("RewardMoveUpUI");
  r.Component<CollectRewardUpUIManger>("CollectRewardUpUIManger");
}

}  // namespace game
