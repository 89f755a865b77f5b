#pragma once
// The two loading reports, as event assets until the analytics sink exists: the loading screen
// raises them, and whoever sends analytics listens. Each report is also logged with "[Loading]".
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "framework/events/GameEventBase.h"

namespace game {

struct LoadingStartRecord {
  std::string placement;
};

struct LoadingFinishRecord {
  std::string placement;
  int success = 0;           // 1: loaded normally, 0: the backend wait timed out
  int64_t durationMs = 0;    // whole milliseconds since the loading screen started
};

class TrackingLoadingStartAnalytics : public GameEventBase<LoadingStartRecord> {
 public:
  void TrackEvent(const std::string& placement) {
    spdlog::info("[Loading] start placement={}", placement);
    Raise(LoadingStartRecord{placement});
  }
};

class TrackingLoadingFinishAnalytics : public GameEventBase<LoadingFinishRecord> {
 public:
  void TrackEvent(const std::string& placement, int success, int64_t durationMs) {
    spdlog::info("[Loading] finish placement={} success={} duration_ms={}", placement, success, durationMs);
    Raise(LoadingFinishRecord{placement, success, durationMs});
  }
};

}  // namespace game
