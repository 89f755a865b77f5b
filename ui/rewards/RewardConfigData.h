#pragma once
// A claimable reward step (RewardConfigData) with its claimed flag kept in the progress store under
// the asset's id + "_is_claimed", and the chest looks (EChestRewardType) with the chest widget
// template of each (ChestRewardConfig).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Codec.h"
#include "framework/entity/EntityAsset.h"
#include "ui/rewards/RewardData.h"

namespace game {

enum class EChestRewardType : int32_t { lv1 = 0, lv2 = 1, lv3 = 2, lv4 = 3, lv5 = 4 };

class RewardConfigData : public EntityAsset {
 public:
  bool isChest = false;
  EChestRewardType chestType = EChestRewardType::lv1;
  std::vector<engine::AssetRef<RewardData>> listReward;

  bool IsChest() const { return isChest; }
  EChestRewardType ChestRewardType() const { return chestType; }
  /// The rewards of the step, in order (unset entries left out).
  std::vector<RewardData*> ListReward() const;

  bool IsClaimed() const;
  void SetIsClaimed(bool value);
  void Claim() { SetIsClaimed(true); }
  virtual void ResetAll() { SetIsClaimed(false); }

  static void Reflect(engine::TypeBuilder<RewardConfigData>& t);

 protected:
  /// `id` + `suffix`, built once into `cache` (screens read these flags every showing).
  const std::string& KeyOf(std::string& cache, const char* suffix) const {
    if (cache.empty()) cache = id + suffix;
    return cache;
  }

 private:
  mutable std::string claimedKey_;
};

/// One chest look and the prefab key of its chest widget.
struct ChestRewardConfigData {
  EChestRewardType type = EChestRewardType::lv1;
  std::string template_;
};

class ChestRewardConfig : public EntityAsset {
 public:
  std::vector<ChestRewardConfigData> listData;

  /// The first entry of that look, or nullptr.
  const ChestRewardConfigData* GetData(EChestRewardType type) const;

  static void Reflect(engine::TypeBuilder<ChestRewardConfig>& t);
};

}  // namespace game

namespace engine {
template <>
struct Codec<game::ChestRewardConfigData> {
  static void Read(game::ChestRewardConfigData& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) return ctx.Expected(path, "a chest look entry", j);
    if (auto it = j.find("type"); it != j.end()) Codec<game::EChestRewardType>::Read(v.type, *it, ctx, path + ".type");
    if (auto it = j.find("template"); it != j.end())
      Codec<std::string>::Read(v.template_, *it, ctx, path + ".template");
  }
  static nlohmann::json Write(const game::ChestRewardConfigData& v, SaveContext& ctx) {
    return {{"type", Codec<game::EChestRewardType>::Write(v.type, ctx)}, {"template", v.template_}};
  }
};
}  // namespace engine
