#pragma once
// Sign-in: a login provider logs the player in at an identity provider and hands back its
// credentials (ILoginMetadata); a sign-in provider presents them to the game services, to sign in
// or to link them to the current account. The static facade AuthenticationServiceSingin uses the
// Facebook pair. Every answer is a real result: a login that fails, is cancelled or takes too long
// gives false, and so does a refused backend sign-in. Tokens are secrets: never logged or stored.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gameservices/GameServices.h"
#include "platform/signin/IdentityProvider.h"

namespace game {

/// Cancels a running operation; whoever started it is told once.
class CancellationSource {
 public:
  void Cancel();
  bool IsCancelled() const { return cancelled_; }
  int OnCancel(std::function<void()> fn);
  void RemoveOnCancel(int handle);

 private:
  bool cancelled_ = false;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int next_ = 1;
};
using CancellationToken = std::shared_ptr<CancellationSource>;

class ILoginMetadata {
 public:
  virtual ~ILoginMetadata() = default;
  virtual const std::string& Provider() const = 0;
};
using LoginMetadataPtr = std::shared_ptr<const ILoginMetadata>;

class FaceBookMetadata final : public ILoginMetadata {
 public:
  explicit FaceBookMetadata(std::string token) : Token(std::move(token)) {}
  const std::string& Provider() const override;
  const std::string Token;
};

class GooglePlayGameMetadata final : public ILoginMetadata {
 public:
  explicit GooglePlayGameMetadata(std::string token) : Token(std::move(token)) {}
  const std::string& Provider() const override;
  const std::string Token;
};

class AppleMetadata final : public ILoginMetadata {
 public:
  explicit AppleMetadata(std::string token) : Token(std::move(token)) {}
  const std::string& Provider() const override;
  const std::string Token;
};

class AppleGameCenterMetadata final : public ILoginMetadata {
 public:
  AppleGameCenterMetadata(std::string signature, std::string salt, std::string publicKeyUrl, std::string timestamp,
                          std::string teamPlayerId)
      : Signature(std::move(signature)), Salt(std::move(salt)), PublicKeyUrl(std::move(publicKeyUrl)),
        Timestamp(std::move(timestamp)), TeamPlayerId(std::move(teamPlayerId)) {}
  const std::string& Provider() const override;
  const std::string Signature, Salt, PublicKeyUrl, Timestamp, TeamPlayerId;
};

class ILoginProvider {
 public:
  using LoginDone = std::function<void(LoginMetadataPtr)>;
  virtual ~ILoginProvider() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void Initialize() = 0;
  /// Logs in; `done` runs once, with the credentials or null (error, cancel, time-out).
  virtual void LoginAsync(CancellationToken cancel, LoginDone done) = 0;
  virtual void OnUpdate() = 0;
  /// The credentials of the current login without a new login, or null.
  virtual LoginMetadataPtr GetMetadata() const = 0;
};

class ISinginProvider {
 public:
  using Done = std::function<void(bool ok)>;
  virtual ~ISinginProvider() = default;
  /// `isNew`: sign in with the credentials; otherwise link them to the signed-in account.
  virtual void Singin(LoginMetadataPtr metadata, bool isNew, Done done) = 0;
};

/// Facebook login over the identity provider, asking for "public_profile" and "email".
class FaceBookProvider final : public ILoginProvider {
 public:
  /// Seconds the provider may take to start, and a login may stay open, before it counts as failed.
  static constexpr double kInitTimeout = 15;
  static constexpr double kLoginTimeout = 180;
  static const std::vector<std::string>& ReadPermissions();

  explicit FaceBookProvider(std::shared_ptr<platform::IIdentityProvider> sdk);
  ~FaceBookProvider() override;
  bool IsInitialized() const override { return isInitialized_; }
  bool IsLoggedIn() const override { return sdk_->IsLoggedIn(); }
  void Initialize() override;
  void LoginAsync(CancellationToken cancel, LoginDone done) override;
  void OnUpdate() override {}
  LoginMetadataPtr GetMetadata() const override;

  void OnInitComplete(bool ok);
  /// Pauses the game while the provider's screens cover it; restores the time scale it had.
  void OnHideGame(bool isGameShown);

 private:
  void StartLogin(CancellationToken cancel, LoginDone done);
  std::shared_ptr<platform::IIdentityProvider> sdk_;
  bool isInitialized_ = false;
  bool initStarted_ = false;
  bool hidden_ = false;
  float scaleBeforeHide_ = 1;
  std::vector<std::function<void(bool)>> initWaiters_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// The login used when running in the editor: remembers a logged flag, yields no credentials.
class EditorLoginProvider final : public ILoginProvider {
 public:
  static constexpr const char* kLoggedKey = "editor_login_provider_is_logged";
  bool IsInitialized() const override { return isInitialized_; }
  bool IsLoggedIn() const override;
  void Initialize() override { isInitialized_ = true; }
  void LoginAsync(CancellationToken cancel, LoginDone done) override;
  void OnUpdate() override {}
  LoginMetadataPtr GetMetadata() const override { return nullptr; }

 private:
  bool isInitialized_ = false;
};

/// Shared sign-in/link plumbing of the four sign-in providers.
class ProviderSignin : public ISinginProvider {
 protected:
  struct Texts {
    const char* provider;
    const char* signinOk;
    const char* linkOk;
    const char* alreadyLinked;
  };
  ProviderSignin(platform::IGameServices& services, Texts texts) : services_(services), texts_(texts) {}
  void SignInWith(const std::string& token, Done done);
  void LinkWith(const std::string& token, Done done);
  platform::IGameServices& services_;
  Texts texts_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class AuthenticationServiceSinginByFacebook final : public ProviderSignin {
 public:
  explicit AuthenticationServiceSinginByFacebook(platform::IGameServices& services);
  void Singin(LoginMetadataPtr metadata, bool isNew, Done done) override;
  void SignInWithFacebookAsync(const std::string& token, Done done) { SignInWith(token, std::move(done)); }
  void LinkWithFacebookAsync(const std::string& token, Done done) { LinkWith(token, std::move(done)); }
};

class AuthenticationServiceSinginByGooglePlayGame final : public ProviderSignin {
 public:
  explicit AuthenticationServiceSinginByGooglePlayGame(platform::IGameServices& services);
  void Singin(LoginMetadataPtr metadata, bool isNew, Done done) override;
  void SignInWithGooglePlayGamesAsync(const std::string& authCode, Done done) { SignInWith(authCode, std::move(done)); }
  void LinkWithGooglePlayGamesAsync(const std::string& authCode, Done done) { LinkWith(authCode, std::move(done)); }
};

class AuthenticationServiceSinginByApple final : public ProviderSignin {
 public:
  explicit AuthenticationServiceSinginByApple(platform::IGameServices& services);
  void Singin(LoginMetadataPtr metadata, bool isNew, Done done) override;
  void SignInWithAppleAsync(const std::string& token, Done done) { SignInWith(token, std::move(done)); }
  void LinkWithAppleAsync(const std::string& token, Done done) { LinkWith(token, std::move(done)); }
};

class AuthenticationServiceSinginByAppleGameCenter final : public ProviderSignin {
 public:
  explicit AuthenticationServiceSinginByAppleGameCenter(platform::IGameServices& services);
  void Singin(LoginMetadataPtr metadata, bool isNew, Done done) override;
  void SignInWithAppleGameCenterAsync(const std::string& signature, const std::string& teamPlayerId,
                                      const std::string& publicKeyURL, const std::string& salt, uint64_t timestamp,
                                      Done done);
  void LinkWithAppleGameCenterAsync(const std::string& signature, const std::string& teamPlayerId,
                                    const std::string& publicKeyURL, const std::string& salt, uint64_t timestamp,
                                    Done done);
};

/// The sign-in facade. One sign-in runs at a time: a call made while one runs gets its result.
class AuthenticationServiceSingin {
 public:
  using Done = std::function<void(bool ok)>;
  /// Seconds a whole sign-in may take before it gives false.
  static constexpr double kSignInTimeout = 240;

  static void Initialize();
  static bool IsSingined();
  static std::string GetPlayerId();
  static void OnUpdate();
  static void SignIn(CancellationToken cancel, Done done);
  static bool IsSigningIn() { return running_; }
  /// Drops the providers (the next Initialize makes new ones over the current backends).
  static void Shutdown();

 private:
  static void Finish(bool ok);
  static void AfterBackendReady(CancellationToken cancel);
  static void PresentCredentials(LoginMetadataPtr metadata, bool emptyIsSuccess);

  static inline std::unique_ptr<ILoginProvider> iLoginProvider_;
  static inline std::unique_ptr<ISinginProvider> iSinginProvider_;
  static inline bool isInitialized_ = false;
  static inline bool running_ = false;
  static inline uint64_t attempt_ = 0;
  static inline uint64_t timeoutTask_ = 0;
  static inline std::vector<Done> waiters_;
};

}  // namespace game
