/*
 * Receives raised analytics records and sends each to the realtime ingest, if switched on, and to
 * the analytics backend, or to the log in debug mode when there is no backend. OnEnable subscribes
 * the handler to the event asset and OnDisable drops it, while the context assets load once, on
 * Awake or at the first record. Context variables are refreshed before anything is sent, because
 * the user properties read afterwards may be backed by them. The two sending paths have separate
 * availability tests and treat value types differently.
 */
#include "services/analytics/TrackingSystem.h"

#include <spdlog/spdlog.h>

#include "engine/assets/AssetDatabase.h"
#include "services/analytics/AnalyticsPlatform.h"
#include "services/analytics/RealtimeIngest.h"
#include "framework/time/TimeUtils.h"

namespace game {
namespace {

template <class I>
I* LoadSource(const std::string& key, const char* what) {
  if (key.empty()) {
    spdlog::info("[TrackingSystem] no {} is set; its report values use their fallback", what);
    return nullptr;
  }
  engine::AssetDatabase* db = engine::AssetDatabase::Current();
  engine::Asset* asset = db ? db->Load(key) : nullptr;
  // Casts across from Asset to an unrelated interface. A null asset also casts to null, so the one
  // check below covers a missing database, an empty load result and an asset of another kind.
  auto* source = dynamic_cast<I*>(asset);
  if (!source) spdlog::warn("[TrackingSystem] {} '{}' is missing or of another kind; its report values use their fallback", what, key);
  return source;
}

// The lambda is compiled for each alternative, so a type added to TrackingValue must convert
// implicitly to IngestValue or the build breaks.
IngestValue ToIngest(const TrackingValue& v) {
  return std::visit([](const auto& x) -> IngestValue { return x; }, v);
}

}  // namespace

void TrackingSystem::Awake() { LoadContextAssets(); }

void TrackingSystem::LoadContextAssets() {
  if (contextLoaded_) return;
  // Set before loading, so a key that fails is not looked up, or warned about, again with each
  // record.
  contextLoaded_ = true;
  buildManagerDataAsset_ = LoadSource<ITrackingAreasSource>(buildManagerData, "decoration data");
  glamRushDataAsset_ = LoadSource<ITrackingRaceSource>(glamRushData, "daily race data");
}

void TrackingSystem::OnEnable() {
  // An active subscription makes a repeated enable do nothing. The callback carries this object's
  // pointer, so it must not outlive the object.
  if (!trackingEvent || subscription_.Active()) return;
  subscription_ = trackingEvent->AddListener(TrackingEvent::TypedCallback::Bind<&TrackingSystem::TrackEvent>(this));
}

void TrackingSystem::OnDisable() {
  subscription_.Reset();
}

void TrackingSystem::RefreshContext() {
  if (buildManagerDataAsset_ && areasName) {
    // When the source gives nothing, areasName keeps its previous text, unlike the level below,
    // which is overwritten on each refresh.
    if (auto text = buildManagerDataAsset_->GetAreasName()) areasName->SetValue(*text);
  }
  if (lavaQuestLevel) {
    int32_t level = -1;  // the race is not running (or not there)
    if (glamRushDataAsset_ && glamRushDataAsset_->IsRunning()) level = glamRushDataAsset_->LevelCurrent();
    lavaQuestLevel->SetValue(level);
  }
}

void TrackingSystem::TrackEvent(const TrackingData& info) {
  try {
    LoadContextAssets();  // a record raised before Awake still sees the context assets
    RefreshContext();
    if (isLogEventInRealtime) LogEventInRealtime(info);
    // A backend object is not enough to send: both calls below also test isFirebaseAvailable. If
    // that is unset or false they only warn, and the debug dump is not used instead.
    if (AnalyticsPlatform::Backend()) {
      // Properties go first, so the backend has the refreshed values before the event arrives.
      UpdateUserProperty();
      LogEvent(info.eventName, info.parameters);
    } else if (isDebugMode) {
      DumpToLog(info);
    }
  } catch (const std::exception& e) {
    // Reporting never breaks the game code that raised the record.
    spdlog::error("[TrackingSystem] '{}' could not be reported: {}", info.eventName, e.what());
  }
}

void TrackingSystem::LogEventInRealtime(const TrackingData& info) {
  platform::IIngestClient& ingest = AnalyticsPlatform::Ingest();
  if (!ingest.IsEnabled()) {
    if (!warnedNoIngest_) spdlog::info("[Ostrel] the realtime ingest is not configured; records are not posted");
    // Limits the notice to one; later records are skipped silently while the ingest stays
    // disabled.
    warnedNoIngest_ = true;
    return;
  }
  IngestDocument doc(CurrentTimeMillis(), appName, info.eventName);
  // Insertion order decides clashes: parameters, then user properties, then the fixed keys. A
  // parameter named "debug" therefore beats both a property of that name and the flag added below.
  auto add = [&](std::string key, IngestValue value) {
    if (!doc.Add(key, std::move(value)))
      spdlog::warn("[TrackingSystem] '{}': the key '{}' is already in the realtime document; the first value is kept",
                   info.eventName, key);
  };
  for (const auto& p : info.parameters) add(p.Name(), ToIngest(p.Value()));
  if (userProperty) {
    for (const auto& v : userProperty->GetUserProperty()) {
      if (!v) continue;
      add(v->Key(), PropertyTextOrNull(v->Value()));
    }
  }
  add("debug", AnalyticsPlatform::IsDebug());
  add("device_id", AnalyticsPlatform::DeviceUniqueIdentifier());
  add("date_time", TimeUtils::Now());  // the device clock (a fixed --clock repeats)
  // The callback captures its own copy of the name, since the reply may come after info is gone.
  std::string eventName = info.eventName;
  ingest.Post(eventName, doc.ToJson(), [eventName](const platform::IngestResult& r) {
    if (r.ok)
      spdlog::info("[Ostrel] Successfully: '{}' status {}", eventName, r.status);
    else
      spdlog::error("[Ostrel] Failed: '{}' info: {}", eventName, r.error);
  });
}

bool TrackingSystem::BackendAvailable() const { return isFirebaseAvailable && isFirebaseAvailable->GetValue(); }

void TrackingSystem::UpdateUserProperty() {
  if (!BackendAvailable()) {
    spdlog::warn("Firebase is not available, user properties will not be set.");
    return;
  }
  if (userProperty) {
    for (const auto& v : userProperty->GetUserProperty())
      if (v) SetProperty(v->Key(), PropertyTextOrNull(v->Value()));
  }
  // SetProperty takes text, so the flag is spelled the way a boolean TrackingVariable spells its
  // value.
  SetProperty("debug", AnalyticsPlatform::IsDebug() ? "True" : "False");
}

void TrackingSystem::LogEvent(const std::string& name, const std::vector<TrackingParameter>& parameters) {
  if (!BackendAvailable()) {
    spdlog::warn("Firebase is not available, event will not be logged.");
    return;
  }
  try {
    AnalyticsPlatform::Backend()->LogEvent(name, ToFirebaseParameters(parameters));
  } catch (const std::exception& e) {
    spdlog::error("Firebase Analytics Log Event Error: {}", e.what());
  }
}

void TrackingSystem::SetProperty(const std::string& name, const std::string& property) {
  // Caught per property, so one that throws does not hold back the remaining properties or the
  // event.
  try {
    AnalyticsPlatform::Backend()->SetUserProperty(name, property);
  } catch (const std::exception& e) {
    spdlog::error("Firebase Analytics Set Property Error: {}", e.what());
  }
}

// Keeps text and numbers in order and drops bools and empty values: level = 5, won = true becomes
// just level = 5. Testing int64_t and double covers all numbers, since TrackingParameter widens
// int32_t and float. The dropped parameters still reach the realtime document and the debug dump.
std::vector<platform::AnalyticsParameter> TrackingSystem::ToFirebaseParameters(
    const std::vector<TrackingParameter>& list) {
  std::vector<platform::AnalyticsParameter> out;
  out.reserve(list.size());
  for (const auto& p : list) {
    const TrackingValue& v = p.Value();
    if (std::holds_alternative<std::string>(v) || std::holds_alternative<int64_t>(v) ||
        std::holds_alternative<double>(v))
      out.push_back({p.Name(), v});
  }
  return out;
}

std::string TrackingSystem::TextForm(const TrackingValue& v) {
  struct V {
    // A parameter without a value prints as empty text, whereas a property without one prints as
    // "null".
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      std::string out;
      AppendJsonDouble(out, d);
      return out;
    }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
  };
  return std::visit(V{}, v);
}

void TrackingSystem::DumpToLog(const TrackingData& info) {
  spdlog::info("--------------------------------Event: {}-----------------------------------------------", info.eventName);
  for (const auto& p : info.parameters) spdlog::info("Parameter: {} = {}", p.Name(), TextForm(p.Value()));
  if (userProperty) {
    for (const auto& v : userProperty->GetUserProperty())
      if (v) spdlog::info("Property: {} = {}", v->Key(), PropertyTextOrNull(v->Value()));
  }
  spdlog::info("Property: {} = {}", "debug", AnalyticsPlatform::IsDebug() ? "True" : "False");
}

// The strings are the field names used in data, so a member can be renamed as long as its string
// stays.
void TrackingSystem::Reflect(engine::TypeBuilder<TrackingSystem>& t) {
  t.Field("isFirebaseAvailable", &TrackingSystem::isFirebaseAvailable)
      .Field("userProperty", &TrackingSystem::userProperty)
      .Field("trackingEvent", &TrackingSystem::trackingEvent)
      .Field("isDebugMode", &TrackingSystem::isDebugMode)
      .Field("isLogEventInRealtime", &TrackingSystem::isLogEventInRealtime)
      .Field("appName", &TrackingSystem::appName)
      .Field("buildManagerData", &TrackingSystem::buildManagerData)
      .Field("areasName", &TrackingSystem::areasName)
      .Field("glamRushData", &TrackingSystem::glamRushData)
      .Field("lavaQuestLevel", &TrackingSystem::lavaQuestLevel);
}

}  // namespace game
