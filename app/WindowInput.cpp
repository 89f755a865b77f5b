#include "app/WindowInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace app {

bool WindowInput::Pump() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    (void)input_;
  }
  return open;
}

}  // namespace app
