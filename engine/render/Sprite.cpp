/*
 * Turns a sprite's fields into pixels, and the pixels into one texture per renderer, each made
 * when first asked for. Rebuild empties both caches and works out the automatic border; pixels()
 * then loads the image or generates the shape, and GetTexture uploads the result. An image takes
 * precedence over a shape. Fields changed in code do not reach cached pixels or textures until
 * Rebuild runs again.
 */
#include "engine/core/ContentDir.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/io/Files.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Fields of the generator description sit flat in the sprite's data.
template <class V>
void ArtField(TypeBuilder<Sprite>& t, const char* name, V ShapeDesc::*member) {
  // The member pointer is captured by value in both lambdas, so one template serves each ShapeDesc
  // field whatever its type, with Codec<V> doing the conversion.
  t.info().fields.push_back(FieldInfo{
      name,
      [member](Object* o, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        Codec<V>::Read(static_cast<Sprite*>(o)->art.*member, j, ctx, path);
      },
      [member](const Object* o, SaveContext& ctx) { return Codec<V>::Write(static_cast<const Sprite*>(o)->art.*member, ctx); },
      nullptr});
}

struct BorderCodec {
  static void Read(Sprite& s, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_array() || j.size() != 4) return ctx.Expected(path, "[left, bottom, right, top]", j);
    for (int i = 0; i < 4; ++i) {
      if (!j[i].is_number()) return ctx.Expected(path, "[left, bottom, right, top]", j);
      // Negative insets are raised to 0: [-4, 8, 8, 8] is stored as 0, 8, 8, 8.
      s.border[i] = std::max(0.0f, j[i].get<float>());
    }
  }
};

Bitmap LoadImageFile(const std::string& key, const std::string& relative) {
  Bitmap img;
  AssetDatabase* db = AssetDatabase::Current();
  std::string root = db ? db->contentRoot() : std::string(engine::ShippedContentDir());
  std::string full;
  if (!InsideFolder(root, relative, full)) {
    spdlog::error("[Sprite] '{}': image path '{}' must stay under the content folder", key, relative);
    return img;
  }
  SDL_Surface* loaded = IMG_Load(full.c_str());
  if (!loaded) {
    spdlog::error("[Sprite] '{}': cannot load '{}': {}", key, full, IMG_GetError());
    return img;
  }
  // Files decode to various pixel formats. RGBA32 means the bytes R, G, B, A in that order on any
  // platform, so the copy below can count on 4 bytes per texel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    spdlog::error("[Sprite] '{}': cannot convert '{}': {}", key, full, SDL_GetError());
    return img;
  }
  img.width = rgba->w;
  img.height = rgba->h;
  img.rgba.resize(size_t(img.width) * img.height * 4);
  // Copied row by row because a surface's pitch may be larger than width * 4, while the bitmap is
  // tightly packed.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.rgba[size_t(y) * img.width * 4], static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(img.width) * 4);
  SDL_FreeSurface(rgba);
  return img;
}

}  // namespace

// pixels(), size() and AutoBorder all branch on the shape, so it has to read None until the data
// names one.
Sprite::Sprite() { art.shape = ArtShape::None; }
Sprite::~Sprite() = default;

void Sprite::Reflect(TypeBuilder<Sprite>& t) {
  t.Field("rect", &Sprite::rect).Field("pivot", &Sprite::pivot).Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
  t.Field("image", &Sprite::image);
  t.info().fields.push_back(FieldInfo{
      "border",
      [](Object* o, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
        BorderCodec::Read(*static_cast<Sprite*>(o), j, ctx, path);
      },
      [](const Object* o, SaveContext&) {
        auto* s = static_cast<const Sprite*>(o);
        return nlohmann::json::array({s->border[0], s->border[1], s->border[2], s->border[3]});
      },
      nullptr});
  ArtField(t, "shape", &ShapeDesc::shape);
  ArtField(t, "width", &ShapeDesc::width);
  ArtField(t, "height", &ShapeDesc::height);
  ArtField(t, "radius", &ShapeDesc::radius);
  ArtField(t, "points", &ShapeDesc::points);
  ArtField(t, "innerRadius", &ShapeDesc::innerRadius);
  ArtField(t, "gradient", &ShapeDesc::fill);
  ArtField(t, "color", &ShapeDesc::color);
  ArtField(t, "color2", &ShapeDesc::color2);
  ArtField(t, "outline", &ShapeDesc::outline);
  ArtField(t, "outlineColor", &ShapeDesc::outlineColor);
  ArtField(t, "highlight", &ShapeDesc::highlight);
  ArtField(t, "shadow", &ShapeDesc::shadow);
  ArtField(t, "shadowOffset", &ShapeDesc::shadowOffset);
  ArtField(t, "shadowSoftness", &ShapeDesc::shadowSoftness);
  ArtField(t, "shadowColor", &ShapeDesc::shadowColor);
  ArtField(t, "padding", &ShapeDesc::padding);
}

void Sprite::OnLoaded() { Rebuild(); }

// Makes no pixels itself: clearing built_ leaves that to the next pixels() call. Texture pointers
// returned earlier by GetTexture dangle after this, so callers must fetch them again.
void Sprite::Rebuild() {
  pixels_ = Bitmap{};
  built_ = false;
  textures_.clear();
  AutoBorder();
}

// autoBorder_ tells a border computed here from one that was given. A computed border is zeroed
// and worked out afresh for the current shape; a given one is left untouched.
void Sprite::AutoBorder() {
  bool none = border[0] == 0 && border[1] == 0 && border[2] == 0 && border[3] == 0;
  if (!(none || autoBorder_) || !image.empty()) return;
  if (autoBorder_)
    for (float& v : border) v = 0;
  autoBorder_ = false;
  if (art.shape != ArtShape::RoundRect && art.shape != ArtShape::Rect) return;
  // Corners hold the shadow margin, the rounding and the outline: they must not stretch.
  float inset = ShapeInset(art);
  // The rounding cannot exceed half the shorter side less the inset. Supposing an inset of 10 on a
  // 160x160 roundrect with radius 28 and outline 6: r = min(28, 70) = 28 and b = ceil(10 + 28 + 2)
  // = 40, well under maxB = 79.
  float r = art.shape == ArtShape::RoundRect ? std::min(art.radius, std::min(art.width, art.height) * 0.5f - inset) : 0;
  float b = std::ceil(inset + std::max(r, art.outline) + 2);
  // Keeps at least two texels between opposite borders for the stretched middle. For tiny shapes
  // maxB goes negative, and the inner max keeps the clamp bounds in order, which std::clamp
  // requires.
  float maxB = std::floor(std::min(art.width, art.height) * 0.5f - 1);
  b = std::clamp(b, 0.0f, std::max(0.0f, maxB));
  for (float& v : border) v = b;
  autoBorder_ = true;
}

const Bitmap& Sprite::pixels() const {
  if (!built_) {
    // Set before the attempt, so a failed load leaves an empty bitmap and is neither repeated nor
    // logged again until Rebuild.
    built_ = true;
    if (!image.empty()) pixels_ = LoadImageFile(key(), image);
    else if (art.shape != ArtShape::None) pixels_ = Generate(art);
    else spdlog::warn("[Sprite] '{}' has neither an image nor a shape", key());
  }
  return pixels_;
}

const Texture* Sprite::GetTexture(Renderer& renderer) {
  for (auto& [serial, tex] : textures_)
    if (serial == renderer.serial()) return tex.get();
  const Bitmap& img = pixels();
  std::unique_ptr<Texture> tex;
  if (!img.empty()) tex = renderer.CreateTexture(img.width, img.height, img.rgba.data());
  // Failures are kept too, so a bad sprite is not retried every frame.
  textures_.emplace_back(renderer.serial(), std::move(tex));
  // The vector may move its pairs as it grows, but each Texture is held by a unique_ptr, so
  // pointers already returned stay valid.
  return textures_.back().second.get();
}

Vec2 Sprite::size() const {
  if (rect.w > 0 && rect.h > 0) return {rect.w, rect.h};
  // A generated shape's size comes straight from its description, without generating pixels; an
  // image has to be loaded to know its size.
  if (image.empty() && art.shape != ArtShape::None) return {float(std::max(0, art.width)), float(std::max(0, art.height))};
  const Bitmap& img = pixels();
  return {float(img.width), float(img.height)};
}

Rect Sprite::TextureRect() const {
  if (rect.w <= 0 || rect.h <= 0) {
    Vec2 s = size();
    return {0, 0, s.x, s.y};
  }
  float texH = image.empty() ? float(art.height) : float(pixels().height);
  // Flips y from the bottom-left origin of rect to the top-left origin of textures. In a texture
  // 100 high, a rect with y = 10 and h = 30 starts at 100 - 10 - 30 = 60.
  return {rect.x, texH - rect.y - rect.h, rect.w, rect.h};
}

}  // namespace engine
