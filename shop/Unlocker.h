#pragma once
// IUnlocker: a feature that opens at a player level (the pass, the piggy bank, ...).
#include <cstdint>

namespace game {

class IUnlocker {
 public:
  virtual ~IUnlocker() = default;
  virtual int32_t LevelUnlock() const = 0;
  virtual bool IsUnlock() const = 0;
  virtual void Unlock() const = 0;
};

}  // namespace game
