#pragma once
// ChestMilestone: one milestone chest of a board's progress bar: its slot (`SelectedReward`), its
// milestone (`AtPoint`: 5, 50 or 105 correct pieces) and its stored claim flag under
// "CHEST:<board id>:<slot name>:<milestone>:CLAIMED". It shows itself locked (below the
// milestone), ready (reached, not claimed: glowing) or claimed (dimmed, marked).
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {
class Image;
}

namespace game {

class PuzzleBoardData;

enum class RewardType { Reward_1 = 0, Reward_2 = 1, Reward_3 = 2 };

class ChestMilestone : public engine::Component {
 public:
  RewardType SelectedReward = RewardType::Reward_1;
  int AtPoint = 5;
  engine::ObjectRef<engine::GameObject> glow;
  engine::ObjectRef<engine::GameObject> Mark_Claim;
  engine::ObjectRef<engine::Image> FrameGift;

  std::string boardStableId;
  int correctPiece = 0;
  bool IsClaimed = false;

  /// The claim key of this chest for the board it shows.
  std::string Key() const;
  void SetBoardContextAndLoadState(const PuzzleBoardData* board);
  void UpdateChestMilestone();
  bool IsReady() const { return !IsClaimed && correctPiece >= AtPoint; }

  static const char* RewardTypeName(RewardType t);
  static void Reflect(engine::TypeBuilder<ChestMilestone>& t);
};

}  // namespace game
