#pragma once
// OperationResult: what every awaitable asset-catalogue operation gives back: whether it succeeded,
// the key it was asked for and the loaded value (the type's empty value when the operation did not
// run). It converts to its value and can be taken apart:
//   auto [ok, scene] = result.Pair();   auto [ok, key, scene] = result;
#include <string>
#include <tuple>
#include <utility>

#include "shell/assets/AssetCatalogue.h"

namespace game {

template <class T>
struct OperationResult {
  bool Succeeded = false;
  std::string Key;
  T Value{};

  OperationResult() = default;
  OperationResult(bool succeeded, std::string key, T value)
      : Succeeded(succeeded), Key(std::move(key)), Value(std::move(value)) {}
  /// From a finished catalogue operation: succeeded when its status is success, value = its result.
  template <class U>
  static OperationResult FromOperation(std::string key, const CatalogueOp<U>& op) {
    if (!op) return OperationResult(false, std::move(key), T{});
    const bool ok = op->Status() == AsyncStatus::Succeeded;
    return OperationResult(ok, std::move(key), ok ? T(op->Result()) : T{});
  }

  operator const T&() const { return Value; }  // NOLINT: reads like the value on purpose
  std::pair<bool, T> Pair() const { return {Succeeded, Value}; }

  template <size_t I>
  const auto& get() const {
    if constexpr (I == 0) return Succeeded;
    else if constexpr (I == 1) return Key;
    else return Value;
  }
};

}  // namespace game

template <class T>
struct std::tuple_size<game::OperationResult<T>> : std::integral_constant<size_t, 3> {};
template <class T>
struct std::tuple_element<0, game::OperationResult<T>> { using type = const bool; };
template <class T>
struct std::tuple_element<1, game::OperationResult<T>> { using type = const std::string; };
template <class T>
struct std::tuple_element<2, game::OperationResult<T>> { using type = const T; };
