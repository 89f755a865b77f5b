/*
 * Builds small scenes, renders them through the engine into an offscreen surface and checks which
 * pixels the sprites cover. World positions are turned into screen positions by the camera, or by
 * a default view when a scene has none, and the expected pixels are worked out from that. The
 * fixture keeps one engine, renderer and scene per test, and a test changes objects between
 * renders to see the next frame follow. The render system's counters tell drawn sprites from
 * culled ones.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "tests/render/RenderTestUtil.h"

namespace engine {
namespace {

using testing::ColorNear;

using testing::kBlue;
using testing::kRed;
const Color kBg = Color::Hex(0x000000);

// An engine, a full-size offscreen renderer (one output pixel per logical pixel) and a scene.
class WorldDraw : public ::testing::Test {
 protected:
  WorldDraw() : renderer(1080, 1920) {
    engine.SetRenderer(&renderer);
    engine.renderSystem().clearColor = kBg;
    scene = engine.world().CreateScene("test");
  }

  // The pixels are made from the art fields by Rebuild, so it has to come after they are set.
  Sprite* Square(const std::string& key, int w, int h, Vec2 pivot = {0.5f, 0.5f}) {
    Sprite* s = engine.assets().Create<Sprite>(key);
    s->art.shape = ArtShape::Rect;
    s->art.width = w;
    s->art.height = h;
    s->pivot = pivot;
    s->Rebuild();
    return s;
  }

  // The component is enabled as it is added, so for equal sorting orders the order of Place calls
  // decides who is on top.
  SpriteRenderer* Place(Sprite* s, Vec2 at, Color c = kRed, int order = 0) {
    GameObject* o = scene->CreateObject("sprite");
    o->transform().SetPosition(at);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = s;
    sr->color = c;
    sr->sortingOrder = order;
    return sr;
  }

  // Renders a new frame before reading. After a change to the scene the first probe must go
  // through here, and further probes of the same frame can read the renderer directly.
  Color At(int x, int y) {
    engine.Render();
    return renderer.PixelAt(x, y);
  }

  Engine engine;
  SurfaceRenderer renderer;
  Scene* scene = nullptr;
};

TEST_F(WorldDraw, PlacesSpritesThroughTheCamera) {
  // Without a camera, world (x, y) lands on screen (540 + x, 960 - y). A camera of size 480 shows
  // 960 units over 1920 pixels, a zoom of 2: the sprite 50 units right of it is centred at 540 +
  // 100 = 640 and its 40 units cover 80 pixels, x 600..680. With a bottom-left pivot the square
  // covers x 540..580 and y 920..960.
  struct Case {
    const char* name;
    float ortho;  // 0: no camera
    Vec2 camera;
    Vec2 sprite;
    Vec2 pivot;
    std::vector<std::pair<int, int>> inside, outside;
  } cases[] = {
      {"world origin at screen centre", 0, {}, {0, 0}, {0.5f, 0.5f}, {{540, 960}, {522, 942}, {557, 977}}, {{517, 960}, {563, 960}, {540, 984}}},
      {"world y points up", 0, {}, {100, 200}, {0.5f, 0.5f}, {{640, 760}}, {{640, 960}, {640, 1160}}},
      {"camera moves and zooms", 480, {100, 50}, {150, 50}, {0.5f, 0.5f}, {{640, 960}, {677, 960}, {603, 923}}, {{684, 960}, {596, 960}, {640, 1004}}},
      {"bottom-left pivot", 0, {}, {0, 0}, {0, 0}, {{542, 958}, {578, 922}}, {{537, 940}, {560, 963}, {583, 940}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;  // a clean world per case
    SurfaceRenderer out(1080, 1920);
    fresh.renderSystem().clearColor = kBg;
    Scene* s = fresh.world().CreateScene("case");
    if (c.ortho > 0) {
      GameObject* cam = s->CreateObject("camera");
      cam->transform().SetPosition(c.camera);
      auto* camera = cam->AddComponent<Camera>();
      camera->orthographicSize = c.ortho;
      camera->backgroundColor = kBg;
    }
    Sprite* sprite = fresh.assets().Create<Sprite>("sq");
    sprite->art.shape = ArtShape::Rect;
    sprite->art.width = sprite->art.height = 40;
    sprite->pivot = c.pivot;
    sprite->Rebuild();
    GameObject* o = s->CreateObject("sprite");
    o->transform().SetPosition(c.sprite);
    o->AddComponent<SpriteRenderer>()->sprite = sprite;
    fresh.SetRenderer(&out);
    fresh.Render();
    for (auto [x, y] : c.inside) EXPECT_TRUE(ColorNear(out.PixelAt(x, y), Color::White())) << x << "," << y;
    for (auto [x, y] : c.outside) EXPECT_TRUE(ColorNear(out.PixelAt(x, y), kBg)) << x << "," << y;
  }
}

TEST_F(WorldDraw, RotationScaleAndFlipsFollowTheTransform) {
  SpriteRenderer* bar = Place(Square("bar", 200, 20), {0, 0});
  bar->transform().SetRotation(45);  // counter-clockwise: the right end rises
  // The point is about 71 pixels from the centre along the turned bar, whose half length is 100.
  // The next probe mirrors it downwards and would be hit if the bar turned clockwise.
  EXPECT_TRUE(ColorNear(At(540 + 50, 960 - 50), kRed));
  EXPECT_TRUE(ColorNear(renderer.PixelAt(540 + 50, 960 + 50), kBg));
  EXPECT_TRUE(ColorNear(renderer.PixelAt(620, 960), kBg));

  bar->transform().SetRotation(0);
  // 200x20 becomes 100x60, so the edges lie 50 pixels to the sides and 30 above and below. The
  // probes sit 5 pixels inside or outside of them.
  bar->transform().SetLocalScale({0.5f, 3});
  EXPECT_TRUE(ColorNear(At(540 + 45, 960 + 25), kRed));
  EXPECT_TRUE(ColorNear(renderer.PixelAt(540 + 55, 960), kBg));
  EXPECT_TRUE(ColorNear(renderer.PixelAt(540, 960 + 35), kBg));

  // A left-edge pivot: flipping mirrors the sprite around the pivot, to the left of it.
  bar->transform().SetLocalScale({1, 1});
  // With its pivot on the left edge the sprite covers x 540..640, and mirrored x 440..540.
  bar->sprite = Square("left", 100, 20, {0, 0.5f});
  EXPECT_TRUE(ColorNear(At(590, 960), kRed));
  EXPECT_TRUE(ColorNear(renderer.PixelAt(490, 960), kBg));
  bar->flipX = true;
  EXPECT_TRUE(ColorNear(At(490, 960), kRed));
  EXPECT_TRUE(ColorNear(renderer.PixelAt(590, 960), kBg));
  bar->flipX = false;
  bar->transform().SetLocalScale({-1, 1});  // a mirrored transform does the same
  EXPECT_TRUE(ColorNear(At(490, 960), kRed));
  EXPECT_TRUE(ColorNear(renderer.PixelAt(590, 960), kBg));
}

TEST_F(WorldDraw, SortingOrderThenEnableOrderDecidesWhatIsOnTop) {
  Sprite* sq = Square("sq", 40, 40);
  // Red is placed first but has the higher order, so it is on top only if sortingOrder comes
  // before enable order.
  SpriteRenderer* red = Place(sq, {0, 0}, kRed, 1);
  SpriteRenderer* blue = Place(sq, {0, 0}, kBlue, 0);
  EXPECT_TRUE(ColorNear(At(540, 960), kRed));
  blue->sortingOrder = 2;
  EXPECT_TRUE(ColorNear(At(540, 960), kBlue));
  // Equal orders: the one enabled later draws last.
  red->sortingOrder = 2;
  EXPECT_TRUE(ColorNear(At(540, 960), kBlue));
  // Disabling and enabling again moves red behind blue in enable order, so it now draws last.
  red->SetEnabled(false);
  red->SetEnabled(true);
  EXPECT_TRUE(ColorNear(At(540, 960), kRed));
  // A sprite fully covered by another is still drawn and counted.
  EXPECT_EQ(engine.renderSystem().lastDrawn, 2);
}

TEST_F(WorldDraw, OnlyLiveEnabledVisibleSpritesDraw) {
  Sprite* sq = Square("sq", 40, 40);
  SpriteRenderer* sr = Place(sq, {0, 0});
  Place(sq, {2000, 0});   // off-screen to the right
  Place(sq, {0, -2000});  // below the screen
  EXPECT_TRUE(ColorNear(At(540, 960), kRed));
  EXPECT_EQ(engine.renderSystem().lastDrawn, 1);
  EXPECT_EQ(engine.renderSystem().lastCulled, 2);

  sr->SetEnabled(false);
  EXPECT_TRUE(ColorNear(At(540, 960), kBg));
  sr->SetEnabled(true);
  sr->gameObject()->SetActive(false);
  EXPECT_TRUE(ColorNear(At(540, 960), kBg));
  sr->gameObject()->SetActive(true);
  EXPECT_TRUE(ColorNear(At(540, 960), kRed));

  // A dormant scene draws nothing until activated.
  Scene* later = engine.world().CreateScene("later", false);
  GameObject* o = later->CreateObject("late");
  o->transform().SetPosition({200, 0});
  o->AddComponent<SpriteRenderer>()->sprite = sq;
  EXPECT_TRUE(ColorNear(At(740, 960), kBg));
  engine.world().ActivateScene(later);
  // White, since this renderer's colour was left at its default. World x 200 is screen x 740.
  EXPECT_TRUE(ColorNear(At(740, 960), Color::White()));

  // Destroyed renderers leave the list.
  Destroy(sr->gameObject());
  engine.world().Sweep();
  EXPECT_TRUE(ColorNear(At(540, 960), kBg));
  // The two off-screen sprites and the late one. Being culled does not take a renderer off the
  // list.
  EXPECT_EQ(engine.renderSystem().liveSpriteCount(), 3u);

  // No sprite or a sprite without pixels: skipped quietly.
  Place(nullptr, {0, 0});
  // Rebuild is not called here, so this sprite has no pixels.
  Sprite* empty = engine.assets().Create<Sprite>("empty");
  Place(empty, {0, 0});
  EXPECT_TRUE(ColorNear(At(540, 960), kBg));
}

TEST_F(WorldDraw, CameraBackgroundAndSizeOverrideNineSlices) {
  GameObject* camObj = scene->CreateObject("camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->backgroundColor = Color::Hex(0x336699);
  EXPECT_TRUE(ColorNear(At(10, 10), cam->backgroundColor));
  EXPECT_EQ(engine.renderSystem().mainCamera(), cam);
  EXPECT_EQ(cam->ScreenToWorld(cam->WorldToScreen({12, -34})), Vec2(12, -34));

  // A roundrect panel stretched by `size` keeps its corner rounding at the corners.
  Sprite* panel = engine.assets().Create<Sprite>("panel");
  panel->art.shape = ArtShape::RoundRect;
  panel->art.width = panel->art.height = 64;
  panel->art.radius = 20;
  panel->Rebuild();
  // The slice border has to reach past the radius of 20, or part of the rounding would fall into
  // the stretched edges.
  ASSERT_GT(panel->border[0], 20);
  SpriteRenderer* sr = Place(panel, {0, 0}, Color::White());
  sr->size = {600, 300};
  sr->drawMode = SpriteDrawMode::Sliced;
  // The panel spans x 240..840 and y 810..1110. This probe is 2 pixels in from both sides, about
  // 25 from the arc's centre at (260, 830) and so outside the radius of 20. The next probe is that
  // centre.
  EXPECT_TRUE(ColorNear(At(540 - 300 + 2, 960 - 150 + 2), cam->backgroundColor)) << "corner is not rounded";
  EXPECT_TRUE(ColorNear(renderer.PixelAt(540 - 300 + 20, 960 - 150 + 20), Color::White()));
  EXPECT_TRUE(ColorNear(renderer.PixelAt(540 + 296, 960), Color::White()));
  // Nine quads for the sliced panel and one more, in a scene whose only other object is the
  // camera.
  EXPECT_EQ(renderer.quadCount, 1 + 9);
}

}  // namespace
}  // namespace engine
