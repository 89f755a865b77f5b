#pragma once
// IBlocker: a scene element that blocks the board pieces under it. A board piece that finds one at
// its position (on the block-check event) is blocked while IsActive holds, and adds its break
// handler to OnBreak; when OnBreak is invoked it clears itself if IsClearWhenBreak.
#include "framework/runner/CallbackList.h"

namespace game {

class IBlocker {
 public:
  virtual ~IBlocker() = default;
  virtual bool IsActive() const = 0;
  virtual bool IsClearWhenBreak() const = 0;
  virtual CallbackList<void()>& OnBreak() = 0;
};

}  // namespace game
