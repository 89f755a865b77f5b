#pragma once
// The operating system's clipboard: SDL's while a video driver runs, else (headless, tests) a text
// kept in the process, so a copy can still be read back.
#include <string>

namespace platform {

class Clipboard {
 public:
  static void SetText(const std::string& text);
  static std::string GetText();
};

}  // namespace platform
