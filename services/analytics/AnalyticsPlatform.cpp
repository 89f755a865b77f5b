#include "services/analytics/AnalyticsPlatform.h"

#include <spdlog/spdlog.h>

#include <random>

#include "engine/io/Files.h"
#include "platform/analytics/LocalAnalyticsBackend.h"
#include "platform/ingest/HttpIngestClient.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

namespace game {
namespace {

struct State {
  bool backendChosen = false;
  std::shared_ptr<platform::IAnalyticsBackend> backend;
  std::shared_ptr<platform::IIngestClient> ingest;
  std::shared_ptr<platform::IRemoteConfig> remoteConfig;
  std::string deviceId;
  std::function<bool()> debug;
};

State& S() {
  static State s;
  return s;
}

constexpr const char* kDeviceIdFile = "device_id";

bool IsDeviceId(const std::string& s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string MakeDeviceId() {
  std::random_device rd;
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id.push_back(hex[rd() & 15u]);
  return id;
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

const std::string& AnalyticsPlatform::DeviceUniqueIdentifier() {
  State& s = S();
  if (!s.deviceId.empty()) return s.deviceId;
  std::string path = engine::DataFolder::File(kDeviceIdFile);
  if (auto text = engine::ReadFileText(path)) {
    std::string id = *text;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
    if (IsDeviceId(id)) {
      s.deviceId = id;
      return s.deviceId;
    }
    spdlog::warn("[AnalyticsPlatform] the stored device identifier is not valid; a new one is made");
  }
  s.deviceId = MakeDeviceId();
  if (!engine::WriteFileAtomic(path, s.deviceId + "\n"))
    spdlog::warn("[AnalyticsPlatform] could not keep the device identifier; it changes at the next start");
  return s.deviceId;
}

bool AnalyticsPlatform::IsDebug() { return S().debug ? S().debug() : false; }

void AnalyticsPlatform::SetDebugFlagSource(std::function<bool()> source) { S().debug = std::move(source); }

void AnalyticsPlatform::Reset() { S() = State{}; }

}  // namespace game
