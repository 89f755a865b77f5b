#pragma once
// What the automatic players (--autoplay) ask before they press: whether a press at a screen point
// reaches an object, and a point rounded to whole pixels as a window delivers it.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UISystem.h"

namespace game::pointer_probe {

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
