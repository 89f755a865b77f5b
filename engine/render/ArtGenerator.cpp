/*
 * Draws a shape description into an RGBA bitmap, pixel by pixel. `Generate` insets the shape to
 * leave room for padding and shadow, then asks a `ShapeField` for the signed distance at each
 * pixel centre and turns it into edge coverage, outline, sheen and shadow. Colours stay
 * straight-alpha floats until the final conversion to bytes.
 */
#include "engine/render/ArtGenerator.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }
float Smoothstep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Signed distances below are in pixels, negative inside; (x, y) is relative to the shape's centre
// with y pointing down, as the image rows run.
float SdBox(float x, float y, float bx, float by) {
  // Outside, the first term is the distance to the nearest side or corner; inside it is 0 and the
  // second gives minus the distance to the nearest side. With half sizes 3 and 2, (5, 0) gives 2
  // and the centre gives -2.
  float dx = std::fabs(x) - bx, dy = std::fabs(y) - by;
  return Length(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}

float SdRoundBox(float x, float y, float hx, float hy, float r) {
  // A radius above the smaller half size would make the inner box negative. Exactly at that limit
  // the ends become semicircles, which is how Capsule is drawn.
  r = std::clamp(r, 0.0f, std::min(hx, hy));
  return SdBox(x, y, hx - r, hy - r) - r;
}

float SdEllipse(float x, float y, float rx, float ry) {
  // A first-order estimate: exact on the axes, close enough near the edge for anti-aliasing.
  float k0 = Length(x / rx, y / ry), k1 = Length(x / (rx * rx), y / (ry * ry));
  // At the centre `k1` is 0, so the division below has no usable result.
  if (k1 < 1e-6f) return -std::min(rx, ry);
  return k0 * (k0 - 1.0f) / k1;
}

float SdRhombus(float x, float y, float bx, float by) {
  x = std::fabs(x);
  y = std::fabs(y);
  // `h` picks the nearest point on the edge, from (bx, 0) at -1 to (0, by) at 1.
  float ndot = (bx - 2 * x) * bx - (by - 2 * y) * by;
  float h = std::clamp(ndot / (bx * bx + by * by), -1.0f, 1.0f);
  float d = Length(x - 0.5f * bx * (1 - h), y - 0.5f * by * (1 + h));
  float s = x * by + y * bx - bx * by;
  return s < 0 ? -d : d;
}

template <size_t N>
float SdPolygon(float px, float py, const std::array<Vec2, N>& v, size_t n) {
  float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    float wx = px - v[i].x, wy = py - v[i].y;
    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float bx = wx - ex * t, by = wy - ey * t;
    d = std::min(d, bx * bx + by * by);
    // Each edge crossed by a horizontal ray from the point flips the sign. One end is tested with
    // >= and the other with <, so a vertex level with the point is not counted twice.
    bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Heart with its point at the origin and its lobes up to y = 1.10 (y up), about 1.21 wide.
float SdHeartUnit(float x, float y) {
  x = std::fabs(x);
  if (y + x > 1.0f) return Length(x - 0.25f, y - 0.75f) - std::sqrt(2.0f) / 4.0f;
  float a = x * x + (y - 1) * (y - 1);
  float m = 0.5f * std::max(x + y, 0.0f);
  float b = (x - m) * (x - m) + (y - m) * (y - m);
  float d = std::sqrt(std::min(a, b));
  return x - y < 0 ? -d : d;
}
// The lobes are circles centred 0.25 off the axis at y = 0.75, with radius sqrt(2)/4 = 0.3536:
// width 2 * 0.6036, height 0.75 + 0.3536.
constexpr float kHeartW = 1.2072f, kHeartH = 1.1036f;

/// Evaluates the distance of one shape, with everything that does not depend on the pixel
/// computed once.
class ShapeField {
 public:
  // Keeps a reference to `d`, which must outlive the field.
  ShapeField(const ShapeDesc& d, float hx, float hy) : d_(d), hx_(hx), hy_(hy) {
    if (d.shape == ArtShape::Star) BuildStar();
    if (d.shape == ArtShape::Heart) heartScale_ = std::min(2 * hx / kHeartW, 2 * hy / kHeartH);
  }

  float operator()(float x, float y) const {
    switch (d_.shape) {
      case ArtShape::Rect: return SdBox(x, y, hx_, hy_);
      case ArtShape::RoundRect: return SdRoundBox(x, y, hx_, hy_, d_.radius);
      case ArtShape::Capsule: return SdRoundBox(x, y, hx_, hy_, std::min(hx_, hy_));
      case ArtShape::Circle: return Length(x, y) - std::min(hx_, hy_);
      case ArtShape::Ellipse: return SdEllipse(x, y, hx_, hy_);
      case ArtShape::Diamond: return SdRhombus(x, y, hx_, hy_);
      case ArtShape::Star: return SdPolygon(x, y - starShift_, star_, starCount_) - starRound_;
      case ArtShape::Heart: {
        float s = heartScale_;
        // Flips y and moves the origin from the box centre to the heart's point, then scales the
        // unit distance back to pixels.
        return SdHeartUnit(x / s, (-y + kHeartH * s * 0.5f) / s) * s;
      }
      case ArtShape::None: break;
    }
    return 1e9f;
  }

 private:
  void BuildStar() {
    // The upper limit is tied to `star_`: 16 points at two vertices each fill its 32 entries.
    int n = std::clamp(d_.points, 3, 16);
    float inner = std::clamp(d_.innerRadius, 0.1f, 1.0f);
    starCount_ = size_t(n) * 2;
    // Unit star, first point straight up (y down, so up is -y); then fit it into the box.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t k = 0; k < starCount_; ++k) {
      float a = -kPi / 2 + float(k) * kPi / float(n);
      float r = (k % 2) ? inner : 1.0f;
      star_[k] = {std::cos(a) * r, std::sin(a) * r};
      minX = std::min(minX, star_[k].x), maxX = std::max(maxX, star_[k].x);
      minY = std::min(minY, star_[k].y), maxY = std::max(maxY, star_[k].y);
    }
    float scale = std::min(2 * hx_ / (maxX - minX), 2 * hy_ / (maxY - minY));
    // Rounded tips: shrink the polygon and grow the distance back by the same amount.
    starRound_ = scale * 0.06f;
    // With a scale of 100 the outer vertices go out to 90.4 and the rounding adds 6, so the tips
    // end at 96.4, still inside the box.
    float shrink = scale - starRound_ * 1.6f;
    for (size_t k = 0; k < starCount_; ++k) star_[k] = star_[k] * shrink;
    // A star may reach further up than down: with 5 points the unit span is -1 to 0.81, so it is
    // moved down to sit centred.
    starShift_ = -(minY + maxY) * 0.5f * shrink;
  }

  const ShapeDesc& d_;
  float hx_, hy_;
  std::array<Vec2, 32> star_{};
  size_t starCount_ = 0;
  float starShift_ = 0, starRound_ = 0;
  float heartScale_ = 1;
};

// Straight-alpha "source over destination".
Color Over(Color src, Color dst) {
  float a = src.a + dst.a * (1 - src.a);
  if (a <= 1e-6f) return {src.r, src.g, src.b, 0};
  auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

uint8_t ToByte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

Color Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < size_t(width) * height * 4) return Color::Clear();
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

float ShapeInset(const ShapeDesc& d) {
  float inset = std::max(0.0f, d.padding);
  if (d.shadow) inset += std::max(0.0f, d.shadowSoftness) + std::max(0.0f, d.shadowOffset);
  return inset;
}

Bitmap Generate(const ShapeDesc& d) {
  Bitmap img;
  if (d.shape == ArtShape::None || d.width <= 0 || d.height <= 0 || d.width > 4096 || d.height > 4096) return img;
  img.width = d.width;
  img.height = d.height;
  img.rgba.assign(size_t(d.width) * d.height * 4, 0);

  const float inset = ShapeInset(d);
  // At least half a pixel, so the gradient divisions by `hx` and `hy` never meet zero.
  const float hx = std::max(0.5f, d.width * 0.5f - inset), hy = std::max(0.5f, d.height * 0.5f - inset);
  const float cx = d.width * 0.5f, cy = d.height * 0.5f;
  const ShapeField field(d, hx, hy);
  const float outline = std::max(0.0f, d.outline);
  const float soft = std::max(0.5f, d.shadowSoftness);
  const float sheenInset = outline + std::min(hx, hy) * 0.12f;

  for (int py = 0; py < d.height; ++py) {
    for (int px = 0; px < d.width; ++px) {
      const float x = px + 0.5f - cx, y = py + 0.5f - cy;
      const float dist = field(x, y);

      float t = 0;
      if (d.fill == ArtFill::Vertical) t = Clamp01((y + hy) / (2 * hy));
      else if (d.fill == ArtFill::Radial) t = Clamp01(Length(x / hx, y / hy));
      Color c = d.fill == ArtFill::Solid ? d.color : Color::Lerp(d.color, d.color2, t);

      if (d.highlight > 0) {
        // A soft sheen over the top part, kept inside the outline.
        float inside = Clamp01(-(dist + sheenInset) / 3.0f);
        float upper = 1 - Smoothstep(-hy, 0.1f * hy, y);
        float k = Clamp01(d.highlight) * 0.55f * inside * upper;
        c = Color::Lerp(c, Color{1, 1, 1, c.a}, k);
      }
      if (outline > 0) {
        // One-pixel blend from outline to fill: with an outline of 3, `inner` is 0 at distance
        // -2.5, 0.5 at -3 and 1 at -3.5.
        float inner = Clamp01(0.5f - (dist + outline));
        c = Color::Lerp(d.outlineColor, c, inner);
      }
      // Edge coverage comes after fill, sheen and outline but before the shadow, which has to show
      // through the softened edge.
      c.a *= Clamp01(0.5f - dist);

      if (d.shadow) {
        // Samples the same shape higher up, so a positive offset casts the shadow downwards; its
        // alpha is half of `shadowColor.a` right at the shifted edge.
        float ds = field(x, y - d.shadowOffset);
        float a = d.shadowColor.a * (1 - Smoothstep(-soft, soft, ds));
        c = Over(c, Color{d.shadowColor.r, d.shadowColor.g, d.shadowColor.b, a});
      }
      uint8_t* p = &img.rgba[(size_t(py) * d.width + px) * 4];
      p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
    }
  }
  return img;
}

}  // namespace engine
