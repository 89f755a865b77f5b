/*
 * Sizes and places children for three layouts. The column reads the screen height, blends between
 * its minimum and maximum spacing and scale, and marks the layout dirty so that the new values are
 * used. The two grids answer a size request for each axis and then place the children on that
 * axis. The balanced grid works out its rows in the horizontal request and reuses them in the
 * passes that follow, so that request has to come first, while the other grid computes its counts
 * anew in each pass.
 */
#include "ui/layout/LayoutGroups.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"
#include "shell/buttons/ButtonFeatureUI.h"

namespace game {

namespace {
// Rounds a / b up in whole numbers, for a of 0 or more and b of 1 or more: 7 over 3 becomes 9 / 3
// = 3.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

// ---- AdaptiveVerticalLayout ----

void AdaptiveVerticalLayout::Reflect(engine::TypeBuilder<AdaptiveVerticalLayout>& t) {
  t.Field("layoutGroup", &AdaptiveVerticalLayout::layoutGroup)
      .Field("content", &AdaptiveVerticalLayout::content)
      .Field("screneHeightBase", &AdaptiveVerticalLayout::screneHeightBase)
      .Field("minItemScale", &AdaptiveVerticalLayout::minItemScale)
      .Field("maxItemScale", &AdaptiveVerticalLayout::maxItemScale)
      .Field("minSpacing", &AdaptiveVerticalLayout::minSpacing)
      .Field("maxSpacing", &AdaptiveVerticalLayout::maxSpacing)
      .Field("buttons", &AdaptiveVerticalLayout::buttons);
  t.Method("Refresh", &AdaptiveVerticalLayout::Refresh);
}

void AdaptiveVerticalLayout::Awake() {
  if (!layoutGroup) layoutGroup.Set(GetComponent<engine::VerticalLayoutGroup>());
  if (!content) content.Set(GetComponent<engine::RectTransform>());
}

void AdaptiveVerticalLayout::OnEnable() {
  // The list is rebuilt at each enable from the objects below this one, so whatever was stored in
  // it before is dropped.
  buttons.clear();
  std::vector<ButtonFeatureUI*> found;
  for (auto& child : gameObject()->children()) child->GetComponentsInChildren(found, true);
  for (ButtonFeatureUI* b : found) buttons.emplace_back(b);
  Refresh();
}

void AdaptiveVerticalLayout::Refresh() { RefreshFor(engine::UISystem::ScreenHeight()); }

void AdaptiveVerticalLayout::RefreshFor(float h) {
  if (h <= 0) return;
  float base = screneHeightBase;
  // The negated test also catches NaN. With base set to h, t becomes 0 and the minimum spacing and
  // scale apply; the field itself keeps its value.
  if (!(base > 0)) {
    // A base of 0 would divide by zero; treat the screen as the base size.
    if (!warnedBase_) spdlog::warn("[AdaptiveVerticalLayout] screneHeightBase {} is not positive; using the screen height", base);
    warnedBase_ = true;
    base = h;
  }
  // Screens up to the base height give 0, and those of twice the base or more give 1. The
  // smoothstep in s flattens the change near both ends. With the default fields, a height of 2880
  // gives t = 0.5 and s = 0.5, so the spacing is 115 and the scale 1.075.
  const float t = std::clamp((h - base) / base, 0.0f, 1.0f);
  const float s = 3 * t * t - 2 * t * t * t;
  const float spacing = minSpacing + (maxSpacing - minSpacing) * s;
  const float scale = minItemScale + (maxItemScale - minItemScale) * s;
  for (auto& ref : buttons) {
    ButtonFeatureUI* b = ref.Get();
    if (!b || !b->IsActiveInHierachy()) continue;
    b->transform().SetLocalScale({scale, scale});
  }
  if (auto* g = layoutGroup.Get()) {
    g->spacing = spacing;
    g->SetDirty();
  }
  engine::UISystem::MarkLayoutDirty();
}

// ---- CenteredBalancedGridLayout_FitAll ----

void CenteredBalancedGridLayout_FitAll::Reflect(engine::TypeBuilder<CenteredBalancedGridLayout_FitAll>& t) {
  t.Base<engine::LayoutGroup>()
      .Field("cellSize", &CenteredBalancedGridLayout_FitAll::cellSize)
      .Field("spacing", &CenteredBalancedGridLayout_FitAll::spacing)
      .Field("maxColumns", &CenteredBalancedGridLayout_FitAll::maxColumns)
      .Field("rowDistribution", &CenteredBalancedGridLayout_FitAll::rowDistribution);
}

void CenteredBalancedGridLayout_FitAll::Distribute(int n, int maxColumns, std::vector<int>& out) {
  out.clear();
  const int m = std::max(1, maxColumns);
  while (n > 0) {
    // Each turn asks how many rows the remaining children need at the limit and gives this row its
    // rounded-up share, so longer rows come first: 7 children at 3 per row become 3, 2, 2 and not
    // 3, 3, 1.
    const int rows = CeilDiv(n, m);
    const int k = std::min(m, CeilDiv(n, rows));
    out.push_back(k);
    n -= k;
  }
}

int CenteredBalancedGridLayout_FitAll::Columns() {
  if (maxColumns >= 1) return maxColumns;
  if (!warned_) spdlog::warn("[CenteredBalancedGridLayout_FitAll] maxColumns {} is below 1; using 1", maxColumns);
  warned_ = true;
  return 1;
}

float CenteredBalancedGridLayout_FitAll::RowWidth(int k) const {
  return cellSize.x * float(k) + spacing.x * float(std::max(k - 1, 0)) + padding.Horizontal();
}

void CenteredBalancedGridLayout_FitAll::CalculateFromChildren(int axis, std::span<const engine::LayoutChild> children) {
  if (axis == 0) {
    Distribute(int(children.size()), Columns(), rowDistribution);
    width_ = 0;
    for (int k : rowDistribution) width_ = std::max(width_, RowWidth(k));
    totals_[0] = {width_, width_, 0};
    return;
  }
  const int r = int(rowDistribution.size());
  const float h = cellSize.y * float(r) + spacing.y * float(std::max(r - 1, 0)) + padding.Vertical();
  totals_[1] = {h, h, 0};
}

void CenteredBalancedGridLayout_FitAll::SetChildren(int axis, std::span<const engine::LayoutChild> children) {
  float y = padding.top;
  // Counts children across all rows, so the checks against children.size() end the loop if the
  // rows were split for more children than are passed now.
  size_t next = 0;
  for (int k : rowDistribution) {
    const float c = cellSize.x * float(k) + spacing.x * float(std::max(k - 1, 0));
    const float x0 = (width_ - c) * 0.5f + padding.left;
    for (int j = 0; j < k && next < children.size(); ++j, ++next) {
      engine::RectTransform* rt = children[next].rect;
      if (axis == 0) SetChildAlongAxis(rt, 0, x0 + (cellSize.x + spacing.x) * float(j), cellSize.x);
      else SetChildAlongAxis(rt, 1, y, cellSize.y);
    }
    if (next >= children.size()) break;
    y += cellSize.y + spacing.y;
  }
}

// ---- SmartGridLayoutGroup ----

void SmartGridLayoutGroup::Reflect(engine::TypeBuilder<SmartGridLayoutGroup>& t) {
  t.Base<engine::LayoutGroup>()
      .Field("itemsPerRow", &SmartGridLayoutGroup::itemsPerRow)
      .Field("maxRows", &SmartGridLayoutGroup::maxRows)
      .Field("cellSize", &SmartGridLayoutGroup::cellSize)
      .Field("spacing", &SmartGridLayoutGroup::spacing);
}

void SmartGridLayoutGroup::GridSize(int n, int perRow, int maxRows, int& columns, int& rows) {
  perRow = std::max(1, perRow);
  maxRows = std::max(1, maxRows);
  if (n <= 0) {
    columns = rows = 0;
    return;
  }
  const int cells = perRow * maxRows;
  // Children up to perRow * maxRows fill rows of perRow; the rest go into extra columns of maxRows
  // cells. With 6 per row and 2 rows, 4 children give 4 columns and 1 row, and 15 give 6 + 2 = 8
  // columns and 2 rows.
  columns = n <= cells ? std::min(n, perRow) : perRow + CeilDiv(n - cells, maxRows);
  rows = std::min(maxRows, CeilDiv(n, perRow));
}

SmartGridLayoutGroup::Cell SmartGridLayoutGroup::CellOf(int i, int perRow, int maxRows) {
  perRow = std::max(1, perRow);
  maxRows = std::max(1, maxRows);
  if (i < perRow * maxRows) return {i % perRow, i / perRow};
  // Past the full block the order changes from row by row to column by column: with 6 per row and
  // 2 rows, child 12 goes to column 6, row 0, child 13 to the row below it, and child 14 to column
  // 7, row 0.
  const int l = i - perRow * maxRows;
  return {perRow + l / maxRows, l % maxRows};
}

// Hands out counts of at least 1 and leaves the fields untouched. The warning is logged once per
// component, while the clamping happens on each call.
void SmartGridLayoutGroup::Counts(int& perRow, int& rows) {
  perRow = itemsPerRow;
  rows = maxRows;
  if (perRow >= 1 && rows >= 1) return;
  if (!warned_)
    spdlog::warn("[SmartGridLayoutGroup] itemsPerRow {} and maxRows {} must be at least 1; clamped", itemsPerRow, maxRows);
  warned_ = true;
  perRow = std::max(1, perRow);
  rows = std::max(1, rows);
}

SmartGridLayoutGroup::AxisGrid SmartGridLayoutGroup::Axis(int axis, int childCount) {
  AxisGrid g;
  int columns = 0, rows = 0;
  Counts(g.perRow, g.maxRows);
  GridSize(childCount, g.perRow, g.maxRows, columns, rows);
  const int count = axis == 0 ? columns : rows;
  g.cell = axis == 0 ? cellSize.x : cellSize.y;
  g.gap = axis == 0 ? spacing.x : spacing.y;
  const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  g.extent = g.cell * float(count) + pad + g.gap * float(std::max(count - 1, 0));
  return g;
}

void SmartGridLayoutGroup::CalculateFromChildren(int axis, std::span<const engine::LayoutChild> children) {
  const float size = Axis(axis, int(children.size())).extent;
  totals_[axis] = {size, size, 0};
}

void SmartGridLayoutGroup::SetChildren(int axis, std::span<const engine::LayoutChild> children) {
  // The size request uses the same Axis call, so both passes agree on counts and extent as long as
  // the number of children is unchanged.
  const AxisGrid g = Axis(axis, int(children.size()));
  const float start = StartOffset(axis, g.extent);
  for (size_t i = 0; i < children.size(); ++i) {
    const Cell c = CellOf(int(i), g.perRow, g.maxRows);
    const int k = axis == 0 ? c.column : c.row;
    SetChildAlongAxis(children[i].rect, axis, start + (g.cell + g.gap) * float(k), g.cell);
  }
}

}  // namespace game
