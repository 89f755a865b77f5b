#pragma once
// ScrollRect: a scroll view. The content rectangle moves inside a viewport rectangle (which clips it
// through a Mask) when the player drags, then glides on by inertia and, past an end, springs back
// or stops there.
//
// Positions and speeds are in the content's parent space (canvas units, y up), the space of the
// content's anchoredPosition. The normalised position is 0 at the left / bottom end and 1 at the
// right / top end on each axis; it is defined for content smaller than the viewport too (0 puts
// the content against the left / bottom edge, 1 against the right / top edge), while a resting
// clamped or elastic view keeps small content where its pivot says (a top pivot: at the top).
//
// Drags come from the UI system. A view that scrolls one axis only declines a drag that runs
// mostly along the other (IDragFilter), so the drag goes to the nearest handler above or below it
// that takes it; a press that never becomes a drag reaches the buttons inside as a click. Disabling
// the component stops every movement and takes no drags. Movement runs in LateUpdate, on unscaled
// time unless `useUnscaledTime` is off, and allocates nothing.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;

enum class MovementType {
  Unrestricted,  // the content may leave the viewport
  Elastic,       // past an end it stretches under the finger and springs back
  Clamped,       // it stops at the ends
};

class ScrollRect : public Component,
                   public IInitializeDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDragFilter {
 public:
  static void Reflect(TypeBuilder<ScrollRect>& t);

  /// The moving rectangle, usually a child of the viewport.
  ObjectRef<RectTransform> content;
  /// The visible window; the RectTransform of this object when unset.
  ObjectRef<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds an elastic view takes (roughly) to spring back from past an end.
  float elasticity = 0.1f;
  bool inertia = true;
  /// The share of its speed the content keeps after one second of gliding (0: stops at once).
  float decelerationRate = 0.135f;
  /// Moves on unscaled time, so a popup over a paused game still scrolls.
  bool useUnscaledTime = true;

  /// Normalised position on both axes (see above).
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 v);
  float horizontalNormalizedPosition() const { return NormalizedOn(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
  float verticalNormalizedPosition() const { return NormalizedOn(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

  /// Content speed in canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  /// Stops gliding (a spring-back past an end still runs).
  void StopMovement() { velocity_ = {}; }
  /// True between the begin and the end of a drag this view took.
  bool IsDragging() const { return dragging_; }

  /// The viewport's and the content's rectangles in the content's parent space (canvas units, y
  /// up), from the last layout and the content's current position.
  Rect ViewBounds() const;
  Rect ContentBounds() const;
  /// Moves the content to `anchored` (its anchoredPosition), on the axes this view scrolls.
  void SetContentPosition(Vec2 anchored);

  /// Adds a code listener told the normalised position once per frame in which the position, the
  /// content or the viewport changed; returns an id for RemoveValueChangedListener.
  int AddValueChangedListener(std::function<void(Vec2)> fn);
  void RemoveValueChangedListener(int id);

  bool WantsDrag(const PointerEventData& e) const override;
  void OnInitializeDrag(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  RectTransform* Viewport() const;
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float v);
  /// How far the content must move (per axis) to rest inside its ends after moving by `delta`.
  Vec2 RestOffset(const Rect& view, const Rect& contentBounds, Vec2 delta) const;
  /// The cursor in the content's parent space.
  Vec2 ScreenToParent(Vec2 screen) const;
  void Notify();

  bool dragging_ = false;
  Vec2 velocity_{};
  Vec2 pointerStart_{};  // press point in the content's parent space
  Vec2 contentStart_{};  // content's anchoredPosition when the drag began
  Vec2 prevPosition_{};
  Rect prevView_{}, prevContent_{};
  bool havePrev_ = false;

  std::vector<std::pair<int, std::function<void(Vec2)>>> listeners_;
  std::vector<std::pair<int, std::function<void(Vec2)>>> added_;  // added while notifying
  int nextId_ = 1;
  int notifying_ = 0;
  bool listenersDirty_ = false;
};

}  // namespace engine
