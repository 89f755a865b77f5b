// The reward effects' types: the fly-to effects, the reward groups and the collect animations.
#include "engine/reflect/Registry.h"
#include "ui/effects/GenerationBase.h"
#include "ui/effects/GenerationData.h"
#include "ui/effects/RewardCollectManager.h"

namespace game {

void RegisterRewardEffectTypes(engine::Registry& r) {
  r.Asset<GenerationEvent>("GenerationEvent").Base<EntityAsset>();
  r.Component<GenerationBase>("GenerationBase");
  r.Component<CoinGeneration>("CoinGeneration");
  r.Component<StarGeneration>("StarGeneration");
  r.Component<RewardCollectGeneration>("RewardCollectGeneration");
  r.Component<RewardCollectUI>("RewardCollectUI");
  r.Component<RewardCollectManager>("RewardCollectManager");
}

}  // namespace game
