#pragma once
// Text: a string drawn into its rectangle, wrapped by words, aligned 9 ways, with an optional
// outline and best-fit shrinking. Wrapped lines are cached until the text, style or rectangle
// changes, so a static label measures nothing per frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  static void Reflect(TypeBuilder<Text>& t);

  const std::string& text() const { return text_; }
  /// Sets the string; marks the UI for layout when it changed.
  void SetText(std::string value);
  /// SetText into the text's own storage (no allocation when it is large enough).
  void AssignText(std::string_view value);

  std::string font = "DejaVuSans";
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  int outline = 0;  // outline width in pixels, 0 for none
  Color outlineColor = Color::Black();
  /// Break lines at spaces to fit the width; otherwise only at '\n'.
  bool wrap = true;
  /// Shrink the font (down to minFontSize) until the text fits the rectangle.
  bool bestFit = false;
  int minFontSize = 10;
  float lineSpacing = 1;

  void Draw(Renderer& renderer, float alpha) override;

  // ILayoutElement: preferred width is the unwrapped width, preferred height the wrapped height.
  void CalculateLayoutInput(int axis) override;
  float MinSize(int) const override { return 0; }
  float PreferredSize(int axis) const override { return preferred_[axis]; }
  float FlexibleSize(int) const override { return -1; }

  /// Lines from the last wrap (for tests and tools).
  const std::vector<std::string>& lines() const { return lines_; }
  /// Width of the last wrapped line, in canvas units (0 without lines).
  float LastLineWidth() const { return lineWidths_.empty() ? 0.0f : lineWidths_.back(); }
  /// Font size used by the last wrap (smaller than fontSize when best fit shrank it).
  int appliedFontSize() const { return appliedSize_; }
  /// Re-wraps if anything that affects the lines changed; returns true when it did.
  bool UpdateLines(Renderer* measurer, float width, float height);

 private:
  Vec2 Measure(Renderer* r, const std::string& s, int size) const;
  void Wrap(Renderer* r, int size, float width);
  float LineHeight(Renderer* r, int size) const;

  std::string text_;
  std::vector<std::string> lines_;
  std::vector<float> lineWidths_;
  std::string scratch_;
  TextStyle style_;  // reused so drawing a label does not build strings per frame
  float preferred_[2] = {0, 0};
  // Inputs of the cached wrap.
  std::string cachedText_;
  std::string cachedFont_;
  int cachedSize_ = -1, cachedMin_ = -1;
  float cachedWidth_ = -1, cachedHeight_ = -1, cachedSpacing_ = -1;
  bool cachedWrap_ = false, cachedBestFit_ = false;
  Renderer* cachedMeasurer_ = nullptr;
  int appliedSize_ = 0;
  float lineHeight_ = 0;
};

}  // namespace engine
