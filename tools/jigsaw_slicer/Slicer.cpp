/*
 * Paints landscape pictures in floating-point colour, cuts each into hexagons and writes the
 * images with the JSON assets that refer to them. WriteAll walks the chapter table and calls
 * WriteBoard for each board; WriteBoard gets one picture from Paint, derives the faded table, the
 * mosaic and the piece atlas from it, and saves the board asset last. CellCentre and HexDistance
 * are the shared geometry behind cutting, colour averages, outlines and stored positions, so a
 * change there moves them all together. The first failure that is reported stops the run and
 * leaves the files already written on disk.
 */
#include "tools/jigsaw_slicer/Slicer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

namespace slicer {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr float kSqrt3 = 1.7320508f;

struct RGB {
  float r, g, b;
};
RGB Mix(RGB a, RGB b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// Splits 0xRRGGBB into channels from 0 to 1: 0xff9a4d becomes about 1.0, 0.60, 0.30.
RGB Hex(uint32_t v) { return {float((v >> 16) & 255) / 255.f, float((v >> 8) & 255) / 255.f, float(v & 255) / 255.f}; }

// A small deterministic source (the same pictures on every machine).
struct Rng {
  uint64_t s;
  // The seed only touches the low 32 bits, so the state can never start at zero, a value the
  // shifts and XORs in Next would never leave.
  explicit Rng(uint32_t seed) : s(0x9E3779B97F4A7C15ull ^ seed) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return uint32_t(s >> 11);
  }
  // Steps of one millionth from 0 up to 0.999999; 1 itself is not reached.
  float Unit() { return float(Next() % 1000000u) / 1000000.f; }
  float Range(float a, float b) { return a + (b - a) * Unit(); }
};

struct Canvas {
  int w, h;
  std::vector<RGB> px;
  Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * size_t(h_), RGB{0, 0, 0}) {}
  // No bounds check: callers keep x in [0, w) and y in [0, h).
  RGB& At(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
  // Fills where the signed distance (pixels, negative inside) says, anti-aliased over one pixel.
  void Fill(const std::function<float(float, float)>& sd, RGB c, float opacity, int x0, int y0, int x1, int y1) {
    // The box is clipped to the canvas, so shapes may hang over the edge. Its far sides are
    // exclusive, and pixels outside the box are never tested, so a box that is too tight cuts the
    // shape off.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // Distance is taken at the pixel centre: -0.5 or less is full cover, 0 is half, 0.5 or
        // more is none.
        const float a = std::clamp(0.5f - sd(float(x) + 0.5f, float(y) + 0.5f), 0.f, 1.f) * opacity;
        if (a > 0) At(x, y) = Mix(At(x, y), c, a);
      }
  }
  void Circle(float cx, float cy, float r, RGB c, float opacity = 1) {
    Fill([=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, c, opacity, int(cx - r - 2), int(cy - r - 2), int(cx + r + 3),
         int(cy + r + 3));
  }
  void Glow(float cx, float cy, float r, RGB c, float strength) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The strength falls with the square of the distance left to the rim: halfway out, a
        // strength of 0.45 adds 0.45 * 0.25, about 0.11.
        const float d = std::hypot(float(x) - cx, float(y) - cy) / r;
        if (d < 1) At(x, y) = Mix(At(x, y), c, strength * (1 - d) * (1 - d));
      }
  }
  // A band under a height profile: everything below y = top(x).
  void Ground(const std::function<float(float)>& top, RGB high, RGB low) {
    for (int x = 0; x < w; ++x) {
      const float t = top(float(x) + 0.5f);
      for (int y = std::max(0, int(t) - 1); y < h; ++y) {
        // Cover of the ridge pixel: with t = 100.25, row 99 gets 0 and row 100 gets 0.75.
        const float a = std::clamp(float(y) + 0.5f - t + 0.5f, 0.f, 1.f);
        // Runs from the high colour at the ridge to the low one at the canvas bottom. The floor of
        // 1 avoids a division by zero when the ridge lies on or below the last row.
        const float k = std::clamp((float(y) - t) / std::max(1.f, float(h) - t), 0.f, 1.f);
        At(x, y) = Mix(At(x, y), Mix(high, low, k), a);
      }
    }
  }
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, RGB c) {
    // Signed distance from a point to the line through two corners; the sign tells the side.
    auto edge = [](float px, float py, float x0, float y0, float x1, float y1) {
      const float ex = x1 - x0, ey = y1 - y0, len = std::hypot(ex, ey);
      return ((px - x0) * ey - (py - y0) * ex) / std::max(len, 1e-6f);
    };
    // The third corner shows which side of the first edge is inside, so the corners may be given
    // in either winding order.
    const float sign = edge(cx, cy, ax, ay, bx, by) < 0 ? -1.f : 1.f;
    Fill(
        [=](float x, float y) {
          // Inside, all three signed distances are positive and the smallest belongs to the
          // nearest edge; the minus turns it into the negative-inside form that Fill expects.
          return -std::min({edge(x, y, ax, ay, bx, by) * sign, edge(x, y, bx, by, cx, cy) * sign, edge(x, y, cx, cy, ax, ay) * sign});
        },
        c, 1, int(std::min({ax, bx, cx})) - 2, int(std::min({ay, by, cy})) - 2, int(std::max({ax, bx, cx})) + 3, int(std::max({ay, by, cy})) + 3);
  }
};

// ThemeOf fills this by position, so a reordered or inserted field must be matched in every row
// there. The sun's position is a fraction of the picture size, its radius is in pixels, and the
// hills go from far to near. The extra colour is the water in water themes, the flowers in theme 0
// and the fireflies in theme 5.
struct Theme {
  RGB skyTop, skyBottom, sun, hills[3], trunk, leaves, extra;
  float sunX, sunY, sunR;
  bool stars, water, pines, mountains;
};

Theme ThemeOf(int theme) {
  switch (theme) {
    case 1: return {Hex(0x6fb7ff), Hex(0xe4f4ff), Hex(0xfff6c0), {Hex(0x7d8fb3), Hex(0x4f9d5d), Hex(0x2f7a3e)}, Hex(0x6b4a2b), Hex(0x2e8b4a), Hex(0x3a8fd6), 0.75f, 0.22f, 34, false, true, true, true};
    case 2: return {Hex(0x5b2a86), Hex(0xff9a4d), Hex(0xffd25e), {Hex(0x8a3f6e), Hex(0x5e2a55), Hex(0x3a1a3d)}, Hex(0x2b1530), Hex(0x3d1f47), Hex(0xffe08a), 0.5f, 0.62f, 70, false, false, false, false};
    case 3: return {Hex(0x0f1c3f), Hex(0x3b5b8f), Hex(0xf4f1d0), {Hex(0x2a3f66), Hex(0x1f3050), Hex(0x152238)}, Hex(0x3a2a20), Hex(0x26405e), Hex(0x1e4a7a), 0.22f, 0.2f, 30, true, true, false, false};
    case 4: return {Hex(0xf6c26b), Hex(0xfff0c9), Hex(0xfff8e0), {Hex(0xe8b15c), Hex(0xd99444), Hex(0xc2762f)}, Hex(0x3f7a3a), Hex(0x4f9a45), Hex(0xb5652a), 0.8f, 0.25f, 46, false, false, false, false};
    case 5: return {Hex(0x061a24), Hex(0x1d4a55), Hex(0xe6f2d9), {Hex(0x163c40), Hex(0x0f2c30), Hex(0x08191c)}, Hex(0x1a120c), Hex(0x14372d), Hex(0xd8ff7a), 0.7f, 0.18f, 26, true, false, true, false};
    // Theme 0 and any unknown number land here.
    default: return {Hex(0x8fd3ff), Hex(0xfff3d6), Hex(0xffe066), {Hex(0x9ad27a), Hex(0x6cbf55), Hex(0x3f9a3c)}, Hex(0x7a4f2a), Hex(0x3f9a3c), Hex(0xff6f91), 0.2f, 0.24f, 44, false, false, false, false};
  }
}

}  // namespace

// With the current grid: 20 + 80 + 60 * 14 = 940 pixels. Neighbouring columns interlock, so each
// adds only one and a half radii.
int PictureWidth() { return int(std::lround(2 * kMargin + 2 * kHexRadius + 1.5f * kHexRadius * (kColumns - 1))); }
// 20 + 69.28 * 7.5 rounds to 540 pixels; the extra half row makes room for the lowered odd
// columns.
int PictureHeight() { return int(std::lround(2 * kMargin + kSqrt3 * kHexRadius * (kRows + 0.5f))); }

// Each board row holds asset name, shown title, theme and seed. The asset name also builds the
// file paths, and the kept persistentId is looked up by it, so a renamed board gets a new id. A
// chapter without boards still gets its list file.
std::vector<ChapterSpec> ShippedChapters() {
  return {{"chapter_1", {{"ChapterSprite1_Board1", "Morning Meadow", 0, 101}, {"ChapterSprite1_Board2", "Lakeside", 1, 102}, {"ChapterSprite1_Board3", "Sunset Hills", 2, 103}}},
          {"chapter_2", {{"ChapterSprite2_Board1", "Harbour Night", 3, 201}, {"ChapterSprite2_Board2", "Desert Dunes", 4, 202}, {"ChapterSprite2_Board3", "Night Forest", 5, 203}}},
          {"chapter_3", {}, true}};
}

// Paints back to front, so each step covers the ones before it: sky, stars, sun, clouds,
// mountains, three hill layers with their trees, then small details. All random values come from
// one sequence, so adding or removing a draw changes everything painted after it.
Picture Paint(const BoardSpec& spec) {
  const int W = PictureWidth(), H = PictureHeight();
  Canvas cv(W, H);
  const Theme t = ThemeOf(spec.theme);
  Rng rng(spec.seed);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) cv.At(x, y) = Mix(t.skyTop, t.skyBottom, float(y) / float(H));
  if (t.stars)
    for (int i = 0; i < 90; ++i) cv.Circle(rng.Range(0, float(W)), rng.Range(0, H * 0.55f), rng.Range(0.8f, 2.f), Hex(0xffffff), rng.Range(0.4f, 1));
  const float sx = t.sunX * float(W), sy = t.sunY * float(H);
  cv.Glow(sx, sy, t.sunR * 4, t.sun, 0.45f);
  cv.Circle(sx, sy, t.sunR, t.sun);
  // Clouds appear only in themes without stars: five overlapping white circles each, spaced 22
  // pixels apart around a centre.
  if (!t.stars)
    for (int i = 0; i < 4; ++i) {
      const float cx = rng.Range(60, float(W) - 60), cy = rng.Range(40, H * 0.3f);
      for (int k = 0; k < 5; ++k) cv.Circle(cx + float(k - 2) * 22 + rng.Range(-4, 4), cy + rng.Range(-8, 6), rng.Range(16, 26), Hex(0xffffff), 0.85f);
    }
  if (t.mountains)
    for (int i = 0; i < 5; ++i) {
      const float cx = rng.Range(0, float(W)), hw = rng.Range(120, 220), top = rng.Range(H * 0.22f, H * 0.38f);
      cv.Triangle(cx - hw, H * 0.62f, cx + hw, H * 0.62f, cx, top, Mix(t.hills[0], Hex(0xffffff), 0.15f * float(i % 2)));
      // The snow cap takes a quarter of the height and a quarter of the half-width, so its sides
      // lie on the mountain's own slopes: a peak 160 high and 200 to each side gets a cap 40 high
      // and 50 to each side.
      cv.Triangle(cx - hw * 0.25f, top + (H * 0.62f - top) * 0.25f, cx + hw * 0.25f, top + (H * 0.62f - top) * 0.25f, cx, top, Hex(0xf4f8ff));
    }
  const float waterTop = H * 0.64f;
  for (int layer = 0; layer < 3; ++layer) {
    // Layer baselines sit at 0.50, 0.63 and 0.76 of the height, 270, 340 and 410 pixels down, and
    // 20 lower in water themes.
    const float base = H * (0.5f + 0.13f * float(layer)) + (t.water ? 20 : 0);
    const float a1 = rng.Range(14, 34), f1 = rng.Range(0.004f, 0.009f), p1 = rng.Range(0, 6.28f);
    const float a2 = rng.Range(6, 16), f2 = rng.Range(0.012f, 0.025f), p2 = rng.Range(0, 6.28f);
    // Two sine waves, one long and high, one short and low, make the ridge. The trees below use
    // the same function to find their footing.
    auto top = [=](float x) { return base + a1 * std::sin(x * f1 + p1) + a2 * std::sin(x * f2 + p2); };
    // In water themes the middle layer is replaced by water, without ground or trees; the nearest
    // layer is still painted over it as the shore.
    if (t.water && layer == 1) {
      for (int y = int(waterTop); y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const float ripple = 0.5f + 0.5f * std::sin(float(y) * 0.6f + std::sin(float(x) * 0.05f) * 2);
          cv.At(x, y) = Mix(t.extra, Mix(t.skyBottom, t.extra, 0.4f), 0.25f * ripple + 0.2f * float(y - int(waterTop)) / float(H));
        }
      // The sun's reflection: a streak 3 pixels to each side of its centre line below the sun,
      // thinning to nothing 60 pixels left and right (3 / 0.05).
      cv.Fill([&](float x, float y) { return std::fabs(y - (waterTop + 30)) - 3 + std::fabs(x - sx) * 0.05f; }, t.sun, 0.5f, 0, int(waterTop), W, int(waterTop + 60));
      continue;
    }
    cv.Ground(top, t.hills[layer], Mix(t.hills[layer], Hex(0x000000), 0.25f));
    // Trees stand on the two nearer layers.
    if (layer >= 1) {
      const int trees = 5 + int(rng.Next() % 5u);
      for (int i = 0; i < trees; ++i) {
        // The foot is set 4 pixels below the ridge so no gap shows on a slope. Heights come to 32
        // to 64 pixels on the middle layer and 48 to 96 on the nearest.
        const float x = rng.Range(20, float(W) - 20), ground = top(x) + 4, hgt = rng.Range(40, 80) * (layer == 2 ? 1.2f : 0.8f);
        const RGB leaves = Mix(t.leaves, Hex(0x000000), 0.15f * float(layer));
        if (t.pines) {
          // Three tiers, each narrower than the one below. They start 0.28 of the height apart but
          // are 0.42 tall, so neighbours overlap.
          for (int k = 0; k < 3; ++k) {
            const float y0 = ground - hgt * (0.25f + 0.28f * float(k)), hw = hgt * (0.38f - 0.09f * float(k));
            cv.Triangle(x - hw, y0, x + hw, y0, x, y0 - hgt * 0.42f, leaves);
          }
          // The trunk shapes are rectangles: the larger of the horizontal and vertical distance is
          // negative only where both are inside.
          cv.Fill([=](float px, float py) { return std::max(std::fabs(px - x) - 3, std::fabs(py - (ground - 6)) - 8); }, t.trunk, 1, int(x - 6), int(ground - 16), int(x + 6), int(ground + 4));
        } else if (spec.theme == 4) {
          cv.Fill([=](float px, float py) { return std::max(std::fabs(px - x) - 5, std::fabs(py - (ground - hgt * 0.4f)) - hgt * 0.4f); }, leaves, 1, int(x - 8), int(ground - hgt), int(x + 8), int(ground + 2));
          cv.Fill([=](float px, float py) { return std::max(std::fabs(px - (x - 11)) - 4, std::fabs(py - (ground - hgt * 0.45f)) - hgt * 0.15f); }, leaves, 1, int(x - 18), int(ground - hgt), int(x), int(ground));
        } else {
          cv.Fill([=](float px, float py) { return std::max(std::fabs(px - x) - 4, std::fabs(py - (ground - hgt * 0.25f)) - hgt * 0.25f); }, t.trunk, 1, int(x - 6), int(ground - hgt * 0.6f), int(x + 6), int(ground + 2));
          cv.Circle(x, ground - hgt * 0.62f, hgt * 0.32f, leaves);
          cv.Circle(x - hgt * 0.2f, ground - hgt * 0.5f, hgt * 0.22f, Mix(leaves, Hex(0xffffff), 0.1f));
        }
      }
    }
  }
  // Small things of the picture: flowers, lights, fireflies, birds.
  for (int i = 0; i < 40; ++i) {
    const float x = rng.Range(0, float(W)), y = rng.Range(H * 0.72f, float(H) - 4);
    if (spec.theme == 0) cv.Circle(x, y, rng.Range(2.5f, 4.5f), i % 3 ? t.extra : Hex(0xfff27a));
    if (spec.theme == 5) cv.Circle(x, rng.Range(H * 0.4f, float(H)), 2.2f, t.extra, 0.9f);
    if (spec.theme == 3 && i < 12) cv.Circle(x, waterTop + rng.Range(10, 80), 2.5f, Hex(0xffe9a3), 0.9f);
  }
  if (spec.theme == 2)
    for (int i = 0; i < 6; ++i) {
      const float bx = rng.Range(W * 0.2f, W * 0.8f), by = rng.Range(H * 0.15f, H * 0.4f);
      // One wing: a ring of radius 7 whose lower half is removed by a distance that grows by 2 per
      // pixel below the centre. The next fill mirrors it to the right.
      cv.Fill([=](float px, float py) { return std::fabs(std::hypot(px - bx + 6, py - by) - 7) - 1.2f + std::max(0.f, py - by) * 2; }, Hex(0x2b1530), 1, int(bx - 16), int(by - 10), int(bx + 2), int(by + 4));
      cv.Fill([=](float px, float py) { return std::fabs(std::hypot(px - bx - 6, py - by) - 7) - 1.2f + std::max(0.f, py - by) * 2; }, Hex(0x2b1530), 1, int(bx - 2), int(by - 10), int(bx + 16), int(by + 4));
    }
  Picture p{W, H, std::vector<uint8_t>(size_t(W) * size_t(H) * 4)};
  for (size_t i = 0; i < cv.px.size(); ++i) {
    p.rgba[i * 4 + 0] = uint8_t(std::lround(std::clamp(cv.px[i].r, 0.f, 1.f) * 255));
    p.rgba[i * 4 + 1] = uint8_t(std::lround(std::clamp(cv.px[i].g, 0.f, 1.f) * 255));
    p.rgba[i * 4 + 2] = uint8_t(std::lround(std::clamp(cv.px[i].b, 0.f, 1.f) * 255));
    p.rgba[i * 4 + 3] = 255;
  }
  return p;
}

// The first cell is centred at 50, 44.64. Columns are 60 pixels apart, rows 69.28, and odd columns
// sit half a row (34.64) lower.
void CellCentre(int col, int row, float& cx, float& cy) {
  cx = float(kMargin) + kHexRadius + 1.5f * kHexRadius * float(col);
  cy = float(kMargin) + kSqrt3 * 0.5f * kHexRadius + kSqrt3 * kHexRadius * float(row) + (col % 2 ? kSqrt3 * 0.5f * kHexRadius : 0);
}

float HexDistance(float x, float y, float r) {
  // The hexagon is symmetric in both axes, so one quadrant is enough: one flat side and one
  // slanted side.
  x = std::fabs(x), y = std::fabs(y);
  const float inner = r * kSqrt3 * 0.5f;
  // The larger distance to the two side lines wins. Beyond a corner this is less than the true
  // distance: 10 pixels past the right corner gives 8.66.
  return std::max(y - inner, (x * kSqrt3 * 0.5f + y * 0.5f) - inner);
}

namespace {

// The surface borrows the picture's pixels instead of copying them, so the picture must outlive
// it; freeing the surface leaves them alone. A folder that cannot be created is not reported here
// but shows up as a failed save.
bool SavePng(const Picture& p, const fs::path& path, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba.data()), p.w, p.h, 32, p.w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return error = SDL_GetError(), false;
  const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) error = "cannot write " + path.string() + ": " + IMG_GetError();
  return ok;
}

bool WriteJson(const json& j, const fs::path& path, std::string& error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return error = "cannot write " + path.string(), false;
  out << j.dump(1) << "\n";
  return bool(out);
}

// A width of 0 leaves the rectangle out; WriteBoard uses that for assets that show a whole image.
json Sprite(const std::string& image, int x, int y, int w, int h) {
  json j{{"type", "Sprite"}, {"image", image}};
  if (w > 0) j["rect"] = json::array({x, y, w, h});
  return j;
}

// Returns an empty string for a missing file, broken JSON (parsed without exceptions), or an id
// that is not exactly 32 lower-case hex digits; WriteBoard then makes a new one.
std::string KeptId(const fs::path& boardFile) {
  std::ifstream in(boardFile);
  if (!in) return {};
  json j = json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("persistentId") || !j["persistentId"].is_string()) return {};
  std::string id = j["persistentId"].get<std::string>();
  if (id.size() != 32 || id.find_first_not_of("0123456789abcdef") != std::string::npos) return {};
  return id;
}

// Drawn from the system's random device, not from the board seed, so the id does not repeat with
// the picture.
std::string FreshId() {
  std::random_device device;
  static const char* digits = "0123456789abcdef";
  std::string out(32, '0');
  for (char& c : out) c = digits[device() & 15u];
  return out;
}

}  // namespace

bool WriteBoard(const std::string& contentRoot, const BoardSpec& spec, std::string& error) {
  const fs::path root(contentRoot);
  const std::string art = "jigsaw/art/" + spec.name;
  const Picture full = Paint(spec);
  const int W = full.w, H = full.h;
  // The table: the picture faded towards paper, with every cell drawn.
  Picture table = full;
  Picture mosaic = full;
  std::vector<float> sum(size_t(kColumns * kRows) * 3, 0), count(size_t(kColumns * kRows), 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint8_t* t = &table.rgba[(size_t(y) * size_t(W) + size_t(x)) * 4];
      // Taken before the loop below overwrites the channels it is computed from.
      const float grey = (t[0] * 0.3f + t[1] * 0.59f + t[2] * 0.11f);
      // Half the colour is drained to grey, then 35% of that is laid on 65% paper tone 236: black
      // becomes 153 and white 243.
      for (int c = 0; c < 3; ++c) t[c] = uint8_t(std::lround(0.35f * (0.5f * t[c] + 0.5f * grey) + 0.65f * 236.f));
    }
  // Tiles are 82 by 72 pixels, slightly larger than the hexagon, which leaves a transparent border
  // between neighbours in the atlas.
  const int tileW = int(2 * kHexRadius) + 2, tileH = int(std::ceil(kSqrt3 * kHexRadius)) + 2;
  Picture atlas{tileW * kColumns, tileH * kRows, std::vector<uint8_t>(size_t(tileW * kColumns) * size_t(tileH * kRows) * 4, 0)};
  json pieces = json::array(), slots = json::array();
  int n = 0;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col, ++n) {
      float cx, cy;
      CellCentre(col, row, cx, cy);
      const int cell = row * kColumns + col;
      // The piece: the cell's pixels with a soft hexagon edge and a thin dark rim.
      const int ox = col * tileW, oy = row * tileH;
      for (int ty = 0; ty < tileH; ++ty)
        for (int tx = 0; tx < tileW; ++tx) {
          const float lx = float(tx) + 0.5f - float(tileW) * 0.5f, ly = float(ty) + 0.5f - float(tileH) * 0.5f;
          // The cut uses a radius half a pixel smaller than the grid cell.
          const float d = HexDistance(lx, ly, kHexRadius - 0.5f);
          const float a = std::clamp(0.5f - d, 0.f, 1.f);
          if (a <= 0) continue;
          const int sx = std::clamp(int(std::floor(cx + lx)), 0, W - 1), sy = std::clamp(int(std::floor(cy + ly)), 0, H - 1);
          const uint8_t* src = &full.rgba[(size_t(sy) * size_t(W) + size_t(sx)) * 4];
          uint8_t* dst = &atlas.rgba[(size_t(oy + ty) * size_t(atlas.w) + size_t(ox + tx)) * 4];
          // The rim starts 2.5 pixels inside the edge and reaches its full 45% blend towards dark
          // 40 at 1.5 pixels inside.
          const float rim = std::clamp(d + 2.5f, 0.f, 1.f) * 0.45f;
          for (int c = 0; c < 3; ++c) dst[c] = uint8_t(std::lround(float(src[c]) * (1 - rim) + 40.f * rim));
          dst[3] = uint8_t(std::lround(a * 255));
          // The average uses the source pixels without the rim, and edge pixels count as much as
          // inner ones.
          for (int c = 0; c < 3; ++c) sum[size_t(cell) * 3 + size_t(c)] += src[c];
          count[size_t(cell)] += 1;
        }
      char id[24];
      std::snprintf(id, sizeof id, "piece_%03d", n);
      char slotId[24];
      // Pieces count from 0 and slots from 1, so piece_000 and slot_001 share the first cell.
      std::snprintf(slotId, sizeof slotId, "slot_%03d", n + 1);
      const std::string pieceKey = art + "/pieces/" + id;
      // Sprite rectangles count from the image's bottom-left.
      if (!WriteJson(Sprite(art + "/pieces.png", ox, atlas.h - oy - tileH, tileW, tileH), root / (pieceKey + ".json"), error)) return false;
      // Positions are flipped to count from the bottom and rounded to hundredths: the first cell's
      // 44.64 from the top becomes 540 - 44.64 = 495.36. This name hides the table picture until
      // the end of the loop body.
      const json table{{"x", std::round(cx * 100) / 100}, {"y", std::round((float(H) - cy) * 100) / 100}};
      pieces.push_back({{"id", id}, {"sprite", pieceKey}, {"gridPos", {col, row}}, {"tablePos", {table["x"], table["y"]}}});
      slots.push_back({{"gridPos", {col, row}}, {"tablePos", {table["x"], table["y"]}}, {"id", slotId}});
    }
  // The mosaic: every cell in its own average colour; the table also gets every cell's outline.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Finds the cell with the smallest hexagon distance. This needs a second pass over the
      // picture because the averages are complete only after every piece has been cut.
      float best = 1e9f;
      int bestCell = 0;
      for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
          float cx, cy;
          CellCentre(col, row, cx, cy);
          const float d = HexDistance(float(x) + 0.5f - cx, float(y) + 0.5f - cy, kHexRadius);
          if (d < best) best = d, bestCell = row * kColumns + col;
        }
      uint8_t* m = &mosaic.rgba[(size_t(y) * size_t(W) + size_t(x)) * 4];
      uint8_t* t = &table.rgba[(size_t(y) * size_t(W) + size_t(x)) * 4];
      const float c = std::max(count[size_t(bestCell)], 1.f);
      // Full strength within 0.2 pixels of the cell's edge, gone at 1.2.
      const float line = std::clamp(1.2f - std::fabs(best), 0.f, 1.f);
      for (int k = 0; k < 3; ++k) {
        const float avg = sum[size_t(bestCell) * 3 + size_t(k)] / c;
        // Pixels more than half a pixel outside every cell, such as the margin, become plain
        // paper.
        m[k] = best > 0.5f ? uint8_t(236) : uint8_t(std::lround(avg * (1 - line * 0.6f) + 255.f * line * 0.6f));
        t[k] = uint8_t(std::lround(float(t[k]) * (1 - line * 0.55f) + 120.f * line * 0.55f));
      }
    }
  const std::pair<const Picture*, const char*> files[] = {{&full, "full.png"}, {&table, "table.png"}, {&mosaic, "mosaic.png"}, {&atlas, "pieces.png"}};
  for (const auto& [pic, file] : files)
    if (!SavePng(*pic, root / art / file, error)) return false;
  for (const char* s : {"full", "table", "mosaic"})
    if (!WriteJson(Sprite(art + "/" + s + ".png", 0, 0, 0, 0), root / art / (std::string(s) + ".json"), error)) return false;
  const fs::path boardFile = root / "jigsaw/boards" / (spec.name + ".json");
  // The old id must be read before WriteJson truncates the same file at the end.
  std::string id = KeptId(boardFile);
  if (id.empty()) id = FreshId();
  json board{{"type", "PuzzleBoardData"},
             {"id", spec.name},
             {"persistentId", id},
             {"chapterName", spec.displayName},
             {"tableSprite", art + "/table"},
             {"tableFullSprite", art + "/full"},
             {"mosaicSprite", art + "/mosaic"},
             {"VideoClip", "videos/" + spec.name},
             {"hexRadius", kHexRadius},
             {"pieces", pieces},
             {"slots", slots}};
  return WriteJson(board, boardFile, error);
}

bool WriteAll(const std::string& contentRoot, std::string& error) {
  const fs::path root(contentRoot);
  // Created as arrays, here and for the boards, so that an empty list is written as [] and not as
  // null.
  json chapters = json::array();
  for (const ChapterSpec& c : ShippedChapters()) {
    json boards = json::array();
    for (const BoardSpec& b : c.boards) {
      if (!WriteBoard(contentRoot, b, error)) return false;
      boards.push_back("jigsaw/boards/" + b.name);
    }
    // The list under "chapters" holds this chapter's board assets, named by path without the .json
    // ending.
    if (!WriteJson({{"type", "PuzzleChapterData"}, {"id", c.name}, {"chapters", boards}, {"IsCommingSoon", c.comingSoon}},
                   root / "jigsaw" / (c.name + ".json"), error))
      return false;
    chapters.push_back("jigsaw/" + c.name);
  }
  return WriteJson({{"type", "PuzzleContainer"}, {"id", "jigsaw"}, {"listMuseumChapterData", chapters}},
                   root / "jigsaw/container.json", error);
}

}  // namespace slicer
