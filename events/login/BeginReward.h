#pragma once
// The login-reward track: a row of days, one reward set each, that starts on the first day the
// player is seen and opens one more day at each local midnight. A day the player came in on is
// claimed free (or doubled after an ad); a day that passed unvisited is missed and is bought back
// for `coinClaimBack` coins or an ad, and only in order: a missed day blocks every later one.
// Days are counted on the events' clock, so a clock set back never lowers the day reached.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"
#include "ui/rewards/RewardData.h"

namespace engine {
class GameObject;
}

namespace game {

class BeginRewardManager;
class RewardManager;

/// How a day is claimed: free (a visited day), doubled after an ad (a visited day), or bought back
/// with coins or an ad (a missed day, or a visited one).
enum class EBeginRewardClaim { Free = 0, Double = 1, Coins = 2, Ad = 3 };

class BeginReward : public EntityAsset {
 public:
  std::vector<engine::AssetRef<RewardData>> rewards;

  BeginRewardManager* Manager() const { return manager_; }
  int32_t Day() const { return day_; }

  bool IsThisDay() const;
  int32_t LeftDayAvailable() const;
  /// Marks today's day visited when read on it.
  bool Unlocked() const;
  bool Claimed() const;
  bool UnlockedClaim() const;
  bool Missed() const;
  bool FreeClaim() const;
  bool CanClaim() const;
  std::vector<RewardData*> Rewards() const;

  void SetUnlocked(bool value) const;
  void SetClaimed(bool value) const;

  static void Reflect(engine::TypeBuilder<BeginReward>& t);

 private:
  friend class BeginRewardManager;
  BeginRewardManager* manager_ = nullptr;
  int32_t day_ = 0;
};

class BeginRewardManager : public EntityAsset {
 public:
  std::vector<engine::AssetRef<BeginReward>> rewards;
  engine::AssetRef<RewardManager> rewardManager;
  int32_t coinClaimBack = 300;
  /// Told when the last unclaimed day is claimed.
  CallbackList<void()> OnComplete;

  int32_t Count() const { return int32_t(rewards.size()); }
  BeginReward* DayAt(int32_t day) const;

  /// The track day reached today: 1..N, or 0 or less while the clock stands before the start day.
  int32_t DaysPassed() const;
  int32_t CurrentDay() const;
  bool IsComplete() const;
  bool IsCanClaim() const;
  /// The current day is claimed (false while no day is reached).
  bool IsCurrentDayClaim() const;
  /// The first missed day; CurrentDay() when none is missed.
  int32_t FirstMissedDay() const;
  /// Marks the current day visited (nothing while no day is reached).
  void LoginDay();
  void Initialize() override;

  /// Whether `day` may be claimed `way` now: reached, unclaimed, no earlier day missed; a free or
  /// doubled claim only for a visited day.
  bool CanClaimBy(int32_t day, EBeginRewardClaim way) const;
  /// Claims `day` once: re-checks CanClaimBy, takes the coins for a coin claim (refused without
  /// them), marks the day claimed and then grants its rewards (twice each when doubled). False,
  /// with nothing changed, when refused.
  bool Claim(int32_t day, EBeginRewardClaim way, engine::GameObject* source = nullptr);
  /// A visited day's claim, doubled or not, then `actionComplete` when it paid.
  bool GetReward(int32_t day, bool doubleReward, engine::GameObject* go, const std::function<void()>& actionComplete);

  int64_t StartTime() const;
  void SetStartTime(int64_t day) const;
  /// Today's day number on the events' clock (days since 1970-01-01).
  static int64_t TodayNumber();

  static void Reflect(engine::TypeBuilder<BeginRewardManager>& t);

 private:
  bool initialized_ = false;
};

}  // namespace game
