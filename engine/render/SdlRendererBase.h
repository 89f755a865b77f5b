#pragma once
// The part of the SDL backends that draws through an SDL_Renderer, whatever its target: quads
// (rotation, pivot, flips, colour and alpha modulation), the clip stack, textures and text
// through SDL2_ttf with a cache of rendered lines.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Color;
struct _TTF_Font;

namespace engine {

class SdlRendererBase : public Renderer {
 public:
  ~SdlRendererBase() override;

  Vec2 LogicalSize() const override { return {kLogicalWidth, kLogicalHeight}; }
  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void DrawQuad(const QuadDraw& q) override;
  void PushClip(const Rect& clip) override;
  void PopClip() override;
  std::unique_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) override;
  std::unique_ptr<Texture> CreateStreamingTexture(int width, int height) override;
  bool UpdateTexture(Texture& texture, const uint8_t* rgba) override;
  Vec2 MeasureText(const std::string& utf8, const TextStyle& style) override;
  void DrawText(const std::string& utf8, const TextStyle& style, Vec2 topLeft, Color tint = Color::White()) override;
  int MissingGlyphs(const std::string& utf8, const std::string& font) override;

  /// False when the backend failed to start; every call is then a logged no-op.
  bool ok() const { return renderer_ != nullptr; }
  /// Rendered text lines kept (least recently used ones are dropped beyond the capacity).
  size_t textCacheSize() const { return textLru_.size(); }
  size_t textCacheCapacity = 256;
  /// Lines rasterised since start (a cached line costs none).
  int textRasterCount = 0;

  static constexpr float kLogicalWidth = 1080, kLogicalHeight = 1920;

 protected:
  explicit SdlRendererBase(const char* tag);
  /// Takes over `renderer` (destroyed with this object) and sets it up for logical coordinates.
  void Attach(SDL_Renderer* renderer);
  /// Destroys textures and the SDL renderer; subclasses call it before freeing their target.
  void Detach();
  /// Output pixels per logical pixel, used to rasterise text sharply.
  void SetRasterScale(float scale);
  virtual void OnEndFrame() {}

  const char* tag_;
  SDL_Renderer* renderer_ = nullptr;
  bool inFrame_ = false;
  bool hasFrame_ = false;

 private:
  struct CachedLine {
    std::string key;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // texels
  };
  _TTF_Font* Font(const std::string& name, int pixelSize);
  CachedLine* Line(const std::string& utf8, const TextStyle& style);
  void DrawRotated(SDL_Texture* tex, const SDL_Rect* src, const QuadDraw& q, SDL_Color tint);
  void ApplyClip();
  void DropTextCache();
  std::unique_ptr<Texture> MakeTexture(int width, int height, const uint8_t* rgba, int access);

  std::shared_ptr<bool> alive_;  // textures check it before freeing themselves
  SDL_Texture* white_ = nullptr;
  std::vector<Rect> clips_;
  float rasterScale_ = 1;
  std::unordered_map<std::string, _TTF_Font*> fonts_;
  std::list<CachedLine> textLru_;  // most recent first
  std::unordered_map<std::string, std::list<CachedLine>::iterator> textIndex_;
  std::string keyScratch_;
  bool ttfStarted_ = false;
  bool warnedBadFont_ = false;
};

}  // namespace engine
