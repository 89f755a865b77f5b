/*
 * Copies text to SDL's clipboard and to a process-local string, and reads back from SDL when it
 * has text, otherwise from that string.
 */
#include "platform/device/Clipboard.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstring>

namespace platform {
namespace {
std::string& Kept() {
  static std::string text;
  return text;
}
bool HasSystemClipboard() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
  Kept() = text;
  if (HasSystemClipboard() && SDL_SetClipboardText(text.c_str()) != 0)
    spdlog::warn("[Clipboard] the system clipboard refused the text: {}", SDL_GetError());
}

std::string Clipboard::GetText() {
  if (HasSystemClipboard() && SDL_HasClipboardText()) {
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    // SDL allocated this buffer, so it goes back through SDL_free; out already holds a copy.
    SDL_free(t);
    return out;
  }
  return Kept();
}

}  // namespace platform
