// Registers the energy (hearts) the levels spend.
#include "engine/reflect/Registry.h"
#include "level/energy/EnergyData.h"

namespace game {

void RegisterEnergyTypes(engine::Registry& r) { r.Asset<EnergyData>("EnergyData"); }

}  // namespace game
