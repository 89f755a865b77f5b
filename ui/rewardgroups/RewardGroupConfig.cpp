/*
 * Picks a reward group prefab by the kind of reward step and places an instance of it under a
 * parent object. The UI component asks the config asset for a prefab key, instantiates it and
 * hands the step's rewards to the group component found on it. Once a parent is set, Setup empties
 * it before anything else, so a later failure leaves no group on screen.
 */
#include "ui/rewardgroups/RewardGroupConfig.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"

namespace game {

void RewardGroupConfig::Reflect(engine::TypeBuilder<RewardGroupConfig>& t) {
  t.Base<EntityAsset>();
  t.Field("groupTemplate", &RewardGroupConfig::groupTemplate).Field("chestRewardConfig", &RewardGroupConfig::chestRewardConfig);
}

std::string RewardGroupConfig::GetGroupTemplate(bool isChest, EChestRewardType chestType) const {
  if (!isChest) return groupTemplate;
  // A missing chest config and a missing entry both give an empty key, which Setup reports; a
  // chest does not fall back to the plain row.
  const ChestRewardConfig* chests = chestRewardConfig.Get();
  const ChestRewardConfigData* entry = chests ? chests->GetData(chestType) : nullptr;
  return entry ? entry->template_ : std::string();
}

void RewardGroupConfigUI::Reflect(engine::TypeBuilder<RewardGroupConfigUI>& t) {
  t.Base<SceneEntity>();
  t.Field("rewardGroupParent", &RewardGroupConfigUI::rewardGroupParent).Field("config", &RewardGroupConfigUI::config);
}

void RewardGroupConfigUI::Setup(const RewardConfigData* data) {
  engine::GameObject* parent = rewardGroupParent.Get();
  if (!parent) {
    spdlog::warn("[RewardGroupConfigUI] '{}' has no group parent", gameObject()->Name());
    return;
  }
  for (auto& child : parent->children()) engine::Destroy(child.get());
  // Reset before the checks below, so RewardGroupUI() does not return the old group when one of
  // them fails.
  group_.Reset();
  if (!data || !config) return;
  std::string key = config->GetGroupTemplate(data->IsChest(), data->ChestRewardType());
  if (key.empty()) {
    spdlog::warn("[RewardGroupConfigUI] no group template for the step '{}'", data->GetId());
    return;
  }
  engine::GameObject* obj = engine::SceneLoader::Instantiate(key, parent->scene(), parent);
  game::RewardGroupUI* group = obj ? obj->GetComponent<game::RewardGroupUI>() : nullptr;
  if (!group) {
    spdlog::warn("[RewardGroupConfigUI] the template '{}' is not a reward group", key);
    if (obj) engine::Destroy(obj);
    return;
  }
  group_ = group;
  group->SetUp(data->ListReward(), nullptr);
}

}  // namespace game
