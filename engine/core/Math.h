/*
 * Small value types passed by copy, with no heap use and no shared state, so the functions here
 * depend on their arguments alone. Points and directions travel as Vec2; Affine2 moves them
 * between spaces, and Rect describes regions as a corner plus a size. Angles enter in degrees and
 * are converted to radians just before the trigonometry. Interpolation does not limit t, so values
 * outside 0 to 1 extrapolate unless the caller clamps first.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and 2D affine transforms.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // Lengths up to 1e-6 give the zero vector, which avoids dividing by zero, so the result is not
  // always of unit length. (3, 4) has length 5 and gives (0.6, 0.8).
  Vec2 Normalized() const { float l = Length(); return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

/// A vector's x (axis 0) or y (axis 1): for layout code that runs once per axis.
inline float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

/// Colour with float channels in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  /// 0xRRGGBB or 0xRRGGBBAA when `withAlpha`.
  static constexpr Color Hex(uint32_t v, bool withAlpha = false) {
    // Without alpha the value moves up one byte and gets an opaque low byte, so one unpacking
    // serves both forms: 0xFF8000 becomes 0xFF8000FF, which is about (1, 0.5, 0, 1).
    if (!withAlpha) v = (v << 8) | 0xFF;
    return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// Axis-aligned rectangle: origin at its lower-left corner, y up.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const Rect&) const = default;
  // All four edges count as inside, so a point on the border shared by two adjacent rectangles is
  // in both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr Vec2 Min() const { return {x, y}; }
  constexpr Vec2 Max() const { return {x + w, y + h}; }
  /// The smallest rectangle holding the `n` points.
  static Rect Bounds(const Vec2* points, int n) {
    // The first point seeds the extremes, so n must be at least 1.
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (int i = 1; i < n; ++i) {
      x0 = std::min(x0, points[i].x);
      x1 = std::max(x1, points[i].x);
      y0 = std::min(y0, points[i].y);
      y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  static Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that are apart would give a negative size, which is raised to 0: spans 0..2 and
    // 5..6 give x0 = 5, x1 = 2 and width 0. Touching rectangles also give a zero size.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
};

/// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine2 TRS(Vec2 t, float rotationDeg, Vec2 s) {
    float r = rotationDeg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Scale acts first, then rotation, then translation. With t = (10, 0), 90 degrees and s = (2,
    // 1), the point (1, 0) goes to (2, 0), then (0, 2), then (10, 2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as directions and sizes have no position.
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Affine2 operator*(const Affine2& o) const {
    // The right operand is applied first: (m * o).Apply(p) equals m.Apply(o.Apply(p)), so a parent
    // goes on the left of its child.
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as one with a zero scale, has no inverse; the
    // identity is returned in its place.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
