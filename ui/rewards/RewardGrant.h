#pragma once
// How a reward grants itself. `RewardManager::Collect` hands each reward a RewardGrant (why and
// where it is granted, the source object of a coin fly, and the manager whose fields name the owner
// of each kind); `RewardData::Grant` then runs the grant registered for the reward's kind
// (RewardKinds), and a reward class that carries more than its count (a booster kind, a skin id)
// overrides it. Each kind is registered by the folder that owns its resource, together with the
// manager's field for that owner (ReflectRewardOwner), so this folder names none of those owners.
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/variables/Variables.h"
#include "ui/rewards/EarnReport.h"
#include "ui/rewards/RewardData.h"
#include "ui/rewards/RewardManager.h"

namespace game {

/// What one reward needs to grant itself.
struct RewardGrant {
  const RewardManager& manager;
  EResourceReason reason;
  const std::string& placement;
  engine::GameObject* go = nullptr;

  /// One resource-earn report of `count` with the grant's reason and placement.
  void Report(EResourceType type, EResourceName name, int32_t count) const;
};

/// The grant of a reward kind for a reward that carries only its kind and count (a plain
/// RewardData, or any subclass without a grant of its own).
using RewardKindGrant = void (*)(const RewardData& reward, const RewardGrant& grant);

/// The grant of each reward kind. A kind without one grants nothing.
class RewardKinds {
 public:
  /// Sets the grant of `type` (a later call replaces it).
  static void Register(ERewardType type, RewardKindGrant grant);
  static RewardKindGrant Find(ERewardType type);
};

/// Adds `count` to an integer owner (saturating); logs and grants nothing when it is unset.
void AddRewardToVariable(IntVariable* variable, int32_t count, const char* what);

/// Lists the reward manager's field `name`, which names the owner of a reward kind. The owner's
/// folder lists it with the kind, since only that folder knows the owner's type; the manager must
/// be registered first (with the reward types).
template <class T>
void ReflectRewardOwner(engine::Registry& r, const char* name, engine::AssetRef<T> RewardManager::*member) {
  auto manager = r.Extend<RewardManager>();
  if (!manager) {
    spdlog::error("[RewardManager] the reward manager is not registered yet; its '{}' field is not read", name);
    return;
  }
  manager->Field(name, member);
}

}  // namespace game
