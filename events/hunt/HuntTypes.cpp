// Registers the diamond hunt's points, and the diamond rewards.
#include "engine/reflect/Registry.h"
#include "events/hunt/DiamondHuntData.h"

namespace game {

void RegisterDiamondHuntRewards(engine::Registry& r);

void RegisterDiamondHuntTypes(engine::Registry& r) {
  r.Asset<DiamondHuntData>("DiamondHuntData");
  RegisterDiamondHuntRewards(r);
}

}  // namespace game
