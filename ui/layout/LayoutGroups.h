#pragma once
// Layouts the stock groups do not give: a column of feature buttons that spreads and grows with the
// screen height, balanced centred rows of at most maxColumns cells, and a grid of a fixed number of
// rows that widens with extra columns once its cells are full.
#include <span>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/entity/SceneEntity.h"

namespace game {

class ButtonFeatureUI;

/// Scales the buttons of a vertical column and its spacing with the screen height.
class AdaptiveVerticalLayout : public engine::Component {
 public:
  engine::ObjectRef<engine::VerticalLayoutGroup> layoutGroup;
  engine::ObjectRef<engine::RectTransform> content;
  float screneHeightBase = 1920;
  float minItemScale = 1;
  float maxItemScale = 1.15f;
  float minSpacing = 80;
  float maxSpacing = 150;
  std::vector<engine::ObjectRef<ButtonFeatureUI>> buttons;

  /// Applies the spacing and scale for the current screen height.
  void Refresh();
  /// Applies the spacing and scale for a screen of height `screenHeight`.
  void RefreshFor(float screenHeight);

  void Awake() override;
  void OnEnable() override;
  static void Reflect(engine::TypeBuilder<AdaptiveVerticalLayout>& t);

 private:
  bool warnedBase_ = false;
};

/// Rows of at most maxColumns children, as even as possible, each row centred.
class CenteredBalancedGridLayout_FitAll : public engine::LayoutGroup {
 public:
  engine::Vec2 cellSize{100, 100};
  engine::Vec2 spacing{10, 10};
  int maxColumns = 3;
  /// Children per row, top row first (recomputed at every horizontal size request).
  std::vector<int> rowDistribution;

  /// Splits `count` children into rows of at most `maxColumns` (below 1 counts as 1).
  static void Distribute(int count, int maxColumns, std::vector<int>& out);

  void CalculateFromChildren(int axis, std::span<const engine::LayoutChild> children) override;
  void SetChildren(int axis, std::span<const engine::LayoutChild> children) override;
  static void Reflect(engine::TypeBuilder<CenteredBalancedGridLayout_FitAll>& t);

 private:
  int Columns();
  float RowWidth(int k) const;
  float width_ = 0;
  bool warned_ = false;
};

/// A grid of maxRows rows, itemsPerRow wide, that grows extra columns on the right.
class SmartGridLayoutGroup : public engine::LayoutGroup {
 public:
  int itemsPerRow = 6;
  int maxRows = 2;
  engine::Vec2 cellSize{100, 100};
  engine::Vec2 spacing{0, 0};

  struct Cell {
    int column = 0, row = 0;
  };
  /// Columns and rows for `count` children (counts below 1 count as 1).
  static void GridSize(int count, int itemsPerRow, int maxRows, int& columns, int& rows);
  /// Cell of the child at `index`.
  static Cell CellOf(int index, int itemsPerRow, int maxRows);

  void CalculateFromChildren(int axis, std::span<const engine::LayoutChild> children) override;
  void SetChildren(int axis, std::span<const engine::LayoutChild> children) override;
  static void Reflect(engine::TypeBuilder<SmartGridLayoutGroup>& t);

 private:
  void Counts(int& perRow, int& rows);
  /// One axis of the grid for `childCount` children: counts, cell, gap and the whole extent.
  struct AxisGrid {
    int perRow = 0, maxRows = 0;
    float cell = 0, gap = 0, extent = 0;
  };
  AxisGrid Axis(int axis, int childCount);
  bool warned_ = false;
};

}  // namespace game
