#pragma once
// An identity provider as the game sees it: initialise, log the player in (optionally asking for
// read permissions), and hand back credentials (the provider's user id, a display name and a
// token) that the game services accept for sign-in and linking. Answers come later on the main
// thread through Dispatch; each login callback runs exactly once.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Provider ids, spelled as the game's data names them.
namespace provider_id {
inline constexpr const char* kFaceBook = "FaceBook";
inline constexpr const char* kGooglePlayGame = "GooglePlayGame";
inline constexpr const char* kApple = "Apple";
inline constexpr const char* kAppleGameCenter = "AppleGameCenter";
inline constexpr const char* kEditor = "Editor";
}  // namespace provider_id

/// Login error names.
namespace login_error {
inline constexpr const char* kNotInitialized = "NotInitialized";
inline constexpr const char* kLoginInProgress = "LoginInProgress";
inline constexpr const char* kNoSuchAccount = "NoSuchAccount";
inline constexpr const char* kProviderError = "ProviderError";
}  // namespace login_error

struct Credentials {
  std::string provider;
  std::string userId;       ///< the player's id at the provider
  std::string displayName;
  std::string token;        ///< secret: hand it to the game services, never log it
  std::vector<std::string> grantedPermissions;
  std::vector<std::string> declinedPermissions;
  /// Extra parts some providers give (Game Center: signature, salt, publicKeyUrl, timestamp,
  /// teamPlayerId; its signature is the token).
  std::map<std::string, std::string> fields;
};

enum class LoginOutcome { Success, Cancelled, Failed };
const char* LoginOutcomeName(LoginOutcome outcome);

struct LoginResult {
  LoginOutcome outcome = LoginOutcome::Failed;
  std::string error;  ///< a login_error name for Failed
  Credentials credentials;  ///< set for Success
};

class IIdentityProvider {
 public:
  using InitCallback = std::function<void(bool ok)>;
  using LoginCallback = std::function<void(const LoginResult&)>;

  virtual ~IIdentityProvider() = default;
  virtual const std::string& Id() const = 0;
  /// Starts the provider; answers once. Login needs it.
  virtual void Initialize(InitCallback done) = 0;
  virtual bool IsInitialized() const = 0;
  /// Logged in at the provider (a login of an earlier run counts).
  virtual bool IsLoggedIn() const = 0;
  /// Logs in asking for `permissions` (empty: the provider's basics). One login at a time: a
  /// second one while a login is open fails with LoginInProgress.
  virtual void Login(const std::vector<std::string>& permissions, LoginCallback done) = 0;
  /// Ends the open login, which then answers Cancelled. Nothing when none is open.
  virtual void CancelLogin() = 0;
  /// The credentials of the current login, without a new login (a fresh token each call).
  virtual std::optional<Credentials> CurrentCredentials() const = 0;
  virtual void Logout() = 0;
  /// Told false while the provider's own screen covers the game and true when it is gone.
  virtual void SetGameShownListener(std::function<void(bool shown)> listener) = 0;
};

}  // namespace platform
