/*
 * Builds small UI trees with group, grid, fitter and text components and compares the screen
 * rectangles that layout gives them with sums worked out by hand. Children are made with sizes of
 * their own that differ from the expected ones, so a rectangle shows whether the group or the
 * child decided it. Most group tests read rectangles straight after a change. The text tests swap
 * in a FakeRenderer with known character widths, which makes the line breaks predictable.
 */
#include "UITestSupport.h"

#include "engine/ui/Text.h"

namespace uitest {
namespace {

class LayoutTest : public UIFixture {
 protected:
  /// A child for a group, with the sizes a LayoutElement gives it.
  GameObject* Item(GameObject* group, const char* name, float minW, float prefW, float minH, float prefH, float flexW = -1) {
    // The 10x10 given here is what remains if no group sizes the object, which is how the ignored
    // child is recognised later.
    GameObject* o = Box(name, group, {0, 0}, {10, 10});
    auto* e = o->AddComponent<LayoutElement>();
    e->minWidth = minW;
    e->preferredWidth = prefW;
    e->minHeight = minH;
    e->preferredHeight = prefH;
    e->flexibleWidth = flexW;
    return o;
  }
  /// Screen rect relative to the top-left of `group`.
  Rect InGroup(GameObject* group, GameObject* child) {
    // Tests call this right after changing a size, with no Layout() or Frame() between, so they
    // rely on ScreenRect giving the settled layout.
    Rect g = ScreenRect(group), c = ScreenRect(child);
    // Just the position becomes relative. Width and height stay in screen pixels, which equal
    // canvas units here because the test canvas is 1080x1920 at scale 1.
    return {c.x - g.x, c.y - g.y, c.w, c.h};
  }
};

TEST_F(LayoutTest, HorizontalExpandsChildrenIntoSpareWidth) {
  GameObject* g = Box("Row", nullptr, {0, 0}, {600, 100});
  auto* h = g->AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom. It leaves 600 - 20 - 2 * 10 = 560 for the children's
  // widths and 100 - 10 = 90 for their height.
  h->padding = {10, 10, 5, 5};
  h->spacing = 10;
  GameObject* a = Item(g, "A", 0, 100, 0, 40);
  GameObject* b = Item(g, "B", 0, 100, 0, 40);
  GameObject* c = Item(g, "C", 0, 100, 0, 40);
  // 560 of content width, 300 preferred, 260 spread over three expanding children.
  float w = 100 + 260 / 3.0f;
  // The height is 90 although 40 is preferred: the expand flags keep their defaults in this test,
  // and those stretch children across the row as well as along it.
  ExpectRectNear(InGroup(g, a), {10, 5, w, 90});
  ExpectRectNear(InGroup(g, b), {10 + w + 10, 5, w, 90});
  ExpectRectNear(InGroup(g, c), {10 + 2 * (w + 10), 5, w, 90});
}

TEST_F(LayoutTest, HorizontalShrinksFromPreferredTowardMinimum) {
  GameObject* g = Box("Row", nullptr, {0, 0}, {150, 50});
  auto* h = g->AddComponent<HorizontalLayoutGroup>();
  // With expansion off, the only thing left to decide the widths is the shortage: 200 preferred in
  // a row of 150.
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  GameObject* a = Item(g, "A", 50, 100, 0, 50);
  GameObject* b = Item(g, "B", 50, 100, 0, 50);
  // The minimums take 100 of the 150. The other 50 is half of the 100 between minimum and
  // preferred, so each child gets 50 + 0.5 * 50 = 75.
  ExpectRectNear(InGroup(g, a), {0, 0, 75, 50});
  ExpectRectNear(InGroup(g, b), {75, 0, 75, 50});
}

TEST_F(LayoutTest, VerticalAlignsUnexpandedChildrenAndSkipsIgnoredOnes) {
  GameObject* g = Box("Column", nullptr, {0, 0}, {200, 500});
  auto* v = g->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandWidth = v->childForceExpandHeight = false;
  v->childAlignment = TextAnchor::MiddleCenter;
  v->spacing = 20;
  GameObject* a = Item(g, "A", 0, 80, 0, 50);
  // Sits between A and B and asks for 999, so counting it would visibly move both of them.
  GameObject* loose = Item(g, "Loose", 0, 80, 0, 999);
  loose->GetComponent<LayoutElement>()->ignoreLayout = true;
  GameObject* b = Item(g, "B", 0, 80, 0, 100);
  // 170 of content centred in 500: it starts 165 from the top.
  ExpectRectNear(InGroup(g, a), {60, 165, 80, 50});
  // B follows A and one gap: 165 + 50 + 20 = 235. Across the column, 80 centred in 200 starts at
  // 60. A second gap for the ignored child would push B further down.
  ExpectRectNear(InGroup(g, b), {60, 235, 80, 100});
  // Still the 10 from Item(): the group neither places nor sizes an ignored child.
  EXPECT_NEAR(ScreenRect(loose).h, 10, 0.01f);
}

TEST_F(LayoutTest, UncontrolledChildrenKeepTheirOwnSizeAsItChanges) {
  GameObject* g = Box("Row", nullptr, {0, 0}, {400, 100});
  auto* h = g->AddComponent<HorizontalLayoutGroup>();
  // With control off, the group reads each child's own rect size and only sets positions, so these
  // children need no LayoutElement.
  h->childControlWidth = h->childControlHeight = false;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  h->spacing = 10;
  GameObject* a = Box("A", g, {0, 0}, {50, 20});
  GameObject* b = Box("B", g, {0, 0}, {80, 30});
  ExpectRectNear(InGroup(g, a), {0, 0, 50, 20});
  ExpectRectNear(InGroup(g, b), {60, 0, 80, 30});
  // Resizing a child moves its neighbour in the same layout, not one layout later.
  a->GetComponent<RectTransform>()->SetSizeDelta({70, 20});
  // B now starts at 70 + 10 = 80. Its own size is untouched.
  ExpectRectNear(InGroup(g, b), {80, 0, 80, 30});
}

// One grid set-up with the columns and rows it must give. The field count goes into
// constraintCount, and children is how many cells are added.
struct GridCase {
  const char* name;
  GridConstraint constraint;
  int count;
  int children;
  int columns, rows;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// GridCase. Failures then show the case name instead of raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

// Takes InGroup() from LayoutTest and adds the parameter here, so the plain LayoutTest cases run
// without one.
class GridTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, PlacesCellsRowByRow) {
  const GridCase& c = GetParam();
  // The width of 350 decides the flexible cases. After 4 of left padding, three cells need 3 * 100
  // + 2 * 10 = 320 and fit in 346, while four would need 430.
  GameObject* g = Add("Grid", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {350, 400});
  auto* grid = g->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->padding = {4, 0, 2, 0};
  grid->constraint = c.constraint;
  grid->constraintCount = c.count;
  std::vector<GameObject*> items;
  // The cells start at 1x1, so finding them at 100x50 below shows that the grid set their size.
  for (int i = 0; i < c.children; ++i) items.push_back(Box("Cell", g, {0, 0}, {1, 1}));
  ui().Layout();
  int cols = 0, rows = 0;
  grid->CellCounts(c.children, cols, rows);
  EXPECT_EQ(cols, c.columns);
  EXPECT_EQ(rows, c.rows);
  for (int i = 0; i < c.children; ++i) {
    // Uses the expected column count as divisor, so a case must expect at least one column.
    int cx = i % c.columns, cy = i / c.columns;
    // A step is one cell plus one gap: 110 across, 55 down. With three columns, child 4 is in
    // column 1 of row 1, at 4 + 110 = 114 and 2 + 55 = 57.
    ExpectRectNear(InGroup(g, items[i]), {4 + 110.0f * cx, 2 + 55.0f * cy, 100, 50});
  }
  // Axis 1 is the height. Three rows need 2 + 150 + 10 = 162, as gaps lie only between rows.
  EXPECT_NEAR(grid->PreferredSize(1), 2 + c.rows * 50 + (c.rows - 1) * 5, 0.01f);
}

// Fixed rows round the columns up: 5 children in 2 rows need 3 columns. Counts of 0 and -4 act as
// 1, and two children in a flexible grid that could hold three columns report 2. GoogleTest needs
// the case names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GridTest,
                         ::testing::Values(GridCase{"FlexibleFitsWidth", GridConstraint::Flexible, 0, 7, 3, 3},
                                           GridCase{"FixedColumns", GridConstraint::FixedColumnCount, 2, 5, 2, 3},
                                           GridCase{"FixedRows", GridConstraint::FixedRowCount, 2, 5, 3, 2},
                                           GridCase{"ZeroColumnsIsOne", GridConstraint::FixedColumnCount, 0, 3, 1, 3},
                                           GridCase{"NegativeRowsIsOne", GridConstraint::FixedRowCount, -4, 3, 3, 1},
                                           GridCase{"FewerChildrenThanColumns", GridConstraint::Flexible, 0, 2, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, ContentSizeFitterGrowsWithChildrenAndText) {
  GameObject* list = Add("List", nullptr, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 0});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->padding = {0, 0, 10, 10};
  v->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  Item(list, "A", 0, 0, 0, 40);
  GameObject* label = Box("Label", list, {0, 0}, {10, 10});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 20;
  text->SetText("one two three four");
  FakeRenderer r;
  ui().SetMeasurer(&r);
  // 10 px per byte: "one two three four" is 180 wide, so it stays on one 20 px line in 300.
  EXPECT_NEAR(ScreenRect(list).h, 10 + 40 + 20 + 10, 0.01f);
  // A narrower list wraps the label to two lines and the list grows to fit.
  list->GetComponent<RectTransform>()->SetSizeDelta({100, 0});
  // At 100 wide, "one two three" would need 130 and breaks after "two". "three four" is exactly
  // 100 and still fits, so a line may be as wide as its box.
  EXPECT_NEAR(ScreenRect(list).h, 10 + 40 + 40 + 10, 0.01f);
  EXPECT_EQ(text->lines(), (std::vector<std::string>{"one two", "three four"}));
}

TEST_F(LayoutTest, TextWrapsAlignsAndShrinksToFit) {
  FakeRenderer r;
  GameObject* o = Box("Label", nullptr, {0, 0}, {100, 40});
  auto* text = o->AddComponent<Text>();
  text->fontSize = 20;
  text->alignment = TextAnchor::LowerRight;
  text->SetText("aa bbbbbbbbbbbb c");
  engine.SetRenderer(&r);
  Frame();
  // The long word keeps a line of its own even though it overflows.
  EXPECT_EQ(text->lines(), (std::vector<std::string>{"aa", "bbbbbbbbbbbb", "c"}));
  // One draw is recorded for each line, in line order, so index 2 is the bottom line.
  auto texts = r.Of("text");
  ASSERT_EQ(texts.size(), 3u);
  Rect box = ScreenRect(o);
  // Lower right: the last line's right edge and bottom meet the box's.
  EXPECT_NEAR(texts[2]->rect.x + texts[2]->rect.w, box.x + box.w, 0.01f);
  // Three 20 px lines need 60 in a box 40 high. Bottom alignment keeps the last line inside and
  // lets the text run over at the top.
  EXPECT_NEAR(texts[2]->rect.y + texts[2]->rect.h, box.y + box.h, 0.01f);

  // At size 20 the text is too wide, 120 in 100, and too tall, 60 in 40, so fitting has to choose
  // a smaller size.
  text->bestFit = true;
  text->minFontSize = 4;
  Frame();
  EXPECT_LT(text->appliedFontSize(), 20);
  float widest = 0;
  for (auto* t : r.Of("text")) widest = std::max(widest, t->rect.w);
  EXPECT_LE(widest, 100.01f);
  EXPECT_LE(text->lines().size() * text->appliedFontSize(), 40u);
  // r is a local that dies with this test body, so the engine has to let go of it first.
  engine.SetRenderer(nullptr);
}

TEST_F(LayoutTest, TextWithoutSpacesBreaksBetweenCharactersButNotBeforeClosingMarks) {
  FakeRenderer r;  // measures 10 px a byte at size 20: a kana is 30 px, three fit in 100
  GameObject* o = Box("Label", nullptr, {0, 0}, {100, 200});
  auto* text = o->AddComponent<Text>();
  text->fontSize = 20;
  text->SetText("\u30b4\u30fc\u30eb\u3078\u843d\u3068\u3059\u3002");  // a sentence ending in a full stop
  engine.SetRenderer(&r);
  Frame();
  // Eight characters fall into lines of 3, 3 and 2: three take 90 px and a fourth would make 120.
  EXPECT_EQ(text->lines(), (std::vector<std::string>{"\u30b4\u30fc\u30eb", "\u3078\u843d\u3068",
                                                     "\u3059\u3002"}));
  text->SetText("ab cd");  // spaced words still wrap at their spaces only
  Frame();
  EXPECT_EQ(text->lines(), (std::vector<std::string>{"ab cd"}));
  engine.SetRenderer(nullptr);
}

}  // namespace
}  // namespace uitest
