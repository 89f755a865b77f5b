/*
 * Keeps the table from reward kind to grant function and runs the matching entry when a plain
 * reward grants itself. Registration fills the table, so it has to come before the first grant of
 * that kind. Grant functions use Report and AddRewardToVariable for their common work.
 */
#include "ui/rewards/RewardGrant.h"

#include <unordered_map>

#include "framework/data/SaturatingMath.h"

namespace game {
namespace {
std::unordered_map<ERewardType, RewardKindGrant>& Grants() {
  // Built on first use, so registration does not depend on the order of static initialisation.
  static std::unordered_map<ERewardType, RewardKindGrant> grants;
  return grants;
}
}  // namespace

void RewardGrant::Report(EResourceType type, EResourceName name, int32_t count) const {
  // Without a tracking asset the report is dropped; the grant itself is unaffected.
  if (TrackingResourceEarnAnalytics* earn = manager.trackingResourceEarnAnalytics.Get())
    earn->TrackEvent(TrackName(type), TrackName(name), count, TrackName(reason), placement);
}

void RewardKinds::Register(ERewardType type, RewardKindGrant grant) { Grants()[type] = grant; }

RewardKindGrant RewardKinds::Find(ERewardType type) {
  auto it = Grants().find(type);
  return it == Grants().end() ? nullptr : it->second;
}

void AddRewardToVariable(IntVariable* variable, int32_t count, const char* what) {
  if (!variable) {
    spdlog::warn("[RewardManager] no {} variable is set; {} reward of {} not granted", what, what, count);
    return;
  }
  variable->SetValue(SaturatingAdd(variable->GetValue(), count));
}

void RewardData::Grant(const RewardGrant& grant) const {
  if (RewardKindGrant kind = RewardKinds::Find(type)) kind(*this, grant);
}

}  // namespace game
