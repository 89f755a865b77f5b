#pragma once
// RewardManager: the one asset through which every reward is granted. Each reward grants itself
// (RewardData::Grant, ui/rewards/RewardGrant.h) to the system that owns its kind (wallet, hearts,
// boosters, pieces, pass, piggy bank, skins, event points, hint tools), reading that owner from the
// manager's fields; most kinds then raise a resource-earn report. A coin reward given a source
// object also starts the coin fly from it. The fields naming the owners of other folders are listed
// by those folders, with their reward kinds.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"
#include "ui/effects/GenerationData.h"
#include "ui/rewards/EarnReport.h"
#include "ui/rewards/RewardData.h"

namespace game {

class BoosterSources;
class EnergyData;
class PuzzleData;
class BattlePassData;
class SkinSource;
class DiamondHuntData;

class RewardManagerBase : public EntityAsset {
 public:
  static void Reflect(engine::TypeBuilder<RewardManagerBase>& t) { t.Base<EntityAsset>(); }
};

class RewardManager : public RewardManagerBase {
 public:
  engine::AssetRef<BoosterSources> boosterSource;
  engine::AssetRef<EnergyData> energyData;
  engine::AssetRef<PuzzleData> puzzleData;
  engine::AssetRef<BattlePassData> battlePassData;
  engine::AssetRef<IntVariable> piggyCoin;
  engine::AssetRef<SkinSource> characterSource;
  engine::AssetRef<SkinSource> brickSource;
  engine::AssetRef<IntVariable> noelPoint;
  engine::AssetRef<IntVariable> hintTool;
  engine::AssetRef<DiamondHuntData> diamondHuntData;
  engine::AssetRef<GenerationEvent> generationEvent;
  engine::AssetRef<TrackingResourceEarnAnalytics> trackingResourceEarnAnalytics;

  /// Grants one reward. `placement` is as a rule the name of an EPlacement value; `go`, when given,
  /// is where the coin fly starts.
  void Collect(const RewardData* rewardData, EResourceReason resourceReason, const std::string& placement,
               engine::GameObject* go = nullptr);
  /// Grants every reward of the list in order, each with the same reason, placement and source.
  void Collect(const std::vector<RewardData*>& listRewardData, EResourceReason resourceReason,
               const std::string& placement, engine::GameObject* go = nullptr);

  static void Reflect(engine::TypeBuilder<RewardManager>& t);
};

}  // namespace game
