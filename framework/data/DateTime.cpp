/*
 * Does the calendar arithmetic, zone conversion and ISO 8601 reading and writing for DateTime.
 * Values are tick counts on their own clock, so fields are turned into a day number plus seconds
 * on the way in and split again on the way out. Zone offsets come from the C library, asked either
 * by UTC instant or by local wall-clock time. Ticks before 1970 are negative, which is why the
 * splitting uses floor division throughout.
 */
#include "framework/data/DateTime.h"

#include <chrono>
#include <ctime>

namespace game {
namespace {

constexpr int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-from-days pair).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so the leap day falls at its end and month lengths follow one
  // formula. January and February belong to the year before.
  y -= m <= 2;
  // An era is 400 years. Subtracting 399 first makes the truncating division round down for
  // negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 is the number of days from 0000-03-01 to 1970-01-01. For
  // 1970-01-01 the year becomes 1969, era 4, doy 306 and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far, so that dividing by 365 gives the year within the era,
  // 0 to 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0. Day 0 gives doy 306 and mp 10, which is January, and the last
  // line moves the year from 1969 to 1970.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// Rounds towards minus infinity, so the remainder is never negative for a positive divisor: second
// -1 gives day -1 and remainder 86399, which is 23:59:59 on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Offset of the machine's zone from UTC, in seconds, at the given UTC instant.
int64_t LocalOffsetAtUtc(int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm tm{};
  // A time the C library cannot convert is treated as having no offset.
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

// Offset in seconds for a local wall-clock time (the zone rules decide ambiguous and skipped hours).
int64_t LocalOffsetAtLocal(int64_t localSeconds) {
  int64_t days = FloorDiv(localSeconds, 86400);
  int64_t rem = localSeconds - days * 86400;
  int64_t y = 0;
  unsigned m = 1, d = 1;
  CivilFromDays(days, y, m, d);
  std::tm tm{};
  tm.tm_year = static_cast<int>(y - 1900);
  tm.tm_mon = static_cast<int>(m) - 1;
  tm.tm_mday = static_cast<int>(d);
  tm.tm_hour = static_cast<int>(rem / 3600);
  tm.tm_min = static_cast<int>(rem / 60 % 60);
  tm.tm_sec = static_cast<int>(rem % 60);
  // -1 leaves it to mktime to find out whether daylight saving time applies.
  tm.tm_isdst = -1;
  std::time_t t = mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return 0;
  // mktime gives the UTC instant of the wall-clock time, so the difference is the offset: 10:30
  // local for 03:30 UTC gives 25200 seconds, or +07:00.
  return localSeconds - static_cast<int64_t>(t);
}

// Needs exactly `count` digits; `pos` and `out` change only on success.
bool ReadDigits(std::string_view s, size_t& pos, size_t count, int64_t& out) {
  if (pos + count > s.size()) return false;
  int64_t v = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  pos += count;
  out = v;
  return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

// Needs a value from 0 to 99; anything else would write characters that are not digits.
char* Put2(char* p, int64_t v) {
  p[0] = static_cast<char>('0' + v / 10);
  p[1] = static_cast<char>('0' + v % 10);
  return p + 2;
}

}  // namespace

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                              DateTimeKind kind) {
  // The fields go in unchecked, so ParseIso validates them before calling.
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime{secs * kTicksPerSecond + fractionTicks, kind};
}

DateTime DateTime::UtcNow() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return DateTime{ticks, DateTimeKind::Utc};
}

DateTime DateTime::Now() { return UtcNow().ToLocal(); }

DateTime DateTime::ToLocal() const {
  // An unspecified value stays unspecified here, whereas ToUtc treats it as local time.
  if (kind != DateTimeKind::Utc) return *this;
  int64_t secs = FloorDiv(ticks, kTicksPerSecond);
  return DateTime{ticks + LocalOffsetAtUtc(secs) * kTicksPerSecond, DateTimeKind::Local};
}

DateTime DateTime::ToUtc() const {
  if (kind == DateTimeKind::Utc) return *this;
  int64_t secs = FloorDiv(ticks, kTicksPerSecond);
  return DateTime{ticks - LocalOffsetAtLocal(secs) * kTicksPerSecond, DateTimeKind::Utc};
}

std::string DateTime::ToIsoString() const {
  char buf[kIsoMaxLength];
  // The buffer has no terminating zero, so the returned length sets the size; length 0 gives an
  // empty text.
  return std::string(buf, WriteIso(buf));
}

size_t DateTime::WriteIso(char* out) const {
  int64_t secs = FloorDiv(ticks, kTicksPerSecond);
  int64_t frac = ticks - secs * kTicksPerSecond;
  int64_t days = FloorDiv(secs, 86400);
  int64_t rem = secs - days * 86400;
  int64_t y = 0;
  unsigned m = 1, d = 1;
  CivilFromDays(days, y, m, d);
  // Checked before the first character is written, since the year has room for exactly four
  // digits.
  if (y < 0 || y > 9999) return 0;  // outside the text form's range
  char* p = out;
  *p++ = static_cast<char>('0' + y / 1000);
  *p++ = static_cast<char>('0' + y / 100 % 10);
  p = Put2(p, y % 100);
  *p++ = '-';
  p = Put2(p, m);
  *p++ = '-';
  p = Put2(p, d);
  *p++ = 'T';
  p = Put2(p, rem / 3600);
  *p++ = ':';
  p = Put2(p, rem / 60 % 60);
  *p++ = ':';
  p = Put2(p, rem % 60);
  if (frac != 0) {
    char digits[7];
    int64_t f = frac;
    // Filled from the right to keep leading zeros: 5000000 ticks end up as ".5" after trimming,
    // and 1 tick as ".0000001".
    for (int i = 6; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + f % 10);
      f /= 10;
    }
    int len = 7;
    while (len > 0 && digits[len - 1] == '0') --len;
    *p++ = '.';
    for (int i = 0; i < len; ++i) *p++ = digits[i];
  }
  if (kind == DateTimeKind::Utc) {
    *p++ = 'Z';
  } else if (kind == DateTimeKind::Local) {
    // The offset is worked out from the wall-clock time itself, in minutes.
    int64_t off = LocalOffsetAtLocal(secs) / 60;
    *p++ = off < 0 ? '-' : '+';
    // The sign is already written, and Put2 needs positive numbers: -210 minutes becomes "-03:30".
    if (off < 0) off = -off;
    p = Put2(p, off / 60);
    *p++ = ':';
    p = Put2(p, off % 60);
  }
  return static_cast<size_t>(p - out);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view s) {
  size_t pos = 0;
  int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  if (!ReadDigits(s, pos, 4, y) || !Expect(s, pos, '-') || !ReadDigits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
      !ReadDigits(s, pos, 2, d) || !Expect(s, pos, 'T') || !ReadDigits(s, pos, 2, h) || !Expect(s, pos, ':') ||
      !ReadDigits(s, pos, 2, mi) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, se))
    return std::nullopt;
  static constexpr unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested first because it indexes kDays. February allows 29 there, and the next
  // line limits that to leap years: 2000 passes, 1900 does not.
  if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || se > 59) return std::nullopt;
  if (mo == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) return std::nullopt;
  int64_t frac = 0;
  if (pos < s.size() && s[pos] == '.') {
    ++pos;
    size_t digits = 0;
    // The first fraction digit is worth 1000000 ticks, so ".5" adds 5000000 and ".05" adds 500000.
    int64_t scale = kTicksPerSecond / 10;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      if (digits < 7) frac += (s[pos] - '0') * scale;
      scale /= 10;
      ++digits;
      ++pos;
    }
    // Rejects a bare '.' and anything finer than one tick.
    if (digits == 0 || digits > 7) return std::nullopt;
  }
  DateTime v = FromFields(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d), static_cast<int>(h),
                          static_cast<int>(mi), static_cast<int>(se), frac);
  if (pos == s.size()) return v;
  if (s[pos] == 'Z' && pos + 1 == s.size()) {
    v.kind = DateTimeKind::Utc;
    return v;
  }
  if (s[pos] != '+' && s[pos] != '-') return std::nullopt;
  // Local time is ahead of UTC for '+', so the offset is subtracted: 10:30+07:00 is 03:30 UTC.
  int64_t sign = s[pos] == '-' ? -1 : 1;
  ++pos;
  int64_t oh = 0, om = 0;
  if (!ReadDigits(s, pos, 2, oh) || !Expect(s, pos, ':') || !ReadDigits(s, pos, 2, om) || pos != s.size() || oh > 14 ||
      om > 59)
    return std::nullopt;
  // An explicit offset names an instant; it reads back as that instant in the machine's zone.
  v.ticks -= sign * (oh * 3600 + om * 60) * kTicksPerSecond;
  // The kind must be UTC before ToLocal, which returns any other kind unchanged.
  v.kind = DateTimeKind::Utc;
  return v.ToLocal();
}

}  // namespace game
