#pragma once
// Procedural sprite art: shapes drawn on the CPU into RGBA pixels with anti-aliased edges
// (coverage from a signed distance), solid or gradient fills, outlines, a glossy highlight and a
// soft drop shadow. Pure code, no SDL: the Sprite asset uploads the result per renderer.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// RGBA8 pixels, row-major from the top row, straight (not premultiplied) alpha.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
  /// Pixel at (x, y) from the top-left; transparent black outside the image.
  Color At(int x, int y) const;
};

enum class ArtShape { None, Rect, RoundRect, Circle, Ellipse, Capsule, Star, Heart, Diamond };
enum class ArtFill { Solid, Vertical, Radial };

struct ShapeDesc {
  ArtShape shape = ArtShape::RoundRect;
  int width = 128, height = 128;   // image size in pixels
  float radius = 24;               // corner radius of roundrect
  int points = 5;                  // star points
  float innerRadius = 0.45f;       // star inner radius as a fraction of the outer
  ArtFill fill = ArtFill::Solid;
  Color color = Color::White();    // solid colour; top (vertical) or centre (radial) of a gradient
  Color color2 = Color::White();   // bottom (vertical) or edge (radial) of a gradient
  float outline = 0;               // outline width in pixels, drawn inside the shape's edge
  Color outlineColor = Color::Black();
  float highlight = 0;             // strength of a soft white sheen over the upper part, 0..1
  bool shadow = false;             // soft drop shadow below the shape
  float shadowOffset = 6;          // pixels down
  float shadowSoftness = 8;        // blur radius in pixels
  Color shadowColor{0, 0, 0, 0.35f};
  float padding = 0;               // extra transparent margin around the shape
};

/// Draws `desc` into a new image of desc.width x desc.height (empty for a bad size or no shape).
Bitmap Generate(const ShapeDesc& desc);

/// Margin the shape keeps from the image edge for its shadow and padding, in pixels.
float ShapeInset(const ShapeDesc& desc);

}  // namespace engine
