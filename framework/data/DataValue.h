#pragma once
// One value of the key-value store and the conversions between the store's value kinds.
// A value is held by copy: a boolean, a signed or unsigned 64-bit integer, a 64-bit float, a text,
// a date-time, a list of texts, or any other JSON node (records, other lists); monostate is a
// stored null. Reads convert with one table that never depends on the process locale:
//   numbers <-> numbers   (float to integer rounds to nearest, ties to even; out of range fails)
//   text -> number/bool/date-time   (invariant digits, "true"/"false" in any case, ISO 8601)
//   number/bool/date-time -> text
//   number/bool -> bool (non-zero is true), bool -> number (1/0)
//   a number never becomes a date-time; lists and records convert to nothing else.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/DateTime.h"

namespace game {

using StringList = std::vector<std::string>;
using DataValue = std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, DateTime, StringList,
                               nlohmann::json>;

namespace dataconv {

std::optional<int64_t> ToInt64(const DataValue& v);
std::optional<uint64_t> ToUInt64(const DataValue& v);
std::optional<double> ToDouble(const DataValue& v);
std::optional<bool> ToBool(const DataValue& v);
std::optional<std::string> ToText(const DataValue& v);
std::optional<DateTime> ToDateTime(const DataValue& v);

/// A value as it is written to the progress file.
nlohmann::json ToJson(const DataValue& v);
/// A value as it is read back from the progress file: integers, floats, booleans, texts, ISO 8601
/// texts as date-times, arrays of texts as text lists, null as null, anything else as a JSON node.
DataValue FromJson(const nlohmann::json& j);

template <class T>
inline constexpr bool kIsStoreInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

/// Whether the store converts values of T both ways.
template <class T>
inline constexpr bool kStorable = std::is_enum_v<T> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                                  std::is_same_v<T, DateTime> || std::is_same_v<T, StringList> ||
                                  std::is_same_v<T, nlohmann::json>;

}  // namespace dataconv

/// The stored value converted to T, or nothing when the table has no conversion.
template <class T>
std::optional<T> ConvertTo(const DataValue& v) {
  using namespace dataconv;
  if constexpr (std::is_enum_v<T>) {
    auto n = ConvertTo<int32_t>(v);
    if (!n) return std::nullopt;
    return static_cast<T>(*n);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ToBool(v);
  } else if constexpr (kIsStoreInteger<T> && std::is_signed_v<T>) {
    auto n = ToInt64(v);
    if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(*n);
  } else if constexpr (kIsStoreInteger<T>) {
    auto n = ToUInt64(v);
    if (!n || *n > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(*n);
  } else if constexpr (std::is_floating_point_v<T>) {
    auto d = ToDouble(v);
    if (!d) return std::nullopt;
    return static_cast<T>(*d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ToText(v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return ToDateTime(v);
  } else if constexpr (std::is_same_v<T, StringList>) {
    if (auto* l = std::get_if<StringList>(&v)) return *l;
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    return ToJson(v);
  } else {
    static_assert(sizeof(T) == 0, "the store holds booleans, numbers, enums, texts, date-times, text lists and JSON");
  }
}

/// The value to store for a T (always a copy of the caller's value).
template <class T>
DataValue ToDataValue(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return DataValue(std::in_place_type<int64_t>, static_cast<int64_t>(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return DataValue(std::in_place_type<bool>, value);
  } else if constexpr (dataconv::kIsStoreInteger<T> && std::is_signed_v<T>) {
    return DataValue(std::in_place_type<int64_t>, static_cast<int64_t>(value));
  } else if constexpr (dataconv::kIsStoreInteger<T>) {
    if (static_cast<uint64_t>(value) <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return DataValue(std::in_place_type<int64_t>, static_cast<int64_t>(value));
    return DataValue(std::in_place_type<uint64_t>, static_cast<uint64_t>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return DataValue(std::in_place_type<double>, static_cast<double>(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, nlohmann::json>) {
    return DataValue(std::in_place_type<std::string>, std::string(std::string_view(value)));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return DataValue(std::in_place_type<DateTime>, value);
  } else if constexpr (std::is_same_v<T, StringList>) {
    return DataValue(std::in_place_type<StringList>, value);
  } else if constexpr (std::is_same_v<T, nlohmann::json>) {
    return dataconv::FromJson(value);
  } else {
    static_assert(sizeof(T) == 0, "the store holds booleans, numbers, enums, texts, date-times, text lists and JSON");
  }
}

}  // namespace game
