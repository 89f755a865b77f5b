#pragma once
// The second analytics road: self-contained records that go straight to the analytics backend,
// beside the sink's road (TrackingSystem). A FireBaseAnalyticTrackingBase asset raises a record on
// its FireBaseAnalyticLogEvent; a FireBaseAnalyticPushBase component of the "services" scene hears
// it and pushes the user properties of its FireBaseAnalyticUserProperty, then the event, to the
// backend (with the sink's conversions: texts, integers and floats survive), or, in a build without
// a backend, writes the record to the log when `isDebugView` is on. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "framework/entity/EntityAsset.h"
#include "framework/events/GameEventBase.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "services/analytics/TrackingData.h"

namespace game {

/// One named value of the second road: the same shape as TrackingParameter.
using FireBaseAnalyticParameter = TrackingParameter;

/// A record of the second road: the event name and its parameters.
class FireBaseAnalyticLogEventVariable {
 public:
  FireBaseAnalyticLogEventVariable() = default;
  FireBaseAnalyticLogEventVariable(std::string eventName, std::vector<FireBaseAnalyticParameter> parameters)
      : eventName(std::move(eventName)), parameters(std::move(parameters)) {}

  const std::string& EventName() const { return eventName; }
  const std::vector<FireBaseAnalyticParameter>& Parameters() const { return parameters; }

 private:
  std::string eventName;
  std::vector<FireBaseAnalyticParameter> parameters;
};

class FireBaseAnalyticLogEvent : public GameEventBase<FireBaseAnalyticLogEventVariable> {};

/// Raises records of the second road.
class FireBaseAnalyticTrackingBase : public EntityAsset {
 public:
  std::string eventName;
  engine::AssetRef<FireBaseAnalyticLogEvent> logEvent;

  /// Raises a record of `name` and `parameters` on `logEvent` (the asset's own `eventName` is not used).
  void TrackEvent(const std::string& name, std::vector<FireBaseAnalyticParameter> parameters);

  static void Reflect(engine::TypeBuilder<FireBaseAnalyticTrackingBase>& t);
};

/// One user property of the second road: a key and its value as text.
class FireBaseAnalyticUserPropertyVariableBase : public EntityAsset {
 public:
  std::string key;
  const std::string& Key() const { return key; }
  /// The value as text; nothing when its source variable is not set.
  virtual std::optional<std::string> Value() const = 0;

  static void Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyVariableBase>& t);
};

class FireBaseAnalyticUserPropertyBoolVariable : public FireBaseAnalyticUserPropertyVariableBase {
 public:
  engine::AssetRef<BoolVariable> variable;
  /// "True" or "False".
  std::optional<std::string> Value() const override;
  static void Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyBoolVariable>& t);
};

class FireBaseAnalyticUserPropertyIntVariable : public FireBaseAnalyticUserPropertyVariableBase {
 public:
  engine::AssetRef<IntVariable> variable;
  /// Decimal.
  std::optional<std::string> Value() const override;
  static void Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyIntVariable>& t);
};

class FireBaseAnalyticUserPropertyDoubleVariable : public FireBaseAnalyticUserPropertyVariableBase {
 public:
  engine::AssetRef<DoubleVariable> variable;
  /// Up to 15 significant digits, a point as decimal separator, exponent form ("1E+20") when long.
  std::optional<std::string> Value() const override;
  static void Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyDoubleVariable>& t);
};

class FireBaseAnalyticUserPropertyDateTimeVariable : public FireBaseAnalyticUserPropertyVariableBase {
 public:
  engine::AssetRef<DateTimeVariable> variable;
  /// "yyyy-MM-ddTHH:mm:ss.fffffff" and the zone of the value's kind ("Z", an offset, or none).
  std::optional<std::string> Value() const override;
  static void Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyDateTimeVariable>& t);
};

class FireBaseAnalyticUserPropertyStringVariable : public FireBaseAnalyticUserPropertyVariableBase {
 public:
  engine::AssetRef<StringVariable> variable;
  std::optional<std::string> Value() const override;
  static void Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyStringVariable>& t);
};

/// A property with a fixed text.
class FireBaseAnalyticUserPropertyVariable : public FireBaseAnalyticUserPropertyVariableBase {
 public:
  FireBaseAnalyticUserPropertyVariable() = default;
  FireBaseAnalyticUserPropertyVariable(std::string k, std::string v) : value(std::move(v)) { key = std::move(k); }
  std::string value;
  std::optional<std::string> Value() const override { return value; }
  static void Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyVariable>& t);
};

/// The user properties of the second road, in the order they are sent.
class FireBaseAnalyticUserProperty : public EntityAsset {
 public:
  std::vector<engine::AssetRef<FireBaseAnalyticUserPropertyVariableBase>> variables;
  const std::vector<engine::AssetRef<FireBaseAnalyticUserPropertyVariableBase>>& Variables() const { return variables; }

  static void Reflect(engine::TypeBuilder<FireBaseAnalyticUserProperty>& t);
};

/// Pushes the records of its event to the analytics backend while enabled.
class FireBaseAnalyticPushBase : public engine::Component {
 public:
  engine::AssetRef<BoolVariable> isFirebaseAvailable;
  engine::AssetRef<FireBaseAnalyticLogEvent> logEvent;
  bool isHaveProperty = true;
  engine::AssetRef<FireBaseAnalyticUserProperty> userProperty;
  bool isDebugView = true;

  void OnEnable() override;
  void OnDisable() override;
  /// Pushes the user properties (when `isHaveProperty`) and the record.
  virtual void OnLogEvent(const FireBaseAnalyticLogEventVariable& record);

  static void Reflect(engine::TypeBuilder<FireBaseAnalyticPushBase>& t);

 private:
  bool Available() const { return isFirebaseAvailable && isFirebaseAvailable->GetValue(); }
  Subscription sub_;
};

void RegisterFireBaseAnalyticTypes(engine::Registry& r);

}  // namespace game
