/*
 * Draws a red quad and a line of text through an SDL window renderer, saves the frame as a PNG and
 * reads the file back to check its size and colours. The first save is refused but turns frame
 * keeping on, so the same drawing must run again before a save can succeed.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/SdlRenderer.h"
#include "tests/support/ShotFolder.h"

namespace engine {
namespace {

// Runs under SDL's dummy video driver (set by ctest): a window without a display, software drawn.
TEST(SdlRenderer, DrawsIntoItsWindowAndSavesKeptFrames) {
  SdlRenderer r("render test");
  if (!r.ok()) GTEST_SKIP() << "no video driver";
  EXPECT_EQ(r.LogicalSize(), Vec2(1080, 1920));
  auto draw = [&] {
    r.BeginFrame(Color::Hex(0x000000));
    QuadDraw q;
    q.dest = {0, 0, 540, 1920};
    q.tint = Color::Hex(0xff0000);
    r.DrawQuad(q);
    r.DrawText("Hello", TextStyle{}, {600, 100});
    r.EndFrame();
  };
  draw();
  // One quad for the red rectangle and one for the line of text.
  EXPECT_EQ(r.quadCount, 2);
  const testsupport::ShotFolder shots;
  const std::string path = shots("sdl_renderer_frame.png");
  EXPECT_FALSE(r.SavePNG(path)) << "frames are not read back until asked for";
  EXPECT_TRUE(r.keepFrames);
  draw();
  ASSERT_TRUE(r.SavePNG(path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 540);  // the window's output, logical space letterboxed into it
  EXPECT_EQ(s->h, 960);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  // Row 480 is far below the text. Output x 100 is logical 200, inside the 540-wide red quad,
  // while x 400 is logical 800, beyond it.
  const uint8_t* left = static_cast<const uint8_t*>(rgba->pixels) + 480 * rgba->pitch + 100 * 4;
  const uint8_t* right = static_cast<const uint8_t*>(rgba->pixels) + 480 * rgba->pitch + 400 * 4;
  EXPECT_GT(left[0], 240);
  EXPECT_LT(right[0], 10);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace engine
