// The jigsaw screens' scroll helpers on a hand-built scroll view: ScrollClampEnds holds content
// between its ends (and stops a fling there), aligns small content, and waits for its first
// measurement; IsFullyVisible and the picker's scroll-to-item bring a cut-off cell into view.
#include "ui/UITestSupport.h"

#include "engine/ui/ScrollRect.h"
#include "jigsaw/JigsawPickers.h"
#include "jigsaw/ScrollClampEnds.h"

namespace {

// Builds a scroll view by hand for the tests: MakeView makes the objects, Clamp optionally adds
// the clamp, and the test then moves the content and runs frames to see where it ends up.
class JigsawScrollTest : public uitest::UIFixture {
 protected:
  /// A viewport of `view` in the middle of the screen over content of `size` pinned top-left.
  void MakeView(engine::Vec2 view, engine::Vec2 size, bool horizontal, bool vertical) {
    viewObject = ImageBox("View", nullptr, {0, 0}, view);
    viewObject->AddComponent<engine::Mask>();
    // Anchors and pivot are all the top-left corner, so position {0, 0} lines the two top-left
    // corners up. Scrolling towards the right end makes x negative; scrolling down makes y
    // positive.
    engine::GameObject* c = Add("Content", viewObject, {0, 1}, {0, 1}, {0, 1}, {0, 0}, size);
    content = c->GetComponent<engine::RectTransform>();
    scroll = viewObject->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = vertical;
    // Without inertia the view adds no glide of its own, so a position or speed set by a test
    // changes only through the code under test.
    scroll->inertia = false;
  }
  game::ScrollClampEnds* Clamp(bool alignStart) {
    auto* clamp = viewObject->AddComponent<game::ScrollClampEnds>();
    clamp->scrollRect = scroll;
    clamp->viewport = viewObject->GetComponent<engine::RectTransform>();
    clamp->content = content;
    clamp->alignStartWhenSmall = alignStart;
    clamp->OnEnable();  // the references were set after the component came alive
    // The ends are not known right after OnEnable; these frames let the first measurement happen
    // before the caller reads them.
    for (int i = 0; i < 3; ++i) Frame();
    return clamp;
  }

  // These point at the view made last; another MakeView call replaces all three.
  engine::GameObject* viewObject = nullptr;
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
};

TEST_F(JigsawScrollTest, WideContentStaysBetweenItsEndsAndAFlingPastAnEndStopsThere) {
  MakeView({500, 400}, {1200, 400}, true, false);
  auto* clamp = Clamp(true);
  ASSERT_TRUE(clamp->Ready());
  // The lower end is the viewport's width minus the content's, 500 - 1200 = -700, where the right
  // edges meet.
  EXPECT_FLOAT_EQ(clamp->MinX(), -700);
  EXPECT_FLOAT_EQ(clamp->MaxX(), 0);
  EXPECT_EQ(scroll->movementType, engine::MovementType::Unrestricted) << "Manual mode clamps by itself";

  content->SetAnchoredPosition({-900, 0});
  // The content is already past the lower end and this speed would carry it further out, so the
  // clamp must clear the speed as well as the position.
  scroll->SetVelocity({-800, 0});
  clamp->ClampNow(false);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -700);
  EXPECT_FLOAT_EQ(scroll->velocity().x, 0) << "the fling stops at the end";

  content->SetAnchoredPosition({40, 0});
  scroll->SetVelocity({-50, 0});
  clamp->ClampNow(false);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(scroll->velocity().x, -50) << "a speed back inside is kept";

  content->SetAnchoredPosition({-350, 0});
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -350) << "inside the ends nothing moves";
  // ClampNow is not called here: the component's own per-frame work has to bring the content back.
  content->SetAnchoredPosition({-2000, 0});
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -700) << "each frame clamps in Manual mode";
}

TEST_F(JigsawScrollTest, SmallContentSitsAtTheStartOrInTheMiddle) {
  // Small content sits at 0 when aligned to the start, otherwise at half the free space: (500 -
  // 300) / 2 = 100 across, and (800 - 500) / 2 = 150 down, which is -150 because y points up.
  struct Case {
    engine::Vec2 view, size;
    bool horizontal, alignStart;
    float expected;
  } cases[] = {
      {{500, 400}, {300, 400}, true, true, 0},
      {{500, 400}, {300, 400}, true, false, 100},
      {{500, 800}, {500, 500}, false, false, -150},
  };
  for (const Case& c : cases) {
    MakeView(c.view, c.size, c.horizontal, !c.horizontal);
    // Starting off both axes shows that the scrolling axis is really moved and that the other one
    // is left as it was.
    content->SetAnchoredPosition({37, 21});
    Clamp(c.alignStart);
    const engine::Vec2 at = content->anchoredPosition();
    EXPECT_FLOAT_EQ(c.horizontal ? at.x : at.y, c.expected) << (c.horizontal ? "x" : "y") << " aligned " << c.alignStart;
    EXPECT_FLOAT_EQ(c.horizontal ? at.y : at.x, c.horizontal ? 21 : 37) << "the axis that does not scroll keeps its place";
    // Switches this case's view off so that it takes no part in the frames of the next one.
    viewObject->SetActive(false);
  }
}

TEST_F(JigsawScrollTest, TheEndsWaitForTheContentAndFollowItsChildren) {
  MakeView({500, 400}, {1200, 400}, true, false);
  auto* clamp = viewObject->AddComponent<game::ScrollClampEnds>();
  clamp->scrollRect = scroll;
  clamp->viewport = viewObject->GetComponent<engine::RectTransform>();
  clamp->content = content;
  // In this mode the limits are left to the ScrollRect's own Clamped movement, unlike Manual mode,
  // which sets it to Unrestricted.
  clamp->mode = game::ClampMode::BuiltIn;
  clamp->OnEnable();
  content->SetAnchoredPosition({-5000, 0});
  EXPECT_FALSE(clamp->Ready());
  EXPECT_EQ(scroll->movementType, engine::MovementType::Clamped);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(clamp->Ready());

  // A new child (a layout grows the content) is measured two frames later.
  content->SetSizeDelta({2000, 400});
  Add("Cell", content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100});
  Frame();
  // One frame after the child was added the old end, 500 - 1200, still stands; the new one below
  // is 500 - 2000 = -1500.
  EXPECT_FLOAT_EQ(clamp->MinX(), -700) << "not yet";
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(clamp->MinX(), -1500);
}

TEST_F(JigsawScrollTest, ACellCutOffAtTheBottomScrollsToSit30AboveTheViewportsEdge) {
  MakeView({600, 800}, {600, 2000}, false, true);
  // Measured down from the content's top, Inside covers 100 to 400 of the 800 visible units, while
  // Cut covers 700 to 1000. Edge is as wide as the viewport, so its right side falls exactly on
  // the border, which does not count as visible.
  engine::GameObject* inside = Add("Inside", content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, -100}, {200, 300});
  engine::GameObject* cut = Add("Cut", content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, -700}, {200, 300});
  engine::GameObject* edge = Add("Edge", content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 300});
  // The rectangles must be laid out before visibility is asked for, since the objects were only
  // just added.
  ui().Layout();
  auto* vp = viewObject->GetComponent<engine::RectTransform>();
  auto rect = [](engine::GameObject* o) { return o->GetComponent<engine::RectTransform>(); };
  EXPECT_TRUE(game::ScrollViewExtensions::IsFullyVisible(rect(inside), vp));
  EXPECT_FALSE(game::ScrollViewExtensions::IsFullyVisible(rect(cut), vp)) << "its bottom is 200 below the viewport";
  EXPECT_FALSE(game::ScrollViewExtensions::IsFullyVisible(rect(edge), vp)) << "a right edge on the viewport's is outside";
  EXPECT_FALSE(game::ScrollViewExtensions::IsFullyVisible(nullptr, vp));

  // The picker is given just the content and the viewport, yet the checks below expect it to
  // switch this view's ScrollRect off and on.
  game::JigsawChapterSelectController picker;
  picker.content = content;
  picker.viewport = vp;
  picker.ScrollToItemSmoothVertical(rect(inside), 0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "a visible cell does not scroll";
  EXPECT_TRUE(scroll->enabled());

  picker.ScrollToItemSmoothVertical(rect(cut), 0.5f);
  EXPECT_FALSE(scroll->enabled()) << "the view's own dragging waits for the tween";
  // Enough frames for the half-second tween to finish, after which the ScrollRect must be on
  // again.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition().y, 230, 0.01) << "200 below the edge, then 30 above it";
  EXPECT_TRUE(scroll->enabled());
  ui().Layout();
  // At 230 the cell covers 470 to 770 of the viewport's 800, which leaves the 30 below it.
  EXPECT_TRUE(game::ScrollViewExtensions::IsFullyVisible(rect(cut), vp));

  // Past the content's end the target is held at the last scroll position (2000 - 800).
  engine::GameObject* last = Add("Last", content->gameObject(), {0, 1}, {0, 1}, {0, 1}, {0, -1990}, {200, 300});
  ui().Layout();
  // The cell's bottom is at 2290, so sitting 30 above the edge would need 2290 - 800 + 30 = 1520,
  // which is beyond the limit of 1200.
  picker.ScrollToItemSmoothVertical(rect(last), 0.2f);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(content->anchoredPosition().y, 1200, 0.01);
}

}  // namespace
