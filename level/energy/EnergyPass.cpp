// The monthly pass's premium raises the hearts' maximum: its season rewards name the hearts, and
// set and restore the maximum through them.
#include "engine/reflect/Registry.h"
#include "level/energy/EnergyData.h"
#include "shop/pass/BattlePassData.h"

namespace game {

void RegisterEnergyPass(engine::Registry& r) {
  PassLinks::setHeartsMax = [](const engine::AssetRef<EnergyData>& energy, int32_t count) {
    if (EnergyData* e = energy.Get()) e->SetMax(count);
  };
  PassLinks::resetHeartsMax = [](const engine::AssetRef<EnergyData>& energy) {
    if (EnergyData* e = energy.Get()) e->ResetMax();
  };
  if (auto reward = r.Extend<BattlePassActiveNormalReward>())
    reward->Field("energyData", &BattlePassActiveNormalReward::energyData);
}

}  // namespace game
