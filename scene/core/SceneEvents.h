#pragma once
// The level scene's event assets are the framework's: the pools' rent and return events carry one
// scene object, the level-point event carries the scoring position. The scene's names for them:
#include "framework/events/GameEvents.h"

namespace game {

/// Carries one scene object (not owned; the raiser keeps it alive during the raise).
using SceneObjectGameEvent = GameObjectGameEvent;
/// Carries one 2D vector in world pixels.
using Vector2DGameEvent = Vector2GameEvent;

}  // namespace game
