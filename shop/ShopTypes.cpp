// Registers the shop's pass, bonus bank, piggy bank and skins, and the rewards they take.
#include "engine/reflect/Registry.h"
#include "shop/pass/BattlePassData.h"
#include "shop/piggy/PiggyBankData.h"
#include "shop/skins/RewardSkinData.h"
#include "shop/skins/SkinData.h"

namespace game {

void RegisterPassRewards(engine::Registry& r);
void RegisterPiggyRewards(engine::Registry& r);

void RegisterShopTypes(engine::Registry& r) {
  r.Asset<BattlePassLevelData>("BattlePassLevelData");
  r.Asset<BonusBankData>("BonusBankData");
  r.Asset<BattlePassData>("BattlePassData");
  r.Asset<PiggyBankData>("PiggyBankData");
  r.Asset<SkinData>("SkinData");
  r.Asset<SkinSource>("SkinSource");
  RegisterPassRewards(r);
  RegisterPiggyRewards(r);
  RegisterSkinRewards(r);
}

}  // namespace game
