#pragma once
// What the level scene takes from the match board, in one place: the cleared-piece event with its
// payload (the board's own definitions) and the piece colour by number. The board's pieces raise
// the event asset the scene's elements name (content/events/board/piece_clearable.json); the
// payload carries the cleared piece's world position and colour.
#include <cstdint>

#include "board/BoardEvents.h"

namespace game {

/// The board's piece colour by number: 0 and up are the colours, -1 none, -2 a block.
using SceneColorType = int32_t;

}  // namespace game
