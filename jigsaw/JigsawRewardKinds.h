#pragma once
// The jigsaw's reward kinds (pieces and the four tools) and the per-board reward list. They carry
// nothing of their own: they exist so reward assets of these kinds can be authored; what a reward
// grants follows its `type`.
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "ui/rewards/RewardData.h"

namespace game {

#define GAME_JIGSAW_REWARD_KIND(Name)                                              \
  class Name : public RewardData {                                                 \
   public:                                                                         \
    using RewardData::RewardData;                                                  \
    static void Reflect(engine::TypeBuilder<Name>& t) { t.Base<RewardData>(); }   \
  };
GAME_JIGSAW_REWARD_KIND(PuzzleRewad)
GAME_JIGSAW_REWARD_KIND(ToolHintData)
GAME_JIGSAW_REWARD_KIND(ToolGetPuzzleData)
GAME_JIGSAW_REWARD_KIND(ToolDisplayNumberData)
GAME_JIGSAW_REWARD_KIND(ToolShowBackGroundData)
#undef GAME_JIGSAW_REWARD_KIND

struct RewardItem {
  engine::AssetRef<engine::Sprite> icon;
  int32_t quantity = 0;
};

class PuzzleRewardData : public EntityAsset {
 public:
  std::vector<RewardItem> rewards;
  static void Reflect(engine::TypeBuilder<PuzzleRewardData>& t);
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::RewardItem> : game::RecordCodec<game::RewardItem, Codec<game::RewardItem>> {
  using R = game::RewardItem;
  static auto Fields() { return std::make_tuple(game::F("icon", &R::icon), game::F("quantity", &R::quantity)); }
};
}  // namespace engine
