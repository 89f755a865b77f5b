#pragma once
// The renderer interface. Coordinates are logical screen pixels of the reference resolution
// (1080x1920 portrait), origin at the top-left, y down. Backends letterbox to their real output.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

/// A GPU or software texture owned by the renderer that created it.
class Texture {
 public:
  virtual ~Texture() = default;
  int width = 0, height = 0;
  /// The renderer that made it; a renderer draws only its own textures.
  const Renderer* owner = nullptr;
};

/// One textured quad: `dest` is the unrotated box, rotated by `rotationDeg` (clockwise on screen,
/// as SDL draws) around `pivot` (a point inside dest, in pixels from dest's top-left).
struct QuadDraw {
  const Texture* texture = nullptr;  // nullptr: a solid colour quad
  Rect src{};                        // texel rectangle; w == 0 means the whole texture
  Rect dest{};                       // x, y = top-left on screen
  float rotationDeg = 0;
  Vec2 pivot{};
  Color tint = Color::White();
  bool flipX = false, flipY = false;
};

/// How a run of text looks. Fonts are DejaVu faces by name ("DejaVuSans", "DejaVuSans-Bold").
struct TextStyle {
  std::string font = "DejaVuSans";
  int size = 32;            // pixel height in logical pixels
  Color color = Color::White();
  Color outlineColor = Color::Black();
  int outline = 0;          // outline width in pixels, 0 for none
  bool operator==(const TextStyle&) const = default;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Logical size every draw call is expressed in.
  virtual Vec2 LogicalSize() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;
  virtual void DrawQuad(const QuadDraw& q) = 0;
  /// Nine-slice: `border` holds the left, bottom, right and top insets in texels of `src`; on
  /// screen they measure `borderScale` pixels per texel. The whole box turns by `rotationDeg`
  /// (clockwise) around `pivot` (pixels from dest's top-left), as one quad would.
  virtual void DrawNineSlice(const Texture* tex, Rect src, const float border[4], Rect dest, Color tint,
                             float borderScale = 1, float rotationDeg = 0, Vec2 pivot = {});
  /// Restricts drawing to `clip` intersected with the current clip; PopClip restores it.
  virtual void PushClip(const Rect& clip) = 0;
  virtual void PopClip() = 0;
  /// RGBA8 pixels, row-major, `width * height * 4` bytes.
  virtual std::unique_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  /// A texture whose pixels are replaced often (video frames), black until its first update. By
  /// default a plain texture, which UpdateTexture cannot change.
  virtual std::unique_ptr<Texture> CreateStreamingTexture(int width, int height);
  /// Replaces every pixel of a streaming texture this renderer made (RGBA8, `width * height * 4`
  /// bytes). False when the texture cannot be changed in place (the caller makes a new one).
  virtual bool UpdateTexture(Texture& texture, const uint8_t* rgba) {
    (void)texture;
    (void)rgba;
    return false;
  }
  /// Size of one line of text in logical pixels.
  virtual Vec2 MeasureText(const std::string& utf8, const TextStyle& style) = 0;
  /// Draws one line of text with its top-left at `topLeft`, tinted by `tint` (alpha fades it).
  virtual void DrawText(const std::string& utf8, const TextStyle& style, Vec2 topLeft, Color tint = Color::White()) = 0;
  /// Characters of `utf8` (blanks left out) that `font` has no glyph for and would draw as empty
  /// boxes; every character counts when the font cannot be opened. 0 for a renderer without text.
  virtual int MissingGlyphs(const std::string& utf8, const std::string& font) {
    (void)utf8;
    (void)font;
    return 0;
  }
  /// Saves the last finished frame as a PNG. False (logged) on failure or when nothing is kept.
  virtual bool SavePNG(const std::string& path) = 0;
  /// Number of quads drawn since BeginFrame.
  int quadCount = 0;
  /// Unique for the life of the process, unlike the address: caches keyed by renderer use it.
  uint64_t serial() const { return serial_; }

 private:
  static uint64_t NextSerial();
  uint64_t serial_ = NextSerial();
};

}  // namespace engine
