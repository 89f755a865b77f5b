#pragma once
// The online game services as the game sees them: an account (anonymous, or reached through an
// identity provider's token, which can also be linked to the current account), per-player
// cloud key-value data, a public player name and leaderboards. Every call answers later on the
// main thread through Dispatch, exactly once, in the order the calls were made; every failure
// answers with its error. A leaderboard call can be cancelled: it then answers Cancelled at once,
// and never again.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ServiceError {
  None,
  Offline,             ///< no connection; try again later
  NotInitialized,      ///< Initialize has not succeeded yet
  NotSignedIn,         ///< cloud data needs a signed-in player
  InvalidCredentials,  ///< the provider token was refused
  AlreadyLinked,       ///< the credentials belong to another account (log in with them instead)
  InvalidKey,          ///< empty, too long, or with control characters
  ValueTooLarge,
  TooManyKeys,
  StoreUnavailable,    ///< the backend's store failed; nothing was changed
  InvalidArgument,     ///< an unknown board, a page out of range, a name or metadata refused
  NotFound,            ///< the player has no entry on that board (or no such version)
  Cancelled,           ///< the caller cancelled the request
};
const char* ServiceErrorName(ServiceError error);

struct ServiceResult {
  ServiceError error = ServiceError::None;
  std::string message;
  bool ok() const { return error == ServiceError::None; }
};

/// One cloud key as listed.
struct CloudKey {
  std::string key;
  std::string writeLock;   ///< changes on every write of the key
  int64_t modifiedAt = 0;  ///< seconds since the epoch
  size_t size = 0;         ///< bytes
};

using Bytes = std::vector<uint8_t>;

/// One leaderboard entry. `rank` counts from 0 (the best entry); `metadata` is the JSON text of a
/// flat object of texts as the player submitted it (empty when not asked for). Names and metadata
/// are other players' input: readers check them before use.
struct LeaderboardEntry {
  std::string playerId;
  std::string playerName;  ///< with the backend's "#" and four digits
  int64_t rank = -1;
  double score = 0;
  std::string metadata;
};

/// A page of a board: the entries in rank order, and how many entries the board (or version) holds.
struct LeaderboardPage {
  int64_t total = 0;
  std::vector<LeaderboardEntry> entries;
};

/// A finished period of a periodic board, kept with its entries.
struct LeaderboardVersion {
  std::string id;       ///< the period's start, "yyyy-MM-ddTHH:mm:ssZ"
  int64_t start = 0;    ///< seconds since the epoch, UTC
  int64_t end = 0;
};

/// Identifies a leaderboard request for Cancel.
using RequestId = uint64_t;

class IGameServices {
 public:
  using ResultCallback = std::function<void(const ServiceResult&)>;
  using AuthCallback = std::function<void(const ServiceResult&, const std::string& playerId)>;
  using ListCallback = std::function<void(const ServiceResult&, const std::vector<CloudKey>&)>;
  using LoadCallback = std::function<void(const ServiceResult&, const std::optional<Bytes>&)>;
  using LoadTextCallback = std::function<void(const ServiceResult&, const std::optional<std::string>&)>;
  using SaveCallback = std::function<void(const ServiceResult&, const CloudKey&)>;
  using NameCallback = std::function<void(const ServiceResult&, const std::string& name)>;
  using EntryCallback = std::function<void(const ServiceResult&, const LeaderboardEntry&)>;
  using PageCallback = std::function<void(const ServiceResult&, const LeaderboardPage&)>;
  using VersionsCallback = std::function<void(const ServiceResult&, const std::vector<LeaderboardVersion>&)>;
  using Metadata = std::map<std::string, std::string>;
  /// Most entries a page request may ask for.
  static constexpr int kMaxPageSize = 100;

  virtual ~IGameServices() = default;

  /// Connects to the services; a failed attempt may be repeated.
  virtual void Initialize(ResultCallback done) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsSignedIn() const = 0;
  /// The signed-in player's id; empty when signed out.
  virtual const std::string& PlayerId() const = 0;
  /// The provider of the current sign-in; empty for an anonymous one.
  virtual const std::string& SignedInWith() const = 0;

  /// Signs this device's anonymous player in (the same one on every run until the credentials
  /// are forgotten). Already signed in: answers with the current player.
  virtual void SignInAnonymously(AuthCallback done) = 0;
  /// Signs in with a provider's token: the player linked to that provider account, or a new
  /// player linked to it when there is none.
  virtual void SignInWithProvider(const std::string& provider, const std::string& token, AuthCallback done) = 0;
  /// Links a provider account to the signed-in player, so that signing in with it elsewhere
  /// reaches this player. AlreadyLinked when it belongs to another player.
  virtual void LinkWithProvider(const std::string& provider, const std::string& token, ResultCallback done) = 0;
  /// Signs out now; `forgetCredentials` also drops this device's anonymous player.
  virtual void SignOut(bool forgetCredentials) = 0;

  /// The player's keys, sorted.
  virtual void ListKeys(ListCallback done) = 0;
  /// The value of `key`; nullopt (with an ok result) when the player has no such key.
  virtual void LoadBytes(const std::string& key, LoadCallback done) = 0;
  /// Writes `key`; the last write wins.
  virtual void SaveBytes(const std::string& key, const Bytes& value, SaveCallback done) = 0;
  /// Removes `key`; ok when it was not there.
  virtual void DeleteKey(const std::string& key, ResultCallback done) = 0;

  /// The signed-in player's public name, with its "#" and four digits; empty until one is set.
  virtual const std::string& PlayerName() const = 0;
  /// Sets the public name (1 to 64 bytes of text without control characters, trimmed); the
  /// player keeps their "#" suffix, a first name gets a new one. Answers the stored name.
  virtual RequestId UpdatePlayerName(const std::string& name, NameCallback done) = 0;
  /// Submits a score with its metadata (at most 1 KiB as JSON); the board keeps the player's best
  /// score of the current period (the metadata is the latest). Answers the player's entry.
  virtual RequestId SubmitScore(const std::string& boardId, double score, const Metadata& metadata,
                                EntryCallback done) = 0;
  /// The player's entry of the current period; NotFound when there is none.
  virtual RequestId GetPlayerEntry(const std::string& boardId, bool withMetadata, EntryCallback done) = 0;
  /// A page of the current period: `offset` >= 0, 1 <= `limit` <= kMaxPageSize.
  virtual RequestId GetScores(const std::string& boardId, int64_t offset, int limit, bool withMetadata,
                              PageCallback done) = 0;
  /// The finished periods of a periodic board, newest first, at most `limit` (1..kMaxPageSize).
  virtual RequestId GetVersions(const std::string& boardId, int limit, VersionsCallback done) = 0;
  /// A page of a finished period.
  virtual RequestId GetVersionScores(const std::string& boardId, const std::string& versionId, int64_t offset,
                                     int limit, bool withMetadata, PageCallback done) = 0;
  /// Cancels a leaderboard request that has not answered yet: it answers Cancelled now and never
  /// again. Nothing happens for a request that has answered.
  virtual void Cancel(RequestId request) = 0;

  /// Text through the byte calls, unchanged (any bytes, UTF-8 or not).
  void SaveText(const std::string& key, const std::string& value, SaveCallback done) {
    SaveBytes(key, Bytes(value.begin(), value.end()), std::move(done));
  }
  void LoadText(const std::string& key, LoadTextCallback done) {
    LoadBytes(key, [done = std::move(done)](const ServiceResult& r, const std::optional<Bytes>& b) {
      if (!done) return;
      if (b) done(r, std::string(b->begin(), b->end()));
      else done(r, std::nullopt);
    });
  }
};

}  // namespace platform
