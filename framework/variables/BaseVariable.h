#pragma once
// Variable assets: shared data assets holding one value that several features read and write. A
// variable is an event asset that raises itself when its value changes. It can refuse writes
// (read-only), clamp numbers to a range, reset to its default when enabled, and persist its value
// in the key-value store under its data key; a persistent variable reads the store on every read
// (an in-memory map lookup, no parsing) and writes it on every write (never the file itself).
//
//   BaseVariable<>   the untyped interface (type, flags, the value as std::any)
//   BaseVariable<T>  the value, its default, clamp bounds, persistence and the value event
#include <any>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <type_traits>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "framework/events/GameEventBase.h"
#include "framework/runner/CallbackList.h"

namespace engine {
// Date-times in asset files use the store's ISO 8601 text.
template <>
struct Codec<game::DateTime> {
  static void Read(game::DateTime& v, const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    auto d = j.is_string() ? game::DateTime::ParseIso(j.get_ref<const std::string&>()) : std::nullopt;
    if (d) v = *d; else ctx.Expected(path, "an ISO 8601 date-time", j);
  }
  static nlohmann::json Write(const game::DateTime& v, SaveContext&) { return v.ToIsoString(); }
};
}  // namespace engine

namespace game {

template <class T = void>
class BaseVariable;

/// The untyped side of every variable.
template <>
class BaseVariable<void> : public GameEventBase<> {
 public:
  virtual bool IsClamped() const = 0;
  virtual bool Clampable() const = 0;
  virtual bool ReadOnly() const = 0;
  virtual const std::type_info& Type() const = 0;
  virtual const std::type_info& ReferenceType() const = 0;
  /// The current value without refreshing from the store.
  virtual std::any BaseValue() const = 0;
  /// Writes a value of the variable's own type; any other type throws std::bad_any_cast.
  virtual void SetBaseValue(const std::any& value) = 0;
  virtual bool UseDefaultValue() const = 0;
};

template <class T>
class BaseVariable : public BaseVariable<void> {
 public:
  using ValueType = T;
  using ValueCallback = Delegate<void(const T&)>;
  static constexpr bool kClampable =
      std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, char>;

  bool _persistWithGameData = false;
  std::string _dataKey;
  T _value{};
  bool _readOnly = false;
  bool _useDefaultValue = false;
  bool _raiseWarning = true;
  bool _isClamped = false;
  T _minClampedValue{};
  T _maxClampedValue{};
  T _defaultValue{};
  T _oldValue{};
  bool _isLoaded = false;

  bool IsClamped() const override { return _isClamped; }
  bool Clampable() const override { return kClampable; }
  bool ReadOnly() const override { return _readOnly; }
  const std::type_info& Type() const override { return typeid(T); }
  std::any BaseValue() const override { return _value; }
  void SetBaseValue(const std::any& value) override { SetValue(std::any_cast<const T&>(value)); }
  bool UseDefaultValue() const override { return _useDefaultValue; }

  /// Whether the store can hold values of T; variables of other types never persist.
  static constexpr bool kStorable = dataconv::kStorable<T>;
  /// Whether the value lives in the store (a storable type, the flag and a non-empty key).
  bool IsPersistent() const { return kStorable && _persistWithGameData && !_dataKey.empty(); }

  /// The value, read from the store first when persistent.
  virtual T GetValue() {
    Refresh();
    return _value;
  }
  T Value() { return GetValue(); }
  operator T() { return GetValue(); }  // NOLINT: reads like the value on purpose
  virtual T MinClampValue() const { return kClampable ? _minClampedValue : T{}; }
  virtual T MaxClampValue() const { return kClampable ? _maxClampedValue : T{}; }

  /// Writes `value` from another variable.
  virtual T SetValue(BaseVariable<T>& other) { return SetValue(other.GetValue()); }
  /// Writes the value: refused when read-only, clamped when set, stored when persistent, raised
  /// when it differs from the last value seen. Returns the value now held. Throws
  /// DataNotInitializedError when persistent and no store is installed (the value has changed then,
  /// but nothing is raised).
  virtual T SetValue(const T& value) {
    if (_readOnly) {
      if (_raiseWarning)
        spdlog::warn("Tried to set value on {}, but value is readonly!", Name().empty() ? key() : Name());
      return _value;
    }
    T v = (kClampable && _isClamped) ? ClampValue(value) : value;
    _value = v;
    if constexpr (kStorable) {
      if (IsPersistent()) Data::Set(_dataKey, _value);
    }
    if (!AreValuesEqual(v, _oldValue)) Raise();
    _oldValue = _value;
    return v;
  }
  virtual bool AreValuesEqual(const T& a, const T& b) const {
    if constexpr (std::is_same_v<T, float>)
      return std::fabs(a - b) < std::numeric_limits<float>::epsilon();
    else
      return a == b;
  }
  virtual T ClampValue(const T& value) const {
    if constexpr (kClampable) {
      if (value < MinClampValue()) return MinClampValue();
      if (value > MaxClampValue()) return MaxClampValue();
    }
    return value;
  }
  /// Back to the default, without a store write or a notification.
  void ResetToDefaultValue() { _value = _defaultValue; }

  /// The untyped raise (listener objects, then callbacks, last to first), then the value event
  /// with the current value (for a persistent variable, as read back from the store).
  void Raise() override {
    GameEventBase<>::Raise();
    if (event_.Empty()) return;
    T current = GetValue();
    event_.ForEach(false, LogError(), current);
  }
  using GameEventBase<>::AddListener;
  using GameEventBase<>::RemoveListener;
  /// Adds a value-event callback (the same callback may be added twice and is then called twice);
  /// the handle removes it when dropped.
  [[nodiscard]] Subscription AddListener(ValueCallback cb) { return event_.Add(cb); }
  void RemoveListener(ValueCallback cb) { event_.Remove(cb); }
  using GameEventBase<>::Listen;
  /// Adds a lambda to the value event; the handle removes it when dropped.
  [[nodiscard]] Subscription Listen(std::function<void(const T&)> fn) {
    return event_.Connect(engine::Object::Id(), std::move(fn));
  }
  /// Empties the untyped lists and the value event.
  void RemoveAll() override {
    GameEventBase<>::RemoveAll();
    event_.Clear();
  }
  size_t ValueListenerCount() const { return event_.Count(); }

  void DoEnable() override {
    if (!kStorable && _persistWithGameData)
      spdlog::warn("[BaseVariable] {} cannot persist: the store does not hold its type", key());
    _isLoaded = false;
    _oldValue = _value;
    if (_useDefaultValue) _value = _defaultValue;
  }

  /// Lists the variable fields for the registry (called from each concrete type's Reflect).
  template <class Derived>
  static void ReflectFields(engine::TypeBuilder<Derived>& t) {
    t.template Field<bool>("_persistWithGameData", &Derived::_persistWithGameData)
        .template Field<std::string>("_dataKey", &Derived::_dataKey)
        .template Field<T>("_value", &Derived::_value)
        .template Field<bool>("_readOnly", &Derived::_readOnly)
        .template Field<bool>("_useDefaultValue", &Derived::_useDefaultValue)
        .template Field<bool>("_raiseWarning", &Derived::_raiseWarning)
        .template Field<bool>("_isClamped", &Derived::_isClamped)
        .template Field<T>("_minClampedValue", &Derived::_minClampedValue)
        .template Field<T>("_maxClampedValue", &Derived::_maxClampedValue)
        .template Field<T>("_defaultValue", &Derived::_defaultValue);
  }

 protected:
  /// Reads the store into the value when persistent; a missing store keeps the value in memory.
  void Refresh() {
    if constexpr (kStorable) {
      if (IsPersistent()) {
        try {
          _value = Data::Get<T>(_dataKey, _defaultValue);
          if (!_isLoaded) _oldValue = _value;
        } catch (const std::exception&) {
          // No store yet: the value in memory stands.
        }
      }
    }
    _isLoaded = true;
  }

  CallbackList<void(const T&)> event_;
};

}  // namespace game
