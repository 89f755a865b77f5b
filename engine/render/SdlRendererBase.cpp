/*
 * Implements the drawing interface on an SDL_Renderer that a subclass passes to Attach and
 * releases through Detach. Between BeginFrame and EndFrame, quads and text are drawn in logical
 * pixels, while rasterScale_ ties them to output pixels for edge snapping and text sharpness.
 * Clips form a stack of already intersected boxes. Fonts are cached by name and size, and rendered
 * lines in a least recently used list with an index. Textures watch alive_, so those that outlive
 * the renderer do not free themselves twice.
 */
#include "engine/render/SdlRendererBase.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <filesystem>

namespace engine {
namespace {

// Where a font name is looked up, in order: DejaVu for the Latin and Cyrillic scripts, Noto CJK for
// Japanese, Korean and Chinese, TLWG for Thai (Debian's fonts-dejavu-core, fonts-noto-cjk and
// fonts-thai-tlwg). A name is a file name without its extension; a collection opens its first face.
constexpr const char* kFontDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/opentype/noto/",
                                     "/usr/share/fonts/truetype/noto/", "/usr/share/fonts/truetype/tlwg/",
                                     "/usr/share/fonts/opentype/tlwg/"};
constexpr const char* kFontExtensions[] = {".ttf", ".ttc", ".otf"};

class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* t, std::weak_ptr<bool> alive) : texture(t), alive_(std::move(alive)) {}
  ~SdlTexture() override {
    // SDL frees every texture with its renderer; only free ours while the renderer lives.
    if (texture && !alive_.expired()) SDL_DestroyTexture(texture);
  }
  SDL_Texture* texture;
  // UpdateTexture refuses textures where this is false.
  bool streaming = false;

 private:
  // Only observes the renderer's flag, which expires when Detach resets it.
  std::weak_ptr<bool> alive_;
};

// Clamps first, then rounds: 0.5 becomes 127.5 and then 128, and 1.7 becomes 255.
Uint8 Byte(float v) { return Uint8(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// The name becomes part of a file path, so slashes and dots are refused and it cannot point
// outside the font directories. The cast matters because isalnum is undefined for negative char
// values.
bool SafeFontName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char ch : name)
    if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_')) return false;
  return true;
}

}  // namespace

SdlRendererBase::SdlRendererBase(const char* tag) : tag_(tag), alive_(std::make_shared<bool>(true)) {
  // A failure here is not fatal: Font then returns null, and text measures as zero and draws
  // nothing.
  if (TTF_Init() != 0) spdlog::error("{} TTF_Init failed: {}", tag_, TTF_GetError());
  else ttfStarted_ = true;
  clips_.reserve(16);
  keyScratch_.reserve(256);
}

SdlRendererBase::~SdlRendererBase() {
  Detach();
  if (ttfStarted_) TTF_Quit();
}

// Takes ownership of the renderer; Detach destroys it.
void SdlRendererBase::Attach(SDL_Renderer* renderer) {
  renderer_ = renderer;
  if (!renderer_) return;
  SDL_RenderSetLogicalSize(renderer_, int(kLogicalWidth), int(kLogicalHeight));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const uint8_t white[4] = {255, 255, 255, 255};
  // One white texel lets a rotated solid quad go through the same textured triangles as a sprite.
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (white_) {
    SDL_UpdateTexture(white_, nullptr, white, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  }
}

// Subclasses call this before destroying what the renderer draws to, and the base destructor calls
// it again; the second call finds nothing left to release. Cached lines go first, while the
// renderer that owns their textures still exists, and fonts are closed before TTF_Quit.
void SdlRendererBase::Detach() {
  DropTextCache();
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  fonts_.clear();
  if (!renderer_) return;
  // Textures still held elsewhere must not touch the SDL renderer from now on.
  alive_.reset();
  SDL_DestroyRenderer(renderer_);  // frees white_ and every texture made here
  renderer_ = nullptr;
  white_ = nullptr;
}

void SdlRendererBase::SetRasterScale(float scale) {
  // Tiny changes are ignored, as a subclass may report the scale every frame and each accepted
  // change throws away all rendered text.
  if (scale <= 0 || std::fabs(scale - rasterScale_) < 1e-4f) return;
  rasterScale_ = scale;
  DropTextCache();  // lines were rasterised for the old size
}

void SdlRendererBase::BeginFrame(Color clear) {
  if (!renderer_) return;
  if (inFrame_) spdlog::warn("{} BeginFrame without EndFrame", tag_);
  inFrame_ = true;
  quadCount = 0;
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRendererBase::EndFrame() {
  if (!renderer_) return;
  if (!inFrame_) {
    spdlog::warn("{} EndFrame without BeginFrame", tag_);
    return;
  }
  if (!clips_.empty()) {
    spdlog::warn("{} {} PushClip without PopClip at the end of the frame", tag_, clips_.size());
    // Leftover clips are dropped before OnEndFrame, so an unbalanced push cannot cut into later
    // drawing.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  OnEndFrame();
  inFrame_ = false;
  hasFrame_ = true;
}

void SdlRendererBase::DrawQuad(const QuadDraw& q) {
  if (!renderer_ || q.dest.w <= 0 || q.dest.h <= 0 || q.tint.a <= 0) return;
  // ApplyClip gives SDL a clip at least one pixel in size, so an empty clip has to be honoured
  // here.
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  SDL_Color tint = ToSdl(q.tint);
  // Edges snap to output pixels, so quads that share an edge (the pieces of a nine-slice) meet
  // without a hairline gap between them.
  const float s = rasterScale_ > 0 ? rasterScale_ : 1.0f;
  const float x0 = std::round(q.dest.x * s) / s, y0 = std::round(q.dest.y * s) / s;
  // Keeps thin quads at least one output pixel wide. At scale 0.5 that is 2 logical pixels: x = 4
  // and w = 0.5 snap to the edges 4 and 4, and the right one moves to 6.
  const float x1 = std::max(x0 + 1 / s, std::round((q.dest.x + q.dest.w) * s) / s);
  const float y1 = std::max(y0 + 1 / s, std::round((q.dest.y + q.dest.h) * s) / s);
  SDL_FRect dest{x0, y0, x1 - x0, y1 - y0};
  if (!q.texture && q.rotationDeg == 0) {
    SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
    SDL_RenderFillRectF(renderer_, &dest);
    ++quadCount;
    return;
  }
  SDL_Texture* tex = white_;
  SDL_Rect src{0, 0, 1, 1};
  const SDL_Rect* srcPtr = nullptr;
  if (q.texture) {
    // This check also protects the cast below, which is valid only for textures made by this
    // class.
    if (q.texture->owner != this) {
      spdlog::warn("{} DrawQuad with a texture of another renderer", tag_);
      return;
    }
    tex = static_cast<const SdlTexture*>(q.texture)->texture;
    if (q.src.w > 0 && q.src.h > 0) {
      src = {int(std::lround(q.src.x)), int(std::lround(q.src.y)), int(std::lround(q.src.w)), int(std::lround(q.src.h))};
      srcPtr = &src;
    }
  }
  if (!tex) return;
  if (q.rotationDeg != 0) {
    DrawRotated(tex, srcPtr, q, tint);
    ++quadCount;
    return;
  }
  // Colour and alpha mods stay on the texture between draws, so they are set each time, even for
  // plain white.
  SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(tex, tint.a);
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0) SDL_RenderCopyF(renderer_, tex, srcPtr, &dest);
  else SDL_RenderCopyExF(renderer_, tex, srcPtr, &dest, 0, nullptr, SDL_RendererFlip(flip));
  ++quadCount;
}

void SdlRendererBase::DrawRotated(SDL_Texture* tex, const SDL_Rect* src, const QuadDraw& q, SDL_Color tint) {
  // Two textured triangles: the software renderer maps them directly, where a rotated copy
  // would build a rotated surface on every call.
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (src) {
    // Texture coordinates are fractions of the whole texture: texels 16 to 32 of a 64 wide one
    // give 0.25 to 0.5.
    u0 = src->x / float(tw), v0 = src->y / float(th);
    u1 = (src->x + src->w) / float(tw), v1 = (src->y + src->h) / float(th);
  }
  // Swapping the coordinates mirrors the image while the corners stay in place.
  if (q.flipX) std::swap(u0, u1);
  if (q.flipY) std::swap(v0, v1);
  const float rad = q.rotationDeg * kDeg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  const float px = q.dest.x + q.pivot.x, py = q.dest.y + q.pivot.y;
  const float xs[4] = {q.dest.x, q.dest.x + q.dest.w, q.dest.x + q.dest.w, q.dest.x};
  const float ys[4] = {q.dest.y, q.dest.y, q.dest.y + q.dest.h, q.dest.y + q.dest.h};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    // Clockwise on screen (y down), as SDL_RenderCopyEx turns.
    float dx = xs[i] - px, dy = ys[i] - py;
    // At 90 degrees a corner 10 pixels right of the pivot (dx = 10, dy = 0) lands 10 pixels below
    // it.
    v[i].position = {px + dx * cs - dy * sn, py + dx * sn + dy * cs};
    v[i].color = tint;
    v[i].tex_coord = {us[i], vs[i]};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  // The tint travels in the vertices here; a mod left over from an earlier DrawQuad would multiply
  // with it.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, v, 4, kIndices, 6);
}

void SdlRendererBase::PushClip(const Rect& clip) {
  Rect r = clip;
  // A negative size means the box extends the other way: x = 100, w = -30 becomes x = 70, w = 30.
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  // Each entry is already cut to the ones below it, so PopClip only has to reapply the new top.
  clips_.push_back(clips_.empty() ? r : Rect::Intersect(clips_.back(), r));
  ApplyClip();
}

void SdlRendererBase::PopClip() {
  if (clips_.empty()) {
    spdlog::warn("{} PopClip without PushClip", tag_);
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

void SdlRendererBase::ApplyClip() {
  if (!renderer_) return;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  // Whole logical pixels covering the clip; empty clips skip drawing in DrawQuad.
  int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
  // Rounds outwards: x = 10.4 with w = 5.2 ends at 15.6 and covers pixels 10 to 16.
  int x1 = int(std::ceil(c.x + c.w)), y1 = int(std::ceil(c.y + c.h));
  SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_RenderSetClipRect(renderer_, &r);
}

std::unique_ptr<Texture> SdlRendererBase::CreateTexture(int width, int height, const uint8_t* rgba) {
  if (!rgba) {
    spdlog::warn("{} CreateTexture: no pixels", tag_);
    return nullptr;
  }
  return MakeTexture(width, height, rgba, SDL_TEXTUREACCESS_STATIC);
}

std::unique_ptr<Texture> SdlRendererBase::CreateStreamingTexture(int width, int height) {
  return MakeTexture(width, height, nullptr, SDL_TEXTUREACCESS_STREAMING);
}

// Shared by both kinds of texture. Returns null without a renderer, for a size outside 1 to 8192,
// or when SDL fails. The result must not be used for drawing by another renderer, which is what
// owner records.
std::unique_ptr<Texture> SdlRendererBase::MakeTexture(int width, int height, const uint8_t* rgba, int access) {
  if (!renderer_) return nullptr;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    spdlog::warn("{} CreateTexture: bad size {}x{}", tag_, width, height);
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (!t) {
    spdlog::error("{} SDL_CreateTexture failed: {}", tag_, SDL_GetError());
    return nullptr;
  }
  if (rgba) {
    SDL_UpdateTexture(t, nullptr, rgba, width * 4);
  } else {
    // A new SDL texture has undefined contents, so without pixels it is filled with zeros, which
    // is transparent black.
    std::vector<uint8_t> black(size_t(width) * size_t(height) * 4, 0);
    SDL_UpdateTexture(t, nullptr, black.data(), width * 4);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto out = std::make_unique<SdlTexture>(t, alive_);
  out->width = width;
  out->height = height;
  out->owner = this;
  out->streaming = access == SDL_TEXTUREACCESS_STREAMING;
  return out;
}

bool SdlRendererBase::UpdateTexture(Texture& texture, const uint8_t* rgba) {
  if (!renderer_ || texture.owner != this || !rgba) return false;
  auto& tex = static_cast<SdlTexture&>(texture);
  // Static textures return false, which tells the caller to make a new texture instead.
  if (!tex.streaming || !tex.texture) return false;
  return SDL_UpdateTexture(tex.texture, nullptr, rgba, texture.width * 4) == 0;
}

TTF_Font* SdlRendererBase::Font(const std::string& name, int pixelSize) {
  // Clamped before the key is built, so sizes 0 and 1 share one entry. The '#' cannot occur in an
  // accepted name, which keeps name and size apart.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  keyScratch_.assign(name);
  keyScratch_ += '#';
  keyScratch_ += std::to_string(pixelSize);
  if (auto it = fonts_.find(keyScratch_); it != fonts_.end()) return it->second;
  TTF_Font* font = nullptr;
  if (!ttfStarted_) {
    // Logged once at start-up.
  } else if (!SafeFontName(name)) {
    if (!warnedBadFont_) spdlog::warn("{} bad font name '{}'", tag_, name);
    warnedBadFont_ = true;
  } else {
    for (const char* dir : kFontDirs) {
      for (const char* ext : kFontExtensions) {
        std::string path = std::string(dir) + name + ext;
        if (!std::filesystem::exists(path)) continue;
        font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) spdlog::warn("{} cannot open font '{}': {}", tag_, path, TTF_GetError());
        // The first existing file settles this directory, even if it fails to open; the search
        // then goes on with the next directory.
        break;
      }
      if (font) break;
    }
    if (!font) spdlog::warn("{} no font named '{}' is installed", tag_, name);
  }
  fonts_.emplace(keyScratch_, font);  // failures are remembered too: no retry every frame
  return font;
}

int SdlRendererBase::MissingGlyphs(const std::string& utf8, const std::string& fontName) {
  // The size only selects a cache entry; the question is which characters the font covers.
  TTF_Font* font = Font(fontName, 32);
  int missing = 0;
  for (size_t i = 0; i < utf8.size();) {
    // Decode one UTF-8 sequence; a broken one counts as a missing glyph.
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A stray byte or a sequence cut off by the end of the string skips one byte, so decoding
    // resumes at the next one.
    if (len == 0 || i + size_t(len) > utf8.size()) {
      ++missing;
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For C3 A9, len is 2 and the mask 0x1F: 3,
    // then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3F);
    i += size_t(len);
    if (cp <= 0x20 || cp == 0x3000 || (cp >= 0x200B && cp <= 0x200D)) continue;  // blanks draw nothing anyway
    if (!font || !TTF_GlyphIsProvided32(font, cp)) ++missing;
  }
  return missing;
}

Vec2 SdlRendererBase::MeasureText(const std::string& utf8, const TextStyle& style) {
  TTF_Font* font = Font(style.font, style.size);
  if (!font) return {};
  int w = 0, h = TTF_FontHeight(font);
  // Empty text keeps the font's line height with zero width, so an empty line still takes up its
  // row.
  if (!utf8.empty() && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return {};
  float pad = 2.0f * std::max(0, style.outline);
  return {w > 0 ? w + pad : 0.0f, h + pad};
}

// Returns the cached texture for a line, rendering it on a miss, or null on failure. The cache
// owns the result, and a later call may evict it, so callers use it at once and do not store it.
SdlRendererBase::CachedLine* SdlRendererBase::Line(const std::string& utf8, const TextStyle& style) {
  // The key is built in a kept buffer: a cached line costs no allocation.
  std::string& key = keyScratch_;
  key.assign(utf8);
  key += '\x1f';
  key += style.font;
  SDL_Color fg = ToSdl(style.color), oc = ToSdl(style.outlineColor);
  // Everything that changes the pixels belongs in the key. The raster scale is left out because
  // SetRasterScale empties the cache, and DrawText's tint because it is applied at draw time, so
  // fading text reuses one texture.
  const int fields[] = {style.size, style.outline, fg.r, fg.g, fg.b, fg.a, oc.r, oc.g, oc.b, oc.a};
  for (int f : fields) {
    key += '|';
    key += std::to_string(f);
  }
  if (auto it = textIndex_.find(key); it != textIndex_.end()) {
    // Splicing moves the node to the front without invalidating the iterator held by textIndex_.
    textLru_.splice(textLru_.begin(), textLru_, it->second);
    return &*it->second;
  }
  std::string ownKey = key;  // Font() reuses the scratch buffer

  int px = std::max(1, int(std::lround(style.size * rasterScale_)));
  // Size 32 at scale 0.5 opens a 16 pixel font; an outline that would round to 0 stays at 1 so it
  // does not vanish.
  int outline = style.outline > 0 ? std::max(1, int(std::lround(style.outline * rasterScale_))) : 0;
  TTF_Font* font = Font(style.font, px);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), fg);
  if (!surface) {
    spdlog::warn("{} cannot render text: {}", tag_, TTF_GetError());
    return nullptr;
  }
  if (outline > 0) {
    TTF_SetFontOutline(font, outline);
    SDL_Surface* back = TTF_RenderUTF8_Blended(font, utf8.c_str(), oc);
    // The font is shared through the cache, so the outline setting must be put back before anyone
    // else renders or measures with it.
    TTF_SetFontOutline(font, 0);
    if (back) {
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
      // The outlined surface is larger by the outline on each side, so the fill is shifted by that
      // much to sit in its middle.
      SDL_Rect at{outline, outline, surface->w, surface->h};
      SDL_BlitSurface(surface, nullptr, back, &at);
      SDL_FreeSurface(surface);
      surface = back;
    }
  }
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!tex) {
    spdlog::warn("{} cannot upload text: {}", tag_, SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  ++textRasterCount;

  // Makes room before inserting. A loop also handles a capacity that was lowered meanwhile, and a
  // capacity of 0 acts as 1.
  while (!textLru_.empty() && textLru_.size() >= std::max<size_t>(1, textCacheCapacity)) {
    SDL_DestroyTexture(textLru_.back().texture);
    // The index entry goes before the node, because the key is read from the node.
    textIndex_.erase(textLru_.back().key);
    textLru_.pop_back();
  }
  textLru_.push_front(CachedLine{ownKey, tex, w, h});
  textIndex_.emplace(std::move(ownKey), textLru_.begin());
  return &textLru_.front();
}

void SdlRendererBase::DrawText(const std::string& utf8, const TextStyle& style, Vec2 topLeft, Color tint) {
  if (!renderer_ || utf8.empty() || tint.a <= 0) return;
  if (!clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0)) return;
  CachedLine* line = Line(utf8, style);
  if (!line) return;
  SDL_Color t = ToSdl(tint);
  SDL_SetTextureColorMod(line->texture, t.r, t.g, t.b);
  SDL_SetTextureAlphaMod(line->texture, t.a);
  // Converts raster pixels back to logical ones: a 200 pixel wide texture at scale 0.5 covers 400
  // logical pixels.
  SDL_FRect dest{topLeft.x, topLeft.y, line->width / rasterScale_, line->height / rasterScale_};
  SDL_RenderCopyF(renderer_, line->texture, nullptr, &dest);
  ++quadCount;
}

void SdlRendererBase::DropTextCache() {
  // The textures belong to the SDL renderer, so they can be destroyed only while it exists.
  if (renderer_)
    for (auto& line : textLru_) SDL_DestroyTexture(line.texture);
  textLru_.clear();
  textIndex_.clear();
}

}  // namespace engine
