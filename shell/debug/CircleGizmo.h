#pragma once
// CircleGizmo: an empty marker a developer puts on an object to find it in the scene files; it
// has no behaviour in play.
#include "engine/core/Component.h"

namespace game {

class CircleGizmo : public engine::Component {};

}  // namespace game
