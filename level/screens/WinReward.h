#pragma once
// WinReward: what a won level pays and the one place that pays it. The driver pays a win at the
// moment it is decided and saves it, so a player who goes home, or quits the game, while the win
// screen or the bonus chest is still on its way keeps the coins, stars and pieces; the screens
// only show what was paid. A screen shown without the driver's payment pays it itself at opening.
#include <cstdint>
#include <string>

#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"

namespace game {

class GamePlayConfigs;
class LevelInfoData;
class PuzzleData;
class PiggyBankData;
class BattlePassData;
class MissionVariable;
class TrackingResourceEarnAnalytics;

/// One win's payout: what the win screen shows.
struct WinPayout {
  int32_t coins = 20;
  int32_t stars = 1;
  int32_t pieces = 1;
  int32_t passPoints = 1;
  bool hard = false;
};

class WinReward : public EntityAsset {
 public:
  engine::AssetRef<GamePlayConfigs> gamePlayConfigs;
  engine::AssetRef<LevelInfoData> levelInfoData;
  engine::AssetRef<PuzzleData> puzzleData;
  engine::AssetRef<PiggyBankData> piggyData;
  engine::AssetRef<BattlePassData> battlePassData;
  engine::AssetRef<MissionVariable> beatHardLevelMission;
  engine::AssetRef<TrackingResourceEarnAnalytics> trackingResourceEarnAnalytics;

  /// The payout of the level `levelId` (hard and very_hard levels pay the hard amounts).
  WinPayout For(int32_t levelId) const;
  /// Pays a win: pieces, pass points, the hard-level mission, coins (wallet, piggy bank, the pass's
  /// bonus bank) and stars, each with its earn record.
  void Pay(const WinPayout& payout) const;
  /// Coins on top of a paid win (the ad's multiplier pays the difference), with their earn record.
  void PayCoins(int32_t coins, const std::string& reason, const std::string& placement) const;
  /// A bonus level's chest coins: the wallet and their earn record.
  void PayBonus(int32_t coins, const std::string& placement) const;

  static void Reflect(engine::TypeBuilder<WinReward>& t);
};

}  // namespace game
