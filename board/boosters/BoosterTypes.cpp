// Registers the booster kinds and the booster counts.
#include "board/boosters/BoosterData.h"
#include "engine/reflect/Registry.h"

namespace game {

void RegisterBoosterTypes(engine::Registry& r) {
  r.Enum<EBoosterType>({{"None", EBoosterType::None},
                        {"Bomb", EBoosterType::Bomb},
                        {"Time", EBoosterType::Time},
                        {"Swap", EBoosterType::Swap}});
  r.Asset<BoosterData>("BoosterData");
  r.Asset<BoosterSources>("BoosterSources");
}

}  // namespace game
