#pragma once
// The --clock flag: the device clock starts at a local moment and runs with game time, so a run
// on a date repeats.
#include <optional>
#include <string>

#include "framework/data/DateTime.h"

namespace app {

/// "yyyy-MM-dd HH:mm:ss" as a local date-time; nothing on any other text or an impossible date.
std::optional<game::DateTime> ParseClock(const std::string& text);

}  // namespace app
