#pragma once
// A weekly count the level flow raises by one per level advanced. Each kind belongs to one weekly
// board and rolls itself over on that board's own week (UTC periods, the local league week)
// before every increase, so a count never carries one week's levels into the next.
#include <cstdint>

#include "framework/variables/Variables.h"

namespace game {

class WeeklyScoreVariable : public IntVariable {
 public:
  /// Starts a new count when the count's week has ended since it was last seen.
  virtual void RollOver() {}
  /// Rolls over, then adds `count`.
  void Increase(int32_t count) {
    RollOver();
    SetValue(GetValue() + count);
  }
  static void Reflect(engine::TypeBuilder<WeeklyScoreVariable>& t) { t.template Base<IntVariable>(); }
};

}  // namespace game
