/*
 * Keeps the login track's progress in saved data and derives the state of a day from it. What is
 * stored is the start day number under the manager's id and two flags, visited and claimed, under
 * the id of each day's asset; reached, missed and claimable are worked out on each call.
 * BeginRewardManager::Initialize has to run first, since it gives the days their manager and
 * number. A claim then goes through CanClaimBy, payment, the claimed flag and the grants, in that
 * order.
 */
#include "events/login/BeginReward.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "events/clock/EventClock.h"
#include "framework/data/Data.h"
#include "framework/time/TimeUtils.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/UserData.h"

namespace game {

// ---- one day ----

bool BeginReward::IsThisDay() const { return manager_ && day_ == manager_->DaysPassed(); }
int32_t BeginReward::LeftDayAvailable() const { return manager_ ? day_ - manager_->DaysPassed() : day_; }

// A getter that can write: reading today's day stores its visited flag. That covers a midnight
// passing while the game runs, since Initialize calls LoginDay only once.
bool BeginReward::Unlocked() const {
  if (IsThisDay() && !Data::Get<bool>(id + "_unlocked", false)) SetUnlocked(true);
  return Data::Get<bool>(id + "_unlocked", false);
}

bool BeginReward::Claimed() const { return Data::Get<bool>(id + "_claimed", false); }
void BeginReward::SetUnlocked(bool value) const { Data::Set(id + "_unlocked", value); }
void BeginReward::SetClaimed(bool value) const { Data::Set(id + "_claimed", value); }

bool BeginReward::UnlockedClaim() const { return manager_ && manager_->DaysPassed() >= day_ && !Claimed(); }
// Unlocked() comes last and is reached only for days before today, so this test doesn't set the
// visited flag itself.
bool BeginReward::Missed() const { return manager_ && day_ < manager_->DaysPassed() && !Claimed() && !Unlocked(); }
bool BeginReward::FreeClaim() const { return UnlockedClaim() && Unlocked(); }
// With day 2 missed and day 4 reached, FirstMissedDay() is 2: day 2 can be claimed, days 3 and 4
// wait. With none missed the bound is the current day, so any unclaimed day up to it passes.
bool BeginReward::CanClaim() const { return UnlockedClaim() && manager_->FirstMissedDay() >= day_; }

std::vector<RewardData*> BeginReward::Rewards() const {
  std::vector<RewardData*> out;
  for (const auto& r : rewards)
    if (r) out.push_back(r.Get());
  return out;
}

void BeginReward::Reflect(engine::TypeBuilder<BeginReward>& t) {
  t.Base<EntityAsset>();
  t.Field("rewards", &BeginReward::rewards);
}

// ---- the track ----

int64_t BeginRewardManager::TodayNumber() {
  const int64_t ticks = EventClock::Now().ticks - TimeUtils::Epoch.ticks;
  // Rounds down for times before the epoch too, where plain division would round toward zero: one
  // tick before it gives -((1 - 1) / day) - 1 = -1, not 0.
  return ticks >= 0 ? ticks / TimeUtils::kTicksPerDay : -((-ticks - 1) / TimeUtils::kTicksPerDay) - 1;
}

int64_t BeginRewardManager::StartTime() const { return Data::Get<int64_t>(id + "_start_time", 0); }
void BeginRewardManager::SetStartTime(int64_t day) const { Data::Set(id + "_start_time", day); }

BeginReward* BeginRewardManager::DayAt(int32_t day) const {
  if (day < 1 || day > Count()) return nullptr;
  return rewards[size_t(day - 1)].Get();
}

int32_t BeginRewardManager::DaysPassed() const {
  const int64_t today = TodayNumber();
  int64_t start = StartTime();
  // Zero means no start is stored, so the first call, even from a getter, fixes today as day 1.
  if (start == 0) {
    SetStartTime(today);
    start = today;
  }
  // The start day counts as 1: start 20000 and today 20002 give 3. After the last day the result
  // stays at Count().
  const int64_t passed = today - start + 1;
  return int32_t(std::clamp<int64_t>(passed, -1, Count()));
}

int32_t BeginRewardManager::CurrentDay() const { return std::min(DaysPassed(), Count()); }

bool BeginRewardManager::IsComplete() const {
  for (const auto& r : rewards)
    if (r && !r->Claimed()) return false;
  return true;
}

bool BeginRewardManager::IsCanClaim() const {
  const int32_t passed = DaysPassed();
  for (int32_t d = 1; d <= passed; ++d)
    if (BeginReward* r = DayAt(d); r && !r->Claimed()) return true;
  return false;
}

bool BeginRewardManager::IsCurrentDayClaim() const {
  BeginReward* r = DayAt(CurrentDay());
  return r && r->Claimed();
}

int32_t BeginRewardManager::FirstMissedDay() const {
  for (int32_t d = 1; d <= Count(); ++d)
    if (BeginReward* r = DayAt(d); r && r->Missed()) return d;
  return CurrentDay();
}

void BeginRewardManager::LoginDay() {
  BeginReward* r = DayAt(CurrentDay());
  if (r && !Data::Get<bool>(r->id + "_unlocked", false)) r->SetUnlocked(true);
}

void BeginRewardManager::Initialize() {
  EntityAsset::Initialize();
  if (initialized_) return;
  initialized_ = true;
  // An empty slot still uses up its day number, as day_ comes from the position.
  for (int32_t i = 0; i < Count(); ++i)
    if (BeginReward* r = rewards[size_t(i)].Get()) {
      r->manager_ = this;
      r->day_ = i + 1;
    }
  LoginDay();
}

bool BeginRewardManager::CanClaimBy(int32_t day, EBeginRewardClaim way) const {
  BeginReward* r = DayAt(day);
  if (!r || r->Manager() != this || !r->CanClaim()) return false;
  if (way == EBeginRewardClaim::Free || way == EBeginRewardClaim::Double) return r->FreeClaim();
  return true;
}

bool BeginRewardManager::Claim(int32_t day, EBeginRewardClaim way, engine::GameObject* source) {
  if (!CanClaimBy(day, way)) {
    spdlog::info("[BeginRewardManager] day {} cannot be claimed that way now", day);
    return false;
  }
  // The coins are the last thing that can refuse, after the day's own checks, so a refused day
  // costs nothing.
  if (way == EBeginRewardClaim::Coins && !UserData::TrySpendCoin(coinClaimBack)) {
    spdlog::info("[BeginRewardManager] day {}: {} coins needed, {} held", day, coinClaimBack, UserData::Coin());
    return false;
  }
  BeginReward* r = DayAt(day);
  // Claimed first: a second press or a second ad answer finds the day claimed.
  r->SetClaimed(true);
  const int grants = way == EBeginRewardClaim::Double ? 2 : 1;
  if (RewardManager* m = rewardManager.Get()) {
    for (RewardData* reward : r->Rewards())
      for (int k = 0; k < grants; ++k) m->Collect(reward, EResourceReason::reward, "begin_reward", source);
  } else {
    spdlog::error("[BeginRewardManager] {}: no reward manager; day {} is claimed without its rewards", id, day);
  }
  if (IsComplete())
    OnComplete.ForEach(false, [this](const char* e) { spdlog::error("[BeginRewardManager] {} completion listener: {}", id, e); });
  return true;
}

bool BeginRewardManager::GetReward(int32_t day, bool doubleReward, engine::GameObject* go,
                                   const std::function<void()>& actionComplete) {
  if (!Claim(day, doubleReward ? EBeginRewardClaim::Double : EBeginRewardClaim::Free, go)) return false;
  if (actionComplete) actionComplete();
  return true;
}

void BeginRewardManager::Reflect(engine::TypeBuilder<BeginRewardManager>& t) {
  t.Base<EntityAsset>();
  t.Field("rewards", &BeginRewardManager::rewards)
      .Field("rewardManager", &BeginRewardManager::rewardManager)
      .Field("coinClaimBack", &BeginRewardManager::coinClaimBack);
}

}  // namespace game
