#pragma once
// The layout protocol. UISystem::Layout() runs it per axis, horizontal first: every
// ILayoutElement reports min / preferred / flexible sizes bottom-up, then rectangles are computed
// top-down, with LayoutGroups placing their children and ContentSizeFitters sizing their object.
// Vertical goes second so text can wrap into widths that are already final.
//
// Layout runs only after something marked it dirty. RectTransform and Text setters, enabling or
// disabling UI components and screen changes do that; after changing the public fields of a
// layout component in code, call SetDirty().
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;
class RectTransform;

/// Something with an opinion about its size on each axis (0: horizontal, 1: vertical).
/// A negative value means "no opinion" for min and preferred; flexible 0 means "does not grow".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Computes the sizes on `axis`; children have been computed already.
  virtual void CalculateLayoutInput(int axis) { (void)axis; }
  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int axis) const = 0;
  /// When two elements on one object both have an opinion, the higher priority wins.
  virtual int LayoutPriority() const { return 0; }
};

/// The sizes of one object on one axis, combined from all its layout elements.
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

/// One child a layout group arranges, with its sizes on the axis being laid out.
struct LayoutChild {
  RectTransform* rect = nullptr;
  LayoutSizes sizes[2];
};

/// 9-way alignment, rows from the top.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
/// Alignment on one axis as a fraction: x from the left, y from the top.
float AlignmentOnAxis(TextAnchor a, int axis);

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

/// Overrides the sizes of its object for the groups that arrange it.
class LayoutElement : public Component, public ILayoutElement {
 public:
  static void Reflect(TypeBuilder<LayoutElement>& t);
  /// Leave this object where it is: groups neither place it nor count it.
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

  float MinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float PreferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float FlexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }

  /// Marks the UI for layout after fields changed in code.
  void SetDirty();
  void OnEnable() override;
  void OnDisable() override;
};

/// Base of the groups that place their (active, not ignored) children.
class LayoutGroup : public Component, public ILayoutElement {
 public:
  static void Reflect(TypeBuilder<LayoutGroup>& t);
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float MinSize(int axis) const override { return totals_[axis].min; }
  float PreferredSize(int axis) const override { return totals_[axis].preferred; }
  float FlexibleSize(int axis) const override { return totals_[axis].flexible; }

  /// Computes this group's sizes on `axis` from its children's sizes.
  virtual void CalculateFromChildren(int axis, std::span<const LayoutChild> children) = 0;
  /// Places the children on `axis` inside this object's rectangle.
  virtual void SetChildren(int axis, std::span<const LayoutChild> children) = 0;

  /// Marks the UI for layout after fields changed in code.
  void SetDirty();
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Offset from the leading edge where content of `requiredSpace` starts, per the alignment.
  float StartOffset(int axis, float requiredSpace) const;
  /// Size of this group's rectangle on `axis`.
  float RectSize(int axis) const;
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  /// Keeps the child's own size and only moves it.
  void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos) const;
  /// The child's own size from its anchors and sizeDelta in this group's current rectangle (its
  /// rect from the last layout may be stale while the pass runs top-down).
  float ChildSize(RectTransform* child, int axis) const;
  LayoutSizes totals_[2];
};

/// Places children in a row (Horizontal) or a column (Vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true, childControlHeight = true;
  bool childForceExpandWidth = true, childForceExpandHeight = true;

  void CalculateFromChildren(int axis, std::span<const LayoutChild> children) override;
  void SetChildren(int axis, std::span<const LayoutChild> children) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void ChildSizes(const LayoutChild& c, int axis, float& min, float& pref, float& flex) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Places children in cells of one size, row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
 public:
  static void Reflect(TypeBuilder<GridLayoutGroup>& t);
  Vec2 cellSize{100, 100};
  Vec2 spacing{};
  GridConstraint constraint = GridConstraint::Flexible;
  /// Columns or rows for the fixed constraints; values below 1 count as 1.
  int constraintCount = 2;

  void CalculateFromChildren(int axis, std::span<const LayoutChild> children) override;
  void SetChildren(int axis, std::span<const LayoutChild> children) override;

  /// Columns and rows used for `count` children in the current rectangle.
  void CellCounts(int count, int& columns, int& rows) const;

 private:
  int ClampedCount() const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own object to the min or preferred size of its layout elements.
class ContentSizeFitter : public Component {
 public:
  static void Reflect(TypeBuilder<ContentSizeFitter>& t);
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetDirty();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
