// The scroll view through the real pointer path: drags, ends, inertia, the normalised position, the
// disabled view, taps on the buttons inside and drags handed across axes.
#include "UITestSupport.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

/// A drag handler that logs what it gets; with `axis` 0 or 1 it takes only drags mostly along it.
class DragLog : public Component,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IDragFilter {
 public:
  DragLog(std::vector<std::string>* log, int axis) : log_(log), axis_(axis) {}
  bool WantsDrag(const PointerEventData& e) const override {
    const Vec2 d = e.position - e.pressPosition;
    if (axis_ == 0) return std::fabs(d.x) >= std::fabs(d.y);
    if (axis_ == 1) return std::fabs(d.y) >= std::fabs(d.x);
    return true;
  }
  void OnBeginDrag(const PointerEventData&) override { log_->push_back(gameObject()->Name() + ":begin"); }
  void OnDrag(const PointerEventData&) override { log_->push_back(gameObject()->Name() + ":drag"); }
  void OnEndDrag(const PointerEventData&) override { log_->push_back(gameObject()->Name() + ":end"); }

 private:
  std::vector<std::string>* log_;
  int axis_;
};

class ScrollRectTest : public UIFixture {
 protected:
  /// A 600x800 viewport in the middle of the screen (screen x 240..840, y 560..1360) over content
  /// of `size` whose top-left corner starts at the viewport's.
  ScrollRect* MakeView(Vec2 size, bool horizontal, bool vertical, GameObject* parent = nullptr) {
    view = ImageBox("View", parent, {0, 0}, {600, 800});
    view->AddComponent<Mask>();
    contentObject = Add("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, size);
    content = contentObject->GetComponent<RectTransform>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = vertical;
    Frame();
    return scroll;
  }
  /// Presses at `from`, moves to `to` in `steps` frames and, when `release`, lets go there.
  void Drag(Vec2 from, Vec2 to, int steps = 4, bool release = true) {
    input().PointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      input().PointerMove(Vec2::Lerp(from, to, float(i) / float(steps)));
      Frame();
    }
    if (!release) return;
    input().PointerUp(to);
    Frame();
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) Frame();
  }
  Vec2 At() const { return content->anchoredPosition(); }
  /// A button at the content's top-left corner that counts its clicks in `clicks`.
  void AddButton(Vec2 size) {
    GameObject* b = Add("Button", contentObject, {0, 1}, {0, 1}, {0, 1}, {0, 0}, size);
    b->AddComponent<Image>();
    b->AddComponent<Button>()->AddClickListener([this] { ++clicks; });
  }

  const Vec2 mid{540, 960};
  GameObject *view = nullptr, *contentObject = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<std::string> log;
  int clicks = 0;
};

using Log = std::vector<std::string>;

TEST_F(ScrollRectTest, DragMovesTheContentByTheDragDistanceOnTheAxesItScrolls) {
  struct Case {
    bool horizontal, vertical;
    Vec2 drag, expect;
  };
  const Case cases[] = {
      {false, true, {30, -100}, {0, 100}},  // screen up is canvas up: the content follows the finger
      {true, false, {-150, 40}, {-150, 0}},
      {true, true, {-150, -100}, {-150, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << c.vertical);
    MakeView({2000, 3000}, c.horizontal, c.vertical);
    scroll->inertia = false;
    Drag(mid, mid + c.drag, 4, false);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(At().x, c.expect.x, 1e-3f);
    EXPECT_NEAR(At().y, c.expect.y, 1e-3f);
    input().PointerUp(mid + c.drag);
    Run(0.5f);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_NEAR(At().x, c.expect.x, 1e-3f) << "rests where it was let go";
    EXPECT_NEAR(At().y, c.expect.y, 1e-3f);
    Destroy(view);
    Frame();
  }
}

TEST_F(ScrollRectTest, OnAScaledCanvasTheContentStillFollowsTheFinger) {
  ui().SetScreenSize({540, 960});  // the canvas draws at half size
  MakeView({600, 3000}, false, true);
  scroll->inertia = false;
  Drag({270, 600}, {270, 550}, 2, false);
  EXPECT_NEAR(At().y, 100, 1e-3f) << "50 screen pixels are 100 canvas units";
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEndsAndElasticStretchesThenSpringsBack) {
  MakeView({600, 1000}, false, true);  // 200 to scroll
  scroll->movementType = MovementType::Clamped;
  Drag(mid, mid + Vec2{0, 200}, 4, false);  // down, past the top
  EXPECT_FLOAT_EQ(At().y, 0);
  input().PointerMove(mid + Vec2{0, -400});  // up, past the bottom
  Frame();
  EXPECT_FLOAT_EQ(At().y, 200);
  input().PointerUp(mid + Vec2{0, -400});
  Run(1);
  EXPECT_FLOAT_EQ(At().y, 200);

  scroll->movementType = MovementType::Elastic;
  Drag(mid, mid + Vec2{0, -200}, 4, false);  // 200 past the bottom end
  const float stretched = At().y - 200;
  EXPECT_GT(stretched, 40);
  EXPECT_LT(stretched, 200) << "the content lags the finger past an end";
  input().PointerUp(mid + Vec2{0, -200});
  Run(1);
  EXPECT_FLOAT_EQ(At().y, 200);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollRectTest, InertiaGlidesAfterAFlickAndDecaysToRest) {
  MakeView({600, 40000}, false, true);
  Drag(mid + Vec2{0, 300}, mid + Vec2{0, 60}, 6, false);  // 40 pixels a frame
  const float released = At().y;
  EXPECT_NEAR(released, 240, 1e-3f);
  EXPECT_GT(scroll->velocity().y, 500);
  input().PointerUp(mid + Vec2{0, 60});
  Frame();
  float lastSpeed = scroll->velocity().y;
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_LE(scroll->velocity().y, lastSpeed);
    lastSpeed = scroll->velocity().y;
  }
  EXPECT_GT(At().y, released + 200);
  Run(6);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  const float rest = At().y;
  Run(1);
  EXPECT_EQ(At().y, rest);

  // A press on the gliding list catches it; without inertia it stops where it is let go.
  Drag(mid + Vec2{0, 300}, mid + Vec2{0, 60}, 6);
  EXPECT_GT(scroll->velocity().y, 0);
  input().PointerDown(mid);
  Frame();
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  const float caught = At().y;
  input().PointerUp(mid);
  Run(0.5f);
  EXPECT_EQ(At().y, caught);
  scroll->inertia = false;
  Drag(mid + Vec2{0, 300}, mid + Vec2{0, 60}, 6);
  const float let = At().y;
  Run(0.5f);
  EXPECT_EQ(At().y, let);
}

TEST_F(ScrollRectTest, GlidesOnUnscaledTimeUnlessToldOtherwise) {
  for (bool unscaled : {true, false}) {
    SCOPED_TRACE(unscaled);
    MakeView({600, 40000}, false, true);
    scroll->useUnscaledTime = unscaled;
    engine.time().timeScale = 0;  // a paused game
    Drag(mid + Vec2{0, 300}, mid + Vec2{0, 60}, 6);
    const float released = At().y;
    Run(0.5f);
    EXPECT_EQ(At().y > released, unscaled);
    engine.time().timeScale = 1;
    Destroy(view);
    Frame();
  }
}

TEST_F(ScrollRectTest, NormalizedPositionIsSetAndReadBothWays) {
  struct Case {
    const char* name;
    Vec2 size;
    int axis;
    float value;
    float anchored;  // on that axis
  };
  const Case cases[] = {
      {"tall, bottom", {600, 2000}, 1, 0, 1200},     {"tall, top", {600, 2000}, 1, 1, 0},
      {"tall, quarter", {600, 2000}, 1, 0.25f, 900}, {"wide, left", {1800, 800}, 0, 0, 0},
      {"wide, right", {1800, 800}, 0, 1, -1200},     {"wide, quarter", {1800, 800}, 0, 0.25f, -300},
      {"short, top", {600, 400}, 1, 1, 0},           {"short, bottom", {600, 400}, 1, 0, -400},
      {"short, middle", {600, 400}, 1, 0.5f, -200},  {"narrow, right", {200, 800}, 0, 1, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeView(c.size, c.axis == 0, c.axis == 1);
    if (c.axis == 0)
      scroll->SetHorizontalNormalizedPosition(c.value);
    else
      scroll->SetVerticalNormalizedPosition(c.value);
    EXPECT_NEAR(c.axis == 0 ? At().x : At().y, c.anchored, 1e-3f);
    EXPECT_NEAR(c.axis == 0 ? scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition(), c.value,
                1e-5f);
    Destroy(view);
    Frame();
  }

  // Moved by hand, the position reads back; content smaller than the viewport rests at its pivot.
  MakeView({1800, 2000}, true, true);
  content->SetAnchoredPosition({-600, 300});
  EXPECT_NEAR(scroll->normalizedPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.75f, 1e-5f);
  scroll->SetNormalizedPosition({1, 0});
  EXPECT_NEAR(At().x, -1200, 1e-3f);
  EXPECT_NEAR(At().y, 1200, 1e-3f);
  content->SetSizeDelta({600, 400});  // top-left pivot: rests at the top left
  Run(1);
  EXPECT_NEAR(At().x, 0, 1e-3f);
  EXPECT_NEAR(At().y, 0, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5f);
}

TEST_F(ScrollRectTest, ValueListenersHearEachFrameThePositionChanged) {
  MakeView({600, 2000}, false, true);
  std::vector<Vec2> heard;
  const int id = scroll->AddValueChangedListener([&](Vec2 v) { heard.push_back(v); });
  Run(0.2f);
  EXPECT_TRUE(heard.empty()) << "nothing moved";
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frame();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NEAR(heard[0].y, 0.5f, 1e-5f);
  scroll->RemoveValueChangedListener(id);
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ScrollRectTest, DisabledTakesNoDragAndStopsGliding) {
  MakeView({600, 40000}, false, true);
  Drag(mid + Vec2{0, 300}, mid + Vec2{0, 60}, 6);
  ASSERT_GT(scroll->velocity().y, 0);
  scroll->SetEnabled(false);
  const float stopped = At().y;
  Run(0.5f);
  EXPECT_EQ(At().y, stopped);
  Drag(mid, mid + Vec2{0, -300});
  EXPECT_EQ(At().y, stopped);
  scroll->SetEnabled(true);
  EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
  Drag(mid, mid + Vec2{0, -100}, 4, false);
  EXPECT_NEAR(At().y, stopped + 100, 1e-3f);
}

TEST_F(ScrollRectTest, ATapOnAButtonInsideClicksAndADragScrollsInstead) {
  MakeView({600, 2000}, false, true);
  AddButton({600, 200});
  const Vec2 onRow{540, 660};
  input().PointerDown(onRow);
  input().PointerMove(onRow + Vec2{4, -3});  // a finger's wobble, under the drag threshold
  Frame();
  input().PointerUp(onRow + Vec2{4, -3});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(At().y, 0);

  Drag(onRow + Vec2{0, 60}, onRow, 3);  // up by 60, released over the row again
  EXPECT_EQ(clicks, 1);
  EXPECT_GE(At().y, 60);
}

TEST_F(ScrollRectTest, ADragAlongTheOtherAxisGoesToAHandlerThatTakesIt) {
  // A horizontal strip inside a vertical pager, with a piece inside that only lifts upwards.
  GameObject* pager = ImageBox("Pager", nullptr, {0, 0}, {1000, 1600});
  pager->AddComponent<DragLog>(&log, 1);
  MakeView({3000, 800}, true, false, pager);
  GameObject* piece = ImageBox("Piece", contentObject, {0, 0}, {10, 10});
  auto* pieceRect = piece->GetComponent<RectTransform>();
  pieceRect->SetAnchors({0, 1}, {0, 1});
  pieceRect->SetPivot({0, 1});
  pieceRect->SetSizeDelta({200, 200});
  piece->AddComponent<DragLog>(&log, 1);
  scroll->inertia = false;
  Frame();
  const Vec2 onStrip{640, 1000}, onPiece{340, 660};

  Drag(onStrip, onStrip + Vec2{-120, 10});  // sideways: the strip scrolls
  EXPECT_NEAR(At().x, -120, 1e-3f);
  EXPECT_TRUE(log.empty());
  Drag(onStrip, onStrip + Vec2{15, -120});  // upwards on the strip: the pager's
  EXPECT_EQ(log, (Log{"Pager:begin", "Pager:drag", "Pager:drag", "Pager:drag", "Pager:drag", "Pager:end"}));
  EXPECT_NEAR(At().x, -120, 1e-3f);
  log.clear();

  scroll->SetHorizontalNormalizedPosition(0);
  Drag(onPiece, onPiece + Vec2{5, -80}, 2);  // upwards on the piece: the piece lifts
  EXPECT_EQ(log, (Log{"Piece:begin", "Piece:drag", "Piece:drag", "Piece:end"}));
  EXPECT_NEAR(At().x, 0, 1e-3f);
  log.clear();
  Drag(onPiece, onPiece + Vec2{-90, 8}, 2);  // sideways on the piece: the strip
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(At().x, -90, 1e-3f);
}

TEST_F(ScrollRectTest, ADragNobodyTakesIsNoClick) {
  MakeView({3000, 800}, true, false);
  AddButton({200, 800});
  const Vec2 onCell{340, 960};
  Drag(onCell, onCell + Vec2{0, -60}, 2);  // upwards: the strip declines, nothing above takes it
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(At(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace uitest
