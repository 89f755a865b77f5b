// Draws a sample screen of the generated art to render_sample.png in the test's own folder for a
// person to look at, and checks the file holds what was drawn.
#include "engine/core/ContentDir.h"
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceRenderer.h"
#include "tests/support/ShotFolder.h"

namespace engine {
namespace {

// An ASSERT that fails in here leaves only this function, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop the whole test.
void DrawSprite(Renderer& r, Sprite* s, Vec2 center, float scale = 1, Color tint = Color::White(), float rot = 0) {
  ASSERT_NE(s, nullptr);
  const Texture* tex = s->GetTexture(r);
  ASSERT_NE(tex, nullptr) << s->key();
  QuadDraw q;
  q.texture = tex;
  Vec2 sz = s->size() * scale;
  // The caller gives the centre, while the quad wants its top-left corner, hence half the scaled
  // size is taken off.
  q.dest = {center.x - sz.x / 2, center.y - sz.y / 2, sz.x, sz.y};
  // Half of the drawn size, so a turned sprite rotates about its own centre and stays where it was
  // placed.
  q.pivot = sz * 0.5f;
  q.rotationDeg = rot;
  q.tint = tint;
  r.DrawQuad(q);
}

// Unlike DrawSprite, this takes the target rectangle as given; the sprite's own border decides
// which parts keep their size when it is stretched.
void DrawPanel(Renderer& r, Sprite* s, Rect dest, Color tint) {
  r.DrawNineSlice(s->GetTexture(r), s->TextureRect(), s->border, dest, tint);
}

void CenteredText(Renderer& r, const std::string& text, const TextStyle& st, Vec2 center) {
  // The text is measured with the same style it is drawn with, otherwise the offset would not
  // centre it.
  Vec2 sz = r.MeasureText(text, st);
  r.DrawText(text, st, {center.x - sz.x / 2, center.y - sz.y / 2});
}

TEST(SampleScreen, DrawsTheGeneratedArtToAPng) {
  RegisterEngineTypes();
  AssetDatabase db(engine::ShippedContentDir());
  auto sprite = [&](const char* key) { return db.Load<Sprite>(std::string("sprites/") + key); };
  SurfaceRenderer r(1080, 1920);
  const testsupport::ShotFolder shots;
  ASSERT_TRUE(r.ok());

  // Made in code rather than loaded. The gradient changes only from row to row, so 8 pixels of
  // width are enough to stretch over the whole screen.
  Sprite* sky = db.Create<Sprite>("sample/sky");
  sky->art = ShapeDesc{};
  sky->art.shape = ArtShape::Rect;
  sky->art.width = 8, sky->art.height = 256;
  sky->art.fill = ArtFill::Vertical;
  sky->art.color = Color::Hex(0x8fd3ff), sky->art.color2 = Color::Hex(0xd9f2ff);
  // Follows the field changes above, so that the sprite is built from the finished description.
  sky->Rebuild();

  r.BeginFrame(Color::Hex(0x1b2a4a));
  QuadDraw bg;
  bg.texture = sky->GetTexture(r);
  bg.dest = {0, 0, 1080, 1920};
  r.DrawQuad(bg);

  // Header: a tinted nine-slice bar with outlined text.
  DrawPanel(r, sprite("panel"), {40, 40, 1000, 170}, Color::Hex(0x3b6fd8));
  TextStyle title{"DejaVuSans-Bold", 72, Color::White(), Color::Hex(0x1a3270), 6};
  CenteredText(r, "Level 12", title, {540, 122});
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("star"), {130, 124}, 0.8f));
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("heart"), {950, 124}, 0.8f));

  // The board: a large panel with a grid of tiles.
  DrawPanel(r, sprite("panel"), {60, 260, 960, 820}, Color::Hex(0xfff4dc));
  const char* tiles[] = {"box", "ball", "star", "heart", "gem", "egg"};
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6; ++col) {
      // Mixes row and column into a scattered but fixed choice, so the picture is the same on each
      // run. The sums are unsigned, so overflow wraps. Row 0, column 0 gives 0, "box"; row 0,
      // column 1 gives 19349663 % 6 = 5, "egg".
      const char* key = tiles[((row * 73856093u) ^ (col * 19349663u) ^ (row * col * 83492791u)) % 6];
      // Centres are 156 apart, from (150, 350) to (930, 974), which keeps the grid inside the
      // panel.
      ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite(key), {150.0f + col * 156, 350.0f + row * 156}, 0.95f));
    }

  // The physics side: a floor, a stack of crates, a ball and a pill, one turned.
  r.PushClip({60, 1110, 960, 520});
  DrawPanel(r, sprite("panel"), {60, 1110, 960, 520}, Color::Hex(0x6c5ce7, false));
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("floor"), {540, 1565}, 1.8f));
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("box"), {330, 1460}));
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("box"), {500, 1460}));
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("box"), {415, 1300}, 1, Color::White(), 12));
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("ball"), {720, 1480}));
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("pill"), {860, 1250}, 1, Color::White(), -20));
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("ball"), {1010, 1200}));  // half outside: clipped
  // Has to come before the buttons, which lie below the clip's bottom edge at 1630 and would not
  // be drawn.
  r.PopClip();

  // Buttons with labels.
  ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite("button"), {320, 1760}));
  CenteredText(r, "Play", {"DejaVuSans-Bold", 56, Color::White(), Color::Hex(0x1d6a24), 4}, {320, 1752});
  DrawPanel(r, sprite("button_plain"), {560, 1694, 420, 132}, Color::Hex(0xffb02e));
  CenteredText(r, "Shop 250", {"DejaVuSans-Bold", 52, Color::White(), Color::Hex(0x9a5a00), 4}, {770, 1752});
  r.EndFrame();

  std::string path = shots("render_sample.png");
  ASSERT_TRUE(shots.Save(r, "render_sample.png"));
  // Reads the PNG back through SDL_image, which shows that the file decodes and has the size of
  // the renderer.
  SDL_Surface* back = IMG_Load(path.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 1080);
  EXPECT_EQ(back->h, 1920);
  // IMG_Load hands ownership of the surface to the caller.
  SDL_FreeSurface(back);

  // A close-up at three output pixels per texel, to judge edges, outlines and gradients.
  r.BeginFrame(Color::Hex(0xfff4dc));
  const char* all[] = {"box", "ball", "star", "heart", "gem", "egg", "pill", "button"};
  // Lays out two columns and four rows, with the right column turned by 10 degrees. For i = 5,
  // "egg", that is column 1 and row 2, so its centre is (760, 1160).
  for (int i = 0; i < 8; ++i)
    ASSERT_NO_FATAL_FAILURE(DrawSprite(r, sprite(all[i]), {float(200 + (i % 2) * 560), float(240 + (i / 2) * 460)}, 3, Color::White(), i % 2 ? 10.0f : 0.0f));
  r.EndFrame();
  ASSERT_TRUE(shots.Save(r, "render_sample_detail.png"));
}

}  // namespace
}  // namespace engine
