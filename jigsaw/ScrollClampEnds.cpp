/*
 * Keeps a scroll view's content from being dragged past its ends, and tests whether an item lies
 * wholly inside a viewport. Enabling the component or changing its content starts a short
 * countdown in LateUpdate, which ends by measuring the allowed range of the content's anchored
 * position and clamping to it. After that first measurement, clamping runs from the value-changed
 * listener and, in Manual mode, every LateUpdate too. Both paths use the stored bounds, so a size
 * change has no effect until the bounds are recalculated.
 */
#include "jigsaw/ScrollClampEnds.h"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

namespace game {

namespace {
// The tolerance grows with the values: around 1000 it is about 0.001, and near zero a tiny floor
// takes over.
bool Approximately(float a, float b) {
  return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::min());
}
}  // namespace

bool ScrollClampEnds::HasRefs() const { return scrollRect.Get() && viewport.Get() && content.Get(); }

void ScrollClampEnds::OnEnable() {
  if (!HasRefs()) {
    spdlog::warn("[ScrollClampEnds] Missing refs on '{}'", gameObject()->Name());
    return;
  }
  engine::ScrollRect* view = scrollRect.Get();
  if (mode == ClampMode::BuiltIn) {
    view->movementType = engine::MovementType::Clamped;
    view->elasticity = 0;
  } else {
    // The scroll rect must not limit movement itself here, since ClampNow does it in this mode.
    view->movementType = engine::MovementType::Unrestricted;
  }
  // A non-zero handle means already registered, so enabling again adds no second listener.
  if (clampOnValueChanged && !valueListener_)
    valueListener_ = view->AddValueChangedListener([this](engine::Vec2) {
      // Until the first measurement the bounds mean nothing, so scroll changes are ignored.
      if (ready_) ClampNow(false);
    });
  childCount_ = content->gameObject()->children().size();
  NotifyContentChanged();
}

void ScrollClampEnds::OnDisable() {
  if (valueListener_)
    if (engine::ScrollRect* view = scrollRect.Get()) view->RemoveValueChangedListener(valueListener_);
  valueListener_ = 0;
  // Drops a pending measurement; OnEnable starts a new one.
  recomputeIn_ = -1;
}

// Calling this again during the countdown restarts it, so a burst of changes is measured once,
// after the last.
void ScrollClampEnds::NotifyContentChanged() { recomputeIn_ = 2; }

void ScrollClampEnds::LateUpdate() {
  if (!HasRefs()) return;
  const size_t children = content->gameObject()->children().size();
  // Only the number of children is compared; after resizing or swapping a child, call
  // NotifyContentChanged.
  if (children != childCount_) {
    childCount_ = children;
    if (autoRecalculateOnChildChange) NotifyContentChanged();
  }
  // The test itself counts down: 2 becomes 1 and lays out, then 1 becomes 0 and falls into the
  // branch below. At -1 neither branch runs.
  if (recomputeIn_ > 0 && --recomputeIn_ == 1) {
    // the frame after the change: lay the content out at once, measure at the next one
    if (auto* ui = engine::UISystem::Current()) ui->Layout();
  } else if (recomputeIn_ == 0) {
    recomputeIn_ = -1;
    RecalculateBounds();
    ClampNow(true);
    ready_ = true;
    return;
  }
  if (ready_ && mode == ClampMode::Manual) ClampNow(false);
}

void ScrollClampEnds::RecalculateBounds() {
  if (!HasRefs()) return;
  const engine::ScrollRect* view = scrollRect.Get();
  const float w = viewport->rect().w, h = viewport->rect().h;
  const float cw = content->rect().w, ch = content->rect().h;
  const engine::Vec2 at = content->anchoredPosition();
  if (!view->horizontal) {
    // An axis that doesn't scroll is pinned to where it stands.
    minX_ = maxX_ = at.x;
  } else if (w < cw) {
    // Content 1000 wide in a 400 viewport gives X from -600 to 0; the same heights give Y from 0
    // to 600, as the vertical sign is opposite.
    minX_ = -(cw - w);
    maxX_ = 0;
  } else {
    // Content that fits gets a single allowed position: at 300 in 400, centring gives X 50 and Y
    // -50.
    minX_ = maxX_ = alignStartWhenSmall ? 0 : (w - cw) / 2;
  }
  if (!view->vertical) {
    minY_ = maxY_ = at.y;
  } else if (h < ch) {
    minY_ = 0;
    maxY_ = ch - h;
  } else {
    minY_ = maxY_ = alignStartWhenSmall ? 0 : (ch - h) / 2;
  }
  if (logInfo)
    spdlog::info("[ScrollClampEnds] Bounds X[{},{}]  Y[{},{}]  ct({},{}) vp({},{})", minX_, maxX_, minY_, maxY_, cw, ch, w, h);
}

void ScrollClampEnds::ClampAxis(int axis, float value, float lo, float hi, bool force, float& out, engine::Vec2& velocity) const {
  // std::clamp needs lo <= hi, hence the max.
  out = std::clamp(value, lo, std::max(lo, hi));
  if (mode != ClampMode::Manual || (Approximately(out, value) && !force)) return;
  float& v = axis == 0 ? velocity.x : velocity.y;
  // Only speed heading further out is cancelled, so a fling back into range keeps going.
  if (value < lo && v < 0) v = 0;
  if (value > hi && v > 0) v = 0;
}

void ScrollClampEnds::ClampNow(bool force) {
  if (!HasRefs()) return;
  engine::ScrollRect* view = scrollRect.Get();
  const engine::Vec2 at = content->anchoredPosition();
  engine::Vec2 velocity = view->velocity();
  engine::Vec2 c = at;
  if (view->horizontal) ClampAxis(0, at.x, minX_, maxX_, force, c.x, velocity);
  if (view->vertical) ClampAxis(1, at.y, minY_, maxY_, force, c.y, velocity);
  view->SetVelocity(velocity);
  const engine::Vec2 d = c - at;
  // Unforced moves shorter than 0.00001 units are skipped; the limit is squared to avoid a root.
  if (force || d.x * d.x + d.y * d.y >= 1e-10f) content->SetAnchoredPosition(c);
}

void ScrollClampEnds::Reflect(engine::TypeBuilder<ScrollClampEnds>& t) {
  t.Field("scrollRect", &ScrollClampEnds::scrollRect)
      .Field("viewport", &ScrollClampEnds::viewport)
      .Field("content", &ScrollClampEnds::content)
      .Field("mode", &ScrollClampEnds::mode)
      .Field("autoRecalculateOnChildChange", &ScrollClampEnds::autoRecalculateOnChildChange)
      .Field("clampOnValueChanged", &ScrollClampEnds::clampOnValueChanged)
      .Field("alignStartWhenSmall", &ScrollClampEnds::alignStartWhenSmall)
      .Field("logInfo", &ScrollClampEnds::logInfo);
  t.Method("NotifyContentChanged", &ScrollClampEnds::NotifyContentChanged).Method("RecalculateBounds", &ScrollClampEnds::RecalculateBounds);
}

// Corners are compared in the viewport's local space, so its scale and rotation don't matter. The
// left and bottom edges count as inside, the right and top don't: with x from 0 to 400, a corner
// at exactly 400 fails.
bool ScrollViewExtensions::IsFullyVisible(const engine::RectTransform* item, const engine::RectTransform* viewport) {
  if (!item || !viewport) return false;
  engine::Vec2 corners[4];
  item->GetWorldCorners(corners);
  const engine::Affine2 toViewport = viewport->transform().LocalToWorld().Inverse();
  const engine::Rect r = viewport->rect();
  for (const engine::Vec2& w : corners) {
    const engine::Vec2 p = toViewport.Apply(w);
    if (!(p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h)) return false;
  }
  return true;
}

}  // namespace game
