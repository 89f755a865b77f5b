#pragma once
// What the automatic players (--autoplay) ask before they press: whether other input has the
// pointer, whether a press at a screen point reaches an object, and a point rounded to whole pixels
// as a window delivers it.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace game::pointer_probe {

/// Seconds of unscaled time the pointer must be left alone by other input before an autoplay acts.
constexpr double kQuiet = 0.5;

/// True when pointer input came from elsewhere this frame, or someone else holds the pointer down
/// while the autoplay has no drag of its own under way: the pointer is theirs.
inline bool OthersHaveThePointer(const engine::Input& in, bool ownDragUnderWay) {
  return !in.pointerEvents().empty() || (!ownDragUnderWay && in.pointerDown);
}

inline engine::Vec2 Whole(engine::Vec2 v) { return {std::round(v.x), std::round(v.y)}; }

/// True when the topmost screen element that takes the pointer at `at` is `target` or inside it.
inline bool UiHits(engine::GameObject* target, engine::Vec2 at) {
  engine::UISystem* ui = engine::UISystem::Current();
  if (!ui || !target) return false;
  for (engine::GameObject* o = ui->Raycast(at); o; o = o->parent())
    if (o == target) return true;
  return false;
}

}  // namespace game::pointer_probe
