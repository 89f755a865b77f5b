#pragma once
// ChestMilestone: one milestone chest of a board's progress bar: its slot (`SelectedReward`), its
// milestone (`AtPoint`: 5, 50 or 105 correct pieces) and its stored claim flag under
// "CHEST:<board id>:<slot name>:<milestone>:CLAIMED". It shows itself locked (below the
// milestone), ready (reached, not claimed: glowing) or claimed (dimmed, marked).
//
// Payment goes through ChestClaims, which pays one chest of one board at most once against its
// stored key: coins and unlimited hearts through the reward manager, pieces into both piece
// counters (`PuzzleData.AddPiece`); the claim is stored right after a payment that ran. The 105
// chest opens the chest popup (RewardPuzzlePopUp), which carries the board and claims itself, so
// the payment does not depend on which chest is listening when the popup closes.
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "services/analytics/TrackingEnum.h"
#include "shell/popups/PopupBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ButtonBase;
class GenerationEvent;
class PuzzleBoardData;
class PuzzleData;
class RewardData;
class RewardManager;
class IntVariable;

enum class RewardType { Reward_1 = 0, Reward_2 = 1, Reward_3 = 2 };

struct RewardMilestone {
  static constexpr int firstReward = 5;
  static constexpr int SecReward = 50;
  static constexpr int FinalReward = 105;
};

/// What the three chests of every board pay.
class RewardPerMilestone : public EntityAsset {
 public:
  std::vector<engine::AssetRef<RewardData>> rewardsAt5;
  std::vector<engine::AssetRef<RewardData>> rewardsAt50;
  std::vector<engine::AssetRef<RewardData>> rewardsAt105;

  /// The list of milestone 5, 50 or 105; none for another value.
  const std::vector<engine::AssetRef<RewardData>>* Get(int milestone) const;
  static void Reflect(engine::TypeBuilder<RewardPerMilestone>& t);
};

/// What one chest claim needs; the chest and the chest popup each fill one.
struct ChestClaim {
  std::string boardId;
  RewardType slot = RewardType::Reward_1;
  int atPoint = 5;
  const RewardPerMilestone* table = nullptr;
  RewardManager* manager = nullptr;
  PuzzleData* pieces = nullptr;
  EResourceReason reason = EResourceReason::reward;
  std::string placement = "progress_chest";
  engine::GameObject* source = nullptr;
};

namespace chest_claims {
const char* RewardTypeName(RewardType t);
/// "CHEST:{board}:{slot}:{point}:CLAIMED"; a board without an id uses "GLOBAL_FALLBACK".
std::string Key(const std::string& boardId, RewardType slot, int atPoint);
bool IsClaimed(const std::string& boardId, RewardType slot, int atPoint);
/// Pays the chest when it is not yet claimed and stores the claim; false (logged, nothing stored)
/// when it was claimed already or cannot be paid (an invalid milestone, no reward manager).
bool Claim(const ChestClaim& c);
}  // namespace chest_claims

class ChestMilestone : public SceneEntity {
 public:
  RewardType SelectedReward = RewardType::Reward_1;
  int AtPoint = 5;
  engine::AssetRef<GameEvent> onTakeThirdReward;
  engine::AssetRef<GameEvent> ClosePuzzleGamePopup;
  engine::ObjectRef<ButtonBase> ButtonMilestone;
  engine::ObjectRef<engine::GameObject> Light_chest;
  engine::ObjectRef<engine::GameObject> Mark_Claim;
  engine::ObjectRef<engine::Image> FrameGift;
  std::vector<engine::ObjectRef<engine::GameObject>> ItemIcon;
  engine::ObjectRef<engine::GameObject> itemUI;
  engine::ObjectRef<engine::GameObject> puzzlePos;
  engine::ObjectRef<engine::GameObject> homeButtonePos;
  engine::AssetRef<StringGameEvent> onShowMessageCoinEvent;
  engine::AssetRef<StringGameEvent> onShowMessagePieceEvent;
  engine::AssetRef<StringGameEvent> onShowMessageHeartEvent;
  engine::AssetRef<StringGameEvent> onShowMessageReward1Event;
  engine::AssetRef<StringGameEvent> onShowMessageReward2Event;
  engine::AssetRef<GameObjectGameEvent> onSetMoveToEvent;
  std::string stringClaimReward = "+{0}";
  engine::AssetRef<RewardPerMilestone> RewardsSO;
  EResourceReason resourceReason = EResourceReason::reward;
  std::string placement = "progress_chest";
  engine::AssetRef<RewardManager> rewardManager;
  engine::AssetRef<PuzzleData> puzzleData;
  engine::AssetRef<IntGameEvent> onUpdateTotalPiece;
  engine::AssetRef<GenerationEvent> piecePuzzleGenerationEvent;
  engine::AssetRef<GenerationEvent> immortalHeartGenerationEvent;

  std::string boardStableId;
  int correctPiece = 0;
  bool IsClaimed = false;

  /// The claim key of this chest for the board it shows.
  std::string Key() const { return chest_claims::Key(boardStableId, SelectedReward, AtPoint); }
  void SetBoardContextAndLoadState(const PuzzleBoardData* board);
  void UpdateChestMilestone();
  void UpdateChestVisual();
  bool IsReady() const { return !IsClaimed && correctPiece >= AtPoint; }
  bool IsDimmed() const { return dimmed_; }
  bool IsPreviewShown() const { return showPreview_; }
  /// The chest button: a toast (or the 105 preview) below the milestone, the payment when ready
  /// (the 105 chest opens the chest popup instead).
  void OnClickReward();
  /// Below the milestone or claimed: the 105 chest toggles its preview, the others show their goal.
  void OnShowReward();
  void OnShowToastReward();
  /// Pays this chest (once per board, see chest_claims) and shows it claimed; false when nothing was paid.
  bool CollectReward();
  /// The chest popup's claim was heard: the 105 chest redraws from the stored claim.
  void CollectThirdReward();
  void SetCorrectPieceCount(int n);
  void SetGlow(bool on);
  void ChangeStatusColor();
  void RestoreStatusColor();

  static const char* RewardTypeName(RewardType t) { return chest_claims::RewardTypeName(t); }
  static void Reflect(engine::TypeBuilder<ChestMilestone>& t);

 protected:
  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;

 private:
  ChestClaim ClaimOf() const;
  void AfterPayment(const ChestClaim& c);
  bool dimmed_ = false;
  bool showPreview_ = false;
  Subscription thirdSub_;
};

/// The data the 105 chest gives its popup: the board whose chest it opens.
struct ChestPopupData {
  std::string boardId;
};

/// RewardPuzzlePopUp: the 105 chest's opening popup: tap to open, the reward icons fly out, claim.
class RewardPuzzlePopUp : public PopupUI {
 public:
  RewardPuzzlePopUp() { tick = true; }
  engine::ObjectRef<engine::GameObject> skeChest;
  std::string animOpen = "open";
  engine::ObjectRef<engine::GameObject> rewardUI;
  std::vector<engine::ObjectRef<engine::GameObject>> iconItem;
  std::vector<engine::ObjectRef<engine::GameObject>> iconPos;
  float movementDuration = 0.5f;
  engine::AssetRef<GameEvent> onTakeThirdReward;
  engine::ObjectRef<engine::GameObject> tapToOpenButton;
  engine::ObjectRef<engine::GameObject> groupButton;
  engine::AssetRef<RewardPerMilestone> RewardsSO;
  engine::AssetRef<RewardManager> rewardManager;
  engine::AssetRef<PuzzleData> puzzleData;

  void TaptoOpen();
  /// Pays the 105 chest of the popup's board once, then closes.
  void OnClaimReward();
  const std::string& BoardId() const { return boardId_; }

  void Tick() override;
  static void Reflect(engine::TypeBuilder<RewardPuzzlePopUp>& t);

 protected:
  void BeforeShow(const std::any& data) override;
  void DoEnable() override;

 private:
  struct Flight {
    engine::Ref<engine::GameObject> icon;
    engine::Vec2 from{}, to{};
  };
  void StartIconFlight();
  void FinishFlight();
  std::string boardId_;
  bool claimed_ = false;
  bool opened_ = false;
  std::vector<Flight> flights_;
  float elapsed_ = 0;
};

/// PuzzleUI: the shown piece counter that chest piece rewards and the play popup refresh.
class PuzzleUI : public SceneEntity {
 public:
  engine::AssetRef<IntVariable> totalPiece;
  engine::ObjectRef<engine::Text> totalPieceText;
  engine::AssetRef<IntGameEvent> onUpdateTotalPiece;

  /// Shows the counter; `n` is only a refresh request, the counter itself is written by its owners.
  void UpdateTotalPiece(int n);
  static void Reflect(engine::TypeBuilder<PuzzleUI>& t);

 protected:
  void ListenEvents() override;
  void StopListenEvents() override;
  void DoEnable() override;

 private:
  Subscription sub_;
};

}  // namespace game
