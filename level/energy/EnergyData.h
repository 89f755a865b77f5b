#pragma once
// EnergyData: the player's hearts (energy) and the unlimited-hearts period, kept in the progress
// store under the asset's id + "_count", "_max", "_immortal", "_immortal_start_time" and
// "_immortal_duration". The count is clamped to 0 ... Max after every change.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/data/DateTime.h"
#include "framework/entity/EntityAsset.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"

namespace game {

class EnergyData : public EntityAsset {
 public:
  /// Default of the stored maximum and of the stored count.
  int32_t max = 120;
  /// Raised with the count after every change.
  engine::AssetRef<IntGameEvent> onUpdateEnergyEvent;
  /// Mirror of the count.
  engine::AssetRef<IntVariable> amount;
  int32_t timeIncrease = 60;
  /// Called when a new unlimited period starts.
  std::function<void()> OnImmortalChanged;

  /// The stored values; writing stores only (no clamp, no notification).
  int32_t Count() const;
  void SetCount(int32_t value);
  int32_t Max() const;
  bool IsImmortal() const;
  DateTime ImmortalStartTime() const;
  int32_t ImmortalDuration() const;
  /// Whole seconds left of the unlimited period (0 when none runs).
  int32_t ImmortalTimeRemaining() const;

  /// Adds hearts, then clamps and notifies.
  void Add(int32_t count);
  /// Starts a new unlimited period of `duration` seconds from now.
  void SetImmortal(int32_t duration);
  /// Extends a running unlimited period by `duration` seconds, or starts one.
  void AddImmortal(int32_t duration);

  static void Reflect(engine::TypeBuilder<EnergyData>& t);

 private:
  void OnUpdate();
  std::string Key(const char* suffix) const { return id + suffix; }
};

}  // namespace game
