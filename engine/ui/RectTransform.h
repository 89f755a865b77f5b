#pragma once
// RectTransform: the rectangle of a UI object, computed from its parent's rectangle (or the
// canvas) by anchors, pivot and size each time the UI lays out.
//
// How it relates to the object's Transform: the pivot of the rectangle sits at the Transform's
// local position, and anchoredPosition is that local position measured from the anchor reference
// point (the point between the anchors chosen by the pivot, in the parent's rectangle):
//     transform.localPosition == anchorReference + anchoredPosition
// So a tween (or any code) moving transform.localPosition moves the element, and the offset it
// leaves is kept when the parent resizes. Rotation and scale stay the Transform's own.
// Coordinates are world pixels, y up; the root canvas maps them 1:1 onto the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;
class Canvas;

class RectTransform : public Component {
 public:
  static void Reflect(TypeBuilder<RectTransform>& t);

  // Layout inputs. Setters mark the UI for layout when the value changes.
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min); SetAnchorMax(max); }
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);

  /// Local position of the pivot relative to the anchor reference point.
  Vec2 anchoredPosition() const;
  /// Moves the Transform so the pivot sits `p` from the anchor reference point.
  void SetAnchoredPosition(Vec2 p);

  /// Lower-left corner relative to the lower-left anchor, upper-right relative to the upper-right.
  Vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
  Vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2{1, 1} - pivot_); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  /// The rectangle from the last layout, in local space (the pivot is the origin).
  const Rect& rect() const { return rect_; }
  /// Corners in world pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  /// Bounding box of the world corners on screen (top-left origin, y down).
  Rect ScreenRect() const;
  /// True when the screen point lies inside the (possibly rotated) rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;
  /// Maps a point of this rectangle's local space to the screen.
  Vec2 LocalToScreen(Vec2 local) const;

  /// The RectTransform of the parent object, if it has one.
  RectTransform* parentRect() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UISystem;
  friend class LayoutGroup;

  /// Recomputes the rectangle on one axis from the parent's rectangle (min edge and size, in the
  /// parent's local space), keeping anchoredPosition.
  void ApplyAxis(int axis, float parentMin, float parentSize);
  /// Sets anchors, size and position on one axis so the rect spans [inset, inset + size] from the
  /// parent's left edge (axis 0) or top edge (axis 1). Used by layout groups; no dirty marking.
  void SetInsetAndSize(int axis, float inset, float size);
  /// Stores the anchor reference and the local rectangle of one axis.
  void SetAxisRect(int axis, float ref, float pv, float size);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchorRef_{};       // anchor reference point from the last layout
  Vec2 pendingAnchored_{};  // set before the object exists (while loading)
  bool hasPending_ = false;
  Rect rect_{-50, -50, 100, 100};
};

}  // namespace engine
