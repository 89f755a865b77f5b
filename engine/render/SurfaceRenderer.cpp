/*
 * Draws each frame into target_ and copies it to finished_ when the frame ends; PixelAt and
 * SavePNG read only that copy. If a surface or the SDL renderer cannot be created, the constructor
 * returns before Attach and ok() stays false.
 */
#include "engine/render/SurfaceRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace engine {

SurfaceRenderer::SurfaceRenderer(int width, int height) : SdlRendererBase("[SurfaceRenderer]"), width_(width), height_(height) {
  if (width_ <= 0 || height_ <= 0 || width_ > 8192 || height_ > 8192) {
    spdlog::error("[SurfaceRenderer] bad output size {}x{}, using 540x960", width_, height_);
    width_ = 540;
    height_ = 960;
  }
  target_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  finished_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!target_ || !finished_) {
    spdlog::error("[SurfaceRenderer] cannot create a {}x{} surface: {}", width_, height_, SDL_GetError());
    return;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target_);
  if (!r) {
    spdlog::error("[SurfaceRenderer] SDL_CreateSoftwareRenderer failed: {}", SDL_GetError());
    return;
  }
  Attach(r);
  // The smaller ratio lets the logical area fit both ways: 1080x960 gives min(1, 0.5) = 0.5.
  SetRasterScale(std::min(width_ / kLogicalWidth, height_ / kLogicalHeight));
}

SurfaceRenderer::~SurfaceRenderer() {
  // The SDL renderer draws into target_, so it must go before the surface; the base destructor
  // would run too late.
  Detach();
  if (target_) SDL_FreeSurface(target_);
  if (finished_) SDL_FreeSurface(finished_);
}

void SurfaceRenderer::OnEndFrame() {
  // SDL queues draw calls, so without the flush the copy could miss the last ones.
  SDL_RenderFlush(renderer_);
  // A straight copy (no blending) of the whole frame.
  SDL_SetSurfaceBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(target_, nullptr, finished_, nullptr);
}

Color SurfaceRenderer::PixelAt(int x, int y) const {
  if (!hasFrame_ || !finished_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Rows are pitch bytes apart, which may be more than width * 4. RGBA32 puts red at p[0] and
  // alpha at p[3].
  const uint8_t* p = static_cast<const uint8_t*>(finished_->pixels) + size_t(y) * finished_->pitch + size_t(x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool SurfaceRenderer::SavePNG(const std::string& path) {
  if (!hasFrame_ || !finished_) {
    spdlog::warn("[SurfaceRenderer] SavePNG('{}'): no finished frame yet", path);
    return false;
  }
  if (IMG_SavePNG(finished_, path.c_str()) != 0) {
    spdlog::error("[SurfaceRenderer] SavePNG('{}') failed: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
