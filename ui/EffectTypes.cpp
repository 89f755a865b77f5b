// The reward effects' types: the fly-to effects, the reward groups and the collect animations.
#include "engine/reflect/Registry.h"
#include "ui/effects/GenerationData.h"

namespace game {

void RegisterRewardEffectTypes(engine::Registry& r) {
  r.Asset<GenerationEvent>("GenerationEvent").Base<EntityAsset>();
}

}  // namespace game
