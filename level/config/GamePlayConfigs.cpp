/*
 * Binds the fields of the economy asset to the names under which their values are stored.
 */
#include "engine/reflect/Registry.h"
#include "level/config/GamePlayConfigs.h"

namespace game {

void GamePlayConfigs::Reflect(engine::TypeBuilder<GamePlayConfigs>& t) {
  t.Base<EntityAsset>();
  // The raw fields are bound, not the accessors. A negative energyToPlay is therefore kept as it
  // was loaded and becomes 0 only when read through EnergyToPlay(). The numbers in the class, such
  // as 300 for coinDefault, are the values a field has before anything is loaded into it.
  t.Field("challengeFailPrices", &GamePlayConfigs::challengeFailPrices)
      .Field("coinWinLevelNormalBonus", &GamePlayConfigs::coinWinLevelNormalBonus)
      .Field("coinWinLevelHardBonus", &GamePlayConfigs::coinWinLevelHardBonus)
      .Field("coinDefault", &GamePlayConfigs::coinDefault)
      .Field("starWinLevelNormalBonus", &GamePlayConfigs::starWinLevelNormalBonus)
      .Field("starWinLevelHardBonus", &GamePlayConfigs::starWinLevelHardBonus)
      .Field("puzzleWinLevelNormalBonus", &GamePlayConfigs::puzzleWinLevelNormalBonus)
      .Field("puzzleWinLevelHardBonus", &GamePlayConfigs::puzzleWinLevelHardBonus)
      .Field("energyToPlay", &GamePlayConfigs::energyToPlay)
      .Field("energyAddByCoinInMoreHeart", &GamePlayConfigs::energyAddByCoinInMoreHeart)
      .Field("energyAddByWatchAdInMoreHeart", &GamePlayConfigs::energyAddByWatchAdInMoreHeart)
      .Field("coinBuyInMoreHeart", &GamePlayConfigs::coinBuyInMoreHeart)
      .Field("battlePassWinLevelNormalBonus", &GamePlayConfigs::battlePassWinLevelNormalBonus)
      .Field("battlePassWinLevelHardBonus", &GamePlayConfigs::battlePassWinLevelHardBonus);
}

}  // namespace game
