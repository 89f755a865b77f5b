#pragma once
// A reference lets a component field hold either a constant or a variable asset:
//   {"_useConstant": true, "_constantValue": 3}   or   {"_useConstant": false, "_variable": "variables/coins"}
#include <string>

#include "engine/reflect/Codec.h"

namespace game {

template <class T, class TVariable>
class BaseReference {
 public:
  bool _useConstant = true;
  T _constantValue{};
  engine::AssetRef<TVariable> _variable;

  BaseReference() = default;
  explicit BaseReference(const T& value) : _useConstant(true), _constantValue(value) {}

  /// The constant in constant mode or without a variable, else the variable's value.
  T Value() const { return (_useConstant || !_variable) ? _constantValue : _variable->GetValue(); }
  /// Writes the variable in variable mode; otherwise sets the constant and switches to constant mode.
  void SetValue(const T& value) {
    if (!_useConstant && _variable) {
      _variable->SetValue(value);
    } else {
      _constantValue = value;
      _useConstant = true;
    }
  }
  TVariable* Variable() const { return _variable.Get(); }
  /// Assigning a variable switches to variable mode.
  void SetVariable(TVariable* variable) {
    _variable = variable;
    _useConstant = false;
  }
  bool IsValueDefined() const { return _useConstant || _variable; }
  BaseReference CreateCopy() const { return *this; }
  operator T() const { return Value(); }  // NOLINT: reads like the value on purpose

  template <class Cb>
  [[nodiscard]] Subscription AddListener(Cb cb) {
    return _variable ? _variable->AddListener(cb) : Subscription();
  }
  template <class Cb>
  void RemoveListener(Cb cb) {
    if (_variable) _variable->RemoveListener(cb);
  }
};

}  // namespace game

namespace engine {
template <class T, class V>
struct Codec<game::BaseReference<T, V>> {
  static void Read(game::BaseReference<T, V>& r, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object()) return ctx.Expected(path, "a reference object", j);
    if (auto it = j.find("_useConstant"); it != j.end()) Codec<bool>::Read(r._useConstant, *it, ctx, path + "._useConstant");
    if (auto it = j.find("_constantValue"); it != j.end())
      Codec<T>::Read(r._constantValue, *it, ctx, path + "._constantValue");
    if (auto it = j.find("_variable"); it != j.end()) Codec<AssetRef<V>>::Read(r._variable, *it, ctx, path + "._variable");
  }
  static nlohmann::json Write(const game::BaseReference<T, V>& r, SaveContext& ctx) {
    return {{"_useConstant", r._useConstant},
            {"_constantValue", Codec<T>::Write(r._constantValue, ctx)},
            {"_variable", Codec<AssetRef<V>>::Write(r._variable, ctx)}};
  }
};
}  // namespace engine
