/*
 * Carries analytics records from the game to the backend. TrackEvent raises a record on the
 * logEvent asset, and a push component listening to the same asset sends the user properties first
 * and then the event. The property classes turn their bound variables into text at the moment of
 * the push, so no copy has to be kept in step. The registration at the end makes these types known
 * to the engine's registry.
 */
#include "services/analytics/FireBaseAnalytic.h"

#include <cctype>
#include <charconv>

#include <spdlog/spdlog.h>

#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/TrackingSystem.h"

namespace game {

// ---- records ----

void FireBaseAnalyticTrackingBase::TrackEvent(const std::string& name, std::vector<FireBaseAnalyticParameter> parameters) {
  // With no logEvent set, the record is dropped without a message. The name sent is the argument,
  // not the eventName field.
  if (FireBaseAnalyticLogEvent* e = logEvent.Get()) e->Raise(FireBaseAnalyticLogEventVariable(name, std::move(parameters)));
}

void FireBaseAnalyticTrackingBase::Reflect(engine::TypeBuilder<FireBaseAnalyticTrackingBase>& t) {
  t.Base<EntityAsset>();
  t.Field("eventName", &FireBaseAnalyticTrackingBase::eventName).Field("logEvent", &FireBaseAnalyticTrackingBase::logEvent);
}

// ---- user properties ----

void FireBaseAnalyticUserPropertyVariableBase::Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyVariableBase>& t) {
  t.Base<EntityAsset>();
  t.Field("key", &FireBaseAnalyticUserPropertyVariableBase::key);
}

// In this and the Value() methods below, nullopt means that no variable is bound. The push sends
// that as an empty text. The words are capitalised, so code that compares the property must expect
// "True" and not "true".
std::optional<std::string> FireBaseAnalyticUserPropertyBoolVariable::Value() const {
  if (!variable) return std::nullopt;
  return std::string(variable->GetValue() ? "True" : "False");
}

std::optional<std::string> FireBaseAnalyticUserPropertyIntVariable::Value() const {
  if (!variable) return std::nullopt;
  return std::to_string(variable->GetValue());
}

std::optional<std::string> FireBaseAnalyticUserPropertyDoubleVariable::Value() const {
  if (!variable) return std::nullopt;
  // to_chars ignores the locale, so the decimal separator is always a point.
  char buf[40];
  // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3", not
  // "0.30000000000000004". The longest result, with sign, point and exponent, is well under 40
  // characters, so the buffer cannot run out and r.ec needs no check.
  auto r = std::to_chars(buf, buf + sizeof buf, variable->GetValue(), std::chars_format::general, 15);
  std::string out(buf, r.ptr);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));  // "1E+20", "NAN", "INF"
  return out;
}

std::optional<std::string> FireBaseAnalyticUserPropertyDateTimeVariable::Value() const {
  if (!variable) return std::nullopt;
  // The stored text leaves out a zero fraction; the property always has seven fraction digits.
  const std::string iso = variable->GetValue().ToIsoString();
  // Nineteen characters hold the date and the time down to the seconds. A shorter text is passed
  // on as it is; without this return, iso.substr(i) with i at 19 would throw.
  if (iso.size() < 19) return iso;
  std::string out = iso.substr(0, 19);
  size_t i = 19;
  std::string fraction;
  // Collects the digits after the point and leaves i at whatever follows them, such as a zone
  // suffix. A time ending in "10:20:30.25Z" gives the fraction "25" and the rest "Z", and so ends
  // in "10:20:30.2500000Z".
  if (i < iso.size() && iso[i] == '.') {
    ++i;
    while (i < iso.size() && std::isdigit(static_cast<unsigned char>(iso[i]))) fraction.push_back(iso[i++]);
  }
  // Pads and cuts alike: "25" becomes "2500000", an empty fraction becomes seven zeros, and digits
  // past the seventh are dropped without rounding.
  fraction.resize(7, '0');
  return out + "." + fraction + iso.substr(i);
}

// The text goes out unchanged. After the push, an empty string and an unbound variable look the
// same.
std::optional<std::string> FireBaseAnalyticUserPropertyStringVariable::Value() const {
  if (!variable) return std::nullopt;
  return variable->GetValue();
}

void FireBaseAnalyticUserPropertyBoolVariable::Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyBoolVariable>& t) {
  t.Base<FireBaseAnalyticUserPropertyVariableBase>();
  t.Field("variable", &FireBaseAnalyticUserPropertyBoolVariable::variable);
}
void FireBaseAnalyticUserPropertyIntVariable::Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyIntVariable>& t) {
  t.Base<FireBaseAnalyticUserPropertyVariableBase>();
  t.Field("variable", &FireBaseAnalyticUserPropertyIntVariable::variable);
}
void FireBaseAnalyticUserPropertyDoubleVariable::Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyDoubleVariable>& t) {
  t.Base<FireBaseAnalyticUserPropertyVariableBase>();
  t.Field("variable", &FireBaseAnalyticUserPropertyDoubleVariable::variable);
}
void FireBaseAnalyticUserPropertyDateTimeVariable::Reflect(
    engine::TypeBuilder<FireBaseAnalyticUserPropertyDateTimeVariable>& t) {
  t.Base<FireBaseAnalyticUserPropertyVariableBase>();
  t.Field("variable", &FireBaseAnalyticUserPropertyDateTimeVariable::variable);
}
void FireBaseAnalyticUserPropertyStringVariable::Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyStringVariable>& t) {
  t.Base<FireBaseAnalyticUserPropertyVariableBase>();
  t.Field("variable", &FireBaseAnalyticUserPropertyStringVariable::variable);
}
// Reflects a value of its own, where the sibling classes reflect a reference to a variable.
void FireBaseAnalyticUserPropertyVariable::Reflect(engine::TypeBuilder<FireBaseAnalyticUserPropertyVariable>& t) {
  t.Base<FireBaseAnalyticUserPropertyVariableBase>();
  t.Field("value", &FireBaseAnalyticUserPropertyVariable::value);
}
void FireBaseAnalyticUserProperty::Reflect(engine::TypeBuilder<FireBaseAnalyticUserProperty>& t) {
  t.Base<EntityAsset>();
  t.Field("variables", &FireBaseAnalyticUserProperty::variables);
}

// ---- the push ----

void FireBaseAnalyticPushBase::OnEnable() {
  // Listening lasts only while the component is enabled, and records raised outside that time are
  // not caught up on. The callback holds a bare this, so OnDisable has to drop sub_ before the
  // object goes.
  if (FireBaseAnalyticLogEvent* e = logEvent.Get())
    sub_ = e->Listen([this](const FireBaseAnalyticLogEventVariable& record) { OnLogEvent(record); });
}

void FireBaseAnalyticPushBase::OnDisable() { sub_.Reset(); }

// Without a backend the record is at most printed. With one, properties go before the event, so
// that they are already up to date when it is logged. Each of the two steps checks availability
// for itself.
void FireBaseAnalyticPushBase::OnLogEvent(const FireBaseAnalyticLogEventVariable& record) {
  platform::IAnalyticsBackend* backend = AnalyticsPlatform::Backend();
  if (!backend) {
    // The debug view matters only on this path; once a backend exists, the flag changes nothing
    // here.
    if (!isDebugView) return;
    spdlog::info("--------------------------------Event: {}-----------------------------------------------", record.EventName());
    for (const auto& p : record.Parameters()) spdlog::info("Parameter: {} = {}", p.Name(), TrackingSystem::TextForm(p.Value()));
    if (userProperty)
      for (const auto& v : userProperty->Variables())
        if (v) spdlog::info("Property: {} = {}", v->Key(), v->Value().value_or(""));
    return;
  }
  // This switch covers the properties alone; the event below is logged whether it is on or off. If
  // it is on while the service is unavailable, one record produces both warnings.
  if (isHaveProperty) {
    if (!Available()) {
      spdlog::warn("Firebase is not available, user properties will not be set.");
    } else if (userProperty) {
      // Each property as it reads: no "null" for an empty one, and no "debug" property.
      for (const auto& v : userProperty->Variables()) {
        if (!v) continue;
        // The try sits inside the loop so that one failing property is logged and the remaining
        // ones, and then the event, are still sent.
        try {
          backend->SetUserProperty(v->Key(), v->Value().value_or(""));
        } catch (const std::exception& e) {
          spdlog::error("Firebase Analytics Set Property Error: {}", e.what());
        }
      }
    }
  }
  if (!Available()) {
    spdlog::warn("Firebase is not available, event will not be logged.");
    return;
  }
  // Covers the conversion of the parameters as well as the call. A standard exception ends here as
  // a log line instead of travelling back into the game code that raised the event.
  try {
    backend->LogEvent(record.EventName(), TrackingSystem::ToFirebaseParameters(record.Parameters()));
  } catch (const std::exception& e) {
    spdlog::error("Firebase Analytics Log Event Error: {}", e.what());
  }
}

void FireBaseAnalyticPushBase::Reflect(engine::TypeBuilder<FireBaseAnalyticPushBase>& t) {
  t.Field("isFirebaseAvailable", &FireBaseAnalyticPushBase::isFirebaseAvailable)
      .Field("logEvent", &FireBaseAnalyticPushBase::logEvent)
      .Field("isHaveProperty", &FireBaseAnalyticPushBase::isHaveProperty)
      .Field("userProperty", &FireBaseAnalyticPushBase::userProperty)
      .Field("isDebugView", &FireBaseAnalyticPushBase::isDebugView);
}

// A new property type needs a line here besides its own Reflect. The log event names its base in
// this list, while the other asset types name theirs in Reflect.
void RegisterFireBaseAnalyticTypes(engine::Registry& r) {
  using B = FireBaseAnalyticUserPropertyVariableBase;
  r.Asset<FireBaseAnalyticLogEvent>("FireBaseAnalyticLogEvent").Base<EntityAsset>();
  r.Asset<FireBaseAnalyticTrackingBase>("FireBaseAnalyticTrackingBase");
  r.Asset<B>("FireBaseAnalyticUserPropertyVariableBase");
  r.Asset<FireBaseAnalyticUserPropertyBoolVariable>("FireBaseAnalyticUserPropertyBoolVariable");
  r.Asset<FireBaseAnalyticUserPropertyIntVariable>("FireBaseAnalyticUserPropertyIntVariable");
  r.Asset<FireBaseAnalyticUserPropertyDoubleVariable>("FireBaseAnalyticUserPropertyDoubleVariable");
  r.Asset<FireBaseAnalyticUserPropertyDateTimeVariable>("FireBaseAnalyticUserPropertyDateTimeVariable");
  r.Asset<FireBaseAnalyticUserPropertyStringVariable>("FireBaseAnalyticUserPropertyStringVariable");
  r.Asset<FireBaseAnalyticUserPropertyVariable>("FireBaseAnalyticUserPropertyVariable");
  r.Asset<FireBaseAnalyticUserProperty>("FireBaseAnalyticUserProperty");
  r.Component<FireBaseAnalyticPushBase>("FireBaseAnalyticPushBase");
}

}  // namespace game
