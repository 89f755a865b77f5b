#pragma once
// IUnlocker: a feature that opens at a player level.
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
