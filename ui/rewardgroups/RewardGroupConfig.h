#pragma once
// Builds the right widget for a reward step: a plain reward row, or the chest of the step's look.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "ui/rewardgroups/RewardGroupUI.h"
#include "ui/rewards/RewardConfigData.h"

namespace game {

class RewardGroupConfig : public EntityAsset {
 public:
  /// Prefab key of the plain reward row.
  std::string groupTemplate;
  engine::AssetRef<ChestRewardConfig> chestRewardConfig;

  /// The chest prefab of `chestType` when `isChest` ("" when that look has none), else the plain row.
  std::string GetGroupTemplate(bool isChest, EChestRewardType chestType) const;

  static void Reflect(engine::TypeBuilder<RewardGroupConfig>& t);
};

class RewardGroupConfigUI : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> rewardGroupParent;
  engine::AssetRef<RewardGroupConfig> config;

  /// Replaces the shown group with one made for `data` and sets it up with the step's rewards.
  void Setup(const RewardConfigData* data);
  game::RewardGroupUI* RewardGroupUI() const { return group_.Get(); }

  static void Reflect(engine::TypeBuilder<RewardGroupConfigUI>& t);

 private:
  engine::Ref<game::RewardGroupUI> group_;
};

}  // namespace game
