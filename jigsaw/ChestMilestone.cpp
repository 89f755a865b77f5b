#include "jigsaw/ChestMilestone.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "framework/data/Data.h"
#include "jigsaw/PuzzleBoardData.h"

namespace game {

const char* ChestMilestone::RewardTypeName(RewardType t) {
  switch (t) {
    case RewardType::Reward_1: return "Reward_1";
    case RewardType::Reward_2: return "Reward_2";
    case RewardType::Reward_3: return "Reward_3";
  }
  return "Reward_1";
}

std::string ChestMilestone::Key() const {
  const std::string point = std::to_string(AtPoint);
  if (boardStableId.empty()) return std::string("CHEST:GLOBAL_FALLBACK:") + RewardTypeName(SelectedReward) + ":" + point + ":CLAIMED";
  return "CHEST:" + boardStableId + ":" + RewardTypeName(SelectedReward) + ":" + point + ":CLAIMED";
}

void ChestMilestone::SetBoardContextAndLoadState(const PuzzleBoardData* board) {
  boardStableId = board ? board->persistentId : std::string();
  IsClaimed = Data::IsInitialized() && Data::Get<bool>(Key(), false);
}

void ChestMilestone::UpdateChestMilestone() {
  if (auto* g = glow.Get()) g->SetActive(IsReady());
  if (auto* m = Mark_Claim.Get()) m->SetActive(IsClaimed);
  if (auto* f = FrameGift.Get()) f->color = IsClaimed ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::White();
}

void ChestMilestone::Reflect(engine::TypeBuilder<ChestMilestone>& t) {
  t.Field("SelectedReward", &ChestMilestone::SelectedReward)
      .Field("AtPoint", &ChestMilestone::AtPoint)
      .Field("glow", &ChestMilestone::glow)
      .Field("Mark_Claim", &ChestMilestone::Mark_Claim)
      .Field("FrameGift", &ChestMilestone::FrameGift);
}

}  // namespace game
