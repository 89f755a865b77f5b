// A UI that does not change must not allocate or lay out again from frame to frame.
#include "AllocationCounter.h"
#include "UITestSupport.h"

#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Builds small UI trees on the fixture's canvas and checks them from three sides: the cost of an
// idle frame, the geometry handed to the renderer, and components filled from JSON. The first test
// steps whole engine frames with a recording renderer attached. The second calls layout and draw
// directly, and the third goes through the type registry, then asks the fixture for the resulting
// screen rectangle.
class StaticFrameTest : public UIFixture {};

TEST_F(StaticFrameTest, StaticScreenAllocatesNothingPerFrame) {
  FakeRenderer renderer;
  engine.SetRenderer(&renderer);
  GameObject* column = Box("Column", nullptr, {0, 0}, {600, 800});
  column->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  column->AddComponent<Mask>();
  column->AddComponent<Image>();
  for (int i = 0; i < 4; ++i) {
    GameObject* row = ImageBox("Row", column, {0, 0}, {10, 10});
    row->AddComponent<Button>();
    GameObject* label = Box("Label", row, {0, 0}, {200, 40});
    label->AddComponent<Text>()->SetText("Level " + std::to_string(i + 1));
  }
  for (int i = 0; i < 3; ++i) Frame();  // warm up: starts, layout, text wrapping, buffers
  int runs = ui().layoutRuns;
  // Both baselines are taken after the warm-up, since the recorder's op list also grows there;
  // clearing it keeps its capacity.
  long before = AllocationCount();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_EQ(ui().layoutRuns, runs);
  // The column's image and four row images make five quads. BeginFrame clears the record, so ten
  // frames don't add up.
  EXPECT_EQ(renderer.Of("quad").size(), 5u);
  EXPECT_EQ(renderer.Of("text").size(), 4u);
  // The renderer is a local that dies before the fixture's engine, so it is detached here.
  engine.SetRenderer(nullptr);
}

TEST_F(StaticFrameTest, PreserveAspectFitsTheSpriteInsideTheRect) {
  FakeRenderer renderer;
  Sprite sprite;  // no pixels: drawn as a colour quad of the sprite's shape
  sprite.rect = {0, 0, 200, 100};
  auto* img = ImageBox("Icon", nullptr, {0, 0}, {300, 300})->GetComponent<Image>();
  img->sprite = &sprite;
  img->preserveAspect = true;
  ui().Layout();
  ui().Draw(renderer);
  auto quads = renderer.Of("quad");
  ASSERT_EQ(quads.size(), 1u);
  // 200x100 scales by 1.5 to 300x150; centred on (540, 960), its corner is at (390, 885).
  ExpectRectNear(quads[0]->rect, {390, 885, 300, 150});
  // The image outlives the local sprite, so its pointer is cleared first.
  img->sprite = nullptr;
}

TEST_F(StaticFrameTest, RegisteredTypesReadTheirFieldsFromData) {
  for (const char* name : {"RectTransform", "Canvas", "CanvasGroup", "Mask", "Image", "Text", "HorizontalLayoutGroup",
                           "VerticalLayoutGroup", "GridLayoutGroup", "ContentSizeFitter", "LayoutElement", "SafeArea", "Button"})
    EXPECT_NE(Registry::Get().Find(name), nullptr) << name;

  // As the scene loader does: build, read fields, then attach to a live object.
  auto read = [](Object* obj, const TypeInfo* type, const nlohmann::json& j) {
    LoadContext ctx("test.json");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = type->FindField(it.key());
      // A failed assertion leaves only this lambda; the test itself carries on.
      ASSERT_NE(f, nullptr) << it.key();
      f->read(obj, it.value(), ctx, it.key());
    }
    EXPECT_TRUE(ctx.ok()) << (ctx.ok() ? "" : ctx.errors().front());
  };
  GameObject* o = canvasObject->CreateChild("FromData");
  const TypeInfo* rtType = Registry::Get().Find("RectTransform");
  auto rt = rtType->createComponent();
  read(rt.get(), rtType, {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"anchoredPosition", {10, 20}}, {"sizeDelta", {30, 40}}});
  o->AddComponent(std::move(rt), rtType, rtType->hooks);
  const TypeInfo* imgType = Registry::Get().Find("Image");
  auto img = imgType->createComponent();
  read(img.get(), imgType, {{"color", "#ff000080"}, {"imageType", "Filled"}, {"fillMethod", "Vertical"}, {"raycastTarget", false}});
  o->AddComponent(std::move(img), imgType, imgType->hooks);

  // The canvas measures up from the bottom and the screen down from the top: 20 offset plus 40
  // height puts the top edge at 1860.
  ExpectRectNear(ScreenRect(o), {10, 1920 - 60, 30, 40});
  auto* image = o->GetComponent<Image>();
  EXPECT_EQ(image->type, ImageType::Filled);
  EXPECT_EQ(image->fillMethod, FillMethod::Vertical);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-3f);
}

}  // namespace
}  // namespace uitest
