/*
 * Keeps the process-wide services in one static State that every accessor goes through. A getter
 * makes its default when nothing is there yet, and a setter replaces what is held.
 */
#include "services/analytics/AnalyticsPlatform.h"

#include <spdlog/spdlog.h>

#include "platform/analytics/LocalAnalyticsBackend.h"
#include "platform/device/Device.h"
#include "platform/ingest/HttpIngestClient.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

namespace game {
namespace {

struct State {
  // Tells "nothing chosen yet" from "null chosen": after SetBackend(nullptr), Backend() returns
  // null instead of making the local backend.
  bool backendChosen = false;
  std::shared_ptr<platform::IAnalyticsBackend> backend;
  std::shared_ptr<platform::IIngestClient> ingest;
  std::shared_ptr<platform::IRemoteConfig> remoteConfig;
  std::function<bool()> debug;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

platform::IAnalyticsBackend* AnalyticsPlatform::Backend() {
  State& s = S();
  if (!s.backendChosen) {
    s.backendChosen = true;
    s.backend = std::make_shared<platform::LocalAnalyticsBackend>();
  }
  return s.backend.get();
}

void AnalyticsPlatform::SetBackend(std::shared_ptr<platform::IAnalyticsBackend> backend) {
  S().backendChosen = true;
  S().backend = std::move(backend);
}

platform::IIngestClient& AnalyticsPlatform::Ingest() {
  State& s = S();
  // Null only means "not made yet" here, so SetIngest(nullptr) brings the default back on the next
  // call. RemoteConfig works the same way.
  if (!s.ingest) s.ingest = std::make_shared<platform::HttpIngestClient>(platform::IngestSettings::Load());
  return *s.ingest;
}

void AnalyticsPlatform::SetIngest(std::shared_ptr<platform::IIngestClient> ingest) { S().ingest = std::move(ingest); }

platform::IRemoteConfig& AnalyticsPlatform::RemoteConfig() {
  State& s = S();
  if (!s.remoteConfig) s.remoteConfig = std::make_shared<platform::LocalRemoteConfig>();
  return *s.remoteConfig;
}

void AnalyticsPlatform::SetRemoteConfig(std::shared_ptr<platform::IRemoteConfig> remoteConfig) {
  S().remoteConfig = std::move(remoteConfig);
}

const std::string& AnalyticsPlatform::DeviceUniqueIdentifier() { return platform::DeviceId::Get(); }

// The source is called on each query, so a flag that changes later is seen.
bool AnalyticsPlatform::IsDebug() { return S().debug ? S().debug() : false; }

void AnalyticsPlatform::SetDebugFlagSource(std::function<bool()> source) { S().debug = std::move(source); }

// Also clears backendChosen and the debug source. Raw pointers and references from earlier getters
// dangle unless someone else shares ownership.
void AnalyticsPlatform::Reset() { S() = State{}; }

}  // namespace game
