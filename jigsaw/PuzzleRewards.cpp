// The jigsaw's reward kinds: pieces go to the reward manager's `puzzleData`, hint tools to its
// `hintTool` counter.
#include <spdlog/spdlog.h>

#include "framework/data/Data.h"
#include "framework/data/SaturatingMath.h"
#include "jigsaw/JigsawRewardKinds.h"
#include "jigsaw/PuzzleData.h"
#include "ui/rewards/RewardGrant.h"

namespace game {
namespace {

void GrantPieces(const RewardData& reward, const RewardGrant& grant) {
  PuzzleData* puzzle = grant.manager.puzzleData.Get();
  if (!puzzle) {
    spdlog::warn("[RewardManager] no puzzle data is set; piece reward of {} not granted", reward.Count());
    return;
  }
  puzzle->AddPiece(reward.Count());
  grant.Report(EResourceType::item, EResourceName::piece, reward.Count());
}

// The jigsaw reads its hint tools from the store under the variable's asset name; a variable that
// does not persist itself is stored there, so a granted hint survives a restart.
void GrantHintTools(const RewardData& reward, const RewardGrant& grant) {
  const int32_t count = reward.Count();
  IntVariable* v = grant.manager.hintTool.Get();
  if (!v) {
    spdlog::warn("[RewardManager] no hint-tool variable is set; hint reward of {} not granted", count);
    return;
  }
  if (v->IsPersistent()) {
    v->SetValue(SaturatingAdd(v->GetValue(), count));
    return;
  }
  const int32_t stored = Data::Get<int32_t>(v->Name(), v->GetValue());
  const int32_t next = SaturatingAdd(stored, count);
  Data::Set(v->Name(), next);
  v->SetValue(next);
}

}  // namespace

void PuzzleRewardData::Reflect(engine::TypeBuilder<PuzzleRewardData>& t) {
  t.Base<EntityAsset>();
  t.Field("rewards", &PuzzleRewardData::rewards);
}

void RegisterPuzzleRewards(engine::Registry& r) {
  RewardKinds::Register(ERewardType::Piece, &GrantPieces);
  RewardKinds::Register(ERewardType::Hint_Tool, &GrantHintTools);
  ReflectRewardOwner(r, "puzzleData", &RewardManager::puzzleData);
  ReflectRewardOwner(r, "hintTool", &RewardManager::hintTool);
}

}  // namespace game
