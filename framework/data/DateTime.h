#pragma once
// A calendar date and time of day with 100-nanosecond resolution and a kind (local, UTC or
// unspecified). Stored values use ISO 8601 text: "2026-12-26T10:30:00.5+07:00" for local values
// (with the machine's offset at that moment), a trailing "Z" for UTC, nothing for unspecified.
// Parsing and formatting never depend on the process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
  /// 100-ns ticks of the wall-clock fields since 1970-01-01T00:00:00 (in the value's own clock).
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr int64_t kTicksPerSecond = 10'000'000;

  /// A value from calendar fields (no validation beyond what the arithmetic needs).
  static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  /// The current wall-clock time in the machine's zone (not used by game logic that runs on a virtual clock).
  static DateTime Now();
  static DateTime UtcNow();

  /// The same instant in the machine's zone (a local or unspecified value is returned as it is).
  DateTime ToLocal() const;
  DateTime ToUtc() const;

  /// ISO 8601 text as stored; fraction digits only when non-zero, trailing zeros left out.
  std::string ToIsoString() const;
  /// The longest text ToIsoString gives: "yyyy-MM-ddTHH:mm:ss.fffffff+hh:mm".
  static constexpr size_t kIsoMaxLength = 33;
  /// Writes the ToIsoString text to `out` (room for kIsoMaxLength characters); its length, 0 when the
  /// value is outside the text form's range (years 0 to 9999).
  size_t WriteIso(char* out) const;
  /// Parses "yyyy-MM-ddTHH:mm:ss[.fffffff][Z|+hh:mm|-hh:mm]". A value with an offset becomes local
  /// time; "Z" gives UTC; no suffix gives unspecified. Nothing on any other text.
  static std::optional<DateTime> ParseIso(std::string_view text);

  bool operator==(const DateTime& o) const { return ticks == o.ticks && kind == o.kind; }
  bool operator<(const DateTime& o) const { return ticks < o.ticks; }
};

}  // namespace game
