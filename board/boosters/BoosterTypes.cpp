// Registers the booster kinds, the booster counts and the booster rewards.
#include "board/boosters/BoosterData.h"
#include "board/boosters/RewardBoosterData.h"
#include "engine/reflect/Registry.h"

namespace game {

void RegisterBoosterPass();

void RegisterBoosterTypes(engine::Registry& r) {
  r.Enum<EBoosterType>({{"None", EBoosterType::None},
                        {"Bomb", EBoosterType::Bomb},
                        {"Time", EBoosterType::Time},
                        {"Swap", EBoosterType::Swap}});
  r.Asset<BoosterData>("BoosterData");
  r.Asset<BoosterSources>("BoosterSources");
  RegisterBoosterRewards(r);
  RegisterBoosterPass();
}

}  // namespace game
