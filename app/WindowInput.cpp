#include "app/WindowInput.h"

#include <SDL.h>

#include "app/InputScript.h"
#include "engine/input/Input.h"
#include "framework/runner/App.h"

namespace app {

bool WindowInput::Pump() {
  // The renderer's logical size makes SDL report mouse positions in logical 1080x1920 pixels
  // (touches arrive as mouse events too).
  // Text input (and the IME) is on only while a text field has the focus.
  if (input_.textEntryActive != textInputOn_) {
    textInputOn_ = input_.textEntryActive;
    if (textInputOn_) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          input_.PointerDown({float(e.button.x), float(e.button.y)});
          if (recorder_) recorder_->Down(now_(), {float(e.button.x), float(e.button.y)});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          input_.PointerUp({float(e.button.x), float(e.button.y)});
          if (recorder_) recorder_->Up(now_(), {float(e.button.x), float(e.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        input_.PointerMove({float(e.motion.x), float(e.motion.y)});
        if (recorder_) recorder_->Move(now_(), {float(e.motion.x), float(e.motion.y)});
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) game::App::NotifyApplicationFocus(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) game::App::NotifyApplicationFocus(false);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) game::App::NotifyApplicationPause(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) game::App::NotifyApplicationPause(false);
        break;
      case SDL_TEXTINPUT:
        input_.TextEntered(e.text.text);
        if (recorder_) recorder_->Text(now_(), e.text.text);
        break;
      case SDL_KEYDOWN:
        // While a text field has the focus, the editing keys are its own.
        if (input_.textEntryActive) {
          if (e.key.keysym.sym == SDLK_BACKSPACE) input_.EditKey(engine::TextInputEvent::Kind::Backspace);
          if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
            input_.EditKey(engine::TextInputEvent::Kind::Submit);
          if (e.key.keysym.sym == SDLK_ESCAPE) input_.EditKey(engine::TextInputEvent::Kind::Cancel);
          break;
        }
        if (e.key.keysym.sym == SDLK_ESCAPE) open = false;
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace app
