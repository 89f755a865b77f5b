/*
 * Works out what a won level brings and hands it out to the wallet, puzzle, battle pass, piggy
 * bank and mission. For only computes and Pay grants, so a payout can be passed around and shown
 * without being paid again. Coins go through PayCoins, which the win screen also uses for the ad's
 * extra amount.
 */
#include "level/screens/WinReward.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "jigsaw/PuzzleData.h"
#include "level/config/GamePlayConfigs.h"
#include "level/screens/LevelInfo.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "shop/pass/BattlePassData.h"
#include "shop/piggy/PiggyBankData.h"
#include "framework/variables/MissionVariable.h"
#include "ui/wallet/UserData.h"

namespace game {

// Changes nothing, so it can be called freely. Without level info the level counts as normal;
// without configs the defaults of WinPayout are returned, with the hard flag still set.
WinPayout WinReward::For(int32_t levelId) const {
  WinPayout p;
  p.hard = levelInfoData && levelInfoData->IsHard(levelId);
  const GamePlayConfigs* c = gamePlayConfigs.Get();
  if (!c) {
    spdlog::warn("[WinReward] no game play configs; the win pays {} coins and {} star", p.coins, p.stars);
    return p;
  }
  p.coins = p.hard ? c->CoinWinLevelHardBonus() : c->CoinWinLevelNormalBonus();
  p.stars = p.hard ? c->StarWinLevelHardBonus() : c->StarWinLevelNormalBonus();
  p.pieces = p.hard ? c->PuzzleWinLevelHardBonus() : c->PuzzleWinLevelNormalBonus();
  p.passPoints = p.hard ? c->BattlePassWinLevelHardBonus() : c->BattlePassWinLevelNormalBonus();
  return p;
}

// Each call grants the whole payout again and nothing here remembers earlier calls, so the caller
// must pay a win once.
void WinReward::Pay(const WinPayout& payout) const {
  if (puzzleData) puzzleData->AddPiece(payout.pieces);
  if (battlePassData) battlePassData->AddPointCache(payout.passPoints);
  if (payout.hard && beatHardLevelMission) beatHardLevelMission->Add(1);
  PayCoins(payout.coins, "reward", "win_popup");
  UserData::AddStar(payout.stars);
  if (trackingResourceEarnAnalytics)
    trackingResourceEarnAnalytics->TrackEvent(std::string("currency"), std::string("star"), payout.stars, std::string("reward"),
                                              std::string("win_popup"));
}

void WinReward::PayCoins(int32_t coins, const std::string& reason, const std::string& placement) const {
  // An ad multiplier of 1.0 leaves 0 extra coins; stopping here avoids an empty tracking event and
  // a negative amount.
  if (coins <= 0) return;
  UserData::AddCoin(coins);
  // The piggy bank and the battle pass receive the same number as the wallet, so 20 coins for the
  // win and 30 from the ad give each of them 50.
  if (piggyData) piggyData->AddPoint(coins);
  if (battlePassData) battlePassData->AddBonus(coins);
  if (trackingResourceEarnAnalytics)
    trackingResourceEarnAnalytics->TrackEvent(std::string("currency"), std::string("coin"), coins, reason, placement);
}

// Touches only the wallet and the tracking, so these coins do not feed the piggy bank or the
// battle pass. The amount is not checked here, unlike in PayCoins.
void WinReward::PayBonus(int32_t coins, const std::string& placement) const {
  UserData::AddCoin(coins);
  if (trackingResourceEarnAnalytics)
    trackingResourceEarnAnalytics->TrackEvent(std::string("currency"), std::string("coin"), coins, std::string("reward"), placement);
}

void WinReward::Reflect(engine::TypeBuilder<WinReward>& t) {
  t.Base<EntityAsset>();
  // Any of these may stay unassigned: the methods test each one before use and skip that part, or
  // fall back to defaults for the configs.
  t.Field("gamePlayConfigs", &WinReward::gamePlayConfigs)
      .Field("levelInfoData", &WinReward::levelInfoData)
      .Field("puzzleData", &WinReward::puzzleData)
      .Field("piggyData", &WinReward::piggyData)
      .Field("battlePassData", &WinReward::battlePassData)
      .Field("beatHardLevelMission", &WinReward::beatHardLevelMission)
      .Field("trackingResourceEarnAnalytics", &WinReward::trackingResourceEarnAnalytics);
}

}  // namespace game
