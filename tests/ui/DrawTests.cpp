/*
 * Lays out small UI trees, runs a frame and reads back what a recording renderer was told to draw:
 * the order of operations, their rectangles, tints and clips. The fixture supplies engine, scene
 * and box helpers, and the renderer is attached for the length of each test. Quads are told apart
 * by the red value of their tint, so a test gives each image its own. Expected rectangles are in
 * screen pixels with y down, on a 1080x1920 screen unless the test sets another size.
 */
#include "UITestSupport.h"

#include "engine/ui/Text.h"

namespace uitest {
namespace {

class DrawTest : public UIFixture {
 protected:
  DrawTest() { engine.SetRenderer(&renderer); }
  // renderer is a member of this class and is destroyed before the base class part, so the engine
  // has to let go of it first.
  ~DrawTest() override { engine.SetRenderer(nullptr); }
  /// Names of drawn quads in order, identified by their tint's red channel (set per object).
  std::vector<float> QuadReds() {
    std::vector<float> out;
    for (auto* q : renderer.Of("quad")) out.push_back(q->tint.r);
    return out;
  }
  Image* Tinted(GameObject* o, float red) {
    auto* img = o->GetComponent<Image>();
    img->color = {red, 1, 1, 1};
    return img;
  }
  FakeRenderer renderer;
};

TEST_F(DrawTest, CanvasesBySortingOrderThenDepthFirstSiblingOrder) {
  GameObject* top = scene->CreateObject("Top");
  top->AddComponent<Canvas>()->sortingOrder = 1;
  // Top is created first but drawn last, because its canvas has order 1. Setting that to -1 below
  // moves the whole canvas to the front of the list without touching the order within the other
  // one.
  Tinted(ImageBox("TopImage", top, {0, 0}, {10, 10}), 0.9f);
  GameObject* panel = ImageBox("Panel", nullptr, {0, 0}, {100, 100});
  Tinted(panel, 0.1f);
  Tinted(ImageBox("Child", panel, {0, 0}, {10, 10}), 0.2f);
  Tinted(ImageBox("Sibling", nullptr, {0, 0}, {10, 10}), 0.3f);
  GameObject* hidden = ImageBox("Hidden", nullptr, {0, 0}, {10, 10});
  Tinted(hidden, 0.4f);
  hidden->SetActive(false);
  Frame();
  std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.9f};
  EXPECT_EQ(QuadReds(), expected);
  top->GetComponent<Canvas>()->sortingOrder = -1;
  Frame();
  expected = {0.9f, 0.1f, 0.2f, 0.3f};
  EXPECT_EQ(QuadReds(), expected);
}

TEST_F(DrawTest, CanvasGroupAlphaMultipliesDownAndZeroSkipsTheSubtree) {
  GameObject* outer = Box("Outer", nullptr, {0, 0}, {100, 100});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject* inner = ImageBox("Inner", outer, {0, 0}, {50, 50});
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* img = inner->GetComponent<Image>();
  img->color.a = 0.8f;
  GameObject* label = Box("Label", inner, {0, 0}, {50, 50});
  label->AddComponent<Text>()->SetText("hi");
  Frame();
  auto quads = renderer.Of("quad");
  ASSERT_EQ(quads.size(), 1u);
  // Both groups apply to the image and to the label: 0.5 * 0.5 = 0.25. The image's own 0.8 then
  // gives 0.2, while the label keeps 0.25.
  EXPECT_FLOAT_EQ(quads[0]->tint.a, 0.8f * 0.25f);
  auto texts = renderer.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FLOAT_EQ(texts[0]->tint.a, 0.25f);
  EXPECT_FLOAT_EQ(inner->GetComponent<CanvasGroup>()->EffectiveAlpha(), 0.25f);

  outer->GetComponent<CanvasGroup>()->alpha = 0;
  Frame();
  // At zero nothing is sent at all, not even quads with zero alpha.
  EXPECT_TRUE(renderer.ops.empty());
}

TEST_F(DrawTest, MaskClipsChildrenAndRestoresAfterwards) {
  GameObject* window = ImageBox("Window", nullptr, {0, 0}, {200, 200});
  Tinted(window, 0.1f);
  auto* mask = window->AddComponent<Mask>();
  Tinted(ImageBox("Inside", window, {0, 0}, {600, 50}), 0.2f);
  Tinted(ImageBox("After", nullptr, {0, 0}, {20, 20}), 0.3f);
  Frame();
  std::vector<std::string> kinds;
  for (auto& op : renderer.ops) kinds.push_back(op.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"quad", "push", "quad", "pop", "quad"}));
  // A centred 200 px box on the 1080x1920 screen starts at (1080 - 200) / 2 = 440 and (1920 - 200)
  // / 2 = 860. The 600 px wide child is cut to that same rectangle.
  ExpectRectNear(renderer.ops[1].rect, {440, 860, 200, 200});
  ExpectRectNear(renderer.ops[2].clip, {440, 860, 200, 200});
  EXPECT_LT(renderer.ops[4].clip.w, 0);  // no clip left for later siblings

  mask->showMaskGraphic = false;
  Frame();
  // Only the window's own quad goes; Inside and After are still drawn.
  EXPECT_EQ(renderer.Of("quad").size(), 2u);
}

TEST_F(DrawTest, TextScalesWithTheCanvas) {
  // Half of 1080x1920, so canvas units shrink by 0.5: the box at 100 becomes 50 and its width of
  // 400 becomes 200.
  ui().SetScreenSize({540, 960});
  GameObject* o = Add("Label", nullptr, {0, 1}, {0, 1}, {0, 1}, {100, -200}, {400, 100});
  auto* text = o->AddComponent<Text>();
  text->fontSize = 40;
  text->alignment = TextAnchor::UpperCenter;
  text->SetText("abcd");  // 80 wide at 40 px in canvas units
  Frame();
  auto texts = renderer.Of("text");
  ASSERT_EQ(texts.size(), 1u);
  // Half-size screen: 20 px type, centred in the 200 px wide box that starts at x = 50.
  ExpectRectNear(texts[0]->rect, {50 + (200 - 40) / 2.0f, 100, 40, 20});
}

TEST_F(DrawTest, FilledImageCutsFromItsOrigin) {
  GameObject* bar = ImageBox("Bar", nullptr, {0, 0}, {200, 100});
  auto* img = bar->GetComponent<Image>();
  img->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect dest;
  } cases[] = {
      {FillMethod::Horizontal, FillOrigin::LeftOrBottom, {440, 910, 50, 100}},
      {FillMethod::Horizontal, FillOrigin::RightOrTop, {590, 910, 50, 100}},
      {FillMethod::Vertical, FillOrigin::LeftOrBottom, {440, 985, 200, 25}},
      {FillMethod::Vertical, FillOrigin::RightOrTop, {440, 910, 200, 25}},
  };
  img->fillAmount = 0.25f;
  for (auto& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    Frame();
    auto quads = renderer.Of("quad");
    ASSERT_EQ(quads.size(), 1u);
    ExpectRectNear(quads[0]->rect, c.dest);
  }
  img->fillAmount = 0;
  Frame();
  EXPECT_TRUE(renderer.Of("quad").empty());
}

}  // namespace
}  // namespace uitest
