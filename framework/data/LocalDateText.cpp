/*
 * Turns fixed-width text into a local DateTime by checking shape, then digits, then field ranges,
 * so the conversion only meets plain digits.
 */
#include "framework/data/LocalDateText.h"

namespace game {

std::optional<DateTime> ParseLocalDateText(std::string_view text) {
  // The size test comes first, so the fixed indexes, up to 18, stay in bounds.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2), s = num(17, 2);
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || mo < 1 || mo > 12 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // For 2024-02 this gives 28 + 1 = 29; 1900 divides by 100 but not by 400, so 1900-02-29 is
  // rejected.
  const int days = kDays[mo - 1] + (mo == 2 && leap ? 1 : 0);
  if (d < 1 || d > days) return std::nullopt;
  return DateTime::FromFields(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

}  // namespace game
