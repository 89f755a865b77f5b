/*
 * Registers the reward enums, the reward and config assets, and the components that show the
 * wallet and the claim popup. RegisterRewardTypes goes from the enums to the assets and then to
 * the components, and calls RegisterWalletRewards partway through the assets. It only describes
 * types and grants nothing itself.
 */
#include "engine/reflect/Registry.h"
#include "framework/variables/MissionVariable.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/rewards/EarnReport.h"
#include "ui/rewards/RewardConfigData.h"
#include "ui/rewards/RewardData.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/DisplayUIManager.h"
#include "ui/wallet/TextDisplay.h"

namespace game {

// Declared here and defined elsewhere, so a changed signature must be changed in both places. It
// takes no registry, unlike the function below.
void RegisterWalletRewards();

// The reward kinds, the grant and the wallet. The folders of the other resources that rewards feed
// register those kinds' grants and reward classes, after these.
void RegisterRewardTypes(engine::Registry& r) {
  // The texts match the enumerators exactly, underscores included. The list is kept by hand: a new
  // reward kind has no text until it gets a pair.
  r.Enum<ERewardType>({{"None", ERewardType::None},
                       {"Coin", ERewardType::Coin},
                       {"Heart", ERewardType::Heart},
                       {"Booster", ERewardType::Booster},
                       {"Heart_Immortal", ERewardType::Heart_Immortal},
                       {"Star", ERewardType::Star},
                       {"Piece", ERewardType::Piece},
                       {"Key", ERewardType::Key},
                       {"Bonus_Bank", ERewardType::Bonus_Bank},
                       {"Piggy_Coin", ERewardType::Piggy_Coin},
                       {"Skin_Character", ERewardType::Skin_Character},
                       {"Skin_Brick", ERewardType::Skin_Brick},
                       {"Noel_Point", ERewardType::Noel_Point},
                       {"Diamond_Point", ERewardType::Diamond_Point},
                       {"Hint_Tool", ERewardType::Hint_Tool}});
  r.Enum<EChestRewardType>({{"lv1", EChestRewardType::lv1},
                            {"lv2", EChestRewardType::lv2},
                            {"lv3", EChestRewardType::lv3},
                            {"lv4", EChestRewardType::lv4},
                            {"lv5", EChestRewardType::lv5}});

  // Rewards.
  r.Asset<RewardData>("RewardData");
  r.Asset<RewardCoinData>("RewardCoinData");
  r.Asset<RewardHeartData>("RewardHeartData");
  r.Asset<RewardStarData>("RewardStarData");
  r.Asset<RewardPieceData>("RewardPieceData");
  r.Asset<RewardNoelPointData>("RewardNoelPointData");
  r.Asset<RewardHeartImmortalData>("RewardHeartImmortalData");
  r.Asset<RewardManagerBase>("RewardManagerBase");
  r.Asset<RewardManager>("RewardManager");
  // Runs after the reward data classes and RewardManager are registered and before the config
  // assets; keep that position when adding types around it.
  RegisterWalletRewards();
  r.Asset<RewardConfigData>("RewardConfigData");
  r.Asset<ChestRewardConfig>("ChestRewardConfig");
  // Comes from the framework's variables, not from the ui folder, but is registered along with the
  // reward assets.
  r.Asset<MissionVariable>("MissionVariable");

  // Wallet, counters and the claim popup.
  r.Component<TextDisplay>("TextDisplay");
  r.Component<CoinDisplay>("CoinDisplay");
  r.Component<StarDisplay>("StarDisplay");
  r.Component<DisplayUIManager>("DisplayUIManager");
  r.Component<ClaimRewardPopup>("ClaimRewardPopup");
  r.Component<ClaimRewardManager>("ClaimRewardManager");
}

}  // namespace game
