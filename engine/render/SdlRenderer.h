#pragma once
// Window renderer: a resizable window (540x960 at start) with an SDL_Renderer, accelerated when
// available, else software. The logical 1080x1920 is letterboxed into the window.
#include "engine/render/SdlRendererBase.h"

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class SdlRenderer : public SdlRendererBase {
 public:
  explicit SdlRenderer(const std::string& title = "Game", int width = 540, int height = 960);
  ~SdlRenderer() override;

  /// Saves the last kept frame. Frames are read back before presenting only while
  /// `keepFrames` is on (reading back costs time), so the first call without a kept frame
  /// turns it on and returns false.
  bool SavePNG(const std::string& path) override;
  bool keepFrames = false;
  SDL_Window* window() const { return window_; }

 protected:
  void OnEndFrame() override;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Surface* kept_ = nullptr;
  bool videoStarted_ = false;
};

}  // namespace engine
