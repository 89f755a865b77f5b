#pragma once
// PuzzleBoardDataEvent: the event carrying one jigsaw board (the board to show, a completed part).
#include "framework/events/GameEventBase.h"

namespace game {

class PuzzleBoardData;

class PuzzleBoardDataEvent : public GameEventBase<PuzzleBoardData*> {};

}  // namespace game
