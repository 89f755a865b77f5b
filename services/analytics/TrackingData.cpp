#include "services/analytics/TrackingData.h"

namespace game {

void TrackingAnalytics::TrackEvent(const TrackingData& info) {
  if (!isTrackingEnabled) return;
  if (!trackingEvent) {
    spdlog::warn("[TrackingAnalytics] {} has no tracking event; '{}' is not reported", key(), info.eventName);
    return;
  }
  trackingEvent->Raise(info);
}

std::optional<std::string> TrackingVariable::Value() const {
  // The kind alone picks the variable: with Integer, a set stringValue is ignored and a null
  // integerValue gives nothing.
  switch (type) {
    case EParameterType::String:
      if (!stringValue) return std::nullopt;
      return stringValue->GetValue();
    case EParameterType::Integer:
      if (!integerValue) return std::nullopt;
      return std::to_string(integerValue->GetValue());
    case EParameterType::Boolean:
      if (!booleanValue) return std::nullopt;
      return std::string(booleanValue->GetValue() ? "True" : "False");
  }
  // The enum's int32_t storage can hold a number such as 3, which matches no case.
  return std::nullopt;
}

void TrackingVariable::Reflect(engine::TypeBuilder<TrackingVariable>& t) {
  t.Field("key", &TrackingVariable::key)
      .Field("parameterType", &TrackingVariable::type)  // "type" names the asset type in data
      .Field("stringValue", &TrackingVariable::stringValue)
      .Field("integerValue", &TrackingVariable::integerValue)
      .Field("booleanValue", &TrackingVariable::booleanValue);
}

}  // namespace game
