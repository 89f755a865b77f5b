#pragma once
// The platform services analytics and remote configuration talk to, installed once per process:
// the analytics backend, the realtime ingest transport and the remote-configuration service. Each
// defaults to the game's stand-in on first use (the local backend, the HTTP ingest with the
// installation's settings, the local remote configuration); tests install their own. Also the
// device facts the reports carry. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/analytics/AnalyticsBackend.h"
#include "platform/ingest/IngestClient.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace game {

class AnalyticsPlatform {
 public:
  /// The analytics backend; nullptr when none is installed (a build without one).
  static platform::IAnalyticsBackend* Backend();
  static void SetBackend(std::shared_ptr<platform::IAnalyticsBackend> backend);
  /// The realtime ingest transport.
  static platform::IIngestClient& Ingest();
  static void SetIngest(std::shared_ptr<platform::IIngestClient> ingest);
  static platform::IRemoteConfig& RemoteConfig();
  static void SetRemoteConfig(std::shared_ptr<platform::IRemoteConfig> remoteConfig);

  /// The device's identifier (platform::DeviceId): made once at random and kept in the data folder ("device_id").
  static const std::string& DeviceUniqueIdentifier();
  /// The build's debug flag as reports send it (false until the game installs its source).
  static bool IsDebug();
  static void SetDebugFlagSource(std::function<bool()> source);

  /// Drops everything installed (tests); the next use makes the defaults again.
  static void Reset();
};

}  // namespace game
