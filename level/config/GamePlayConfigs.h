#pragma once
// GamePlayConfigs: the game's economy constants (heart cost of a play, win pay, the get-more-hearts
// offer and the revive prices). GamePlayRuntimeData: process-wide flags tying one level's run to the
// next start and to the home screen; never saved.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/reflect/Codec.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"

namespace game {

class GamePlayConfigs : public EntityAsset {
 public:
  std::vector<int32_t> challengeFailPrices;
  engine::AssetRef<IntVariable> coinWinLevelNormalBonus;
  engine::AssetRef<IntVariable> coinWinLevelHardBonus;
  int32_t coinDefault = 300;
  int32_t starWinLevelNormalBonus = 1;
  int32_t starWinLevelHardBonus = 3;
  int32_t puzzleWinLevelNormalBonus = 1;
  int32_t puzzleWinLevelHardBonus = 3;
  int32_t energyToPlay = 15;
  int32_t energyAddByCoinInMoreHeart = 10;
  int32_t energyAddByWatchAdInMoreHeart = 1;
  int32_t coinBuyInMoreHeart = 300;
  int32_t battlePassWinLevelNormalBonus = 1;
  int32_t battlePassWinLevelHardBonus = 3;

  const std::vector<int32_t>& ChallengeFailPrices() const { return challengeFailPrices; }
  int32_t CoinWinLevelNormalBonus() const { return coinWinLevelNormalBonus ? coinWinLevelNormalBonus->GetValue() : 0; }
  int32_t CoinWinLevelHardBonus() const { return coinWinLevelHardBonus ? coinWinLevelHardBonus->GetValue() : 0; }
  int32_t CoinDefault() const { return coinDefault; }
  int32_t StarWinLevelNormalBonus() const { return starWinLevelNormalBonus; }
  int32_t StarWinLevelHardBonus() const { return starWinLevelHardBonus; }
  int32_t PuzzleWinLevelNormalBonus() const { return puzzleWinLevelNormalBonus; }
  int32_t PuzzleWinLevelHardBonus() const { return puzzleWinLevelHardBonus; }
  /// Never negative: a negative cost in the asset would grant hearts on every loss.
  int32_t EnergyToPlay() const { return energyToPlay < 0 ? 0 : energyToPlay; }
  int32_t EnergyAddByCoinInMoreHeart() const { return energyAddByCoinInMoreHeart; }
  int32_t EnergyAddByWatchAdInMoreHeart() const { return energyAddByWatchAdInMoreHeart; }
  int32_t CoinBuyInMoreHeart() const { return coinBuyInMoreHeart; }
  int32_t BattlePassWinLevelNormalBonus() const { return battlePassWinLevelNormalBonus; }
  int32_t BattlePassWinLevelHardBonus() const { return battlePassWinLevelHardBonus; }

  static void Reflect(engine::TypeBuilder<GamePlayConfigs>& t);
};

class GamePlayRuntimeData {
 public:
  static bool IsPlaying() { return isPlaying_; }
  static void SetIsPlaying(bool v) { isPlaying_ = v; }
  static bool IsMinusEnergy() { return isMinusEnergy_; }
  static void SetIsMinusEnergy(bool v) { isMinusEnergy_ = v; }
  static bool IsLoadedMenuSceneInGamePlay() { return isLoadedMenuSceneInGamePlay_; }
  static void SetIsLoadedMenuSceneInGamePlay(bool v) { isLoadedMenuSceneInGamePlay_ = v; }
  static inline bool autoShowCalendarPopup = false;
  /// Told after every won level of the daily-challenge mode (the calendar marks its day); set once
  /// by the calendar when its types register, so a new game in tests keeps it.
  static inline std::function<void()> onDailyLevelWon;
  /// All flags false again (a new game in tests).
  static void Reset() {
    isPlaying_ = isMinusEnergy_ = isLoadedMenuSceneInGamePlay_ = false;
    autoShowCalendarPopup = false;
  }

 private:
  static inline bool isPlaying_ = false;
  static inline bool isMinusEnergy_ = false;
  static inline bool isLoadedMenuSceneInGamePlay_ = false;
};

}  // namespace game
