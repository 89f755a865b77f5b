#pragma once
// The local game-services stand-in: accounts, linked identities and cloud data in one SQLite
// file ("game_services.db" in the data folder unless the caller names another, so that two
// "devices" in a test can share one backend). This device's anonymous credentials live in a
// small session file of its own. Answers come after `latency` on the Dispatch clock.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/gameservices/GameServices.h"
#include "platform/gameservices/LeaderboardStore.h"
#include "platform/gameservices/SqliteStore.h"

namespace platform {

struct LocalGameServicesConfig {
  std::string storePath;    ///< empty: "game_services.db" in the data folder
  std::string sessionPath;  ///< empty: "game_services_session.json" in the data folder
  std::string boardsPath;   ///< empty: the content's "platform/leaderboards.json"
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
  const std::string& PlayerName() const override { return playerName_; }
  RequestId UpdatePlayerName(const std::string& name, NameCallback done) override;
  RequestId SubmitScore(const std::string& boardId, double score, const Metadata& metadata, EntryCallback done) override;
  RequestId GetPlayerEntry(const std::string& boardId, bool withMetadata, EntryCallback done) override;
  RequestId GetScores(const std::string& boardId, int64_t offset, int limit, bool withMetadata,
                      PageCallback done) override;
  RequestId GetVersions(const std::string& boardId, int limit, VersionsCallback done) override;
  RequestId GetVersionScores(const std::string& boardId, const std::string& versionId, int64_t offset, int limit,
                             bool withMetadata, PageCallback done) override;
  void Cancel(RequestId request) override;

  GameServicesScript& Script() { return script_; }
  const LocalGameServicesConfig& config() const { return config_; }
  /// The store, for other concerns sharing the file.
  SqliteStore& Store() { return store_; }
  /// The leaderboards over the store (open once initialised).
  LeaderboardStore& Leaderboards() { return leaderboards_; }

 private:
  // Runs `work` after the latency, unless the script fails the request first.
  void Later(std::function<void(const ServiceResult& scripted)> work);
  ServiceResult Gate(bool needsPlayer) const;
  ServiceResult CheckKey(const std::string& key) const;
  std::optional<std::string> CreatePlayer();
  int64_t Now() const;
  // A cancellable request: `work` runs after the latency unless cancelled first; `cancelled`
  // answers Cancelled (at once, from Cancel).
  RequestId Request(std::function<void(const ServiceResult& scripted)> work,
                    std::function<void(const ServiceResult&)> cancelled);
  void SignedIn(std::string playerId, std::string provider);

  LocalGameServicesConfig config_;
  GameServicesScript script_;
  SqliteStore store_;
  LeaderboardBoards boards_;
  LeaderboardStore leaderboards_{store_, boards_};
  std::string playerId_;
  std::string provider_;
  std::string playerName_;
  RequestId nextRequest_ = 1;
  std::map<RequestId, std::function<void(const ServiceResult&)>> pending_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
