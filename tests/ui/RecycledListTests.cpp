// The recycled-row list: only the rows in view have cells, cells are reused as it scrolls, fills
// name the right rows, counts change, ScrollTo and ScrollIntoView land where they say; scrolling
// allocates nothing once warm. Also a list read from scene data and drawn by the headless renderer.
#include "AllocationCounter.h"
#include "UITestSupport.h"

#include <algorithm>
#include <set>

#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/ShotFolder.h"

namespace uitest {
namespace {

// Holds a scroll view with a recycled list and a record of its fills. Tests compare three things:
// which rows have cells, which rows were filled since the last look, and which object stands for a
// row.
class RecycledListTest : public UIFixture {
 protected:
  /// A 600x800 viewport in the middle of the screen (screen y 560..1360) listing `count` rows of
  /// 100 (horizontal: 150 wide, 10 apart, after 20).
  void MakeList(int count, bool horizontal = false) {
    view = ImageBox("View", nullptr, {0, 0}, {600, 800});
    view->AddComponent<Mask>();
    // Anchored to the viewport's top with its pivot there, so anchoredPosition().y is the distance
    // scrolled down. Its height starts at 0 and is set by the list.
    contentObject = Add("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    content = contentObject->GetComponent<RectTransform>();
    // The template row lives under the content beside the cells made from it, and the list keeps
    // it hidden.
    GameObject* row = Add("Row", contentObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    row->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    // Without inertia the content stops where the drag ends, so the tests can expect exact
    // positions.
    scroll->inertia = false;
    list = view->AddComponent<RecycledList>();
    list->cellTemplate = row->GetComponent<RectTransform>();
    list->horizontal = horizontal;
    if (horizontal) {
      list->cellSize = 150;
      list->spacing = 10;
      list->paddingStart = 20;
    }
    // Set before SetCount(), so the very first fills are recorded too.
    list->fillCell = [this](int index, GameObject& cell) {
      filled.push_back(index);
      // Entries stay when a row scrolls away, so an entry can name a cell that now shows another
      // row. Compare it only for rows that are shown.
      cells[index] = &cell;
    };
    list->SetCount(count);
    Frame();
  }
  void Drag(Vec2 from, Vec2 to, int steps = 5) {
    input().PointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      // The casts matter: integer division would give 0 until the last step and turn the drag into
      // one jump. At i == steps the pointer is exactly at `to`.
      input().PointerMove(Vec2::Lerp(from, to, float(i) / float(steps)));
      Frame();
    }
    input().PointerUp(to);
    Frame();
  }
  /// Rows that have a shown cell, from the cells under the content.
  std::vector<int> ShownRows() const {
    std::vector<int> rows;
    // A row without a cell gives null here, and the active check leaves out cells that are hidden.
    for (int i = 0; i < list->Count(); ++i)
      if (GameObject* c = list->CellFor(i); c && c->activeInHierarchy()) rows.push_back(i);
    return rows;
  }
  int ActiveChildren() const {
    int n = 0;
    // Counts the active flag of each child itself, so the hidden template and spare cells are left
    // out.
    for (auto& c : contentObject->children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  // Both ends are included: Range(0, 8) is nine rows.
  static std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
  }
  std::vector<int> TakeFilled() {
    std::vector<int> f = std::exchange(filled, {});
    // Sorted because the tests care which rows were filled, not in what order. Repeats stay, so
    // filling a row twice shows up.
    std::sort(f.begin(), f.end());
    return f;
  }

  GameObject *view = nullptr, *contentObject = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  RecycledList* list = nullptr;
  std::vector<int> filled;
  std::map<int, GameObject*> cells;  // the cell each row was last filled into
};

TEST_F(RecycledListTest, OnlyTheRowsInViewHaveCellsAndScrollingReusesThem) {
  MakeList(100);
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 10000);
  EXPECT_EQ(ShownRows(), Range(0, 8));  // rows 0..7 in view, one more below
  EXPECT_EQ(TakeFilled(), Range(0, 8));
  EXPECT_EQ(ActiveChildren(), 9) << "the template stays hidden";
  // Remembers the cells that exist before scrolling, to tell reused ones from new ones later.
  std::set<GameObject*> made;
  for (int i = 0; i <= 8; ++i) made.insert(list->CellFor(i));

  Drag({540, 1200}, {540, 950});  // up by 250: rows 2..10 in view
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 250);
  // The view now covers 250..1050 of the content, which touches rows 2..10, and one spare is kept
  // at each end.
  EXPECT_EQ(ShownRows(), Range(1, 11));
  EXPECT_EQ(TakeFilled(), (std::vector<int>{9, 10, 11})) << "kept rows are not filled again";
  // Eleven shown rows need two cells beyond the first nine. Row 0's cell serves as the third of
  // the incoming rows.
  EXPECT_EQ(list->CellCount(), 11);
  EXPECT_TRUE(made.count(list->CellFor(9)) || made.count(list->CellFor(10)) || made.count(list->CellFor(11)))
      << "row 0's cell went to a row that came in";
  for (int i = 1; i <= 11; ++i) {
    EXPECT_EQ(list->CellFor(i), cells[i]) << i;
    // Positions are y up from the content's top, so row i sits at -100 * i whichever cell it has.
    EXPECT_FLOAT_EQ(list->CellFor(i)->GetComponent<RectTransform>()->anchoredPosition().y, -100.0f * float(i));
  }

  Drag({540, 1300}, {540, 600}, 20);  // 700 further: every cell moves on, none are made
  // The offset is 250 + 700 = 950, so 950..1750 touches rows 9..17, plus a spare at each end.
  EXPECT_EQ(ShownRows(), Range(8, 18));
  EXPECT_EQ(list->CellCount(), 11);
  EXPECT_EQ(ActiveChildren(), 11);
}

TEST_F(RecycledListTest, CountChangesResizeTheContentAndRefillTheCells) {
  MakeList(100);
  TakeFilled();
  list->SetCount(5);  // shorter than the viewport
  EXPECT_FLOAT_EQ(content->sizeDelta().y, 500);
  EXPECT_EQ(ShownRows(), Range(0, 4));
  // All five rows are filled again although they had cells before. A new count refills what is
  // shown, while scrolling fills only rows that come in.
  EXPECT_EQ(TakeFilled(), Range(0, 4));
  EXPECT_EQ(ActiveChildren(), 5);
  list->SetCount(0);
  // Nothing is shown for an empty list, but its cells are kept for the next count.
  EXPECT_EQ(ActiveChildren(), 0);
  list->SetCount(300);
  EXPECT_EQ(ShownRows(), Range(0, 8));
  EXPECT_EQ(list->CellCount(), 9) << "hidden cells come back before new ones are made";

  // Shrunk while far down: the list springs back to its new end and shows its last rows.
  list->ScrollTo(200);
  list->SetCount(10);
  // Ten rows are 1000 tall in a view of 800, so the furthest offset is 200. The list starts far
  // beyond that, and 60 frames give it time to spring back.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200);
  // Rows 2..9 are in view with a spare above. There is none below because row 9 is the last.
  EXPECT_EQ(ShownRows(), Range(1, 9));
  TakeFilled();
  // Fills the shown rows again without a change of count or position.
  list->Refresh();
  EXPECT_EQ(TakeFilled(), Range(1, 9));
}

TEST_F(RecycledListTest, ScrollToAndScrollIntoViewLandWithinTheEnds) {
  MakeList(100);  // 10000 tall in 800: scrolls 0..9200
  // In the first table align says where in the view the row goes: 0 at the top, 0.5 in the middle,
  // 1 at the bottom. The second table uses the same field for the margin.
  struct Case {
    int index;
    float align, scrolled;
  };
  // Row 50 in the middle is 5000 - (800 - 100) / 2 = 4650. Row 99 at the top would be 9900 and
  // stops at 9200. Indices outside the list act as the nearest row, so -5 is row 0 and 120 is row
  // 99.
  const Case to[] = {{50, 0, 5000}, {99, 0, 9200}, {50, 0.5f, 4650}, {0, 0.5f, 0}, {-5, 0, 0}, {120, 1, 9200}};
  for (const Case& c : to) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.align);
    list->ScrollTo(c.index, c.align);
    EXPECT_NEAR(content->anchoredPosition().y, c.scrolled, 1e-2f);
    const int row = std::clamp(c.index, 0, 99);
    ASSERT_NE(list->CellFor(row), nullptr);
    // No Frame() has run since ScrollTo(), so the row has to be filled by the call itself.
    EXPECT_EQ(cells[row], list->CellFor(row));
  }
  // Into view: only when it is not, 30 from the edge it comes in at, never past an end.
  const Case show[] = {{3, 30, 0}, {20, 30, 1330}, {15, 30, 1330}, {10, 30, 970}, {99, 30, 9200}, {0, 30, 0}};
  // The cases below run as a chain, each from where the last one stopped. Row 20 comes in at the
  // bottom: 2100 + 30 - 800 = 1330. Row 15 is then in view and nothing moves. Row 10 comes in at
  // the top: 1000 - 30 = 970. Row 99 would need 9230 and stops at 9200.
  list->ScrollTo(0);
  for (const Case& c : show) {
    SCOPED_TRACE(c.index);
    // Asked before scrolling, because the answer depends on the current position.
    const float expect = list->NormalizedPositionToShow(c.index, c.align);
    list->ScrollIntoView(c.index, c.align);
    EXPECT_NEAR(content->anchoredPosition().y, c.scrolled, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), expect, 1e-5f);
  }
  // The vertical position is 1 at the top and 0 at the end, so 4600 of 9200 gives 0.5.
  EXPECT_NEAR(list->NormalizedPositionOf(46, 0), 1 - 4600.0f / 9200, 1e-5f);
}

TEST_F(RecycledListTest, HorizontalRowsRunFromTheLeft) {
  MakeList(50, true);  // 150 wide, 10 apart, 20 in: 8000 in all
  EXPECT_FLOAT_EQ(content->sizeDelta().x, 20 + 50 * 150 + 49 * 10);
  // A row takes 160 with its gap. Row 3 starts at 500 and is in view, and row 4 at 660 is the
  // spare past the 600 edge.
  EXPECT_EQ(ShownRows(), Range(0, 4));
  // 20 of padding and two steps of 160.
  EXPECT_FLOAT_EQ(list->CellFor(2)->GetComponent<RectTransform>()->anchoredPosition().x, 340);
  list->ScrollTo(10);
  // Row 10 starts at 20 + 10 * 160 = 1620. Scrolling right moves the content left, hence the minus
  // sign.
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1620);
  EXPECT_EQ(ShownRows(), Range(9, 14));
  Drag({700, 960}, {400, 960});  // left by 300
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1920);
  // The view covers 1920..2520. Row 11 ends at 1930, so its last 10 pixels still count as in view,
  // and row 10 is the spare before it.
  EXPECT_EQ(ShownRows(), Range(10, 16));
  // Unlike the vertical position, this one grows from 0 at the start of the list.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1920.0f / (8010 - 600), 1e-5f);
}

TEST_F(RecycledListTest, ScrollingAllocatesNothingOnceWarm) {
  MakeList(1000);
  std::vector<int> shown(1000, 0);
  filled.reserve(4096);
  // Replaces the recording callback, whose vector and map can allocate. The counters are sized up
  // front, so the fills add nothing to the measurement.
  list->fillCell = [&shown](int index, GameObject&) { ++shown[size_t(index)]; };
  auto sweep = [&] {
    // 35 steps of 20 pixels each way, ending back at the top so the measured sweep repeats the
    // same path.
    Drag({540, 1300}, {540, 600}, 35);
    Drag({540, 600}, {540, 1300}, 35);
  };
  sweep();  // makes the cells, warms the input queue and the layout lists
  const long before = AllocationCount();
  sweep();
  // Three drags the same way reach offset 2100, beyond the 700 of the warm-up, so rows never shown
  // before must also come in without allocating.
  for (int i = 0; i < 3; ++i) Drag({540, 1300}, {540, 600}, 35);
  EXPECT_EQ(AllocationCount() - before, 0);
  // Row 25 is in view only near the end of the last drags, so this shows that they really
  // scrolled.
  EXPECT_GT(shown[25], 0);
  EXPECT_LE(list->CellCount(), 11);
}

TEST_F(RecycledListTest, AListFromSceneDataDrawsOnlyItsShownRows) {
  // The scroll view's content and the list's template are given as paths to objects further down
  // the same tree, so they can be resolved only once those objects exist. The count of 40 also
  // comes from the data, and the test never calls SetCount().
  const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      {"type": "Image", "color": "#2b3a55"}]},
      {"name": "Title", "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                        "anchoredPosition": [0, -160], "sizeDelta": [900, 120]},
                                       {"type": "Text", "text": "Rooms", "fontSize": 80, "color": "#ffffff"}]},
      {"name": "List", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -60], "sizeDelta": [900, 1400]},
          {"type": "Image", "color": "#f4ead8"}, {"type": "Mask"},
          {"type": "ScrollRect", "content": "Canvas/List/Content", "horizontal": false, "movementType": "Elastic",
           "decelerationRate": 0.1},
          {"type": "RecycledList", "cellTemplate": "Canvas/List/Content/Row", "cellSize": 150, "spacing": 16,
           "paddingStart": 20, "paddingEnd": 20, "count": 40}],
       "children": [{"name": "Content", "components": [
           {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}],
         "children": [{"name": "Row", "components": [
             {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [-60, 150]},
             {"type": "Image", "color": "#ffffff"}, {"type": "Button"}],
           "children": [
             {"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                               "anchoredPosition": [85, 0], "sizeDelta": [110, 110]},
                                              {"type": "Image", "color": "#e0a030"}]},
             {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                               "sizeDelta": [-200, 0], "anchoredPosition": [80, 0]},
                                              {"type": "Text", "fontSize": 52, "color": "#3a2a1a", "alignment": "MiddleLeft"}]}]}]}]}]}]})";
  const Color tints[] = {{0.99f, 0.96f, 0.90f, 1}, {0.93f, 0.89f, 0.80f, 1}};
  SurfaceRenderer renderer;
  engine.SetRenderer(&renderer);
  LoadResult r = SceneLoader::LoadJson(engine.world(), "rooms", nlohmann::json::parse(kScene), "rooms.json");
  // Shows the first load error, if there is one, and stops here, since the lookups below need the
  // scene.
  ASSERT_TRUE(r) << (r.errors.empty() ? "" : r.errors.front());
  auto* rooms = r.scene->Find("Canvas/List")->GetComponent<RecycledList>();
  auto* roomScroll = r.scene->Find("Canvas/List")->GetComponent<ScrollRect>();
  ASSERT_TRUE(rooms && roomScroll);
  EXPECT_EQ(rooms->Count(), 40);
  EXPECT_EQ(roomScroll->content.Get(), r.scene->Find("Canvas/List/Content")->GetComponent<RectTransform>());
  EXPECT_EQ(roomScroll->movementType, MovementType::Elastic);
  // Data cannot carry a callback, so it is attached after loading and before the first frame that
  // is checked.
  rooms->fillCell = [&](int index, GameObject& cell) {
    // Room numbers start at 1, so row 24 reads "Room 25".
    cell.GetComponentInChildren<Text>()->SetText("Room " + std::to_string(index + 1));
    cell.GetComponent<Image>()->color = tints[index % 2];
  };
  const testsupport::ShotFolder shots;
  Frame();
  EXPECT_EQ(rooms->FirstShown(), 0);
  // A row takes 150 + 16 = 166 after 20 of padding. Row 8 starts at 1348, inside the 1400, and row
  // 9 at 1514 is the spare.
  EXPECT_EQ(rooms->LastShown(), 9);  // 1400 shows rows 0..8, one more below
  EXPECT_EQ(rooms->CellCount(), 10);
  ASSERT_TRUE(shots.Save(renderer, "recycled_list_top.png"));

  rooms->ScrollTo(24, 0.5f);
  Frame();
  EXPECT_EQ(rooms->CellFor(24)->GetComponentInChildren<Text>()->text(), "Room 25");
  // Centring puts the offset at 4004 - (1400 - 150) / 2 = 3379, where rows 20..28 are in view.
  // With a spare at each end that makes 11.
  EXPECT_LE(rooms->CellCount(), 11);
  ASSERT_TRUE(shots.Save(renderer, "recycled_list_room25.png"));
  // The renderer is a local of this test, so the engine must drop it before it is destroyed.
  engine.SetRenderer(nullptr);
}

}  // namespace
}  // namespace uitest
