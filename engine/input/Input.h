#pragma once
// Pointer and key state for the current frame, fed by the platform window (or by tests).
#include "engine/core/Math.h"
namespace engine {
class Input {
 public:
  /// Pointer in logical screen pixels (top-left origin, y down).
  Vec2 pointerPosition{};
  bool pointerDown = false;
  /// Clears the per-frame edges; called by the player loop at the end of a frame.
  void EndFrame() {}
};
}  // namespace engine
