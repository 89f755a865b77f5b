#include "engine/ui/Text.h"

#include <cmath>

#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// One UTF-8 sequence at `i`: its code point and its length (a broken byte reads as itself).
uint32_t Decode(const std::string& s, size_t i, size_t& len) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (len == 1 || i + len > s.size()) {
    len = 1;
    return c;
  }
  uint32_t cp = c & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}
// Scripts written without spaces between words may break between any two characters: kana, CJK
// ideographs and their punctuation, fullwidth forms.
bool BreaksAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}
// Closing marks that stay with the character before them.
bool NoBreakBefore(uint32_t cp) {
  switch (cp) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF1A: case 0xFF1B:
    case 0x300D: case 0x300F: case 0xFF09: case 0x3011: case 0x30FC: case 0x3063: case 0x30C3: case 0x3083:
    case 0x3085: case 0x3087: case 0x30E3: case 0x30E5: case 0x30E7: case 0x3041: case 0x3043: case 0x3045:
    case 0x3047: case 0x3049: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7: case 0x30A9:
    case '.': case ',': case '!': case '?': case ')':
      return true;
    default:
      return false;
  }
}
// The end of the unbreakable run that starts at `i`: a run of characters up to a space, or one
// character of a script that breaks anywhere (with the closing marks after it).
size_t WordEnd(const std::string& s, size_t i, size_t end) {
  size_t len = 0;
  uint32_t cp = Decode(s, i, len);
  if (BreaksAnywhere(cp)) {
    size_t j = i + len;
    while (j < end && s[j] != ' ' && NoBreakBefore(Decode(s, j, len))) j += len;
    return j;
  }
  size_t j = i + len;
  while (j < end && s[j] != ' ') {
    cp = Decode(s, j, len);
    if (BreaksAnywhere(cp) && !NoBreakBefore(cp)) break;
    j += len;
  }
  return j;
}

}  // namespace

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Property("text", &Text::text, &Text::SetText)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("outline", &Text::outline)
      .Field("outlineColor", &Text::outlineColor)
      .Field("wrap", &Text::wrap)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Field("lineSpacing", &Text::lineSpacing);
}

void Text::SetText(std::string value) {
  if (value == text_) return;
  text_ = std::move(value);
  UISystem::MarkLayoutDirty();
}

void Text::AssignText(std::string_view value) {
  if (value == text_) return;
  text_.assign(value.data(), value.size());
  UISystem::MarkLayoutDirty();
}

Vec2 Text::Measure(Renderer* r, const std::string& s, int size) const {
  if (r) {
    TextStyle style;
    style.font = font;
    style.size = size;
    style.outline = outline;
    return r->MeasureText(s, style);
  }
  // No renderer (headless layout): a rough estimate so layout still has sizes.
  size_t glyphs = 0;
  for (unsigned char c : s) glyphs += (c & 0xC0) != 0x80;
  return {glyphs * size * 0.55f, size * 1.2f};
}

float Text::LineHeight(Renderer* r, int size) const { return Measure(r, "Ag", size).y * lineSpacing; }

void Text::Wrap(Renderer* r, int size, float width) {
  lines_.clear();
  lineWidths_.clear();
  size_t start = 0;
  const std::string& s = text_;
  while (start <= s.size()) {
    size_t nl = s.find('\n', start);
    size_t end = nl == std::string::npos ? s.size() : nl;
    if (!wrap) {
      lines_.emplace_back(s, start, end - start);
      lineWidths_.push_back(Measure(r, lines_.back(), size).x);
    } else {
      // Greedy by words; a word wider than the line stays whole on its own line. Characters of
      // the scripts written without spaces are words of their own, joined without a space.
      scratch_.clear();
      float scratchWidth = 0;
      size_t i = start;
      while (i < end) {
        const size_t before = i;
        while (i < end && s[i] == ' ') ++i;
        if (i >= end) break;
        const bool spaced = i > before;
        size_t j = WordEnd(s, i, end);
        std::string_view word(s.data() + i, j - i);
        size_t keep = scratch_.size();
        if (!scratch_.empty() && spaced) scratch_ += ' ';
        scratch_ += word;
        float w = Measure(r, scratch_, size).x;
        if (w > width && keep > 0) {
          scratch_.resize(keep);
          lines_.push_back(scratch_);
          lineWidths_.push_back(scratchWidth);
          scratch_.assign(word);
          w = Measure(r, scratch_, size).x;
        }
        scratchWidth = w;
        i = j;
      }
      lines_.push_back(scratch_);
      lineWidths_.push_back(scratchWidth);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  lineHeight_ = LineHeight(r, size);
  appliedSize_ = size;
}

bool Text::UpdateLines(Renderer* measurer, float width, float height) {
  if (cachedMeasurer_ == measurer && cachedText_ == text_ && cachedFont_ == font && cachedSize_ == fontSize &&
      cachedWidth_ == width && cachedHeight_ == height && cachedWrap_ == wrap && cachedBestFit_ == bestFit &&
      cachedMin_ == minFontSize && cachedSpacing_ == lineSpacing)
    return false;
  cachedMeasurer_ = measurer;
  cachedText_ = text_;
  cachedFont_ = font;
  cachedSize_ = fontSize;
  cachedWidth_ = width;
  cachedHeight_ = height;
  cachedWrap_ = wrap;
  cachedBestFit_ = bestFit;
  cachedMin_ = minFontSize;
  cachedSpacing_ = lineSpacing;
  int size = std::max(1, fontSize);
  Wrap(measurer, size, width);
  if (bestFit) {
    auto fits = [&] {
      float widest = 0;
      for (float w : lineWidths_) widest = std::max(widest, w);
      return lines_.size() * lineHeight_ <= height + 0.01f && widest <= width + 0.01f;
    };
    int floor = std::max(1, std::min(minFontSize, size));
    while (size > floor && !fits()) Wrap(measurer, --size, width);
  }
  return true;
}

void Text::CalculateLayoutInput(int axis) {
  Renderer* r = UISystem::Current() ? UISystem::Current()->measurer() : nullptr;
  if (axis == 0) {
    float widest = 0;
    size_t start = 0;
    while (true) {
      size_t nl = text_.find('\n', start);
      scratch_.assign(text_, start, nl == std::string::npos ? std::string::npos : nl - start);
      widest = std::max(widest, Measure(r, scratch_, fontSize).x);
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    preferred_[0] = widest;
  } else {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().w : 0;
    UpdateLines(r, width, rt ? rt->rect().h : 0);
    preferred_[1] = lines_.size() * lineHeight_;
  }
}

void Text::Draw(Renderer& renderer, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  const Rect& r = rt->rect();
  UpdateLines(&renderer, r.w, r.h);
  // Lines are wrapped in canvas units; the canvas scale (and any of the object's) maps them to screen.
  float k = transform().lossyScale().y;
  Vec2 topLeft = rt->LocalToScreen({r.x, r.y + r.h});
  float ax = AlignmentOnAxis(alignment, 0), ay = AlignmentOnAxis(alignment, 1);
  float total = lines_.size() * lineHeight_;
  float y = (r.h - total) * ay;
  style_.font = font;
  style_.size = std::max(1, int(std::lround(appliedSize_ * k)));
  style_.color = FinalColor(1);
  style_.outline = outline;
  style_.outlineColor = outlineColor;
  Color fade{1, 1, 1, alpha};
  for (size_t i = 0; i < lines_.size(); ++i, y += lineHeight_) {
    if (lines_[i].empty()) continue;
    float x = (r.w - lineWidths_[i]) * ax;
    renderer.DrawText(lines_[i], style_, {topLeft.x + x * k, topLeft.y + y * k}, fade);
  }
}

}  // namespace engine
