// The three layout groups: row distributions, grid sizes and cells, placement through the UI
// layout pass, the screen-height scaling of the button column, and invalid counts.
#include <vector>

#include "LayoutFixture.h"
#include "engine/ui/Layout.h"
#include "shell/buttons/ButtonFeatureUI.h"
#include "ui/layout/LayoutGroups.h"

using namespace game;
using layouttest::Vec2;

namespace {
// Builds groups of either type with the same children, and measures the children relative to their
// group so that expected values do not depend on where the canvas puts it.
class LayoutGroupTest : public layouttest::LayoutTest {
 protected:
  /// A group object sized to its content, with `n` children of their own default size.
  template <class G>
  G* Group(int n, std::vector<engine::GameObject*>& children) {
    // Starts at zero size, so any width or height measured later comes from the fitter asking the
    // group for its preferred size.
    engine::GameObject* o = Box("Group", nullptr, {0, 0}, {0, 0});
    auto* fit = o->AddComponent<engine::ContentSizeFitter>();
    fit->horizontalFit = engine::FitMode::PreferredSize;
    fit->verticalFit = engine::FitMode::PreferredSize;
    G* g = o->AddComponent<G>();
    // The items are 30 × 30 while the tests expect 100 × 100, which shows that the group's cell
    // size replaces their own.
    for (int i = 0; i < n; ++i) children.push_back(Box("Item", o, {0, 0}, {30, 30}));
    return g;
  }
  /// A child's rectangle relative to its group's top-left corner (x right, y down).
  static engine::Rect InGroup(engine::GameObject* child) {
    const engine::Rect c = RT(child)->ScreenRect();
    const engine::Rect g = RT(child->parent())->ScreenRect();
    return {c.x - g.x, c.y - g.y, c.w, c.h};
  }
};

// Minimal button whose visibility a test sets by hand through shown, without touching the object's
// active state.
class FeatureButton : public ButtonFeatureUI {
 public:
  bool shown = true;
  bool IsActiveInHierachy() const override { return shown; }
  void OnClick() override {}
};
}  // namespace

TEST_F(LayoutGroupTest, BalancedRowsForEachChildCount) {
  struct Case {
    int children, maxColumns;
    std::vector<int> rows;
  };
  // The row count is children / maxColumns rounded up, and the rows differ by at most one, longer
  // ones first. 7 in 3 columns needs 3 rows: 2 each with 1 left over, so 3, 2, 2. 4 in 3 columns
  // gives 2, 2 and not 3, 1.
  const Case cases[] = {
      {7, 3, {3, 2, 2}}, {5, 3, {3, 2}}, {4, 3, {2, 2}}, {3, 3, {3}},
      {1, 3, {1}},       {8, 3, {3, 3, 2}}, {0, 3, {}},   {10, 4, {4, 3, 3}},
  };
  // Shared by all cases, so Distribute has to clear it: the case with no children runs right after
  // 3, 3, 2 and must come back empty.
  std::vector<int> rows;
  for (const Case& c : cases) {
    CenteredBalancedGridLayout_FitAll::Distribute(c.children, c.maxColumns, rows);
    EXPECT_EQ(rows, c.rows) << c.children << " children, " << c.maxColumns << " columns";
  }
}

TEST_F(LayoutGroupTest, BalancedGridCentresEachRowAndSizesToTheWidestRow) {
  std::vector<engine::GameObject*> items;
  auto* g = Group<CenteredBalancedGridLayout_FitAll>(7, items);
  // Left, right, top, bottom. The four values differ so that a mixed-up side changes a result.
  g->padding = {10, 30, 5, 15};
  engine().ui().Layout();

  // Widest row 3 × 100 + 2 × 10 + both paddings; three rows of 100 with two gaps plus top and bottom.
  const engine::Rect box = RT(g->gameObject())->ScreenRect();
  EXPECT_FLOAT_EQ(box.w, 360);
  EXPECT_FLOAT_EQ(box.h, 340);
  // Every row is centred on the full width, paddings included: the widest starts at 10 + 20.
  EXPECT_FLOAT_EQ(InGroup(items[0]).x, 30);
  EXPECT_FLOAT_EQ(InGroup(items[0]).y, 5);
  // Third item of the first row: 30 + 2 × (100 + 10).
  EXPECT_FLOAT_EQ(InGroup(items[2]).x, 250);
  const engine::Rect second = InGroup(items[3]);  // row of two: (360 - 210) / 2 + 10
  EXPECT_FLOAT_EQ(second.x, 85);
  EXPECT_FLOAT_EQ(second.y, 115);
  EXPECT_FLOAT_EQ(second.w, 100);
  // Second item of the last row: that row starts at 85 like the one above, plus 110. Its y is the
  // top padding 5 plus two steps of 110.
  EXPECT_FLOAT_EQ(InGroup(items[6]).x, 195);
  EXPECT_FLOAT_EQ(InGroup(items[6]).y, 225);
}

TEST_F(LayoutGroupTest, BalancedGridWithoutChildrenIsOnlyItsPadding) {
  std::vector<engine::GameObject*> items;
  auto* g = Group<CenteredBalancedGridLayout_FitAll>(0, items);
  g->padding = {10, 30, 5, 15};
  engine().ui().Layout();
  const engine::Rect box = RT(g->gameObject())->ScreenRect();
  // With no rows the side paddings are not counted and the width is 0, while the height still
  // holds the top and bottom paddings, 5 + 15.
  EXPECT_FLOAT_EQ(box.w, 0);
  EXPECT_FLOAT_EQ(box.h, 20);
  EXPECT_TRUE(g->rowDistribution.empty());
}

TEST_F(LayoutGroupTest, SmartGridSizesAndCells) {
  struct Case {
    int children, columns, rows;
  };
  // Up to 6 × 2 = 12 children the grid is at most 6 wide and adds a second row when needed. Beyond
  // 12 the rows stay at 2 and the columns grow to children / 2 rounded up: 13 gives 7 and 15 gives
  // 8.
  const Case cases[] = {{0, 0, 0}, {5, 5, 1}, {6, 6, 1}, {7, 6, 2}, {12, 6, 2}, {13, 7, 2}, {15, 8, 2}, {16, 8, 2}};
  for (const Case& c : cases) {
    // Starting at -1 makes sure that GridSize writes both results, also for no children, where
    // zeros are expected.
    int columns = -1, rows = -1;
    SmartGridLayoutGroup::GridSize(c.children, 6, 2, columns, rows);
    EXPECT_EQ(columns, c.columns) << c.children;
    EXPECT_EQ(rows, c.rows) << c.children;
  }
  struct CellCase {
    int index, column, row;
  };
  // The first 12 indices fill row by row, 6 to a row. From 12 on, the extra columns fill
  // downwards: 12 and 13 share column 6, and 14 opens column 7.
  const CellCase cells[] = {{0, 0, 0}, {5, 5, 0}, {6, 0, 1}, {11, 5, 1}, {12, 6, 0}, {13, 6, 1}, {14, 7, 0}};
  for (const CellCase& c : cells) {
    const auto cell = SmartGridLayoutGroup::CellOf(c.index, 6, 2);
    EXPECT_EQ(cell.column, c.column) << c.index;
    EXPECT_EQ(cell.row, c.row) << c.index;
  }
}

TEST_F(LayoutGroupTest, SmartGridPlacesFifteenChildrenInEightColumns) {
  std::vector<engine::GameObject*> items;
  auto* g = Group<SmartGridLayoutGroup>(15, items);
  g->spacing = {4, 6};
  items[3]->SetActive(false);  // inactive children take no cell
  items.erase(items.begin() + 3);
  // Replaces the child switched off above, so fifteen are active again and each position in items
  // equals its cell index.
  items.push_back(Box("Item", g->gameObject(), {0, 0}, {30, 30}));
  engine().ui().Layout();

  const engine::Rect box = RT(g->gameObject())->ScreenRect();
  EXPECT_FLOAT_EQ(box.w, 8 * 100 + 7 * 4);
  EXPECT_FLOAT_EQ(box.h, 2 * 100 + 6);
  EXPECT_FLOAT_EQ(InGroup(items[3]).x, 3 * 104);  // the fourth active child takes cell 3
  EXPECT_FLOAT_EQ(InGroup(items[12]).x, 6 * 104);
  EXPECT_FLOAT_EQ(InGroup(items[12]).y, 0);
  // Item 13 sits below item 12 in column 6, one cell plus the vertical spacing down: 100 + 6.
  EXPECT_FLOAT_EQ(InGroup(items[13]).y, 106);
  EXPECT_FLOAT_EQ(InGroup(items[14]).x, 7 * 104);
  EXPECT_FLOAT_EQ(InGroup(items[14]).y, 0);
  EXPECT_FLOAT_EQ(InGroup(items[14]).w, 100);
}

TEST_F(LayoutGroupTest, CountsBelowOneAreClampedAndLogged) {
  // Created before the layout pass, as the messages are expected from that pass.
  layouttest::LogCapture log;
  std::vector<engine::GameObject*> a, b;
  auto* balanced = Group<CenteredBalancedGridLayout_FitAll>(3, a);
  balanced->maxColumns = 0;
  auto* smart = Group<SmartGridLayoutGroup>(3, b);
  smart->itemsPerRow = 0;
  smart->maxRows = 0;
  engine().ui().Layout();

  // maxColumns 0 counts as 1, so each of the three children gets its own row.
  EXPECT_EQ(balanced->rowDistribution, (std::vector<int>{1, 1, 1}));
  // Both limits count as 1, so the first child fills the base grid and the other two each add a
  // column.
  EXPECT_FLOAT_EQ(RT(smart->gameObject())->ScreenRect().w, 300);  // one row of three columns
  EXPECT_FLOAT_EQ(RT(smart->gameObject())->ScreenRect().h, 100);
  EXPECT_NE(log.text().find("[CenteredBalancedGridLayout_FitAll] maxColumns 0"), std::string::npos);
  EXPECT_NE(log.text().find("[SmartGridLayoutGroup]"), std::string::npos);
}

TEST_F(LayoutGroupTest, ColumnSpacingAndScaleFollowTheScreenHeight) {
  engine::GameObject* column = Box("Column", nullptr, {0, 0}, {300, 1200});
  auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
  // The buttons are created before the adaptive component, which collects them when it is enabled.
  std::vector<FeatureButton*> buttons;
  for (int i = 0; i < 3; ++i) buttons.push_back(Box("Feature", column, {0, 0}, {200, 200})->AddComponent<FeatureButton>());
  auto* adaptive = column->AddComponent<AdaptiveVerticalLayout>();
  ASSERT_EQ(adaptive->buttons.size(), 3u);  // found among the descendants when enabled
  EXPECT_EQ(adaptive->layoutGroup.Get(), group);

  // Hidden and given a scale of its own, to show that RefreshFor passes over buttons that are not
  // active.
  buttons[2]->shown = false;
  buttons[2]->transform().SetLocalScale({0.5f, 0.5f});
  struct Case {
    float height, spacing, scale;
  };
  // Between 1920 and 3840 both values grow in a straight line; 2880 is halfway, so the spacing is
  // 80 + 35 and the scale 1 + 0.075. Heights outside that range get the value of the nearer end.
  const Case cases[] = {{1000, 80, 1}, {1920, 80, 1}, {2880, 115, 1.075f}, {3840, 150, 1.15f}, {5000, 150, 1.15f}};
  for (const Case& c : cases) {
    adaptive->RefreshFor(c.height);
    EXPECT_NEAR(group->spacing, c.spacing, 1e-3) << c.height;
    EXPECT_NEAR(buttons[0]->transform().localScale().x, c.scale, 1e-4) << c.height;
    EXPECT_FLOAT_EQ(buttons[2]->transform().localScale().x, 0.5f) << "a hidden button keeps its scale";
  }
  adaptive->RefreshFor(0);  // no screen: nothing changes
  // 150 is left over from the last case, height 5000.
  EXPECT_NEAR(group->spacing, 150, 1e-3);

  layouttest::LogCapture log;
  adaptive->screneHeightBase = 0;  // would divide by zero
  adaptive->RefreshFor(2880);
  // With a zero base height the spacing falls back to its smallest value, 80, and a message is
  // logged.
  EXPECT_NEAR(group->spacing, 80, 1e-3);
  EXPECT_NE(log.text().find("[AdaptiveVerticalLayout]"), std::string::npos);
}
