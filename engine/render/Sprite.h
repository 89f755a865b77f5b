#pragma once
// A sprite: a rectangle of a texture with a pivot, nine-slice borders and pixels-per-unit. The
// pixels come from an image file under content/ or from a generator description (shapes,
// gradients, outlines) so the game has art before any is drawn by hand. Textures are made per
// renderer on first use.
//
// Data: {"type": "Sprite", "image": "sprites/crate.png"} or a generated shape:
//   {"type": "Sprite", "shape": "roundrect", "width": 160, "height": 160, "radius": 28,
//    "gradient": "vertical", "color": "#ffcf6b", "color2": "#e0892b", "outline": 6,
//    "outlineColor": "#7a3f12", "highlight": 0.6, "shadow": true}
// plus the sprite fields "rect", "pivot", "border" and "pixelsPerUnit". Roundrects and rects get
// nine-slice borders that keep their corners when no "border" is given.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/ArtGenerator.h"

namespace engine {

class Renderer;
class Texture;
template <class T>
class TypeBuilder;

class Sprite : public Asset {
 public:
  Sprite();
  ~Sprite() override;
  static void Reflect(TypeBuilder<Sprite>& t);
  void OnLoaded() override;

  /// The texture for `renderer`, created on first use (nullptr when the pixels are unavailable).
  const Texture* GetTexture(Renderer& renderer);
  /// Size in texels of the sprite's rectangle.
  Vec2 size() const;
  /// The sprite's texel rectangle in the texture, from its top-left (what QuadDraw::src takes).
  Rect TextureRect() const;
  /// The CPU pixels (loaded or generated on first use; empty when unavailable).
  const Bitmap& pixels() const;
  /// Drops pixels and textures so they are made again from the current fields (for sprites
  /// built or changed in code), and sets automatic nine-slice borders.
  void Rebuild();

  Rect rect{};                        // texel rectangle from the image's bottom-left, w == 0: the whole image
  Vec2 pivot{0.5f, 0.5f};             // normalised, (0, 0) = bottom-left
  float border[4] = {0, 0, 0, 0};     // nine-slice insets: left, bottom, right, top (texels)
  float pixelsPerUnit = 100;          // 100: one texel is one world pixel; 200: half size

  std::string image;                  // image file relative to the content root
  ShapeDesc art;                      // used when there is no image and art.shape is not None

 private:
  void AutoBorder();
  mutable Bitmap pixels_;
  mutable bool built_ = false;
  bool autoBorder_ = false;
  std::vector<std::pair<uint64_t, std::unique_ptr<Texture>>> textures_;  // by renderer serial
};

}  // namespace engine
