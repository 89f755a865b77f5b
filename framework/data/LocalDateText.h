#pragma once
// Dates written by authors and on the command line: exactly "yyyy-MM-dd HH:mm:ss", local time.
#include <optional>
#include <string_view>

#include "framework/data/DateTime.h"

namespace game {

/// The local date-time of exactly "yyyy-MM-dd HH:mm:ss"; nothing on any other text or an
/// impossible date.
std::optional<DateTime> ParseLocalDateText(std::string_view text);

}  // namespace game
