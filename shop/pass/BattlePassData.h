#pragma once
// The monthly pass: a window from a start day to the end of a finish day in every calendar month,
// a player-level gate, a point pool and pending points, the premium flag, the ladder of levels with
// their free and premium rewards, the bonus bank that opens once premium is bought and every level
// is done, and the seasons that choose the looks and the premium reward. The pass resets at a
// stored moment, the start day of the current or the next month.
//
// The clock may be moved by the player. The moment of the last reset is stored too: while now lies
// before it the pass is not playing and nothing resets, and the stored next reset never lies beyond
// the first start day after now, so a jump forward and back cannot make one premium last two months.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/runner/CallbackList.h"
#include "framework/variables/Variables.h"
#include "framework/entity/IUnlocker.h"
#include "ui/rewards/RewardConfigData.h"

namespace game {

class EnergyData;
class RewardData;

/// What the pass needs of the folders above it, installed by them when their types are registered:
/// the hearts' maximum (level/energy) and the booster kind of a booster reward (board/boosters).
/// Unset, the hearts keep their maximum and boosters merge by reward kind.
struct PassLinks {
  static void (*setHeartsMax)(const engine::AssetRef<EnergyData>& energy, int32_t count);
  static void (*resetHeartsMax)(const engine::AssetRef<EnergyData>& energy);
  /// The booster kind of a booster reward, or -1 for any other reward.
  static int32_t (*boosterKindOf)(const RewardData& reward);
  /// A new reward of `count` boosters of that kind (and of the reward kind of `like`).
  static std::unique_ptr<RewardData> (*makeBooster)(const RewardData& like, int32_t kind, int32_t count);
};

/// `id` + `suffix`, built once into `cache`: the pass's flags are read on every screen refresh.
inline const std::string& CachedKey(std::string& cache, const std::string& id, const char* suffix) {
  if (cache.empty()) cache = id + suffix;
  return cache;
}

enum class EBattlePassSeason : int32_t { winter_pass = 0, kingdom_pass = 1, summer_pass = 2 };

/// Rewards gathered for a claim: asset rewards and the ones made for it (bank coins, merged sums),
/// which the list owns.
struct PassRewardList {
  std::vector<RewardData*> rewards;
  std::vector<std::unique_ptr<RewardData>> owned;

  RewardData* Own(std::unique_ptr<RewardData> r);
};

/// One reward of a level: claimable once its level is done ("<id>_is_complete") and not yet
/// claimed ("<id>_is_claimed").
class BattlePassLevelRewardData : public RewardConfigData {
 public:
  bool IsComplete() const;
  void SetIsComplete(bool value);
  void Complete() { SetIsComplete(true); }
  void ResetAll() override;

  static void Reflect(engine::TypeBuilder<BattlePassLevelRewardData>& t);

 private:
  mutable std::string completeKey_;
};

/// One level of the ladder: its points ("<id>_value"), whether it receives points
/// ("<id>_is_unlocked") and whether it is finished ("<id>_is_done").
class BattlePassLevelData : public EntityAsset {
 public:
  int32_t point = 1;
  engine::AssetRef<BattlePassLevelRewardData> freeData;
  engine::AssetRef<BattlePassLevelRewardData> premiumData;

  CallbackList<void()> OnValueChangedEvent;
  CallbackList<void()> OnUnlockChangedEvent;
  CallbackList<void()> OnDoneChangedEvent;

  int32_t Point() const { return point; }
  BattlePassLevelRewardData* FreeData() const { return freeData.Get(); }
  BattlePassLevelRewardData* PremiumData() const { return premiumData.Get(); }
  int32_t Value() const;
  void SetValue(int32_t value);
  bool IsUnlocked() const;
  void SetIsUnlocked(bool value);
  bool IsDone() const;
  void SetIsDone(bool value);
  /// The level holds its points.
  bool IsComplete() const { return Value() >= point; }

  void Add(int32_t value);
  void Unlock();
  /// Finished: both rewards become complete.
  void Done();
  void ResetAll();
  /// Done, and the free reward or (with premium) the premium reward is not claimed.
  bool IsCanClaim(bool isPremiumBuy) const;

  static void Reflect(engine::TypeBuilder<BattlePassLevelData>& t);

 private:
  void Notify(CallbackList<void()>& list);
  mutable std::string valueKey_, unlockedKey_, doneKey_;
};

/// One threshold of the bonus bank: pays its own `point` in coins once the bank holds it.
class BonusBankRewardData : public EntityAsset {
 public:
  int32_t point = 0;
  engine::AssetRef<engine::Sprite> icon;

  int32_t Point() const { return point; }
  engine::Sprite* Icon() const { return icon.Get(); }
  bool IsClaimed() const;
  void SetIsClaimed(bool value);
  void Claim() { SetIsClaimed(true); }
  void ResetAll() { SetIsClaimed(false); }

  static void Reflect(engine::TypeBuilder<BonusBankRewardData>& t);

 private:
  mutable std::string claimedKey_;
};

/// The bonus bank: coins stored under "<id>_point", never spent; thresholds in rising order.
class BonusBankData : public EntityAsset {
 public:
  std::vector<engine::AssetRef<BonusBankRewardData>> listData;
  /// Called after coins are added.
  CallbackList<void()> OnPointChangedEvent;

  const std::vector<engine::AssetRef<BonusBankRewardData>>& ListData() const { return listData; }
  int32_t Point() const;
  void SetPoint(int32_t value);
  /// The last threshold (0 without thresholds).
  int32_t Max() const;
  void AddPoint(int32_t count);
  void Add(int32_t count) { AddPoint(count); }
  void ResetAll();
  bool IsCanClaim() const;
  /// One coin reward per reached, unclaimed threshold, appended to `out`.
  void GetAllRewardCanClaim(PassRewardList& out) const;
  void DoneAllReward();

  static void Reflect(engine::TypeBuilder<BonusBankData>& t);

 private:
  mutable std::string pointKey_;
};

/// A frame or an avatar the pass gives with premium; unlocking stores "<id>_unlocked", the key the
/// profile's own items read.
class PassProfileItem : public EntityAsset {
 public:
  bool IsUnlocked() const;
  void Unlock();

  static void Reflect(engine::TypeBuilder<PassProfileItem>& t);
};

/// What buying premium gives in a season.
class BattlePassActiveReward : public EntityAsset {
 public:
  virtual void Collect() = 0;
  virtual void ResetAll() = 0;
  static void Reflect(engine::TypeBuilder<BattlePassActiveReward>& t);
};

/// The hearts' maximum while premium lasts, and a profile frame and avatar.
class BattlePassActiveNormalReward : public BattlePassActiveReward {
 public:
  int32_t energyAmount = 15;
  engine::AssetRef<EnergyData> energyData;
  engine::AssetRef<PassProfileItem> frameReward;
  engine::AssetRef<PassProfileItem> avatarReward;

  void Collect() override;
  /// Back to the hearts' normal maximum.
  void ResetAll() override;
  static void Reflect(engine::TypeBuilder<BattlePassActiveNormalReward>& t);
};

/// The ultimate premium's extra: `stepAdd` levels filled at once.
class BattlePassActiveUltimateReward : public BattlePassActiveReward {
 public:
  int32_t stepAdd = 2;
  engine::AssetRef<BattlePassActiveNormalReward> reward;

  int32_t StepAdd() const { return stepAdd; }
  void Collect() override;
  void ResetAll() override {}
  static void Reflect(engine::TypeBuilder<BattlePassActiveUltimateReward>& t);
};

struct BattlePassSeason {
  std::string seasonName;
  EBattlePassSeason type = EBattlePassSeason::kingdom_pass;
  std::string fromDateTime;
  std::string toDateTime;
  engine::AssetRef<BattlePassActiveNormalReward> reward;
  engine::AssetRef<BattlePassActiveUltimateReward> rewardUltimate;
};

class BattlePassData : public EntityAsset, public IUnlocker {
 public:
  static constexpr const char* _timeFormat = "yyyy-MM-dd HH:mm:ss";

  engine::AssetRef<IntVariable> point;
  engine::AssetRef<IntVariable> pointCache;
  engine::AssetRef<BoolVariable> isPremium;
  engine::AssetRef<BoolVariable> isFirstStart;
  engine::AssetRef<BoolVariable> isUnlocked;
  /// The level gate: the pass plays from `levelUnlock` of the player's level `levelCurrent`.
  engine::AssetRef<IntVariable> levelUnlock;
  engine::AssetRef<IntVariable> levelCurrent;
  engine::AssetRef<BonusBankData> bonusBankData;
  std::string openDateTime;
  int32_t startDay = 1;
  int32_t finishDay = 25;
  std::vector<engine::AssetRef<BattlePassLevelData>> listLevelData;
  std::vector<BattlePassSeason> battlePassSeasons;
  EBattlePassSeason seasonDefault = EBattlePassSeason::kingdom_pass;

  CallbackList<void()> OnReset;
  CallbackList<void()> OnFinished;

  // ---- time and window ----
  DateTime TimeCurrent() const;
  /// That day (clamped to the current month) of now's month, at 00:00.
  DateTime GetMonthlyTime(int32_t day) const;
  DateTime TimeStart() const { return GetMonthlyTime(startDay); }
  DateTime TimeFinish() const { return GetMonthlyTime(finishDay + 1); }
  /// Whole seconds to the finish, truncated; negative once finished.
  int64_t TimeRemain() const;
  DateTime TimeNextReset() const;
  void SetTimeNextReset(const DateTime& t) const;
  /// The moment of the last reset (the minimum date before the first).
  DateTime TimeLastReset() const;
  static DateTime ParseDate(const std::string& text);

  bool IsOpen() const;
  bool IsStared() const;
  bool IsFinished() const;
  /// Started, not finished, past the level gate, and the clock not set back before the last reset.
  bool IsPlaying() const;
  /// Now lies before the last reset: the clock was set back.
  bool IsClockBeforeLastReset() const;
  bool IsLevelEnoughToUnlock() const;

  // ---- gate ----
  int32_t LevelUnlock() const override { return levelUnlock ? levelUnlock->GetValue() : 0; }
  bool IsUnlock() const override { return isUnlocked && isUnlocked->GetValue(); }
  void Unlock() override {
    if (isUnlocked) isUnlocked->SetValue(true);
  }

  // ---- state ----
  int32_t Point() const { return point ? point->GetValue() : 0; }
  bool IsHaveUpdate() const { return Point() > 0; }
  bool IsActive() const { return isPremium && isPremium->GetValue(); }
  bool IsFirstStart() const { return isFirstStart && isFirstStart->GetValue(); }
  void FirstStart() const {
    if (isFirstStart) isFirstStart->SetValue(true);
  }
  int32_t Count() const { return static_cast<int32_t>(listLevelData.size()); }
  const std::vector<engine::AssetRef<BattlePassLevelData>>& ListLevelData() const { return listLevelData; }
  BonusBankData* Bank() const { return bonusBankData.Get(); }

  void AddPoint(int32_t count);
  void AddPointCache(int32_t count);
  /// Bank coins, only while the bank is open.
  void AddBonus(int32_t count);

  // ---- season ----
  const BattlePassSeason* GetSeason() const;

  // ---- lifecycle ----
  /// Checks the configuration (logged), then UpdateTime.
  void Initialize() override;
  void UpdateTime();
  void ResetAll();
  void ResetReward();
  bool IsFinishCheck() const;
  void SetIsFinishCheck(bool value) const;

  // ---- ladder ----
  BattlePassLevelData* GetBattlePassLevelDataCurrent() const;
  BattlePassLevelData* GetBattlePassLevelDataNext() const;
  BattlePassLevelData* GetFocus() const;
  BattlePassLevelData* GetFirstOfList() const;
  BattlePassLevelData* GetLastOfList() const;
  int32_t GetLevelIndex(const BattlePassLevelData* level) const;
  int32_t GetCurrentLevelIndex() const { return GetLevelIndex(GetBattlePassLevelDataCurrent()); }
  bool IsComplete() const;
  /// One progression step: unlock the current level and move pool points into it.
  void UpdateLevel();
  bool IsOpenBonus() const;
  bool IsBonusBankOpen() const { return IsOpenBonus(); }
  bool IsCanClaim() const;
  PassRewardList GetAllRewardCanClaim() const;
  void DoneAllRewardCanClaim();

  // ---- premium ----
  /// Premium for the rest of the month; refused (false) while premium is on already.
  bool Active();
  /// Premium and the points of the season's `stepAdd` levels; refused while premium is on.
  bool UltimateActive();
  void NextStep(int32_t stepCount);

  static void Reflect(engine::TypeBuilder<BattlePassData>& t);

 private:
  mutable std::string nextResetKey_, lastResetKey_, finishCheckKey_;
  void SetTimeLastReset(const DateTime& t) const;
  /// The first start day after now.
  DateTime NextStartAfterNow() const;
};

/// The finish popup's merge: one reward per kind (boosters per booster kind), counts summed, in the
/// order of first occurrence; kinds first, then boosters. Rewards that name what they give (skins)
/// pass through as they are.
std::vector<RewardData*> MergeRewards(const std::vector<RewardData*>& rewards, PassRewardList& owner);

}  // namespace game
