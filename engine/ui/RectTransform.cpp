/*
 * Keeps a UI rectangle and its object's Transform in step. Layout inputs go through setters that
 * request a pass; the pass then recomputes each axis with ApplyAxis, or a layout group dictates it
 * with SetInsetAndSize, and both finish in SetAxisRect. anchorRef_ links the two sides, since the
 * local position is that point plus anchoredPosition. Screen queries use the stored rect_, so they
 * reflect the last layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

template <class T>
void SetAndMark(T& field, const T& value) {
  // Writing an unchanged value costs no layout pass.
  if (field == value) return;
  field = value;
  UISystem::MarkLayoutDirty();
}
}  // namespace

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  // Properties go through the setters, so loaded values mark the layout and an early
  // anchoredPosition is held back.
  t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAndMark(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAndMark(anchorMax_, v); }
void RectTransform::SetPivot(Vec2 v) { SetAndMark(pivot_, v); }
void RectTransform::SetSizeDelta(Vec2 v) { SetAndMark(sizeDelta_, v); }

Vec2 RectTransform::anchoredPosition() const {
  if (!gameObject() || hasPending_) return pendingAnchored_;
  return transform().localPosition() - anchorRef_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  if (!gameObject()) {
    // Fields are read before the component joins its object; apply the value in Awake.
    pendingAnchored_ = p;
    hasPending_ = true;
    return;
  }
  // Cleared so that anchoredPosition() reads the Transform from now on. No layout is requested,
  // because the anchor reference does not change.
  hasPending_ = false;
  transform().SetLocalPosition(anchorRef_ + p);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Must be read before the size changes, as it depends on sizeDelta_. With offsetMax 50, v -30
  // and pivot 0.5, the size becomes 80 and the position 10, so the upper offset is still 10 + 40 =
  // 50.
  Vec2 max = offsetMax();
  SetSizeDelta(max - v);
  SetAnchoredPosition(v + sizeDelta_ * pivot_);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  SetSizeDelta(v - min);
  SetAnchoredPosition(min + sizeDelta_ * pivot_);
}

void RectTransform::Awake() {
  if (hasPending_) SetAnchoredPosition(pendingAnchored_);
}

void RectTransform::OnEnable() { UISystem::MarkLayoutDirty(); }
void RectTransform::OnDisable() { UISystem::MarkLayoutDirty(); }

// Looks at the direct parent only; a parent without a RectTransform is not skipped in favour of a
// higher ancestor.
RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// With parentMin -200, parentSize 400, anchors 0 and 0.5, pivot 0.5 and sizeDelta -20, the size is
// 180 and the reference -100. The old anchorRef_ is needed for the shift, so SetAxisRect has to
// come last.
void RectTransform::ApplyAxis(int axis, float parentMin, float parentSize) {
  float aMin = Axis(anchorMin_, axis), aMax = Axis(anchorMax_, axis), pv = Axis(pivot_, axis);
  float size = parentSize * (aMax - aMin) + Axis(sizeDelta_, axis);
  float ref = parentMin + parentSize * (aMin + (aMax - aMin) * pv);
  if (gameObject()) {
    Vec2 local = transform().localPosition();
    Axis(local, axis) += ref - Axis(anchorRef_, axis);  // keep anchoredPosition across the move
    transform().SetLocalPosition(local);
  }
  SetAxisRect(axis, ref, pv, size);
}

void RectTransform::SetAxisRect(int axis, float ref, float pv, float size) {
  Axis(anchorRef_, axis) = ref;
  if (axis == 0) {
    rect_.x = -pv * size;
    rect_.w = size;
  } else {
    rect_.y = -pv * size;
    rect_.h = size;
  }
}

// Assigns fields directly, since the setters would mark the layout dirty from within the pass.
// Unlike ApplyAxis it replaces the local position, dropping any offset on this axis.
void RectTransform::SetInsetAndSize(int axis, float inset, float size) {
  RectTransform* parent = parentRect();
  float parentSize = parent ? (axis == 0 ? parent->rect_.w : parent->rect_.h) : 0.0f;
  float edge = axis == 0 ? 0.0f : 1.0f;
  Axis(anchorMin_, axis) = edge;
  Axis(anchorMax_, axis) = edge;
  Axis(sizeDelta_, axis) = size;
  float pv = Axis(pivot_, axis);
  // World y points up while the inset runs down from the top, hence the minus. With inset 20, size
  // 50 and pivot 0.5 this is -45; if the parent's top is at 150, the rect spans 80 to 130.
  float anchored = axis == 0 ? inset + size * pv : -(inset + size * (1 - pv));
  // The anchor reference after this change: the parent's left or top edge.
  float parentMin = parent ? (axis == 0 ? parent->rect_.x : parent->rect_.y) : 0.0f;
  float ref = parentMin + parentSize * edge;
  if (gameObject()) {
    Vec2 local = transform().localPosition();
    Axis(local, axis) = ref + anchored;
    transform().SetLocalPosition(local);
  }
  SetAxisRect(axis, ref, pv, size);
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Affine2 m = gameObject() ? transform().LocalToWorld() : Affine2{};
  out[0] = m.Apply({rect_.x, rect_.y});
  out[1] = m.Apply({rect_.x, rect_.y + rect_.h});
  out[2] = m.Apply({rect_.x + rect_.w, rect_.y + rect_.h});
  out[3] = m.Apply({rect_.x + rect_.w, rect_.y});
}

Rect RectTransform::ScreenRect() const {
  Vec2 c[4];
  GetWorldCorners(c);
  const Rect world = Rect::Bounds(c, 4);
  // The world top edge becomes the screen y: height 600, y 100 and h 50 give 450.
  return {world.x, UISystem::ScreenHeight() - (world.y + world.h), world.w, world.h};
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
  Vec2 w = gameObject() ? transform().LocalToWorld().Apply(local) : local;
  return {w.x, UISystem::ScreenHeight() - w.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  if (!gameObject()) return false;
  Vec2 world{screen.x, UISystem::ScreenHeight() - screen.y};
  // Testing in local space, not against the bounding box, respects rotation and scale.
  Vec2 local = transform().LocalToWorld().Inverse().Apply(world);
  return rect_.Contains(local);
}

}  // namespace engine
