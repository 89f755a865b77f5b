/*
 * Converts stored values to numbers, booleans, texts and date-times, and maps them to and from
 * JSON nodes. Each conversion picks its branch by the kind the value currently holds and returns
 * nothing when there is no sensible result, so callers can tell a failure from a real zero or an
 * empty text. Text input goes through strict parsers that must use up the whole trimmed text. The
 * functions share no state.
 */
#include "framework/data/DataValue.h"

#include <cctype>

namespace game::dataconv {
namespace {

// The result is a view into the caller's text and lives no longer than it. The casts matter
// because isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Integer text in invariant form: optional sign, decimal digits, surrounding white space.
template <class I>
std::optional<I> ParseInteger(std::string_view s) {
  s = Trim(s);
  // from_chars does not accept a leading '+', so one is removed here; the next check turns away
  // "+" alone and "++5".
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  I out{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Requiring the end of the text rejects partial matches such as "12abc" or "1.5". Overflow
  // arrives through ec, as does "-1" for an unsigned type.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return out;
}

std::optional<double> ParseFloat(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  double out = 0;
  // The general format takes both "0.001" and "1e-3", always with '.' as the decimal point.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return out;
}

// Nearest integer, ties to even, when it fits; the bounds are exact powers of two.
std::optional<int64_t> RoundToInt64(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  double r = std::nearbyint(d);
  // The upper bound is 2^63, one more than the largest int64_t, hence >=; -2^63 itself fits, hence
  // <. Casting a double outside this range would be undefined.
  if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return std::nullopt;
  return static_cast<int64_t>(r);
}

std::optional<uint64_t> RoundToUInt64(double d) {
  if (!std::isfinite(d)) return std::nullopt;
  double r = std::nearbyint(d);
  // Rounding comes before the sign test, so -0.4 becomes negative zero and gives 0, while -0.6
  // becomes -1 and fails.
  if (r < 0 || r >= 18446744073709551616.0) return std::nullopt;
  return static_cast<uint64_t>(r);
}

std::string DoubleText(double d) {
  char buf[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same double, so
  // 0.1 stays "0.1"; 32 characters hold the longest one.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  if (ec != std::errc()) return {};
  return std::string(buf, end);
}

// True for an empty array as well, so [] reads back as an empty text list.
bool IsStringArray(const nlohmann::json& j) {
  for (const auto& e : j)
    if (!e.is_string()) return false;
  return true;
}

}  // namespace

std::optional<int64_t> ToInt64(const DataValue& v) {
  // The case numbers, here and in the functions below, are positions in the DataValue variant: 1
  // bool, 2 int64_t, 3 uint64_t, 4 double, 5 text, 6 DateTime, 7 StringList, 8 JSON. Reordering
  // the variant means renumbering every switch.
  switch (v.index()) {
    case 1: return std::get<bool>(v) ? 1 : 0;
    case 2: return std::get<int64_t>(v);
    case 3: {
      uint64_t u = std::get<uint64_t>(v);
      if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return static_cast<int64_t>(u);
    }
    case 4: return RoundToInt64(std::get<double>(v));
    case 5: return ParseInteger<int64_t>(std::get<std::string>(v));
    default: return std::nullopt;
  }
}

std::optional<uint64_t> ToUInt64(const DataValue& v) {
  switch (v.index()) {
    case 1: return std::get<bool>(v) ? 1u : 0u;
    case 2: {
      int64_t i = std::get<int64_t>(v);
      if (i < 0) return std::nullopt;
      return static_cast<uint64_t>(i);
    }
    case 3: return std::get<uint64_t>(v);
    case 4: return RoundToUInt64(std::get<double>(v));
    case 5: return ParseInteger<uint64_t>(std::get<std::string>(v));
    default: return std::nullopt;
  }
}

std::optional<double> ToDouble(const DataValue& v) {
  switch (v.index()) {
    case 1: return std::get<bool>(v) ? 1.0 : 0.0;
    // Integers beyond 2^53 may lose their low digits: 9007199254740993 becomes 9007199254740992.
    case 2: return static_cast<double>(std::get<int64_t>(v));
    case 3: return static_cast<double>(std::get<uint64_t>(v));
    case 4: return std::get<double>(v);
    case 5: return ParseFloat(std::get<std::string>(v));
    default: return std::nullopt;
  }
}

std::optional<bool> ToBool(const DataValue& v) {
  switch (v.index()) {
    case 1: return std::get<bool>(v);
    case 2: return std::get<int64_t>(v) != 0;
    case 3: return std::get<uint64_t>(v) != 0;
    case 4: return std::get<double>(v) != 0.0;
    case 5: {
      std::string_view s = Trim(std::get<std::string>(v));
      auto eq = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        // Only the stored text is lowered, so the words passed in must already be lower case.
        for (size_t i = 0; i < s.size(); ++i)
          if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
        return true;
      };
      if (eq("true")) return true;
      if (eq("false")) return false;
      // Digits in a text are not read as a boolean: the number 1 is true, but the text "1"
      // converts to nothing.
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<std::string> ToText(const DataValue& v) {
  switch (v.index()) {
    case 1: return std::string(std::get<bool>(v) ? "True" : "False");
    case 2: return std::to_string(std::get<int64_t>(v));
    case 3: return std::to_string(std::get<uint64_t>(v));
    case 4: return DoubleText(std::get<double>(v));
    case 5: return std::get<std::string>(v);
    case 6: {
      std::string s = std::get<DateTime>(v).ToIsoString();
      // An empty text means the year lies outside 0 to 9999.
      if (s.empty()) return std::nullopt;
      return s;
    }
    default: return std::nullopt;
  }
}

std::optional<DateTime> ToDateTime(const DataValue& v) {
  if (auto* d = std::get_if<DateTime>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return DateTime::ParseIso(Trim(*s));
  return std::nullopt;  // numbers and booleans never become date-times
}

nlohmann::json ToJson(const DataValue& v) {
  switch (v.index()) {
    case 1: return std::get<bool>(v);
    case 2: return std::get<int64_t>(v);
    case 3: return std::get<uint64_t>(v);
    case 4: {
      double d = std::get<double>(v);
      if (!std::isfinite(d)) return nullptr;  // JSON has no infinities or NaN
      return d;
    }
    case 5: return std::get<std::string>(v);
    case 6: {
      std::string s = std::get<DateTime>(v).ToIsoString();
      if (s.empty()) return nullptr;
      return s;
    }
    case 7: return std::get<StringList>(v);
    case 8: return std::get<nlohmann::json>(v);
    default: return nullptr;
  }
}

DataValue FromJson(const nlohmann::json& j) {
  switch (j.type()) {
    // Naming the alternative avoids leaving the choice to overload resolution, since the JSON
    // alternative can itself be built from booleans, numbers and texts.
    case nlohmann::json::value_t::boolean: return DataValue(std::in_place_type<bool>, j.get<bool>());
    case nlohmann::json::value_t::number_integer: return DataValue(std::in_place_type<int64_t>, j.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      uint64_t u = j.get<uint64_t>();
      // The parser reports non-negative integers as unsigned. Storing them signed when they fit
      // matches ToDataValue, so a reloaded 5 has the same kind as a freshly stored 5 and compares
      // equal.
      if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return DataValue(std::in_place_type<int64_t>, static_cast<int64_t>(u));
      return DataValue(std::in_place_type<uint64_t>, u);
    }
    case nlohmann::json::value_t::number_float: return DataValue(std::in_place_type<double>, j.get<double>());
    case nlohmann::json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      // Any text in the full ISO form becomes a date-time, whoever stored it. ToText still gives a
      // text, but in normalised spelling: ".50Z" comes back as ".5Z".
      if (auto d = DateTime::ParseIso(s)) return DataValue(std::in_place_type<DateTime>, *d);
      return DataValue(std::in_place_type<std::string>, s);
    }
    case nlohmann::json::value_t::array:
      // Text lists read back as text lists, so a saved list survives a restart.
      if (IsStringArray(j)) return DataValue(std::in_place_type<StringList>, j.get<StringList>());
      return DataValue(std::in_place_type<nlohmann::json>, j);
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: return DataValue();
    // Objects end up here and are kept whole as JSON nodes.
    default: return DataValue(std::in_place_type<nlohmann::json>, j);
  }
}

}  // namespace game::dataconv
