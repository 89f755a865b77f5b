#pragma once
// Feature open/close timers and per-level play counters that feed the analytics reports.
//
// FeatureManager: while a feature screen is open (between its open and close events) its time is
// counted in memory by scaled frame time; the feature's own duration variable is set to 0 at the
// first open and receives the elapsed seconds when the feature closes (or the manager goes). No
// variable is written per frame.
//
// LevelDataHelper: three counters per mode name and level in the progress store.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEventBase.h"
#include "framework/variables/Variables.h"

namespace game {

struct FeatureOpenInfo {
  std::string name;
  FloatVariable* durationPlay = nullptr;  // the feature's own open-time variable (not owned)
};

struct FeatureCloseInfo {
  std::string name;
};

class FeatureOpenEvent : public GameEventBase<FeatureOpenInfo> {};
class FeatureCloseEvent : public GameEventBase<FeatureCloseInfo> {};

class FeatureManager : public SceneEntity {
 public:
  engine::AssetRef<FeatureOpenEvent> featureOpenEvent;
  engine::AssetRef<FeatureCloseEvent> featureCloseEvent;

  void Initialize() override;
  void Tick() override;
  void CleanUp() override;

  void OnFeatureOpen(const FeatureOpenInfo& info);
  void OnFeatureClose(const FeatureCloseInfo& info);

  /// Number of running timers.
  size_t RunningCount() const { return dic.size(); }

  static void Reflect(engine::TypeBuilder<FeatureManager>& t);

 private:
  struct Timer {
    std::string name;
    FloatVariable* durationPlay = nullptr;
    double seconds = 0;
  };
  std::vector<Timer> dic;  // a handful at most: a list beats a map here
  Subscription openSubscription_;
  Subscription closeSubscription_;
};

class LevelDataHelper : public engine::Asset {
 public:
  static constexpr const char* kKeyPrefix = "level_data";

  void AddPlayLevelCount(int32_t level, const std::string& modeName) const;
  int32_t GetPlayLevelCount(int32_t level, const std::string& modeName) const;
  void AddPlayLevelLoseCount(int32_t level, const std::string& modeName) const;
  int32_t GetPlayLevelLoseCount(int32_t level, const std::string& modeName) const;
  void AddPlayCount(int32_t level, const std::string& modeName) const;
  int32_t GetPlayCount(int32_t level, const std::string& modeName) const;

  /// "level_data_<mode>_<level>_<suffix>".
  static std::string Key(int32_t level, const std::string& modeName, const char* suffix);
};

}  // namespace game
