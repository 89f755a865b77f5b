#pragma once
// The online game services as the game sees them: an account (anonymous, or reached through an
// identity provider's token, which can also be linked to the current account) and per-player
// cloud key-value data. Every call answers later on the main thread through Dispatch, exactly
// once, in the order the calls were made; every failure answers with its error.
#include <cstdint>
#include <functional>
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

class IGameServices {
 public:
  using ResultCallback = std::function<void(const ServiceResult&)>;
  using AuthCallback = std::function<void(const ServiceResult&, const std::string& playerId)>;
  using ListCallback = std::function<void(const ServiceResult&, const std::vector<CloudKey>&)>;
  using LoadCallback = std::function<void(const ServiceResult&, const std::optional<Bytes>&)>;
  using LoadTextCallback = std::function<void(const ServiceResult&, const std::optional<std::string>&)>;
  using SaveCallback = std::function<void(const ServiceResult&, const CloudKey&)>;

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
