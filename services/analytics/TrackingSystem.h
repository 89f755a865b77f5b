#pragma once
// TrackingSystem: the one analytics sink, a component of the "services" scene. For every record
// raised on its tracking event it refreshes the two context variables (decoration progress, daily
// race level), optionally posts the record with the user properties to the realtime ingest, and
// hands properties and event to the analytics backend (or, in a build without one, dumps the
// record to the log when asked). A record is never refused for a repeated key: the first value
// wins and the repeat is warned. Main thread only.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "platform/analytics/AnalyticsBackend.h"
#include "services/analytics/TrackingData.h"
#include "services/analytics/TrackingSources.h"

namespace game {

class TrackingSystem : public engine::Component {
 public:
  engine::AssetRef<BoolVariable> isFirebaseAvailable;
  engine::AssetRef<UserProperty> userProperty;
  engine::AssetRef<TrackingEvent> trackingEvent;
  bool isDebugMode = false;
  bool isLogEventInRealtime = false;
  std::string appName = "fennowick";
  /// Key of the room-decoration data (an ITrackingAreasSource); loaded when the sink starts.
  std::string buildManagerData;
  engine::AssetRef<StringVariable> areasName;
  /// Key of the daily-race data (an ITrackingRaceSource); loaded when the sink starts.
  std::string glamRushData;
  engine::AssetRef<IntVariable> lavaQuestLevel;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Handles one record completely.
  void TrackEvent(const TrackingData& info);

  /// Backend parameters of a record: texts, integers and floats in order; nothing and bools dropped.
  static std::vector<platform::AnalyticsParameter> ToFirebaseParameters(const std::vector<TrackingParameter>& list);
  /// A value as the log shows it ("" for nothing, "True"/"False", numbers as in JSON).
  static std::string TextForm(const TrackingValue& v);

  static void Reflect(engine::TypeBuilder<TrackingSystem>& t);

 private:
  void LoadContextAssets();
  void RefreshContext();
  void LogEventInRealtime(const TrackingData& info);
  void UpdateUserProperty();
  void LogEvent(const std::string& name, const std::vector<TrackingParameter>& parameters);
  void SetProperty(const std::string& name, const std::string& property);
  void DumpToLog(const TrackingData& info);
  bool BackendAvailable() const;

  bool contextLoaded_ = false;
  ITrackingAreasSource* buildManagerDataAsset_ = nullptr;
  ITrackingRaceSource* glamRushDataAsset_ = nullptr;
  Subscription subscription_;
  bool warnedNoIngest_ = false;
};

}  // namespace game
