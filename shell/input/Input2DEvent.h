#pragma once
// A pointer press on the world as an event asset: where it was and what the 2D ray cast there hit.
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "framework/events/GameEventBase.h"

namespace game {

struct Input2DInfo {
  /// The 2D ray cast at the press (no collider when it hit nothing).
  engine::RaycastHit2D hit;
  /// The press in world pixels.
  engine::Vec2 position{};
};

class Input2DEvent : public GameEventBase<Input2DInfo> {};

}  // namespace game
