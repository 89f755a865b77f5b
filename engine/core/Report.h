#pragma once
// Lines a headless run prints so scripts can follow the game: "scene <name>", "popup <type>" ...
// Off by default; the app turns it on for headless runs.
#include <string_view>

namespace engine {

class Report {
 public:
  static void Enable(bool on);
  static bool enabled();
  /// Prints "<kind> <value>" on its own line to stdout (flushed) when enabled.
  static void Line(std::string_view kind, std::string_view value);
};

}  // namespace engine
