/*
 * Carries the remote values from their registered defaults to the game's variables through a chain
 * of callbacks. Initialize hands the defaults to the service, their success starts the fetch, a
 * successful fetch leads to activation, and Apply then writes the values out. A failure at the
 * defaults or the fetch ends the chain there. The steps share the alive_ token, which tells a late
 * answer that its component has gone.
 */
#include "services/remoteconfig/FireBaseRemoteConfig.h"

#include <map>

#include "services/analytics/AnalyticsPlatform.h"
#include "services/remoteconfig/RemoteConfigParse.h"

namespace game {

// Returning nothing makes the typed Fetch log the text and keep the last parsed value; the raw
// text has been stored by then.
std::optional<bool> FireBaseRemoteConfigBoolVariable::Parse(const std::string& value) const {
  return ParseRemoteBool(value);
}
std::optional<int32_t> FireBaseRemoteConfigIntVariable::Parse(const std::string& value) const {
  return ParseRemoteInt(value);
}
std::optional<double> FireBaseRemoteConfigDoubleVariable::Parse(const std::string& value) const {
  return ParseRemoteDouble(value);
}
std::optional<DateTime> FireBaseRemoteConfigDateTimeVariable::Parse(const std::string& value) const {
  return ParseRemoteDateTime(value);
}

void FireBaseRemoteConfig::Initialize() {
  if (isInitialized_) return;
  // Set before any answer arrives, so a second call cannot start a parallel chain. It stays set
  // after a failure, so calling again does not retry.
  isInitialized_ = true;
  std::map<std::string, std::string> defaults;
  for (const auto& v : variables) {
    if (!v) continue;
    if (!defaults.emplace(v->Key(), v->DefaultValue()).second)
      spdlog::warn("FRCF: the key '{}' of {} is listed twice; the first default is kept", v->Key(), v->AssetName());
  }
  // A weak copy lets the callback test the token before it touches `this`, without keeping the
  // token alive itself.
  std::weak_ptr<bool> alive = alive_;
  AnalyticsPlatform::RemoteConfig().SetDefaults(defaults, [this, alive](bool ok, const std::string& error) {
    if (alive.expired()) return;
    if (!ok) {
      spdlog::error("FRCF: Set defaults failed: {}", error);
      return;
    }
    FetchDataAsync();
  });
}

void FireBaseRemoteConfig::FetchDataAsync() {
  spdlog::info("FRCF: Fetching data...");
  std::weak_ptr<bool> alive = alive_;
  AnalyticsPlatform::RemoteConfig().Fetch(0, [this, alive](const platform::FetchInfo& info) {
    if (!alive.expired()) FetchComplete(info);
  });
}

void FireBaseRemoteConfig::FetchComplete(const platform::FetchInfo& info) {
  if (info.lastFetchStatus == platform::LastFetchStatus::Pending) {
    spdlog::error("FRCF: Retrieval hasn't finished.");
    return;
  }
  if (info.lastFetchStatus != platform::LastFetchStatus::Success) {
    spdlog::error("FRCF: {} was unsuccessful\n{}: {}", "FetchComplete", "LastFetchStatus",
                  platform::ToString(info.lastFetchStatus));
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  AnalyticsPlatform::RemoteConfig().Activate([this, alive](bool) {
    // The flag passed by activation is ignored: the values are applied either way.
    if (!alive.expired()) Apply();
  });
}

void FireBaseRemoteConfig::Apply() {
  platform::IRemoteConfig& service = AnalyticsPlatform::RemoteConfig();
  spdlog::info("FRCF: Remote data loaded and ready for use. Last fetch time {}.", service.Info().lastFetchTime);
  for (const auto& v : variables) {
    if (!v) continue;
    // Must come before the log lines, because Value() returns the text that Fetch stores.
    v->Fetch(service.GetValue(v->Key()).text);
    if (v->isValueLogged)
      spdlog::info("FRCF: Remote config variable: {} = {}", v->Key(), v->Value().value_or(""));
    else
      spdlog::info("FRCF: Remote config variable: {} ({} characters, not logged)", v->Key(), v->Value().value_or("").size());
  }
  // Raised after the loop, so whoever reacts to it finds every listed value already applied. A
  // failed fetch never gets here.
  if (isFetchDataComplete) isFetchDataComplete->SetValue(true);
}

void FireBaseRemoteConfig::OnDestroy() {
  isInitialized_ = false;
  alive_ = std::make_shared<bool>(true);  // pending answers see theirs expire
}

void FireBaseRemoteConfig::Reflect(engine::TypeBuilder<FireBaseRemoteConfig>& t) {
  t.Field("isFetchDataComplete", &FireBaseRemoteConfig::isFetchDataComplete)
      .Field("variables", &FireBaseRemoteConfig::variables);
}

}  // namespace game
