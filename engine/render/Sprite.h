#pragma once
// A sprite: a rectangle of a texture with a pivot, nine-slice borders and pixels-per-unit. The
// pixels come from an image file under content/ or from a generator description (shapes,
// gradients, outlines) so the game has art before any is drawn by hand. Textures are made per
// renderer on first use.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class Texture;

class Sprite : public Asset {
 public:
  /// The texture for `renderer`, created on first use (nullptr when the pixels are unavailable).
  const Texture* GetTexture(Renderer& renderer);
  /// Size in texels of the sprite's rectangle.
  Vec2 size() const;

  Rect rect{};                        // texel rectangle, w == 0: the whole image
  Vec2 pivot{0.5f, 0.5f};             // normalised, (0, 0) = bottom-left
  float border[4] = {0, 0, 0, 0};     // nine-slice insets: left, bottom, right, top (texels)
  float pixelsPerUnit = 100;
};

}  // namespace engine
