#pragma once
// Command-line flags of the game program.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  double seconds = 0;  // 0: run until closed
  std::string screenshot;
  std::string dataDir;
  std::optional<uint64_t> seed;
  /// JSON-lines pointer script fed on game time.
  std::string input;
  /// Where the window's pointer input is written in the same form.
  std::string record;
  /// The device clock's start, "yyyy-MM-dd HH:mm:ss" local time (empty: the real clock).
  std::string clock;
  bool help = false;
  bool autoplay = false;
  /// The answer automation gives the consent form when it shows: "accept", "decline", or empty
  /// (the player answers it).
  std::string consent;
};

/// Parses argv; false with `error` set on an unknown flag or a bad value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();

}  // namespace app
