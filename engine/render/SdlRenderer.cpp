/*
 * Opens the window and its SDL renderer, then leaves the drawing to the base class. The
 * constructor returns at the first failure, before Attach, and the destructor undoes only the
 * steps that succeeded. At the end of each frame OnEndFrame optionally copies the output into
 * kept_, presents it and adopts the current output scale; SavePNG writes that copy.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace engine {

SdlRenderer::SdlRenderer(const std::string& title, int width, int height) : SdlRendererBase("[SdlRenderer]") {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    spdlog::error("[SdlRenderer] SDL video init failed: {}", SDL_GetError());
    return;
  }
  videoStarted_ = true;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                             std::max(1, height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    spdlog::error("[SdlRenderer] cannot create the window: {}", SDL_GetError());
    return;
  }
  SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    spdlog::info("[SdlRenderer] no accelerated renderer ({}), using software", SDL_GetError());
    r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    spdlog::error("[SdlRenderer] cannot create a renderer: {}", SDL_GetError());
    return;
  }
  Attach(r);
  int ow = 0, oh = 0;
  // The smaller ratio is the letterbox scale: a 540x960 output gives min(0.5, 0.5) = 0.5 output
  // pixels per logical pixel.
  if (SDL_GetRendererOutputSize(r, &ow, &oh) == 0 && ow > 0 && oh > 0)
    SetRasterScale(std::min(ow / kLogicalWidth, oh / kLogicalHeight));
}

SdlRenderer::~SdlRenderer() {
  // The SDL renderer has to go before its window, and both before the video subsystem quits.
  Detach();
  if (kept_) SDL_FreeSurface(kept_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::OnEndFrame() {
  // Text is rasterised at the window's real scale so it stays sharp after a resize.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (keepFrames && ow > 0 && oh > 0) {
    // The surface is reused from frame to frame and remade only when the output size changes.
    if (!kept_ || kept_->w != ow || kept_->h != oh) {
      if (kept_) SDL_FreeSurface(kept_);
      kept_ = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
    }
    // Read the whole output, letterbox bars included: drop the logical mapping for the read.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
    if (kept_ && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, kept_->pixels, kept_->pitch) != 0) {
      spdlog::warn("[SdlRenderer] cannot read the frame back: {}", SDL_GetError());
      SDL_FreeSurface(kept_);
      // With kept_ null, SavePNG reports that there is no frame instead of writing a stale one.
      kept_ = nullptr;
    }
    // Restores the letterbox viewport and scale that the read switched off; later frames depend on
    // them.
    SDL_RenderSetLogicalSize(renderer_, int(kLogicalWidth), int(kLogicalHeight));
  }
  // Presenting comes after the read, since the back buffer's contents are undefined once
  // presented.
  SDL_RenderPresent(renderer_);
  if (ow > 0 && oh > 0) SetRasterScale(std::min(ow / kLogicalWidth, oh / kLogicalHeight));
}

bool SdlRenderer::SavePNG(const std::string& path) {
  if (!kept_) {
    spdlog::warn("[SdlRenderer] SavePNG('{}'): no kept frame; keeping frames from now on", path);
    keepFrames = true;
    return false;
  }
  if (IMG_SavePNG(kept_, path.c_str()) != 0) {
    spdlog::error("[SdlRenderer] SavePNG('{}') failed: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
