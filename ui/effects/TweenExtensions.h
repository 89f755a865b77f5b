#pragma once
// The arc move of the fly effects: a path that leaves its start, rises by `height` at its middle
// and ends exactly on the end point, cut into `numSteps` straight pieces.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

/// The arc's point after `step` of `numSteps` pieces (step 0 is `start`, step numSteps is `end`).
engine::Vec2 ArcStepPoint(engine::Vec2 start, engine::Vec2 end, float height, int step, int numSteps);
/// The arc's point at progress t in [0, 1] along its pieces, each piece taking an equal share.
engine::Vec2 ArcPoint(engine::Vec2 start, engine::Vec2 end, float height, int numSteps, float t);

struct TweenExtensions {
  /// A sequence of `numSteps` moves of the transform's local position (its anchored position
  /// plus the anchor reference) from where it is now along the arc to `endValue`, each lasting
  /// duration / numSteps with `ease`, on unscaled time. Fewer than one step is taken as one (a
  /// straight move).
  static engine::Sequence DoArcMove(engine::Transform& rect, engine::Vec2 endValue, float duration, float height,
                                    int numSteps, engine::Ease ease);
  /// The same path as one tween whose progress is eased as a whole with `ease` (the pieces
  /// themselves linear), on unscaled time; owned by the transform's object.
  static engine::TweenHandle DoArcMoveEased(engine::Transform& rect, engine::Vec2 endValue, float duration,
                                            float height, int numSteps, engine::Ease ease);
};

}  // namespace game
