/*
 * Checks how anchors, pivot, anchored position and size become a rectangle on a 1080x1920 screen.
 * Anchors and offsets are given with y up, while expected rectangles have their origin at the top
 * left with y down, so a distance from the bottom shows up as 1920 minus it. A table covers the
 * static cases. The tests after it change a transform, its parent or the screen and measure again,
 * and the last one counts layout runs to show that an unchanged UI costs none.
 */
#include "UITestSupport.h"

namespace uitest {
namespace {

struct RectCase {
  const char* name;
  bool inCentredParent;  // under a 400x400 box centred on the canvas instead of the canvas
  Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect expectedScreen;   // top-left origin, y down
};
// Lets GoogleTest show the case name in a failure instead of the bytes of the struct.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class RectTransformTest : public UIFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTransformTest, ScreenRectFollowsAnchorsAndPivot) {
  const RectCase& c = GetParam();
  // The box covers x 340..740 and y 760..1160 on screen. A null parent puts the child directly on
  // the canvas.
  GameObject* parent = c.inCentredParent ? Box("Parent", nullptr, {0, 0}, {400, 400}) : nullptr;
  GameObject* o = Add("Child", parent, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
  ExpectRectNear(ScreenRect(o), c.expectedScreen);
}

// In SplitAnchorsShiftedPivot the anchors span 0.25..0.75 of 1080, giving x 270 and width 540. The
// bottom edge is 100 up and the box 200 high, so its top is at 1920 - 300 = 1620. In
// QuarterOfParent, anchors of 0..0.5 pick the lower left quarter, which on screen starts halfway
// down the parent, at y 960.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformTest,
    ::testing::Values(
        RectCase{"Centred", false, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
        RectCase{"BottomLeftPivotOffset", false, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 1850, 100, 50}},
        RectCase{"StretchWithMargins", false, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        RectCase{"TopRightCorner", false, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {870, 10, 200, 100}},
        RectCase{"TopBar", false, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 150}, {0, 0, 1080, 150}},
        RectCase{"SplitAnchorsShiftedPivot", false, {.25f, 0}, {.75f, 0}, {0, 0}, {0, 100}, {0, 200}, {270, 1620, 540, 200}},
        RectCase{"QuarterOfParent", true, {0, 0}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {340, 960, 200, 200}},
        RectCase{"RightEdgeOfParent", true, {1, .5f}, {1, .5f}, {0, .5f}, {5, 0}, {50, 20}, {745, 950, 50, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, MovingTheTransformMovesTheElementAndSurvivesParentResize) {
  GameObject* parent = Box("Parent", nullptr, {0, 0}, {400, 400});
  GameObject* o = Add("Child", parent, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50});
  auto* rt = o->GetComponent<RectTransform>();
  Rect before = ScreenRect(o);
  // What a tween does: move the local position.
  o->transform().SetLocalPosition(o->transform().localPosition() + Vec2{-30, 0});
  // The move is stored in the anchored position, -10 - 30 = -40, so the next layout does not undo
  // it.
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-40, -10}));
  EXPECT_NEAR(ScreenRect(o).x, before.x - 30, 0.01f);
  // The parent grows 100 to the right: the child keeps its offset from the top-right anchor.
  parent->GetComponent<RectTransform>()->SetSizeDelta({500, 400});
  Rect after = ScreenRect(o);
  // The parent's pivot is its middle, so 100 more width moves its right edge by 50 and the child
  // follows: 680 - 30 + 50 = 700.
  EXPECT_NEAR(after.x, before.x - 30 + 50, 0.01f);
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-40, -10}));
}

TEST_F(RectTransformTest, OffsetsSetEdgesAgainstStretchedAnchors) {
  GameObject* o = Add("Panel", nullptr, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  auto* rt = o->GetComponent<RectTransform>();
  rt->SetOffsetMin({10, 20});
  // Setting one corner must leave the other alone: the panel keeps its left and bottom edges and
  // ends 30 and 40 short at the right and top.
  rt->SetOffsetMax({-30, -40});
  // The top margin of 40 becomes y. The size is 1080 - 10 - 30 = 1040 by 1920 - 20 - 40 = 1860.
  ExpectRectNear(ScreenRect(o), {10, 40, 1040, 1860});
  EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
}

TEST_F(RectTransformTest, RotatedParentRotatesCornersAndHits) {
  GameObject* parent = Box("Parent", nullptr, {0, 0}, {200, 100});
  parent->transform().SetLocalRotation(90);
  GameObject* o = Add("Fill", parent, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  ui().Layout();
  // A 200x100 box turned a quarter is 100 wide and 200 high on screen.
  ExpectRectNear(ScreenRect(o), {490, 860, 100, 200});
  auto* rt = o->GetComponent<RectTransform>();
  // Both points tell the turned box from the unturned one, which would cover x 440..640 and y
  // 910..1010. The first is only in the turned box, the second only in the unturned.
  EXPECT_TRUE(rt->ContainsScreenPoint({540, 870}));
  EXPECT_FALSE(rt->ContainsScreenPoint({600, 960}));
}

TEST_F(RectTransformTest, CanvasScalesToScreenAndSafeAreaInsets) {
  ui().SetScreenSize({540, 960});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // The canvas keeps its size in its own units and the scale absorbs the smaller screen, so
  // layouts need no change.
  EXPECT_EQ(canvas->size(), (Vec2{1080, 1920}));
  GameObject* full = Add("Full", nullptr, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  ExpectRectNear(ScreenRect(full), {0, 0, 540, 960});

  canvas->SetSafeAreaInsets({0, 25, 10, 50});  // screen pixels: bottom 25, right 10, top 50
  GameObject* safe = Add("Safe", nullptr, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10});
  safe->AddComponent<SafeArea>();
  // The 10x10 size and centred anchors are overridden. The rect fills what the insets leave: 540 -
  // 10 = 530 wide and 960 - 25 - 50 = 885 high, starting 50 down.
  ExpectRectNear(ScreenRect(safe), {0, 50, 530, 885});
}

TEST_F(RectTransformTest, StaticUIDoesNotLayOutAgain) {
  GameObject* o = ImageBox("Box", nullptr, {0, 0}, {100, 100});
  Frame();
  // Settles the new box before the count is taken, so the loop measures only a UI at rest.
  ui().Layout();
  int runs = ui().layoutRuns;
  for (int i = 0; i < 5; ++i) {
    Frame();
    ui().Layout();
  }
  EXPECT_EQ(ui().layoutRuns, runs);
  o->GetComponent<RectTransform>()->SetSizeDelta({100, 100});  // same value: still at rest
  ui().Layout();
  EXPECT_EQ(ui().layoutRuns, runs);
  o->GetComponent<RectTransform>()->SetSizeDelta({120, 100});
  ui().Layout();
  ui().Layout();
  // Two calls but one run: the first takes up the change and the second finds nothing to do.
  EXPECT_EQ(ui().layoutRuns, runs + 1);
  EXPECT_NEAR(ScreenRect(o).w, 120, 0.01f);
}

}  // namespace
}  // namespace uitest
