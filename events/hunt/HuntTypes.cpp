// Registers the diamond hunt's points.
#include "engine/reflect/Registry.h"
#include "events/hunt/DiamondHuntData.h"

namespace game {

void RegisterDiamondHuntTypes(engine::Registry& r) { r.Asset<DiamondHuntData>("DiamondHuntData"); }

}  // namespace game
