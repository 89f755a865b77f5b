#pragma once
// Analytics records and the one road they travel: a typed analytics asset builds a TrackingData
// (an event name and its ordered parameters) and raises it on the TrackingEvent asset, whose only
// listener is the sink (TrackingSystem). User properties are TrackingVariable assets listed, in
// sending order, by a UserProperty asset.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/reflect/Registry.h"
#include "framework/events/GameEventBase.h"
#include "framework/variables/Variables.h"
#include "platform/analytics/AnalyticsBackend.h"

namespace game {

/// Nothing (a text without value), text, 64-bit integer, 64-bit float or bool.
using TrackingValue = platform::AnalyticsValue;

/// One named analytics value, fixed at construction.
class TrackingParameter {
 public:
  TrackingParameter(std::string name, std::string text) : name_(std::move(name)), value_(std::move(text)) {}
  /// A text that may be nothing (nullptr).
  TrackingParameter(std::string name, const char* text) : name_(std::move(name)) {
    if (text) value_ = std::string(text);
  }
  TrackingParameter(std::string name, std::optional<std::string> text) : name_(std::move(name)) {
    if (text) value_ = std::move(*text);
  }
  TrackingParameter(std::string name, int64_t value) : name_(std::move(name)), value_(value) {}
  TrackingParameter(std::string name, int32_t value) : name_(std::move(name)), value_(int64_t{value}) {}
  TrackingParameter(std::string name, double value) : name_(std::move(name)), value_(value) {}
  TrackingParameter(std::string name, float value) : name_(std::move(name)), value_(double{value}) {}
  TrackingParameter(std::string name, bool value) : name_(std::move(name)), value_(value) {}

  const std::string& Name() const { return name_; }
  const TrackingValue& Value() const { return value_; }

 private:
  std::string name_;
  TrackingValue value_;
};

/// An analytics record: the event name and the parameters in the order the asset built them.
struct TrackingData {
  std::string eventName;
  std::vector<TrackingParameter> parameters;
};

/// The event carrying analytics records to the sink.
class TrackingEvent : public GameEventBase<TrackingData> {};

/// Base of the typed analytics assets: raises a record on `trackingEvent` unless disabled.
class TrackingAnalytics : public engine::Asset {
 public:
  bool isTrackingEnabled = true;
  std::string eventName;
  engine::AssetRef<TrackingEvent> trackingEvent;

  /// Raises `info` when tracking is enabled and an event is set.
  void TrackEvent(const TrackingData& info);

  static void Reflect(engine::TypeBuilder<TrackingAnalytics>& t) {
    t.Field("isTrackingEnabled", &TrackingAnalytics::isTrackingEnabled)
        .Field("eventName", &TrackingAnalytics::eventName)
        .Field("trackingEvent", &TrackingAnalytics::trackingEvent);
  }
};

/// The value kind of a user-property variable.
enum class EParameterType : int32_t { String = 0, Integer = 1, Boolean = 2 };

/// One user property: a name and the variable that holds its value.
class TrackingVariable : public engine::Asset {
 public:
  std::string key;
  EParameterType type = EParameterType::String;
  engine::AssetRef<StringVariable> stringValue;
  engine::AssetRef<IntVariable> integerValue;
  engine::AssetRef<BoolVariable> booleanValue;

  const std::string& Key() const { return key; }
  /// The property as text: the string unchanged, the integer in decimal, "True"/"False";
  /// nothing when the matching variable is not set or the kind is unknown.
  std::optional<std::string> Value() const;

  static void Reflect(engine::TypeBuilder<TrackingVariable>& t);
};

/// The user properties, in the order they are sent.
class UserProperty : public engine::Asset {
 public:
  std::vector<engine::AssetRef<TrackingVariable>> variables;

  const std::vector<engine::AssetRef<TrackingVariable>>& GetUserProperty() const { return variables; }

  static void Reflect(engine::TypeBuilder<UserProperty>& t) { t.Field("variables", &UserProperty::variables); }
};

/// "null" stands for a property whose text is nothing or empty.
inline std::string PropertyTextOrNull(const std::optional<std::string>& v) {
  return v && !v->empty() ? *v : std::string("null");
}

}  // namespace game
