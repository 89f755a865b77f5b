/*
 * Hands the clock text on to the framework's local date parser.
 */
#include "app/ClockOption.h"

#include "framework/data/LocalDateText.h"

namespace app {

std::optional<game::DateTime> ParseClock(const std::string& text) { return game::ParseLocalDateText(text); }

}  // namespace app
