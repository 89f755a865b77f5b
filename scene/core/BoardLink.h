#pragma once
// What the level scene takes from the match board, in one place: the colour of a piece and the
// cleared-piece event with its payload. The board raises the event asset the scene names (by key,
// in content/scene/events/piece_clearable.json); the payload carries the cleared piece's world
// position and colour.
#include <cstdint>

#include "engine/core/Math.h"
#include "framework/events/GameEventBase.h"

namespace game {

/// The board's piece colour by number: 0 and up are the colours, -1 none, -2 a block.
using SceneColorType = int32_t;

struct ScenePieceClearableInfo {
  engine::Vec2 position;
  SceneColorType colorType = -1;
};

/// Raised by the board with every piece it clears.
class ScenePieceClearableEvent : public GameEventBase<ScenePieceClearableInfo> {};

}  // namespace game
