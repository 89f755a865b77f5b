#pragma once
// EnergyData: the player's hearts (energy), their maximum, the regeneration clock and the
// unlimited-hearts period, kept in the progress store under the asset's id + "_count", "_max",
// "_count_start_time_increase", "_count_initialized", "_immortal", "_immortal_start_time" and
// "_immortal_duration". "Now" is the device clock of TimeUtils (injectable). Times are 64-bit ticks.
// The count is clamped to 0 ... Max after every change; stored values are read within sane ranges.
// A clock set back restarts the regeneration interval from now and never stretches an unlimited
// period beyond its duration.
#include <vector>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/runner/Subscription.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Sprite;
}  // namespace engine

namespace game {

class TimerUI;

class EnergyData : public EntityAsset {
 public:
  /// Largest maximum a store or a cloud copy may hold.
  static constexpr int32_t kMaxLimit = 100000;

  /// Default of the stored maximum and of the stored count.
  int32_t max = 120;
  /// Raised with the count after every change.
  engine::AssetRef<IntGameEvent> onUpdateEnergyEvent;
  /// Mirror of the count.
  engine::AssetRef<IntVariable> amount;
  /// Mirror of the maximum (for readers of variables such as the hearts-full notice).
  engine::AssetRef<IntVariable> amountMax;
  int32_t countIncrease = 1;
  int32_t timeIncrease = 60;
  /// Called when a new unlimited period starts.
  std::function<void()> OnImmortalChanged;

  /// The stored values; writing stores only (no clamp, no notification).
  int32_t Count() const;
  void SetCount(int32_t value);
  int32_t Max() const;
  void SetMaxStored(int32_t value);
  /// Seconds per regenerated heart (at least 1).
  int32_t TimeIncrease() const { return timeIncrease < 1 ? 1 : timeIncrease; }
  bool IsCanIncrease() const { return Count() < Max(); }
  DateTime StartTimeIncrease() const;
  void SetStartTimeIncrease(const DateTime& t);
  bool IsInitialized() const;
  bool IsImmortal() const;
  DateTime ImmortalStartTime() const;
  int32_t ImmortalDuration() const;
  DateTime TimeCurrent() const;
  /// Seconds until the next heart: timeIncrease when full.
  int32_t TimeRemainingToIncrease() const;
  /// Whole seconds left of the unlimited period (0 when none runs), never above its duration.
  int32_t ImmortalTimeRemaining() const;

  /// Adds hearts, then clamps and notifies (also while unlimited hearts run).
  void Add(int32_t count);
  /// Takes hearts, then clamps and notifies; nothing while unlimited hearts run.
  void Minus(int32_t count);
  void SetMax(int32_t count);
  void ResetMax();
  void ResetTimeIncrease();
  /// Starts a new unlimited period of `duration` seconds from now.
  void SetImmortal(int32_t duration);
  /// Extends a running unlimited period by `duration` seconds, or starts one.
  void AddImmortal(int32_t duration);
  /// One minute of unlimited hearts.
  void Add() { AddImmortal(60); }
  /// Catches up on regeneration and ends a finished unlimited period.
  void Refresh();
  /// Ends the unlimited flag only (the routine's end of a period).
  void StopImmortalFlag();

  static void Reflect(engine::TypeBuilder<EnergyData>& t);

 private:
  friend class EnergyManager;
  void OnUpdate();
  int64_t SecondsSince(const DateTime& start) const;
  // The store key of `suffix`, built in a kept buffer (valid until the next call).
  const std::string& Key(const char* suffix) const {
    key_.assign(id);
    key_.append(suffix);
    return key_;
  }
  mutable std::string key_;
};

/// Catches up on regeneration when created and then regenerates hearts and ends unlimited periods
/// on real time while it runs.
class EnergyManager : public SceneEntity {
 public:
  engine::AssetRef<EnergyData> energyData;
  engine::AssetRef<IntGameEvent> updatingTimeIncreaseEnergyEvent;
  engine::AssetRef<IntGameEvent> updatingImmortalTimeEvent;
  float timeUpdate = 0.1f;

  void Awake() override;
  void DoEnable() override;
  void DoDisable() override;
  /// One cycle of the routine (tests call it directly).
  void Cycle();

  static void Reflect(engine::TypeBuilder<EnergyManager>& t);

 private:
  engine::Routine Run();
  engine::RoutineHandle routine_;
};

/// The heads-up heart counter.
class EnergyUI : public SceneEntity {
 public:
  engine::AssetRef<EnergyData> energyData;
  engine::AssetRef<IntGameEvent> onUpdateEnergyEvent;
  engine::AssetRef<IntGameEvent> onUpdatingTimeIncreaseEnergyEvent;
  engine::AssetRef<IntGameEvent> onUpdatingImmortalTimeEvent;
  engine::ObjectRef<engine::GameObject> plusButton;
  engine::ObjectRef<engine::Text> txtCount;
  engine::ObjectRef<engine::Image> iconUI;
  engine::AssetRef<engine::Sprite> spriteNormal;
  engine::AssetRef<engine::Sprite> spriteImmortal;
  engine::ObjectRef<engine::GameObject> full;
  std::string stringFormatCount = "{0}";
  engine::ObjectRef<TimerUI> timerUI;
  engine::ObjectRef<TimerUI> immortalTimerUI;

  void DoEnable() override;
  void RefreshUI(int32_t count, int32_t time, bool isImmortalTimer = false);
  void OnUpdateEnergy(const int32_t& count);
  void OnUpdatingTimeIncrease(const int32_t& time);
  void OnUpdatingImmortalTime(const int32_t& time);

  static void Reflect(engine::TypeBuilder<EnergyUI>& t);
  std::string countText_;  // kept, so a refresh allocates nothing
};

}  // namespace game
