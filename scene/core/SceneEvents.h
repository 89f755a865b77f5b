#pragma once
// The level scene's event assets: one carrying a scene object (the pools' rent and return events),
// one carrying a 2D position (the level-point event with the scoring position).
#include "engine/core/Math.h"
#include "framework/events/GameEventBase.h"

namespace engine {
class GameObject;
}

namespace game {

/// Carries one scene object (not owned; the raiser keeps it alive during the raise).
class SceneObjectGameEvent : public GameEventBase<engine::GameObject*> {};
/// Carries one 2D vector in world pixels.
class Vector2DGameEvent : public GameEventBase<engine::Vec2> {};

}  // namespace game
