/*
 * Prints report lines to stdout while a global switch is on.
 */
#include "engine/core/Report.h"

#include <cstdio>

namespace engine {
namespace {
bool gEnabled = false;
}

void Report::Enable(bool on) { gEnabled = on; }
bool Report::enabled() { return gEnabled; }

void Report::Line(std::string_view kind, std::string_view value) {
  if (!gEnabled) return;
  // The precision arguments bound each read, because a string_view need not end in a null.
  std::printf("%.*s %.*s\n", int(kind.size()), kind.data(), int(value.size()), value.data());
  std::fflush(stdout);
}

}  // namespace engine
