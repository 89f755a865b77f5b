#pragma once
// ScrollClampEnds keeps a scroll view's content between its ends: by clamping the content itself
// every frame (Manual) or by switching the scroll view to its own clamped movement (BuiltIn). The
// ends are recomputed two frames after the content's children change (one frame for the change,
// one for its layout); content smaller than the viewport sits at the start or in the middle.
// ScrollViewExtensions::IsFullyVisible tells whether an item lies wholly inside a viewport.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

enum class ClampMode { Manual = 0, BuiltIn = 1 };

class ScrollClampEnds : public engine::Component {
 public:
  engine::ObjectRef<engine::ScrollRect> scrollRect;
  engine::ObjectRef<engine::RectTransform> viewport;
  engine::ObjectRef<engine::RectTransform> content;
  ClampMode mode = ClampMode::Manual;
  bool autoRecalculateOnChildChange = true;
  bool clampOnValueChanged = true;
  bool alignStartWhenSmall = true;
  bool logInfo = false;

  /// Recomputes the ends at the next frames (whatever autoRecalculateOnChildChange says).
  void NotifyContentChanged();
  void RecalculateBounds();
  void ClampNow(bool force);

  float MinX() const { return minX_; }
  float MaxX() const { return maxX_; }
  float MinY() const { return minY_; }
  float MaxY() const { return maxY_; }
  bool Ready() const { return ready_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  static void Reflect(engine::TypeBuilder<ScrollClampEnds>& t);

 private:
  bool HasRefs() const;
  void ClampAxis(int axis, float value, float lo, float hi, bool force, float& out, engine::Vec2& velocity) const;

  float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  bool ready_ = false;
  int recomputeIn_ = -1;  // frames until the ends are recomputed; -1: none pending
  size_t childCount_ = 0;
  int valueListener_ = 0;
};

struct ScrollViewExtensions {
  /// True when all four corners of `item` lie inside `viewport` (left and bottom edges inclusive,
  /// right and top exclusive); false when either is missing.
  static bool IsFullyVisible(const engine::RectTransform* item, const engine::RectTransform* viewport);
};

}  // namespace game
