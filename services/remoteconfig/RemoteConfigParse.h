#pragma once
// Culture-invariant parsing of remote-configuration texts: the whole text must be the value
// (surrounding blanks allowed); the point is the only decimal separator and there are no group
// separators, whatever the device's language.
#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/data/DateTime.h"

namespace game {

/// "true" or "false" in any letter case.
std::optional<bool> ParseRemoteBool(std::string_view text);
/// A decimal 32-bit integer with an optional sign.
std::optional<int32_t> ParseRemoteInt(std::string_view text);
/// A finite number: optional sign, digits, optional fraction after a point, optional exponent.
std::optional<double> ParseRemoteDouble(std::string_view text);
/// An ISO 8601 date-time ("2026-12-26T10:30:00", optional fraction and zone) or a date alone.
std::optional<DateTime> ParseRemoteDateTime(std::string_view text);

}  // namespace game
