#pragma once
// IUnlocker: a feature that opens at a player level (the pass, the piggy bank, the daily missions,
// the diamond hunt).
#include <cstdint>

namespace game {

class IUnlocker {
 public:
  virtual ~IUnlocker() = default;
  /// The player level at which the feature opens.
  virtual int32_t LevelUnlock() const = 0;
  virtual bool IsUnlock() const = 0;
  virtual void Unlock() = 0;
};

}  // namespace game
