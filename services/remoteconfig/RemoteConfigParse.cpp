/*
 * Turns a remote text into a bool, integer, double or date-time, or into nothing when the text is
 * not wholly such a value. Each parser trims blanks first; the numeric ones then drop a leading
 * plus and hand the rest to std::from_chars, which ignores the locale. Nothing is thrown or logged
 * here, so the caller decides what a bad text means.
 */
#include "services/remoteconfig/RemoteConfigParse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Lowers only `a`, and only A to Z, so `b` must be given in lower case: "TRUE" matches "true", but
// not the other way round.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

// Strips one leading '+' (from_chars takes '-' only) unless a sign follows it.
bool StripPlus(std::string_view& s) {
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // "+5" becomes "5", while "+" and "+-5" are refused. An empty text passes, which is why
    // callers test for that themselves.
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
  }
  return true;
}

}  // namespace

std::optional<bool> ParseRemoteBool(std::string_view text) {
  text = Trim(text);
  if (EqualsNoCase(text, "true")) return true;
  if (EqualsNoCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<int32_t> ParseRemoteInt(std::string_view text) {
  text = Trim(text);
  if (!StripPlus(text) || text.empty()) return std::nullopt;
  int32_t v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, 10);
  // from_chars stops at the first character it cannot use, so "12abc" is caught by the end test
  // and 2147483648 by the range error.
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseRemoteDouble(std::string_view text) {
  text = Trim(text);
  if (!StripPlus(text) || text.empty()) return std::nullopt;
  // Only digits, one sign, a point and an exponent: no "inf", "nan" or hexadecimal forms.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // The character filter lets "1.5.2" through; the end test refuses it, since parsing stops after
  // "1.5".
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<DateTime> ParseRemoteDateTime(std::string_view text) {
  text = Trim(text);
  if (auto d = DateTime::ParseIso(text)) return d;
  // Ten characters is the length of a bare date: "2026-12-26" is tried again as
  // "2026-12-26T00:00:00", midnight.
  if (text.size() == 10) return DateTime::ParseIso(std::string(text) + "T00:00:00");
  return std::nullopt;
}

}  // namespace game
