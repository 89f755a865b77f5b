#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace app {

const char* Usage() {
  return "usage: game [--headless] [--seconds S] [--screenshot FILE] [--data-dir DIR] [--seed N]\n"
         "  --headless         run without a window, on a virtual clock, as fast as possible\n"
         "  --seconds S        stop after S seconds of game time\n"
         "  --screenshot FILE  save the last frame as a PNG\n"
         "  --data-dir DIR     keep progress and preferences in DIR\n"
         "  --seed N           seed the random source so a run repeats\n"
         "  --autoplay         the match board plays itself: the first swap that makes a line, whenever idle\n";
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--seconds") {
      const char* v = value("--seconds");
      if (!v) return false;
      char* end = nullptr;
      double s = std::strtod(v, &end);
      if (end == v || *end || !std::isfinite(s) || s < 0) {
        error = "--seconds needs a non-negative number";
        return false;
      }
      out.seconds = s;
    } else if (a == "--screenshot") {
      const char* v = value("--screenshot");
      if (!v) return false;
      out.screenshot = v;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v) return false;
      out.dataDir = v;
    } else if (a == "--seed") {
      const char* v = value("--seed");
      if (!v) return false;
      uint64_t n = 0;
      auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
      if (ec != std::errc() || *p) {
        error = "--seed needs a whole number";
        return false;
      }
      out.seed = n;
    } else {
      error = "unknown flag " + a;
      return false;
    }
  }
  return true;
}

}  // namespace app
