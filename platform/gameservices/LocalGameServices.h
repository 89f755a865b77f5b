#pragma once
// The local game-services stand-in: accounts, linked identities and cloud data in one SQLite
// file ("game_services.db" in the data folder unless the caller names another, so that two
// "devices" in a test can share one backend). This device's anonymous credentials live in a
// small session file of its own. Answers come after `latency` on the Dispatch clock.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/gameservices/GameServices.h"
#include "platform/gameservices/SqliteStore.h"

namespace platform {

struct LocalGameServicesConfig {
  std::string storePath;    ///< empty: "game_services.db" in the data folder
  std::string sessionPath;  ///< empty: "game_services_session.json" in the data folder
  size_t maxKeyBytes = 255;
  size_t maxValueBytes = 1 << 20;
  size_t maxKeysPerPlayer = 256;
  double latency = 0.1;
  /// Seconds since the epoch for modification times (empty: the system clock).
  std::function<int64_t()> clock;
};

/// How the stand-in fails when told to.
struct GameServicesScript {
  bool offline = false;  ///< every request fails with Offline while set
  /// Errors for the next requests, in order (None lets a request through).
  std::deque<ServiceError> failNext;
};

class LocalGameServices final : public IGameServices {
 public:
  explicit LocalGameServices(LocalGameServicesConfig config = {});
  ~LocalGameServices() override;

  void Initialize(ResultCallback done) override;
  bool IsInitialized() const override { return store_.IsOpen(); }
  bool IsSignedIn() const override { return !playerId_.empty(); }
  const std::string& PlayerId() const override { return playerId_; }
  const std::string& SignedInWith() const override { return provider_; }
  void SignInAnonymously(AuthCallback done) override;
  void SignInWithProvider(const std::string& provider, const std::string& token, AuthCallback done) override;
  void LinkWithProvider(const std::string& provider, const std::string& token, ResultCallback done) override;
  void SignOut(bool forgetCredentials) override;
  void ListKeys(ListCallback done) override;
  void LoadBytes(const std::string& key, LoadCallback done) override;
  void SaveBytes(const std::string& key, const Bytes& value, SaveCallback done) override;
  void DeleteKey(const std::string& key, ResultCallback done) override;

  GameServicesScript& Script() { return script_; }
  const LocalGameServicesConfig& config() const { return config_; }
  /// The store, for other concerns sharing the file (leaderboards).
  SqliteStore& Store() { return store_; }

 private:
  // Runs `work` after the latency, unless the script fails the request first.
  void Later(std::function<void(const ServiceResult& scripted)> work);
  ServiceResult Gate(bool needsPlayer) const;
  ServiceResult CheckKey(const std::string& key) const;
  std::optional<std::string> CreatePlayer();
  int64_t Now() const;

  LocalGameServicesConfig config_;
  GameServicesScript script_;
  SqliteStore store_;
  std::string playerId_;
  std::string provider_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
