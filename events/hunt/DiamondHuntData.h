#pragma once
// The weekly diamond hunt. Every match of five or more in a level earns a diamond for the level in
// progress (`pointCache`); a win moves them into the pool (`point`, the level driver does it), giving
// the level up drops them. Outside levels the pool is poured into a ladder of hunt levels, each
// with a goal and a reward: a level whose goal is reached pays and the rest flows into the next one.
// The hunt starts afresh every week at `resetDay` `resetHour`:`resetMinute` of the events' clock;
// the reset is checked before every pour and payment, so diamonds never land in last week's ladder.
// Level state lives in the store under each level's id and is read on every access.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/render/Sprite.h"
#include "framework/entity/IUnlocker.h"
#include "framework/data/DateTime.h"
#include "framework/runner/CallbackList.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "level/features/FeatureInGame.h"
#include "ui/rewards/RewardConfigData.h"

namespace game {

class DiamondHuntLevelRewardData : public RewardConfigData {
 public:
  bool isChangeBg = false;
  engine::AssetRef<engine::Sprite> bg;

  bool IsComplete() const;
  void SetIsComplete(bool value) const;
  void Complete() const { SetIsComplete(true); }
  bool IsChangeBg() const { return isChangeBg; }
  engine::Sprite* Bg() const { return bg.Get(); }
  void ResetAll() override;

  static void Reflect(engine::TypeBuilder<DiamondHuntLevelRewardData>& t);
};

class DiamondHuntLevelData : public EntityAsset {
 public:
  int32_t point = 1;
  engine::AssetRef<DiamondHuntLevelRewardData> rewardData;
  CallbackList<void()> OnValueChangedEvent;
  CallbackList<void()> OnUnlockChangedEvent;
  CallbackList<void()> OnDoneChangedEvent;

  int32_t Value() const;
  void SetValue(int32_t v) const;
  bool IsUnlocked() const;
  void SetIsUnlocked(bool v) const;
  bool IsDone() const;
  void SetIsDone(bool v) const;
  int32_t Point() const { return point; }
  DiamondHuntLevelRewardData* RewardData() const { return rewardData.Get(); }
  bool IsComplete() const { return Value() >= point; }
  void Add(int32_t value);
  void Unlock();
  void Done();
  void ResetAll();

  static void Reflect(engine::TypeBuilder<DiamondHuntLevelData>& t);

 private:
  void Tell(CallbackList<void()>& list, const char* what);
};

class DiamondHuntData : public FeatureInGameData, public IUnlocker {
 public:
  engine::AssetRef<IntVariable> point;
  engine::AssetRef<IntVariable> pointCache;
  engine::AssetRef<BoolVariable> isFirstStart;
  engine::AssetRef<BoolVariable> isCheck;
  engine::AssetRef<BoolVariable> isShow;
  engine::AssetRef<BoolVariable> isUnlocked;
  engine::AssetRef<IntVariable> levelUnlock;
  engine::AssetRef<IntVariable> levelCurrent;
  /// Sunday 0 .. Saturday 6.
  int32_t resetDay = 1;
  int32_t resetHour = 0;
  int32_t resetMinute = 0;
  std::vector<engine::AssetRef<DiamondHuntLevelData>> listLevelData;
  CallbackList<void()> OnReset;
  CallbackList<void()> OnPointChanged;

  // The live-feature face the level flow reads.
  bool IsStarted() const override { return true; }
  bool IsRunning() const override;
  /// The diamonds of the level being given up are lost.
  void Break() override;
  std::string Description() const override;
  // IUnlocker
  int32_t LevelUnlock() const override { return Int(levelUnlock); }
  bool IsUnlock() const override { return Bool(isUnlocked); }
  void Unlock() override { SetBool(isUnlocked, true); }

  void AddPoint(int32_t count);
  void AddPointCache(int32_t count);
  /// Pours the pool into the current level (one level per call).
  void UpdateLevel();
  void NextStep(int32_t stepCount);
  void ResetAll();
  void FirstStart() { SetBool(isFirstStart, true); }
  void Initialize() override;
  void CleanUp() override;
  void Check(bool value);
  /// The weekly reset when due: stores the next moment first, then resets. True when it reset.
  bool UpdateTime();
  bool IsComplete() const;
  DiamondHuntLevelData* GetLevelDataCurrent() const;
  DiamondHuntLevelData* GetLevelNextData() const;
  int32_t GetLevelIndex(const DiamondHuntLevelData* level) const;
  int32_t GetCurrentLevelIndex() const { return GetLevelIndex(GetLevelDataCurrent()); }
  DiamondHuntLevelData* GetFirstOfList() const;
  DiamondHuntLevelData* GetLastOfList() const;
  DiamondHuntLevelData* GetFocus() const;
  DateTime GetNextWeeklyReset() const;
  DateTime TimeNextToReset() const { return GetNextWeeklyReset(); }
  DateTime TimeNextToResetSave() const;
  void SetTimeNextToResetSave(const DateTime& t) const;
  int32_t TimeRemain() const;
  static DateTime TimeCurrent();
  int32_t Count() const { return int32_t(listLevelData.size()); }
  const std::vector<engine::AssetRef<DiamondHuntLevelData>>& ListLevelData() const { return listLevelData; }
  int32_t Point() const { return Int(point); }
  bool IsHaveUpdate() const { return Point() > 0; }
  bool IsFirstStart() const { return Bool(isFirstStart); }
  bool IsShow() const { return Bool(isShow); }
  bool IsLevelEnoughToUnlock() const { return Int(levelCurrent) >= Int(levelUnlock); }

  /// One widget pours and pays at a time: the first to ask owns the pour until it lets go.
  bool ClaimPourer(const void* widget);
  void ReleasePourer(const void* widget);
  bool IsPourer(const void* widget) const { return pourer_ == widget; }

  static void Reflect(engine::TypeBuilder<DiamondHuntData>& t);

 private:
  static bool Bool(const engine::AssetRef<BoolVariable>& v) { return v && v->GetValue(); }
  static int32_t Int(const engine::AssetRef<IntVariable>& v) { return v ? v->GetValue() : 0; }
  static void SetBool(const engine::AssetRef<BoolVariable>& v, bool value) {
    if (v) v->SetValue(value);
  }
  static void SetInt(const engine::AssetRef<IntVariable>& v, int32_t value) {
    if (v) v->SetValue(value);
  }
  void Tell(CallbackList<void()>& list, const char* what);
  Subscription checkSubscription_;
  const void* pourer_ = nullptr;
  // The stored reset moment as last read or written, for the store it came from: the week is
  // checked at every diamond, so the store is read once.
  mutable const void* resetStore_ = nullptr;
  mutable DateTime resetMoment_{};
};

/// The scene entity that starts and stops the hunt.
class DiamondHuntManager : public SceneEntity {
 public:
  engine::AssetRef<DiamondHuntData> diamondHuntData;

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<DiamondHuntManager>& t);
};

}  // namespace game
