/*
 * Moves a content rectangle by writing its anchoredPosition, driven by drags, by the position
 * setters and by a glide or spring in each frame. ViewBounds and ContentBounds put both rectangles
 * in one space, and RestOffset tells drags and LateUpdate how far the content is past an end.
 * OnBeginDrag records start points, OnDrag works from them, and OnEndDrag clears the flag but
 * leaves velocity_ for LateUpdate to glide on. LateUpdate also measures the drag's speed and
 * compares the state with the last frame, so listeners hear of a setter's move there, not during
 * the call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.w : r.h; }

/// Bounding box of `r` carried by `m`.
Rect Carry(const Affine2& m, const Rect& r) {
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y})};
  return Rect::Bounds(c, 4);
}

/// How far content dragged `over` units past an end shows: less and less the further it goes,
/// never more than the viewport's size.
float RubberBand(float over, float viewSize) {
  // Dragging 300 past the end of a 300 viewport shows 300 * (1 - 1 / 1.55), about 106; a size of
  // zero would be a divisor of zero.
  if (viewSize <= 0) return 0;
  const float shown = viewSize * (1 - 1 / (1 + std::fabs(over) * 0.55f / viewSize));
  return over < 0 ? -shown : shown;
}

/// A critically damped spring from `current` towards `target` over about `smoothTime` seconds;
/// `speed` carries the spring's velocity from step to step.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x), staying within 0 to 1 even for a long frame. From 100 towards 0,
  // starting at rest with smoothTime 0.1 and dt 0.016, one step gives about 95.9.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  return target + (change + temp) * decay;
}

void LayOutNow() {
  if (UISystem* ui = UISystem::Current()) ui->Layout();
}
}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("useUnscaledTime", &ScrollRect::useUnscaledTime);
  t.Method("StopMovement", &ScrollRect::StopMovement)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* vp = Viewport();
  RectTransform* c = content.Get();
  if (!vp) return {};
  GameObject* parent = c ? c->gameObject()->parent() : nullptr;
  // The viewport's own local space is the content's parent space here, so its rect needs no
  // conversion; otherwise it goes through world space.
  if (parent == vp->gameObject()) return vp->rect();
  const Affine2 toParent = parent ? parent->transform().LocalToWorld().Inverse() : Affine2{};
  return Carry(toParent * vp->transform().LocalToWorld(), vp->rect());
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  const Transform& t = c->transform();
  return Carry(Affine2::TRS(t.localPosition(), t.localRotation(), t.localScale()), c->rect());
}

Vec2 ScrollRect::RestOffset(const Rect& view, const Rect& bounds, Vec2 delta) const {
  Vec2 offset{};
  RectTransform* c = content.Get();
  if (movementType == MovementType::Unrestricted || !c) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    float lo = Min(bounds, axis) + Axis(delta, axis);
    float hi = lo + Size(bounds, axis);
    const float viewLo = Min(view, axis), viewHi = viewLo + Size(view, axis);
    // Content smaller than the viewport has nothing to scroll: it rests where its pivot puts it.
    const float excess = Size(view, axis) - Size(bounds, axis);
    if (excess > 0) {
      // Content of 100 with pivot 1 in a viewport of 300 has 200 to spare: lo drops by 200 and hi
      // stays, so it rests with its top at the viewport's top.
      const float pivot = Axis(c->pivot(), axis);
      lo -= excess * pivot;
      hi += excess * (1 - pivot);
    }
    if (lo > viewLo)
      Axis(offset, axis) = viewLo - lo;
    else if (hi < viewHi)
      Axis(offset, axis) = viewHi - hi;
  }
  return offset;
}

float ScrollRect::NormalizedOn(int axis) const {
  LayOutNow();
  const Rect view = ViewBounds(), bounds = ContentBounds();
  const float hidden = Size(bounds, axis) - Size(view, axis);
  if (std::fabs(hidden) < 1e-3f) return 0;
  // Content from -175, 1000 long, behind a viewport from 0, 300 long: 175 / 700 = 0.25. For
  // smaller content lying inside the viewport both differences are negative, and the ratio still
  // runs from 0 to 1.
  return (Min(view, axis) - Min(bounds, axis)) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float v) {
  RectTransform* c = content.Get();
  if (!c) return;
  LayOutNow();
  const Rect view = ViewBounds(), bounds = ContentBounds();
  const float hidden = Size(bounds, axis) - Size(view, axis);
  // The inverse of NormalizedOn. Neither `v` nor the axis is restricted here; LateUpdate brings
  // content past an end back where the movement type and the axis flags call for it.
  const float move = Min(view, axis) - v * hidden - Min(bounds, axis);
  if (std::fabs(move) < 1e-4f) return;
  Vec2 p = c->anchoredPosition();
  Axis(p, axis) += move;
  c->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
  SetNormalizedOn(0, v.x);
  SetNormalizedOn(1, v.y);
}

void ScrollRect::SetContentPosition(Vec2 anchored) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vec2 now = c->anchoredPosition();
  if (!horizontal) anchored.x = now.x;
  if (!vertical) anchored.y = now.y;
  if (anchored != now) c->SetAnchoredPosition(anchored);
}

Vec2 ScrollRect::ScreenToParent(Vec2 screen) const {
  // Screen y runs down and world y up: with a height of 1080, y 100 becomes 980.
  const Vec2 world{screen.x, UISystem::ScreenHeight() - screen.y};
  RectTransform* c = content.Get();
  GameObject* parent = c ? c->gameObject()->parent() : nullptr;
  return parent ? parent->transform().LocalToWorld().Inverse().Apply(world) : world;
}

// ---- drags ----

bool ScrollRect::WantsDrag(const PointerEventData& e) const {
  if (!IsActiveAndEnabled() || !content.Get()) return false;
  const Vec2 d = e.position - e.pressPosition;
  if (horizontal && vertical) return true;
  // A drag of (30, 10) suits a horizontal view and is declined by a vertical one; an exact
  // diagonal suits both.
  if (horizontal) return std::fabs(d.x) >= std::fabs(d.y);
  if (vertical) return std::fabs(d.y) >= std::fabs(d.x);
  return false;
}

void ScrollRect::OnInitializeDrag(const PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!IsActiveAndEnabled() || !c) return;
  LayOutNow();
  StopMovement();
  // From the press, not from where the drag was recognised: the content stays under the finger.
  pointerStart_ = ScreenToParent(e.pressPosition);
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!dragging_ || !c) return;
  // Worked out from the start points rather than added up per event, so resistance or clamping
  // leaves no lasting shift when the finger comes back.
  Vec2 target = contentStart_ + (ScreenToParent(e.position) - pointerStart_);
  const Vec2 now = c->anchoredPosition();
  if (!horizontal) target.x = now.x;
  if (!vertical) target.y = now.y;
  const Rect view = ViewBounds();
  // `target - now` asks about the position to come, as ContentBounds still describes the current
  // one. The whole correction is applied first, then an elastic view gives part of it back: 300
  // too far in a 300 viewport becomes about 106.
  const Vec2 offset = RestOffset(view, ContentBounds(), target - now);
  target += offset;
  if (movementType == MovementType::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (Axis(offset, axis) != 0) Axis(target, axis) -= RubberBand(Axis(offset, axis), Size(view, axis));
  SetContentPosition(target);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// ---- frame ----

void ScrollRect::OnEnable() { havePrev_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  LayOutNow();  // content and viewport sizes as this frame's changes left them
  const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const Rect view = ViewBounds();
  Rect bounds = ContentBounds();
  const Vec2 offset = RestOffset(view, bounds, {});

  // A frame with dt 0, as on scaled time while paused, moves nothing and leaves the speed as it
  // was.
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    const Vec2 start = c->anchoredPosition();
    Vec2 pos = start;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(velocity_, axis);
      if (!Scrolls(axis)) {
        v = 0;
        continue;
      }
      float& p = Axis(pos, axis);
      const float off = Axis(offset, axis);
      if (movementType == MovementType::Elastic && off != 0) {
        const float target = p + off;
        p = SpringTowards(p, target, v, std::max(elasticity, 1e-3f), dt);
        if (std::fabs(target - p) < 0.05f) {  // arrived: rest exactly at the end
          p = target;
          v = 0;
        }
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, two
        // half-second steps keep about 0.367 each, together 0.135.
        v *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        // Exponential decay only creeps towards zero, so a speed below 1 unit per second ends the
        // glide.
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Tested on the moved position, so the content stops at the end within this frame; the
      // blocked axis loses its speed while the other glides on.
      const Vec2 back = RestOffset(view, bounds, pos - start);
      pos += back;
      if (back.x != 0) velocity_.x = 0;
      if (back.y != 0) velocity_.y = 0;
    }
    SetContentPosition(pos);
    // Read again after the move; the old bounds, saved as prevContent_, would count as a change in
    // the next frame.
    bounds = ContentBounds();
  }

  const Vec2 position = c->anchoredPosition();
  if (dragging_ && inertia && dt > 0 && havePrev_) {
    // Smoothed over the last frames, so the release keeps the finger's speed, not one jitter.
    const Vec2 frameVelocity = (position - prevPosition_) / dt;
    velocity_ = Vec2::Lerp(velocity_, frameVelocity, std::min(1.0f, dt * 10));
  }
  const bool changed = !havePrev_ || position != prevPosition_ || !(view == prevView_) || !(bounds == prevContent_);
  // Saved before Notify, so a listener that moves the content causes another notification next
  // frame.
  prevPosition_ = position;
  prevView_ = view;
  prevContent_ = bounds;
  havePrev_ = true;
  if (changed) Notify();
}

// ---- listeners ----

int ScrollRect::AddValueChangedListener(std::function<void(Vec2)> fn) {
  // Not into the list being walked: growing it would move the listener that is running.
  (notifying_ > 0 ? added_ : listeners_).emplace_back(nextId_, std::move(fn));
  return nextId_++;
}

void ScrollRect::RemoveValueChangedListener(int id) {
  // A listener added and removed during the same walk is still waiting here.
  std::erase_if(added_, [id](const auto& l) { return l.first == id; });
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (listeners_[i].first == id) {
      // Erasing during a walk would shift entries under the loop in Notify, so the slot is emptied
      // instead.
      if (notifying_ > 0) {
        listeners_[i].second = nullptr;  // compacted after the walk
        listenersDirty_ = true;
      } else {
        listeners_.erase(listeners_.begin() + long(i));
      }
      return;
    }
}

void ScrollRect::Notify() {
  if (listeners_.empty()) return;
  // Taken once: later listeners get this value even if an earlier one moves the content.
  const Vec2 v = normalizedPosition();
  ++notifying_;
  for (auto& [id, fn] : listeners_) {
    if (!fn) continue;  // removed during this walk
    try {
      fn(v);
    } catch (const std::exception& e) {
      spdlog::error("[ScrollRect] value listener on '{}' threw: {}", gameObject()->Name(), e.what());
    }
  }
  // A nested walk leaves the clean-up to the outermost one, whose loop is still going over
  // listeners_.
  if (--notifying_ > 0) return;
  if (listenersDirty_) {
    std::erase_if(listeners_, [](const auto& l) { return !l.second; });
    listenersDirty_ = false;
  }
  // Listeners added during the walk hear the next change.
  for (auto& l : added_) listeners_.push_back(std::move(l));
  added_.clear();
}

}  // namespace engine
