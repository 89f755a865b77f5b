#pragma once
// Remote configuration: value assets (a key, a default text and, for the typed kinds, the variable
// the fetched value is written into) and FireBaseRemoteConfig, which registers the defaults,
// fetches once, activates, applies every value and then raises the completion flag that the
// loading screen waits for. Texts are parsed culture-invariantly; a text that does not parse
// leaves its variable as it was. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"
#include "platform/remoteconfig/RemoteConfig.h"
#include "services/analytics/FireBase.h"

namespace game {

class FireBaseRemoteConfigVariableBase : public EntityAsset {
 public:
  std::string key;
  std::string defaultValue;
  /// Whether the fetched text may appear in the log (false for values that hold secrets, such as
  /// gift codes: then only its length is logged).
  bool isValueLogged = true;
  /// The last fetched raw text; nothing before the first fetch.
  std::optional<std::string> _value;

  const std::string& Key() const { return key; }
  const std::optional<std::string>& Value() const { return _value; }
  virtual std::string DefaultValue() const { return defaultValue; }
  /// The asset's name for log lines (its object name, else its content key).
  std::string AssetName() const { return Name().empty() ? engine::Asset::key() : Name(); }
  virtual void Fetch(const std::string& value) { _value = value; }

  static void Reflect(engine::TypeBuilder<FireBaseRemoteConfigVariableBase>& t) {
    t.Field("key", &FireBaseRemoteConfigVariableBase::key)
        .Field("defaultValue", &FireBaseRemoteConfigVariableBase::defaultValue)
        .Field("isValueLogged", &FireBaseRemoteConfigVariableBase::isValueLogged);
  }
};

/// Raw text only.
class FireBaseRemoteConfigVariable : public FireBaseRemoteConfigVariableBase {};

/// A typed kind: parses the text and writes it into `variable` when `isCustomVariable`.
template <class T, class V>
class FireBaseRemoteConfigTypedVariable : public FireBaseRemoteConfigVariableBase {
 public:
  bool isCustomVariable = true;
  engine::AssetRef<V> variable;
  T _valueFormat{};

  const T& ValueFormat() const { return _valueFormat; }

  void Fetch(const std::string& value) override {
    _value = value;
    std::optional<T> parsed = Parse(value);
    if (!parsed) {
      spdlog::error("FRCF: Failed to parse '{}' as {} for {}", value, KindText(), AssetName());
      return;
    }
    _valueFormat = *parsed;
    if (isCustomVariable && variable) variable->SetValue(_valueFormat);
  }

  template <class Derived>
  static void ReflectTyped(engine::TypeBuilder<Derived>& t) {
    t.template Field<bool>("isCustomVariable", &Derived::isCustomVariable)
        .template Field<engine::AssetRef<V>>("variable", &Derived::variable);
  }

 protected:
  virtual std::optional<T> Parse(const std::string& value) const = 0;
  virtual const char* KindText() const = 0;
};

class FireBaseRemoteConfigStringVariable : public FireBaseRemoteConfigTypedVariable<std::string, StringVariable> {
 public:
  static void Reflect(engine::TypeBuilder<FireBaseRemoteConfigStringVariable>& t) { ReflectTyped(t); }

 protected:
  std::optional<std::string> Parse(const std::string& value) const override { return value; }
  const char* KindText() const override { return "a string"; }
};

class FireBaseRemoteConfigBoolVariable : public FireBaseRemoteConfigTypedVariable<bool, BoolVariable> {
 public:
  static void Reflect(engine::TypeBuilder<FireBaseRemoteConfigBoolVariable>& t) { ReflectTyped(t); }

 protected:
  std::optional<bool> Parse(const std::string& value) const override;
  const char* KindText() const override { return "a bool"; }
};

class FireBaseRemoteConfigIntVariable : public FireBaseRemoteConfigTypedVariable<int32_t, IntVariable> {
 public:
  static void Reflect(engine::TypeBuilder<FireBaseRemoteConfigIntVariable>& t) { ReflectTyped(t); }

 protected:
  std::optional<int32_t> Parse(const std::string& value) const override;
  const char* KindText() const override { return "an int"; }
};

class FireBaseRemoteConfigDoubleVariable : public FireBaseRemoteConfigTypedVariable<double, DoubleVariable> {
 public:
  static void Reflect(engine::TypeBuilder<FireBaseRemoteConfigDoubleVariable>& t) { ReflectTyped(t); }

 protected:
  std::optional<double> Parse(const std::string& value) const override;
  const char* KindText() const override { return "a double"; }
};

class FireBaseRemoteConfigDateTimeVariable : public FireBaseRemoteConfigTypedVariable<DateTime, DateTimeVariable> {
 public:
  static void Reflect(engine::TypeBuilder<FireBaseRemoteConfigDateTimeVariable>& t) { ReflectTyped(t); }

 protected:
  std::optional<DateTime> Parse(const std::string& value) const override;
  const char* KindText() const override { return "a DateTime"; }
};

class FireBaseRemoteConfig : public engine::Component, public IFireBase {
 public:
  engine::AssetRef<BoolVariable> isFetchDataComplete;
  std::vector<engine::AssetRef<FireBaseRemoteConfigVariableBase>> variables;

  /// Registers the defaults, then fetches, activates and applies; runs once.
  void Initialize() override;
  bool IsInitialized() const override { return isInitialized_; }
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<FireBaseRemoteConfig>& t);

 private:
  void FetchDataAsync();
  void FetchComplete(const platform::FetchInfo& info);
  void Apply();

  bool isInitialized_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers after destruction do nothing
};

}  // namespace game
