#pragma once
// Local remote configuration. The "server" is two files of the same shape,
//   {"values": [{"key": "level_show_inter", "value": "3"}, ...]}
// content/platform/remote_config.json (shipped) and "remote_config.json" in the data folder (a
// person's overrides; a key there wins). A value may be text, a number or a bool; a list may be
// empty; a key repeated inside one file keeps its first value (warned). A missing, truncated or
// hostile file is logged and contributes nothing. Files are read at each fetch, so an override
// written before a fetch is seen by it.
// Main thread only; answers never outlive the object (pending ones are dropped with it).
#include <map>
#include <memory>
#include <string>

#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

class LocalRemoteConfig : public IRemoteConfig {
 public:
  struct Script {
    FetchFailure failure = FetchFailure::None;  // None: the fetch succeeds
    double fetchDelaySeconds = 0.5;
    double offlineDelaySeconds = 0.05;  // an offline device fails fast
    double timeoutSeconds = 10;         // a timed-out fetch answers after this long
    bool rejectDefaults = false;        // SetDefaults answers false and keeps the old defaults
  };

  /// Empty paths: the shipped file under the content root and the data folder's override.
  explicit LocalRemoteConfig(std::string contentFile = "", std::string overrideFile = "");

  void SetScript(Script script) { script_ = script; }

  void SetDefaults(const std::map<std::string, std::string>& defaults,
                   std::function<void(bool ok, const std::string& error)> done) override;
  void Fetch(double cacheExpirySeconds, std::function<void(const FetchInfo&)> done) override;
  FetchInfo Info() const override { return info_; }
  void Activate(std::function<void(bool changed)> done) override;
  ConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;

  /// Reads one values file; missing or bad files give an empty map (logged). Exposed for tests.
  static std::map<std::string, std::string> ReadValuesFile(const std::string& path);

 private:
  std::string ContentFile() const;
  std::string OverrideFile() const;

  std::string contentFile_;
  std::string overrideFile_;
  Script script_;
  FetchInfo info_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // answers never outlive this object
  bool hasFetched_ = false;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
};

}  // namespace platform
