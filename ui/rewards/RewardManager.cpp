/*
 * Passes rewards on to their own Grant together with the reason, placement and source object. The
 * list form goes through the single form, so both treat a reward alike.
 */
#include "ui/rewards/RewardManager.h"

#include "ui/rewards/RewardGrant.h"

namespace game {

void RewardManager::Collect(const RewardData* reward, EResourceReason reason, const std::string& placement,
                            engine::GameObject* go) {
  // Null entries in a list are skipped here, and the rest are still granted.
  if (!reward) return;
  // The RewardGrant refers to this manager and the caller's placement string, so a grant must not
  // keep it after returning.
  reward->Grant(RewardGrant{*this, reason, placement, go});
}

void RewardManager::Collect(const std::vector<RewardData*>& list, EResourceReason reason,
                            const std::string& placement, engine::GameObject* go) {
  for (RewardData* reward : list) Collect(reward, reason, placement, go);
}

// The owners of the wallet's kinds; the other folders list theirs (ReflectRewardOwner).
void RewardManager::Reflect(engine::TypeBuilder<RewardManager>& t) {
  t.Base<RewardManagerBase>();
  t.Field("noelPoint", &RewardManager::noelPoint)
      .Field("generationEvent", &RewardManager::generationEvent)
      .Field("trackingResourceEarnAnalytics", &RewardManager::trackingResourceEarnAnalytics);
}

}  // namespace game
