/*
 * Draws shapes with Generate() and reads single pixels back to check outline, fill, gradient,
 * shadow and highlight. Sample points lie clear of the blended edges and colours are compared with
 * a tolerance, so small changes in blending don't break the tests. Most tests start from Desc(), a
 * plain red shape, and change only the fields they are about.
 */
#include <gtest/gtest.h>

#include "engine/render/ArtGenerator.h"
#include "tests/render/RenderTestUtil.h"

namespace engine {
namespace {

using testing::ColorNear;

ShapeDesc Desc(ArtShape shape, int w = 100, int h = 100) {
  ShapeDesc d;
  d.shape = shape;
  d.width = w;
  d.height = h;
  d.color = Color::Hex(0xff0000);
  return d;
}

// Turns the 0..1 alpha into 0..255 with rounding, so full and zero cover can be compared exactly.
int Alpha(const Bitmap& img, int x, int y) { return int(std::lround(img.At(x, y).a * 255)); }

// Runs the same checks on each listed shape. The image is 100 by 80, not square, so swapped width
// and height would show.
TEST(ArtGenerator, EveryShapeIsOpaqueInsideClearOutsideAndAntiAliased) {
  struct Case {
    ArtShape shape;
    bool cornerFilled;  // only a plain rect reaches the image corner
  } cases[] = {{ArtShape::Rect, true},     {ArtShape::RoundRect, false}, {ArtShape::Circle, false},
               {ArtShape::Ellipse, false}, {ArtShape::Capsule, false},   {ArtShape::Star, false},
               {ArtShape::Heart, false},   {ArtShape::Diamond, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.shape));
    ShapeDesc d = Desc(c.shape, 100, 80);
    Bitmap img = Generate(d);
    ASSERT_EQ(img.width, 100);
    ASSERT_EQ(img.height, 80);
    EXPECT_EQ(Alpha(img, 50, 40), 255);
    EXPECT_TRUE(ColorNear(img.At(50, 40), Color::Hex(0xff0000)));
    EXPECT_EQ(Alpha(img, 0, 0), c.cornerFilled ? 255 : 0);
    if (c.shape == ArtShape::Rect) continue;  // axis-aligned edges on pixel bounds need no blending
    // Counts pixels that are neither clear nor full. A hard-edged shape would give 0, and the
    // limit of 20 leaves room for shapes whose edges blend in few places.
    int partial = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) partial += Alpha(img, x, y) > 0 && Alpha(img, x, y) < 255;
    EXPECT_GT(partial, 20) << "edges are not anti-aliased";
  }
}

TEST(ArtGenerator, ShapesHaveTheirOwnSilhouette) {
  // A star's top tip is opaque while the same row beside it is not.
  Bitmap star = Generate(Desc(ArtShape::Star, 128, 128));
  // The tip is narrow, so its pixel may be partly covered and the limit is 200, not 255. The two
  // points beside it are 30 pixels to either side of the centre column.
  EXPECT_GT(Alpha(star, 64, 12), 200);
  EXPECT_EQ(Alpha(star, 34, 12), 0);
  EXPECT_EQ(Alpha(star, 94, 12), 0);
  // A heart's notch at the top centre is empty between two filled lobes, and its point is at the bottom.
  Bitmap heart = Generate(Desc(ArtShape::Heart, 128, 128));
  // The centre column is empty at row 14 but filled lower down, while the lobes 30 pixels to each
  // side are full at row 24.
  EXPECT_EQ(Alpha(heart, 64, 14), 0);
  EXPECT_EQ(Alpha(heart, 34, 24), 255);
  EXPECT_EQ(Alpha(heart, 94, 24), 255);
  EXPECT_GT(Alpha(heart, 64, 120), 100);
  EXPECT_EQ(Alpha(heart, 20, 120), 0);
  // A diamond touches the middle of each side, not the corners' neighbourhood.
  Bitmap diamond = Generate(Desc(ArtShape::Diamond, 100, 100));
  EXPECT_EQ(Alpha(diamond, 50, 2), 255);
  EXPECT_EQ(Alpha(diamond, 20, 20), 0);
  // A roundrect's corner is cut by its radius but its edge midpoints are filled.
  ShapeDesc rr = Desc(ArtShape::RoundRect);
  rr.radius = 30;
  Bitmap round = Generate(rr);
  // With a radius of 30 the curve passes well inside (4, 4), yet the middle of the top row is
  // still full.
  EXPECT_EQ(Alpha(round, 4, 4), 0);
  EXPECT_EQ(Alpha(round, 50, 0), 255);
}

TEST(ArtGenerator, GradientsRunTopToBottomAndCentreToEdge) {
  ShapeDesc v = Desc(ArtShape::Rect, 20, 200);
  v.fill = ArtFill::Vertical;
  v.color = Color::Hex(0xffffff);
  v.color2 = Color::Hex(0x0000ff);
  Bitmap vi = Generate(v);
  EXPECT_TRUE(ColorNear(vi.At(10, 0), v.color, 0.02f));
  EXPECT_TRUE(ColorNear(vi.At(10, 199), v.color2, 0.02f));
  // Row 100 of 200 is halfway down, so it should hold an even mix of both colours.
  EXPECT_TRUE(ColorNear(vi.At(10, 100), Color::Lerp(v.color, v.color2, 0.5f), 0.02f));
  EXPECT_TRUE(ColorNear(vi.At(0, 50), vi.At(19, 50), 0.01f)) << "vertical gradient varies across a row";

  ShapeDesc r = Desc(ArtShape::Circle, 200, 200);
  r.fill = ArtFill::Radial;
  r.color = Color::Hex(0x00ff00);
  r.color2 = Color::Hex(0x000000);
  Bitmap ri = Generate(r);
  EXPECT_TRUE(ColorNear(ri.At(100, 100), r.color, 0.02f));
  // Two rows from the top of a circle of radius 100 is 98% of the way out, so almost no green
  // should be left.
  Color nearEdge = ri.At(100, 2);
  EXPECT_LT(nearEdge.g, 0.1f);
  // Both points are 50 pixels from the centre, one above and one to the left, so they must match.
  EXPECT_TRUE(ColorNear(ri.At(100, 50), ri.At(50, 100), 0.02f)) << "radial gradient is not symmetric";
}

TEST(ArtGenerator, OutlineSitsInsideTheEdge) {
  ShapeDesc d = Desc(ArtShape::RoundRect, 100, 100);
  d.outline = 8;
  d.outlineColor = Color::Hex(0x102030);
  Bitmap img = Generate(d);
  // With an outline of 8, column 4 lies in the middle of the band and column 12 is past it. Row 95
  // checks the bottom edge in the same way.
  EXPECT_TRUE(ColorNear(img.At(4, 50), d.outlineColor));
  EXPECT_TRUE(ColorNear(img.At(50, 95), d.outlineColor));
  EXPECT_TRUE(ColorNear(img.At(12, 50), d.color));
  EXPECT_TRUE(ColorNear(img.At(50, 50), d.color));
}

TEST(ArtGenerator, ShadowFallsBelowOnlyAndHighlightLightensTheTop) {
  ShapeDesc d = Desc(ArtShape::Circle, 120, 120);
  d.shadow = true;
  d.shadowOffset = 6;
  d.shadowSoftness = 6;
  Bitmap img = Generate(d);
  const float inset = ShapeInset(d);
  // The inset here equals offset plus softness, 6 + 6, which leaves the circle 96 of the 120
  // pixels. The rows sampled below depend on it.
  ASSERT_EQ(inset, 12);
  // The circle spans rows 12..108; just below it there is shadow, just above it none.
  Color below = img.At(60, 110), above = img.At(60, 10);
  EXPECT_GT(below.a, 0.1f);
  EXPECT_LT(below.r, 0.1f);
  EXPECT_LT(above.a, 0.02f);
  EXPECT_EQ(Alpha(img, 60, 60), 255);

  // A second shape without a shadow, so the circle fills the image and the top and bottom samples
  // differ only by the highlight.
  ShapeDesc h = Desc(ArtShape::Circle, 120, 120);
  h.color = Color::Hex(0x4060a0);
  h.highlight = 1;
  Bitmap lit = Generate(h);
  EXPECT_GT(lit.At(60, 25).g, h.color.g + 0.1f) << "no sheen at the top";
  EXPECT_TRUE(ColorNear(lit.At(60, 100), h.color)) << "sheen leaks to the bottom";
}

// Covers no shape, a zero side, a negative side and a side far too large; each must give an empty
// bitmap rather than a failed allocation.
TEST(ArtGenerator, BadDescriptionsGiveAnEmptyImage) {
  const ShapeDesc bad[] = {Desc(ArtShape::None), Desc(ArtShape::Circle, 0, 10), Desc(ArtShape::Star, 10, -1),
                           Desc(ArtShape::Rect, 100000, 10)};
  for (const ShapeDesc& d : bad) {
    Bitmap img = Generate(d);
    EXPECT_TRUE(img.empty());
    EXPECT_TRUE(img.rgba.empty());
  }
  // Reading a pixel of an empty bitmap gives clear instead of touching memory.
  EXPECT_EQ(Bitmap{}.At(0, 0), Color::Clear());
}

}  // namespace
}  // namespace engine
