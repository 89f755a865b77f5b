#pragma once
// Small helpers of the jigsaw screen over the engine's UI: moving rectangles between parents and
// carrying points between the screen (pixels, y down) and a rectangle's local space (y up).
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game::jigsaw_ui {

/// Moves `child` under `parent`; with `keepWorld` it keeps its place on screen (position and scale).
void Reparent(engine::GameObject* child, engine::GameObject* parent, bool keepWorld);
/// Puts `obj` last among its siblings.
void SetLast(engine::GameObject* obj);
/// Pivot-centred anchors (0.5, 0.5) on both ends.
void Centre(engine::RectTransform* r);
/// A screen point in `r`'s local space (origin at its pivot); false without a rectangle.
bool ScreenToLocal(const engine::RectTransform* r, engine::Vec2 screen, engine::Vec2& out);
/// A point of `from`'s local space carried into `to`'s local space.
engine::Vec2 LocalToLocal(const engine::RectTransform* from, engine::Vec2 p, const engine::RectTransform* to);
/// The centre of `r`'s rectangle in screen pixels.
engine::Vec2 ScreenCentre(const engine::RectTransform* r);
/// The x of the object's scale in the world (the product of its and its parents' scales).
float WorldScaleX(const engine::GameObject* obj);

}  // namespace game::jigsaw_ui
