#pragma once
// Graphic: the base of everything the UI draws (a colour and whether it takes the pointer), and
// Image, which draws a sprite (or a plain colour quad when it has none) simple, nine-sliced or
// partly filled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {

template <class T>
class TypeBuilder;
class Renderer;
class RectTransform;
class Sprite;
struct QuadDraw;

class Graphic : public Component {
 public:
  static void Reflect(TypeBuilder<Graphic>& t);

  Color color = Color::White();
  /// When false the pointer passes through this graphic.
  bool raycastTarget = true;

  /// Multiplier on top of `color` (buttons tint through it so the authored colour is kept).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;

  /// Draws the graphic with `alpha` (the product of the canvas groups above) applied.
  virtual void Draw(Renderer& renderer, float alpha);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// color * tint with the alpha of the tree applied.
  Color FinalColor(float alpha) const;
  /// Fills `q.dest`, `q.rotationDeg` and `q.pivot` for a rectangle given in local space.
  void ToScreenQuad(const Rect& local, QuadDraw& q) const;

 private:
  Color tint_ = Color::White();
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };
/// Where a fill starts: Horizontal fills from Left (0) or Right (1), Vertical from Bottom (0) or Top (1).
enum class FillOrigin { LeftOrBottom, RightOrTop };

class Image : public Graphic {
 public:
  static void Reflect(TypeBuilder<Image>& t);

  AssetRef<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::LeftOrBottom;
  /// Share of the image shown when Filled, in [0, 1].
  float fillAmount = 1;
  /// Simple and Filled images keep the sprite's aspect, centred in the rectangle.
  bool preserveAspect = false;

  void Draw(Renderer& renderer, float alpha) override;

  /// The local rectangle the image covers after preserveAspect and the fill (for tests and hits).
  Rect DrawnRect(Rect* srcOut = nullptr, Vec2 textureSize = {}) const;
};

}  // namespace engine
