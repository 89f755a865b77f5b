/*
 * Draws quads, clips, textures, nine-slices and text with the offscreen renderer and compares
 * single output pixels with the expected colours. Drawing happens between BeginFrame and EndFrame,
 * and the pixel checks follow once the frame has ended. Many tests ask for a 1080x1920 output,
 * which makes logical and output coordinates equal and the probes easy to work out. Counters on
 * the renderer show what the pixels can't: how many quads were drawn and how often text was
 * rasterised.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/SurfaceRenderer.h"
#include "tests/render/RenderTestUtil.h"
#include "support/LogCheck.h"

namespace engine {
namespace {

using testing::ColorNear;

const Color kClear = Color::Hex(0x000000);
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

// The pivot is the centre of the rectangle, so a rotation turns the quad in place instead of
// swinging it around a corner.
void Fill(Renderer& r, Rect dest, Color c, float rotation = 0) {
  QuadDraw q;
  q.dest = dest;
  q.tint = c;
  q.rotationDeg = rotation;
  q.pivot = {dest.w / 2, dest.h / 2};
  r.DrawQuad(q);
}

// The folder is shared and kept between runs, so a test that depends on a file being absent has to
// remove it first.
std::string TempFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / "render_tests";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// The default output is half the logical size: logical (x, y) lands on output (x / 2, y / 2).
TEST(SurfaceRenderer, ScalesLogicalCoordinatesToItsOutput) {
  SurfaceRenderer half;
  ASSERT_TRUE(half.ok());
  EXPECT_EQ(half.outputWidth(), 540);
  EXPECT_EQ(half.LogicalSize(), Vec2(1080, 1920));
  half.BeginFrame(kClear);
  Fill(half, {100, 100, 200, 100}, kRed);
  half.EndFrame();
  EXPECT_EQ(half.quadCount, 1);
  // Logical x 100..300 and y 100..200 become output 50..150 and 50..100. The probe is the middle,
  // and the next two lie 5 pixels outside the left and right edges.
  EXPECT_TRUE(ColorNear(half.PixelAt(100, 75), kRed));
  EXPECT_TRUE(ColorNear(half.PixelAt(45, 75), kClear));
  EXPECT_TRUE(ColorNear(half.PixelAt(155, 75), kClear));

  SurfaceRenderer full(1080, 1920);
  full.BeginFrame(kClear);
  Fill(full, {100, 100, 200, 100}, kRed);
  full.EndFrame();
  EXPECT_TRUE(ColorNear(full.PixelAt(100, 100), kRed));
  // The last pixel inside: the quad covers x 100..299 and y 100..199.
  EXPECT_TRUE(ColorNear(full.PixelAt(299, 199), kRed));
  EXPECT_TRUE(ColorNear(full.PixelAt(301, 150), kClear));
}

TEST(SurfaceRenderer, ClipsIntersectAndPopRestores) {
  SurfaceRenderer r(1080, 1920);
  r.BeginFrame(kClear);
  r.PushClip({0, 0, 540, 1920});
  r.PushClip({400, 0, 600, 1920});  // intersected: 400..540
  Fill(r, {0, 0, 1080, 100}, kRed);
  r.PopClip();
  Fill(r, {0, 100, 1080, 100}, kGreen);  // the outer clip again: 0..540
  r.PopClip();
  Fill(r, {0, 200, 1080, 100}, kBlue);  // unclipped
  r.PopClip();                          // unbalanced: logged, ignored
  r.EndFrame();
  EXPECT_TRUE(ColorNear(r.PixelAt(350, 50), kClear));
  EXPECT_TRUE(ColorNear(r.PixelAt(450, 50), kRed));
  EXPECT_TRUE(ColorNear(r.PixelAt(600, 50), kClear));
  EXPECT_TRUE(ColorNear(r.PixelAt(100, 150), kGreen));
  EXPECT_TRUE(ColorNear(r.PixelAt(700, 150), kClear));
  EXPECT_TRUE(ColorNear(r.PixelAt(1000, 250), kBlue));

  // Disjoint clips leave nothing to draw into.
  r.BeginFrame(kClear);
  // These two rectangles share no area, so the intersection is empty. Were an empty clip taken for
  // no clip, the full-screen quad would show at both probes.
  r.PushClip({0, 0, 100, 100});
  r.PushClip({500, 500, 100, 100});
  Fill(r, {0, 0, 1080, 1920}, kRed);
  r.PopClip();
  r.PopClip();
  r.EndFrame();
  EXPECT_TRUE(ColorNear(r.PixelAt(50, 50), kClear));
  EXPECT_TRUE(ColorNear(r.PixelAt(550, 550), kClear));
}

TEST(SurfaceRenderer, TexturedQuadsTintRotateAndStayWithTheirRenderer) {
  SurfaceRenderer r(1080, 1920);
  std::vector<uint8_t> white(4 * 4 * 4, 255);
  auto tex = r.CreateTexture(4, 4, white.data());
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width, 4);
  EXPECT_EQ(tex->owner, &r);

  r.BeginFrame(kClear);
  QuadDraw q;
  q.texture = tex.get();
  q.dest = {0, 0, 100, 100};
  // Half-transparent red over black blends to 0.5 red, and the white texels leave the tint
  // unchanged.
  q.tint = {1, 0, 0, 0.5f};
  r.DrawQuad(q);
  // A wide bar turned a quarter around its centre stands upright.
  Fill(r, {340, 940, 400, 40}, kGreen, 90);
  r.EndFrame();
  EXPECT_TRUE(ColorNear(r.PixelAt(50, 50), {0.5f, 0, 0, 1}, 0.03f));
  // The bar is centred on (540, 960). Upright it covers x 520..560 and y 760..1160, so this point
  // is inside. Lying flat it would have covered x 340..740, including the next probe at x 700.
  EXPECT_TRUE(ColorNear(r.PixelAt(540, 800), kGreen));
  EXPECT_TRUE(ColorNear(r.PixelAt(700, 960), kClear));

  SurfaceRenderer other;
  other.BeginFrame(kClear);
  q.tint = Color::White();
  other.DrawQuad(q);  // someone else's texture: refused, logged
  other.EndFrame();
  EXPECT_EQ(other.quadCount, 0);

  // A zero dimension or missing pixels give null instead of an empty texture.
  EXPECT_EQ(r.CreateTexture(0, 4, white.data()), nullptr);
  EXPECT_EQ(r.CreateTexture(4, 4, nullptr), nullptr);
}

TEST(SurfaceRenderer, SavesTheLastFinishedFrameAsPng) {
  testsupport::ExpectLoggedError("[SurfaceRenderer]");
  SurfaceRenderer r;
  std::string path = TempFile("frame.png");
  // A file from an earlier run would make the check that nothing was written fail.
  std::filesystem::remove(path);
  EXPECT_FALSE(r.SavePNG(path)) << "nothing finished yet";
  EXPECT_FALSE(std::filesystem::exists(path));

  r.BeginFrame(Color::Hex(0x204060));
  Fill(r, {100, 100, 200, 100}, kRed);
  r.EndFrame();
  r.BeginFrame(kClear);  // a frame in progress does not change what is saved
  Fill(r, {0, 0, 1080, 1920}, kGreen);
  ASSERT_TRUE(r.SavePNG(path));
  r.EndFrame();

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 540);
  EXPECT_EQ(rgba->h, 960);
  // Reads the reloaded file and not the renderer, so the colours have been through PNG encoding
  // and back. The surface was converted to RGBA32 first, which fixes the byte order as r, g, b, a.
  auto at = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  };
  EXPECT_TRUE(ColorNear(at(100, 75), kRed));
  // The unfinished frame had covered everything in green, so the old background here shows that
  // the finished one was saved.
  EXPECT_TRUE(ColorNear(at(400, 400), Color::Hex(0x204060)));
  SDL_FreeSurface(rgba);

  EXPECT_FALSE(r.SavePNG("/nonexistent-dir/frame.png"));
}

TEST(SurfaceRenderer, NineSliceKeepsCornersUnscaled) {
  // 30x30 texels: 10-texel red corners, green edges, blue centre.
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      // ex and ey mark the outer 10 texels on each axis: both set is a corner, one alone an edge,
      // neither the centre.
      bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
      Color c = ex && ey ? kRed : (ex || ey ? kGreen : kBlue);
      uint8_t* p = &px[(y * 30 + x) * 4];
      p[0] = uint8_t(c.r * 255), p[1] = uint8_t(c.g * 255), p[2] = uint8_t(c.b * 255), p[3] = 255;
    }
  SurfaceRenderer r(1080, 1920);
  auto tex = r.CreateTexture(30, 30, px.data());
  const float border[4] = {10, 10, 10, 10};
  r.BeginFrame(kClear);
  // The target spans x 100..400 and y 100..300, with borders of 10 pixels. A plain stretch would
  // scale the corners tenfold across, to 100 pixels wide, and (112, 104) would come out red
  // instead of green.
  r.DrawNineSlice(tex.get(), {}, border, {100, 100, 300, 200}, Color::White());
  r.EndFrame();
  EXPECT_EQ(r.quadCount, 9);
  struct Probe {
    int x, y;
    Color want;
  } probes[] = {{102, 102, kRed},   {108, 108, kRed},   {112, 104, kGreen}, {104, 112, kGreen},
                {397, 297, kRed},   {391, 291, kRed},   {388, 294, kGreen}, {394, 288, kGreen},
                {250, 200, kBlue},  {250, 104, kGreen}, {396, 200, kGreen}, {405, 200, kClear}};
  for (const Probe& p : probes) EXPECT_TRUE(ColorNear(r.PixelAt(p.x, p.y), p.want, 0.1f)) << p.x << "," << p.y;
}

TEST(SurfaceRenderer, MeasuresAndDrawsText) {
  SurfaceRenderer r(1080, 1920);
  TextStyle st;
  st.size = 40;
  Vec2 one = r.MeasureText("Hi", st), longer = r.MeasureText("Hi there, player", st);
  EXPECT_GT(one.x, 0);
  EXPECT_GT(one.y, 30);
  EXPECT_GT(longer.x, one.x * 3);
  // Line height comes from the style and not from the characters in the line.
  EXPECT_EQ(longer.y, one.y);
  TextStyle outlined = st;
  outlined.outline = 3;
  // An outline of 3 adds 3 pixels on each side, so 6 to both width and height.
  EXPECT_EQ(r.MeasureText("Hi", outlined), one + Vec2(6, 6));
  TextStyle bold = st;
  bold.font = "DejaVuSans-Bold";
  EXPECT_GT(r.MeasureText("Hi there, player", bold).x, longer.x);

  TextStyle missing = st;
  missing.font = "../../etc/passwd";
  // A font name that is a path out of the font folder measures as zero, just like an unknown name.
  EXPECT_EQ(r.MeasureText("Hi", missing), Vec2());
  missing.font = "NoSuchFont";
  EXPECT_EQ(r.MeasureText("Hi", missing), Vec2());

  r.BeginFrame(kClear);
  r.DrawText("Hi", missing, {0, 0});  // logged, nothing drawn
  r.DrawText("", st, {0, 0});
  EXPECT_EQ(r.quadCount, 0);
  st.size = 120;
  r.DrawText("WWW", st, {100, 100});
  r.EndFrame();
  Vec2 big = r.MeasureText("WWW", st);
  int lit = 0;
  // Every second pixel in both directions is enough to tell that glyphs were drawn inside the
  // measured box.
  for (int y = 100; y < 100 + int(big.y); y += 2)
    for (int x = 100; x < 100 + int(big.x); x += 2) lit += r.PixelAt(x, y).r > 0.5f;
  EXPECT_GT(lit, 100);
  // Just right of the measured width must stay dark, so the measured and the drawn size agree.
  EXPECT_LT(r.PixelAt(100 + int(big.x) + 5, 150).r, 0.05f);
}

TEST(SurfaceRenderer, TextLinesAreRasterisedOnceAndCachedWithinCapacity) {
  SurfaceRenderer r;
  TextStyle st;
  for (int frame = 0; frame < 3; ++frame) {
    r.BeginFrame(kClear);
    r.DrawText("Score 100", st, {10, 10});
    r.DrawText("Moves 12", st, {10, 60}, {1, 1, 1, 0.5f});
    r.EndFrame();
  }
  // Six draws in three frames, but only two different lines.
  EXPECT_EQ(r.textRasterCount, 2);
  TextStyle red = st;
  red.color = kRed;
  r.BeginFrame(kClear);
  r.DrawText("Score 100", red, {10, 10});  // another style is another line
  r.EndFrame();
  EXPECT_EQ(r.textRasterCount, 3);

  // Three lines have been rasterised so far. With room for two, a, b and c bring the count to 6,
  // as the second c is found in the cache. What stays is b and c, so in the next frame b costs
  // nothing and a brings the count to 7.
  r.textCacheCapacity = 2;
  r.BeginFrame(kClear);
  r.DrawText("a", st, {0, 0});
  r.DrawText("b", st, {0, 0});
  r.DrawText("c", st, {0, 0});
  r.DrawText("c", st, {0, 0});
  r.EndFrame();
  EXPECT_EQ(r.textCacheSize(), 2u);
  EXPECT_EQ(r.textRasterCount, 6);
  r.BeginFrame(kClear);
  r.DrawText("b", st, {0, 0});  // kept: the most recent two were b and c
  r.DrawText("a", st, {0, 0});  // dropped earlier: rasterised again
  r.EndFrame();
  EXPECT_EQ(r.textRasterCount, 7);
}

}  // namespace
}  // namespace engine
