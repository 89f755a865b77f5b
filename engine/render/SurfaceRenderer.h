#pragma once
// Headless renderer: draws into an offscreen SDL_Surface through SDL's software renderer, at an
// output size of its own (the logical 1080x1920 is scaled to it). Needs no display. Each finished
// frame is kept so SavePNG can write it.
#include "engine/render/SdlRendererBase.h"

struct SDL_Surface;

namespace engine {

class SurfaceRenderer : public SdlRendererBase {
 public:
  /// Output of `width` x `height` pixels; 540x960 by default, 1080x1920 for full size.
  explicit SurfaceRenderer(int width = 540, int height = 960);
  ~SurfaceRenderer() override;

  bool SavePNG(const std::string& path) override;
  /// Output pixel of the last finished frame (transparent black outside or before any frame).
  Color PixelAt(int x, int y) const;
  int outputWidth() const { return width_; }
  int outputHeight() const { return height_; }

 protected:
  void OnEndFrame() override;

 private:
  int width_, height_;
  SDL_Surface* target_ = nullptr;
  SDL_Surface* finished_ = nullptr;  // copy of the last finished frame
};

}  // namespace engine
