// Registers the energy (hearts) the levels spend, and the heart rewards.
#include "engine/reflect/Registry.h"
#include "level/energy/EnergyData.h"

namespace game {

void RegisterEnergyRewards(engine::Registry& r);

void RegisterEnergyTypes(engine::Registry& r) {
  r.Asset<EnergyData>("EnergyData");
  RegisterEnergyRewards(r);
}

}  // namespace game
