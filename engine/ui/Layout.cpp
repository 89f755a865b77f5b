/*
 * Turns child sizes into group totals, and those totals into child rectangles, for rows, columns
 * and grids. On each axis CalculateFromChildren must run before SetChildren: rows and columns read
 * the totals_ it stored to share out space. Horizontal must be finished before vertical, because a
 * grid derives its row count from the width its rectangle has by then. Groups place children
 * through the LayoutGroup helpers, which write the child's anchors, size and position directly
 * without requesting another layout. The components' SetDirty, OnEnable and OnDisable only ask
 * UISystem for a later pass.
 */
#include "engine/ui/Layout.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

/// Padding in data: [left, right, top, bottom].
template <>
struct Codec<Padding> {
  // Accepts exactly four numbers. Anything else is reported through ctx and leaves v as it was, so
  // a malformed entry keeps the padding already there.
  static void Read(Padding& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (j.is_array() && j.size() == 4 && std::all_of(j.begin(), j.end(), [](auto& x) { return x.is_number(); }))
      v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    else
      ctx.Expected(path, "[left, right, top, bottom]", j);
  }
  static nlohmann::json Write(const Padding& v, SaveContext&) { return nlohmann::json::array({v.left, v.right, v.top, v.bottom}); }
};

// Relies on TextAnchor listing three columns per row: the remainder is the column, the quotient
// the row. MiddleRight is 5, giving 2 * 0.5 = 1 on x and 1 * 0.5 = 0.5 on y. Reordering the enum
// would break this.
float AlignmentOnAxis(TextAnchor a, int axis) {
  int i = static_cast<int>(a);
  return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}

// ---- LayoutElement ----

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  // These are bound as plain members with no setter, so writing one does not mark the layout dirty
  // by itself.
  t.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("layoutPriority", &LayoutElement::layoutPriority);
}
void LayoutElement::SetDirty() { UISystem::MarkLayoutDirty(); }
void LayoutElement::OnEnable() { SetDirty(); }
void LayoutElement::OnDisable() { SetDirty(); }

// ---- LayoutGroup ----

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
  t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}
void LayoutGroup::SetDirty() { UISystem::MarkLayoutDirty(); }
void LayoutGroup::OnEnable() { SetDirty(); }
void LayoutGroup::OnDisable() { SetDirty(); }

// Reads the rectangle as the running pass has left it, so this group's own size on the axis must
// be settled before its children are placed.
float LayoutGroup::RectSize(int axis) const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return 0;
  return axis == 0 ? rt->rect().w : rt->rect().h;
}

// requiredSpace excludes padding, which is added here. With width 300, padding 10 + 10, content
// 200 and centre alignment, the surplus is 80 and the start is 10 + 40 = 50. Content that is too
// large makes the surplus negative, so centred content overflows both edges equally beyond the
// padding.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  float surplus = RectSize(axis) - (requiredSpace + pad);
  float lead = axis == 0 ? padding.left : padding.top;
  return lead + surplus * AlignmentOnAxis(childAlignment, axis);
}

// RectTransform befriends LayoutGroup, and friendship is not inherited, so derived groups have to
// go through this helper to reach SetInsetAndSize.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  child->SetInsetAndSize(axis, pos, size);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos) const {
  child->SetInsetAndSize(axis, pos, ChildSize(child, axis));
}

// Once a group has placed the child its anchors coincide, the span is 0 and sizeDelta alone is the
// size, so repeated passes give the same answer.
float LayoutGroup::ChildSize(RectTransform* child, int axis) const {
  float span = axis == 0 ? child->anchorMax().x - child->anchorMin().x : child->anchorMax().y - child->anchorMin().y;
  return (axis == 0 ? child->sizeDelta().x : child->sizeDelta().y) + RectSize(axis) * span;
}

// ---- Horizontal / Vertical ----

namespace {
// Members of the shared base seen as members of T, which is what TypeBuilder<T> takes.
template <class T, class V>
V T::*Member(V HorizontalOrVerticalLayoutGroup::*m) {
  return static_cast<V T::*>(m);
}

template <class T>
void ReflectRowOrColumn(TypeBuilder<T>& t) {
  t.template Base<LayoutGroup>()
      .Field("spacing", Member<T>(&HorizontalOrVerticalLayoutGroup::spacing))
      .Field("childControlWidth", Member<T>(&HorizontalOrVerticalLayoutGroup::childControlWidth))
      .Field("childControlHeight", Member<T>(&HorizontalOrVerticalLayoutGroup::childControlHeight))
      .Field("childForceExpandWidth", Member<T>(&HorizontalOrVerticalLayoutGroup::childForceExpandWidth))
      .Field("childForceExpandHeight", Member<T>(&HorizontalOrVerticalLayoutGroup::childForceExpandHeight));
}
}  // namespace

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) { ReflectRowOrColumn(t); }
void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) { ReflectRowOrColumn(t); }

// Guarantees pref >= min, which the clamp and the interpolation in SetChildren depend on.
void HorizontalOrVerticalLayoutGroup::ChildSizes(const LayoutChild& c, int axis, float& min, float& pref, float& flex) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = c.sizes[axis].min;
    pref = std::max(min, c.sizes[axis].preferred);
    flex = c.sizes[axis].flexible;
  } else {
    // Uncontrolled children keep their own size and count with it.
    min = pref = ChildSize(c.rect, axis);
    flex = 0;
  }
  // Force expand gives even an uncontrolled child a share of the surplus. Its slot grows while the
  // child keeps its size and is aligned inside the slot.
  if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateFromChildren(int axis, std::span<const LayoutChild> children) {
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  // True when the axis is the one the children are stacked on: x for a row, y for a column. Sizes
  // add up along it, and the largest child decides across it.
  bool along = (axis == 1) == vertical_;
  LayoutSizes t{pad, pad, 0};
  for (auto& c : children) {
    float min, pref, flex;
    ChildSizes(c, axis, min, pref, flex);
    if (along) {
      t.min += min + spacing;
      t.preferred += pref + spacing;
      t.flexible += flex;
    } else {
      t.min = std::max(t.min, min + pad);
      t.preferred = std::max(t.preferred, pref + pad);
      t.flexible = std::max(t.flexible, flex);
    }
  }
  // The loop added one spacing per child, but gaps exist only between them. Two children of min 50
  // and preferred 100 with padding 20 and spacing 5 give min 125 and preferred 225. An empty group
  // must skip this or it would report less than its padding.
  if (along && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.preferred, t.min);
  totals_[axis] = t;
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis, std::span<const LayoutChild> children) {
  float size = RectSize(axis);
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float align = AlignmentOnAxis(childAlignment, axis);
  bool along = (axis == 1) == vertical_;
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  if (!along) {
    float inner = size - pad;
    for (auto& c : children) {
      float min, pref, flex;
      ChildSizes(c, axis, min, pref, flex);
      // A flexible child fills the inner space, others stop at their preferred size, and none goes
      // below min. With inner 280, min 50 and preferred 100, the result is 280 if flexible and 100
      // if not. A min above inner overflows.
      float required = std::clamp(inner, min, flex > 0 ? std::max(min, size) : pref);
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(c.rect, axis, start, required);
      } else {
        float offset = (required - ChildSize(c.rect, axis)) * align;
        SetChildPositionAlongAxis(c.rect, axis, start + offset);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  const LayoutSizes& t = totals_[axis];
  float flexMult = 0, minMaxLerp = 0;
  float surplus = size - t.preferred;
  if (surplus > 0) {
    // Surplus either moves the whole block or is shared, not both. The padding is subtracted
    // because StartOffset adds it again.
    if (t.flexible == 0) pos = StartOffset(axis, t.preferred - pad);
    else flexMult = surplus / t.flexible;
  }
  // Below the preferred total, all children shrink by the same fraction of their own range. With
  // totals 125 and 225 and size 175 the factor is 0.5, so children of 50 to 100 get 75 each. The
  // check avoids dividing by zero when there is no range.
  if (t.min != t.preferred) minMaxLerp = Clamp01((size - t.min) / (t.preferred - t.min));
  for (auto& c : children) {
    float min, pref, flex;
    ChildSizes(c, axis, min, pref, flex);
    // With size 325 in the same example, the surplus of 100 over a flexible total of 2 adds 50 to
    // each child, making 150.
    float childSize = Lerp(min, pref, minMaxLerp) + flex * flexMult;
    if (control) {
      SetChildAlongAxis(c.rect, axis, pos, childSize);
    } else {
      float offset = (childSize - ChildSize(c.rect, axis)) * align;
      SetChildPositionAlongAxis(c.rect, axis, pos + offset);
    }
    // Advances by the slot rather than the child's own size, so an uncontrolled child smaller than
    // its slot does not pull the next one closer.
    pos += childSize + spacing;
  }
}

// ---- Grid ----

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::ClampedCount() const {
  if (constraintCount >= 1) return constraintCount;
  // The flag is shared by all grids, so only the first bad count met is logged.
  static bool logged = false;
  if (!logged) {
    logged = true;
    spdlog::warn("[GridLayoutGroup] constraintCount {} on '{}' is below 1; using 1", constraintCount,
                 gameObject() ? gameObject()->Name() : "?");
  }
  return 1;
}

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
  count = std::max(count, 0);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = ClampedCount();
    rows = count > 0 ? (count + columns - 1) / columns : 0;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = ClampedCount();
    columns = count > 0 ? (count + rows - 1) / rows : 0;
  } else {
    float width = RectSize(0) - padding.Horizontal();
    // n columns need only n - 1 gaps, hence the extra spacing in the numerator: width 320 with
    // cell 100 and gap 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing a column
    // that fits exactly. A step of zero or less falls back to one column.
    columns = cellSize.x + spacing.x > 0 ? int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))) : 1;
    columns = std::max(1, columns);
    // Division rounded up: 7 children in 3 columns take 3 rows.
    rows = count > 0 ? (count + columns - 1) / columns : 0;
  }
  // Fewer children than a full row: the content is only as wide as the children.
  if (constraint != GridConstraint::FixedRowCount) columns = std::min(columns, std::max(count, 1));
}

void GridLayoutGroup::CalculateFromChildren(int axis, std::span<const LayoutChild> children) {
  int n = static_cast<int>(children.size());
  int minCells, prefCells;
  if (axis == 0) {
    if (constraint == GridConstraint::FixedColumnCount) {
      minCells = prefCells = ClampedCount();
    } else if (constraint == GridConstraint::FixedRowCount) {
      minCells = prefCells = n > 0 ? (n + ClampedCount() - 1) / ClampedCount() : 0;
    } else {
      minCells = 1;
      // Prefers a roughly square grid, so 7 children ask for 3 columns, while the minimum stays at
      // a single column.
      prefCells = int(std::ceil(std::sqrt(float(n))));
    }
  } else {
    int cols, rows;
    CellCounts(n, cols, rows);
    minCells = prefCells = rows;
  }
  float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  // Three cells of 100 with gap 10 and padding 20 need 340. Zero cells need just the padding,
  // since the gap count is held at 0.
  auto extent = [&](int cells) { return pad + cells * cell + std::max(0, cells - 1) * gap; };
  totals_[axis] = {extent(minCells), extent(std::max(minCells, prefCells)), 0};
}

void GridLayoutGroup::SetChildren(int axis, std::span<const LayoutChild> children) {
  if (axis == 0) {
    // Widths now; every position waits for the vertical pass, when the width is final.
    for (auto& c : children) SetChildAlongAxis(c.rect, 0, 0, cellSize.x);
    return;
  }
  int n = static_cast<int>(children.size());
  int cols, rows;
  CellCounts(n, cols, rows);
  // An empty grid ends here, before the remainder and division by cols below.
  if (cols <= 0 || rows <= 0) return;
  float reqX = cols * cellSize.x + (cols - 1) * spacing.x;
  float reqY = rows * cellSize.y + (rows - 1) * spacing.y;
  float startX = StartOffset(0, reqX), startY = StartOffset(1, reqY);
  for (int i = 0; i < n; ++i) {
    // Fills left to right, then down: with 3 columns, child 4 lands at column 1, row 1.
    int cx = i % cols, cy = i / cols;
    SetChildAlongAxis(children[i].rect, 0, startX + (cellSize.x + spacing.x) * cx, cellSize.x);
    SetChildAlongAxis(children[i].rect, 1, startY + (cellSize.y + spacing.y) * cy, cellSize.y);
  }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  // This component only holds the two modes; the layout pass applies them.
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}
void ContentSizeFitter::SetDirty() { UISystem::MarkLayoutDirty(); }
void ContentSizeFitter::OnEnable() { SetDirty(); }
void ContentSizeFitter::OnDisable() { SetDirty(); }

}  // namespace engine
