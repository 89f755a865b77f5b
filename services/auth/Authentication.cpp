/*
 * Runs a sign-in in three stages: start the game services, obtain a login from the identity
 * provider, and present its token to the services. SignIn on the facade drives them and gathers
 * all waiting callers, and Finish answers them together. The steps are asynchronous and may also
 * answer at once, so timers and cancel listeners are set up before the call they guard. Late
 * answers are dropped in two ways: provider objects hand out a weak `life_` that expires with
 * them, and the facade compares a captured attempt number with the current one.
 */
#include "services/auth/Authentication.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "platform/core/Dispatch.h"
#include "services/iap/StoreBackends.h"

namespace game {

// ---- cancellation ----

void CancellationSource::Cancel() {
  // A second call does nothing, so each listener runs at most once.
  if (cancelled_) return;
  cancelled_ = true;
  // The list is moved out before the loop, so a listener may call OnCancel or RemoveOnCancel
  // without invalidating the iteration.
  auto listeners = std::move(listeners_);
  listeners_.clear();
  for (auto& [handle, fn] : listeners)
    if (fn) fn();
}

int CancellationSource::OnCancel(std::function<void()> fn) {
  int handle = next_++;
  listeners_.emplace_back(handle, std::move(fn));
  return handle;
}

// A handle that is not in the list is ignored. This happens in normal use: a login settling during
// Cancel() removes a listener that has already been moved out.
void CancellationSource::RemoveOnCancel(int handle) {
  std::erase_if(listeners_, [handle](const auto& e) { return e.first == handle; });
}

// ---- metadata ----

const std::string& FaceBookMetadata::Provider() const {
  // Returned by reference, so the string must outlive the call; the same holds for the other
  // Provider() methods.
  static const std::string id = platform::provider_id::kFaceBook;
  return id;
}
const std::string& GooglePlayGameMetadata::Provider() const {
  static const std::string id = platform::provider_id::kGooglePlayGame;
  return id;
}
const std::string& AppleMetadata::Provider() const {
  static const std::string id = platform::provider_id::kApple;
  return id;
}
const std::string& AppleGameCenterMetadata::Provider() const {
  static const std::string id = platform::provider_id::kAppleGameCenter;
  return id;
}

// ---- Facebook login ----

const std::vector<std::string>& FaceBookProvider::ReadPermissions() {
  static const std::vector<std::string> permissions = {"public_profile", "email"};
  return permissions;
}

FaceBookProvider::FaceBookProvider(std::shared_ptr<platform::IIdentityProvider> sdk) : sdk_(std::move(sdk)) {}

FaceBookProvider::~FaceBookProvider() {
  sdk_->SetGameShownListener(nullptr);
  // Destroyed while the game is hidden, the provider would otherwise leave the time scale at 0,
  // since the listener that restores it has just been removed.
  if (hidden_) engine::Time::SetTimeScale(scaleBeforeHide_);
}

// May be called repeatedly: it returns early once initialized, and while a start is under way it
// does not start the SDK a second time. The SDK may have been initialized elsewhere, in which case
// the result is there on return.
void FaceBookProvider::Initialize() {
  if (isInitialized_) return;
  sdk_->SetGameShownListener([life = std::weak_ptr<int>(life_), this](bool shown) {
    if (!life.expired()) OnHideGame(shown);
  });
  if (sdk_->IsInitialized()) {
    isInitialized_ = true;
    return;
  }
  if (initStarted_) return;
  initStarted_ = true;
  sdk_->Initialize([life = std::weak_ptr<int>(life_), this](bool ok) {
    if (!life.expired()) OnInitComplete(ok);
  });
}

void FaceBookProvider::OnInitComplete(bool ok) {
  // Cleared on failure too, so that a later login can start the SDK again.
  initStarted_ = false;
  if (ok && sdk_->IsInitialized()) {
    isInitialized_ = true;
    spdlog::info("[Facebook] Initialized");
  } else {
    spdlog::error("[Facebook] Init failed");
  }
  // Moved out first because a waiter goes on into StartLogin, and code run from there may queue
  // new waiters.
  auto waiters = std::move(initWaiters_);
  initWaiters_.clear();
  for (auto& w : waiters) w(isInitialized_);
}

void FaceBookProvider::OnHideGame(bool isGameShown) {
  if (!isGameShown) {
    // Only the first hide saves the scale. With a scale of 0.5, hide, hide, show returns to 0.5;
    // saving on the second hide would store 0 and leave the game frozen.
    if (!hidden_) scaleBeforeHide_ = engine::Time::timeScale();
    hidden_ = true;
    engine::Time::SetTimeScale(0);
  } else if (hidden_) {
    hidden_ = false;
    engine::Time::SetTimeScale(scaleBeforeHide_);
  }
}

// Never returns null: without credentials the metadata carries an empty token, which
// AfterBackendReady takes as the sign to log in again.
LoginMetadataPtr FaceBookProvider::GetMetadata() const {
  auto credentials = sdk_->CurrentCredentials();
  return std::make_shared<FaceBookMetadata>(credentials ? credentials->token : std::string());
}

void FaceBookProvider::LoginAsync(CancellationToken cancel, LoginDone done) {
  // One answer, whichever comes first: the provider, the cancellation or the time limit.
  auto once = std::make_shared<LoginDone>(std::move(done));
  auto finish = [once](LoginMetadataPtr result) {
    if (!*once) return;
    // The callback is taken out and the shared slot emptied before the call, so an answer arriving
    // from inside the callback finds nothing left to call.
    auto cb = std::move(*once);
    *once = nullptr;
    cb(std::move(result));
  };
  if (cancel && cancel->IsCancelled()) return finish(nullptr);
  if (isInitialized_) return StartLogin(std::move(cancel), finish);
  Initialize();
  // Tested again because Initialize() can complete before it returns.
  if (isInitialized_) return StartLogin(std::move(cancel), finish);
  // The finish call stands outside the life test, so the caller gets its null answer even if the
  // provider was destroyed while the SDK was starting.
  uint64_t timer = platform::Dispatch::After(kInitTimeout, [this, life = std::weak_ptr<int>(life_), finish] {
    spdlog::error("[Facebook] Init did not finish in time");
    if (!life.expired()) initStarted_ = false;  // the next login starts the provider again
    finish(nullptr);
  });
  // The plain `this` holds because the waiter is stored in this object and run only by
  // OnInitComplete, which is reached after a life test. After a timeout the waiter stays queued,
  // and the emptied slot tells it to stop.
  initWaiters_.push_back([this, cancel, finish, timer, once](bool ok) {
    platform::Dispatch::Cancel(timer);
    if (!*once) return;  // timed out already
    // A cancellation made while the SDK was starting is noticed here, before any login is opened.
    if (!ok || (cancel && cancel->IsCancelled())) return finish(nullptr);
    StartLogin(cancel, finish);
  });
}

void FaceBookProvider::StartLogin(CancellationToken cancel, LoginDone finish) {
  // Shared because `settle` is built before the timer and the cancel handle exist; captured by
  // value, they would stay 0 and nothing would be released.
  auto state = std::make_shared<std::pair<uint64_t, int>>(0, 0);  // timer, cancel handle
  auto settle = [cancel, state, finish](LoginMetadataPtr result) {
    platform::Dispatch::Cancel(state->first);
    if (cancel) cancel->RemoveOnCancel(state->second);
    finish(std::move(result));
  };
  state->first = platform::Dispatch::After(kLoginTimeout, [this, life = std::weak_ptr<int>(life_), settle] {
    if (life.expired()) return;
    spdlog::warn("[Facebook] Login timed out");
    // The SDK may answer this with a cancelled result that settles the login by itself. The settle
    // below is then a second answer, which `finish` ignores.
    sdk_->CancelLogin();
    settle(nullptr);
  });
  if (cancel)
    state->second = cancel->OnCancel([this, life = std::weak_ptr<int>(life_)] {
      if (!life.expired()) sdk_->CancelLogin();  // the provider then answers Cancelled
    });
  // Comes last because the SDK may answer at once, and `settle` must then find the timer and
  // handle already stored.
  sdk_->Login(ReadPermissions(), [this, life = std::weak_ptr<int>(life_), settle](const platform::LoginResult& r) {
    if (life.expired()) return;
    if (r.outcome == platform::LoginOutcome::Failed) {
      spdlog::error("[Facebook] Login error: {}", r.error.empty() ? platform::login_error::kProviderError : r.error);
      settle(nullptr);
    } else if (r.outcome == platform::LoginOutcome::Success && sdk_->IsLoggedIn()) {
      spdlog::info("[Facebook] Login success");
      settle(std::make_shared<FaceBookMetadata>(r.credentials.token));
    } else {
      spdlog::warn("[Facebook] Login cancelled");
      settle(nullptr);
    }
  });
}

// ---- editor login ----

bool EditorLoginProvider::IsLoggedIn() const { return engine::Preferences::GetInt(kLoggedKey, 0) == 1; }

// Stores the flag that IsLoggedIn reads and answers before returning. The metadata is null, so the
// facade has to recognise this provider by its type and not by the result.
void EditorLoginProvider::LoginAsync(CancellationToken, LoginDone done) {
  engine::Preferences::SetInt(kLoggedKey, 1);
  engine::Preferences::Save();
  if (done) done(nullptr);
}

// ---- sign-in providers ----

void ProviderSignin::SignInWith(const std::string& token, Done done) {
  services_.SignInWithProvider(texts_.provider, token,
                               [life = std::weak_ptr<int>(life_), this, done](const platform::ServiceResult& r, const std::string&) {
                                 // Once this object is gone `done` is not called either. The
                                 // facade depends on answering its waiters in Shutdown before it
                                 // drops the provider.
                                 if (life.expired()) return;
                                 if (r.ok()) spdlog::info("{}", texts_.signinOk);
                                 else spdlog::error("[AuthenticationService] {} sign-in failed: {} {}", texts_.provider,
                                                    platform::ServiceErrorName(r.error), r.message);
                                 if (done) done(r.ok());
                               });
}

// Works like SignInWith, but a credential already tied to another account has its own message. The
// caller still gets only false and cannot tell the two failures apart.
void ProviderSignin::LinkWith(const std::string& token, Done done) {
  services_.LinkWithProvider(texts_.provider, token, [life = std::weak_ptr<int>(life_), this, done](const platform::ServiceResult& r) {
    if (life.expired()) return;
    if (r.ok()) spdlog::info("{}", texts_.linkOk);
    else if (r.error == platform::ServiceError::AlreadyLinked) spdlog::error("{}", texts_.alreadyLinked);
    else spdlog::error("[AuthenticationService] {} link failed: {} {}", texts_.provider, platform::ServiceErrorName(r.error), r.message);
    if (done) done(r.ok());
  });
}

namespace {
template <class M>
const M* As(const LoginMetadataPtr& metadata) {
  // Null both for null metadata and for metadata of another provider, so one test in each Singin
  // covers the two. The pointer is valid only while the shared pointer is held.
  return dynamic_cast<const M*>(metadata.get());
}
void Refuse(const char* message, const ISinginProvider::Done& done) {
  spdlog::error("{}", message);
  if (done) done(false);
}
}  // namespace

AuthenticationServiceSinginByFacebook::AuthenticationServiceSinginByFacebook(platform::IGameServices& s)
    : ProviderSignin(s, {platform::provider_id::kFaceBook, "[AuthenticationService] signin facebook is successful.",
                         "[AuthenticationService] link facebook is successful.",
                         "[AuthenticationService] this user is already linked facebook with another account. Log in instead."}) {}

void AuthenticationServiceSinginByFacebook::Singin(LoginMetadataPtr metadata, bool isNew, Done done) {
  const auto* m = As<FaceBookMetadata>(metadata);
  if (!m || m->Token.empty()) return Refuse("[AuthenticationService] Facebook metadata invalid", done);
  // `isNew` chooses between signing in with the credential and linking it to the current player.
  isNew ? SignInWithFacebookAsync(m->Token, std::move(done)) : LinkWithFacebookAsync(m->Token, std::move(done));
}

AuthenticationServiceSinginByGooglePlayGame::AuthenticationServiceSinginByGooglePlayGame(platform::IGameServices& s)
    : ProviderSignin(s, {platform::provider_id::kGooglePlayGame, "[AuthenticationService] signin gpgs is successful.",
                         "[AuthenticationService] link gpgs is successful.",
                         "[AuthenticationService] this user is already linked gpgs with another account. Log in instead."}) {}

void AuthenticationServiceSinginByGooglePlayGame::Singin(LoginMetadataPtr metadata, bool isNew, Done done) {
  const auto* m = As<GooglePlayGameMetadata>(metadata);
  if (!m || m->Token.empty()) return Refuse("[AuthenticationService] gpgs metadata invalid", done);
  isNew ? SignInWithGooglePlayGamesAsync(m->Token, std::move(done)) : LinkWithGooglePlayGamesAsync(m->Token, std::move(done));
}

AuthenticationServiceSinginByApple::AuthenticationServiceSinginByApple(platform::IGameServices& s)
    : ProviderSignin(s, {platform::provider_id::kApple, "[Apple] signIn is successful.", "[Apple] link is successful.",
                         "[Apple] this user is already linked with another account. Log in instead."}) {}

void AuthenticationServiceSinginByApple::Singin(LoginMetadataPtr metadata, bool isNew, Done done) {
  const auto* m = As<AppleMetadata>(metadata);
  if (!m) return Refuse("[Apple] metadata of another provider", done);
  isNew ? SignInWithAppleAsync(m->Token, std::move(done)) : LinkWithAppleAsync(m->Token, std::move(done));
}

AuthenticationServiceSinginByAppleGameCenter::AuthenticationServiceSinginByAppleGameCenter(platform::IGameServices& s)
    : ProviderSignin(s, {platform::provider_id::kAppleGameCenter, "[AppleGameCenter] signIn is successful.",
                         "[AppleGameCenter] link is successful.",
                         "[AppleGameCenter] this user is already linked with another account. Log in instead."}) {}

void AuthenticationServiceSinginByAppleGameCenter::Singin(LoginMetadataPtr metadata, bool isNew, Done done) {
  const auto* m = As<AppleGameCenterMetadata>(metadata);
  if (!m) return Refuse("[AppleGameCenter] metadata of another provider", done);
  uint64_t timestamp = 0;
  const char* end = m->Timestamp.data() + m->Timestamp.size();
  auto [ptr, ec] = std::from_chars(m->Timestamp.data(), end, timestamp);
  // The whole text must be one unsigned decimal number that fits 64 bits: "1700" passes, while
  // "17a" stops before the end, and "-5" or an overflowing number sets `ec`.
  if (m->Timestamp.empty() || ec != std::errc() || ptr != end) return Refuse("[AppleGameCenter] timestamp is not a number", done);
  if (isNew) SignInWithAppleGameCenterAsync(m->Signature, m->TeamPlayerId, m->PublicKeyUrl, m->Salt, timestamp, std::move(done));
  else LinkWithAppleGameCenterAsync(m->Signature, m->TeamPlayerId, m->PublicKeyUrl, m->Salt, timestamp, std::move(done));
}

// The game services accept the signature as the Game Center credential; the other parts are what
// a verifier needs and travel with it.
void AuthenticationServiceSinginByAppleGameCenter::SignInWithAppleGameCenterAsync(const std::string& signature,
                                                                                  const std::string&, const std::string&,
                                                                                  const std::string&, uint64_t, Done done) {
  SignInWith(signature, std::move(done));
}

void AuthenticationServiceSinginByAppleGameCenter::LinkWithAppleGameCenterAsync(const std::string& signature,
                                                                                const std::string&, const std::string&,
                                                                                const std::string&, uint64_t, Done done) {
  LinkWith(signature, std::move(done));
}

// ---- facade ----

void AuthenticationServiceSingin::Initialize() {
  // Builds the provider pair once; Shutdown clears the flag, so the next call builds a new pair.
  if (isInitialized_) return;
  isInitialized_ = true;
  iLoginProvider_ = std::make_unique<FaceBookProvider>(StoreBackends::SharedIdentity(platform::provider_id::kFaceBook));
  iSinginProvider_ = std::make_unique<AuthenticationServiceSinginByFacebook>(StoreBackends::GameServices());
  iLoginProvider_->Initialize();
}

bool AuthenticationServiceSingin::IsSingined() {
  // Even a plain query creates the providers, so it can be asked before any SignIn.
  Initialize();
  if (iLoginProvider_) return iLoginProvider_->IsLoggedIn();
  return StoreBackends::GameServices().IsSignedIn();
}

std::string AuthenticationServiceSingin::GetPlayerId() { return StoreBackends::GameServices().PlayerId(); }

void AuthenticationServiceSingin::OnUpdate() {
  if (iLoginProvider_) iLoginProvider_->OnUpdate();
}

void AuthenticationServiceSingin::Shutdown() {
  // Ends a running sign-in first: its waiters get false, and the new attempt number turns away
  // callbacks that would use the pointers reset below.
  if (running_) Finish(false);
  iLoginProvider_.reset();
  iSinginProvider_.reset();
  isInitialized_ = false;
}

void AuthenticationServiceSingin::Finish(bool ok) {
  if (!running_) return;
  running_ = false;
  // Makes every callback of the ended sign-in stale. If it held 5, Finish moves the count to 6 and
  // the next SignIn takes 7, so a late answer carrying 5 matches neither.
  ++attempt_;
  platform::Dispatch::Cancel(timeoutTask_);
  // The state is reset and the list moved out before the callbacks run, so a waiter may call
  // SignIn again and begin a new attempt.
  auto waiters = std::move(waiters_);
  waiters_.clear();
  for (auto& w : waiters)
    if (w) w(ok);
}

void AuthenticationServiceSingin::SignIn(CancellationToken cancel, Done done) {
  // Queued before the running test, so a joining caller is answered with the rest. The cancel
  // token of a joining caller is not used; only that of the first one applies.
  waiters_.push_back(std::move(done));
  if (running_) return;  // joins the sign-in that runs
  running_ = true;
  uint64_t attempt = ++attempt_;
  timeoutTask_ = platform::Dispatch::After(kSignInTimeout, [attempt] {
    if (attempt != attempt_) return;
    spdlog::error("[AuthenticationService] sign-in did not finish in time");
    Finish(false);
  });
  if (cancel)
    cancel->OnCancel([attempt] {
      if (attempt != attempt_) return;
      spdlog::warn("[AuthenticationService] sign-in cancelled");
      Finish(false);
    });
  Initialize();
  auto& services = StoreBackends::GameServices();
  if (services.IsInitialized()) return AfterBackendReady(cancel);
  services.Initialize([attempt, cancel](const platform::ServiceResult& r) {
    if (attempt != attempt_) return;
    if (!r.ok()) {
      spdlog::error("[AuthenticationService] game services did not start: {}", platform::ServiceErrorName(r.error));
      return Finish(false);
    }
    AfterBackendReady(cancel);
  });
}

void AuthenticationServiceSingin::AfterBackendReady(CancellationToken cancel) {
  uint64_t attempt = attempt_;
  if (!iLoginProvider_ || !iSinginProvider_) return Finish(false);
  auto& services = StoreBackends::GameServices();
  // With both sessions present the stored credentials are presented again, and a login is opened
  // only if the token is empty.
  if (IsSingined() && services.IsSignedIn()) {
    LoginMetadataPtr current = iLoginProvider_->GetMetadata();
    const auto* fb = dynamic_cast<const FaceBookMetadata*>(current.get());
    if (fb && fb->Token.empty()) {
      iLoginProvider_->LoginAsync(cancel, [attempt](LoginMetadataPtr) {
        if (attempt != attempt_) return;
        // The login's own result is ignored; the provider's current metadata is read afresh
        // instead.
        PresentCredentials(iLoginProvider_->GetMetadata(), true);
      });
      return;
    }
    return PresentCredentials(current, true);
  }
  // A services session without a provider login is closed first, so that the session which follows
  // comes from the new login.
  if (services.IsSignedIn()) services.SignOut(false);
  iLoginProvider_->LoginAsync(cancel, [attempt](LoginMetadataPtr metadata) {
    if (attempt != attempt_) return;
    // Has to precede PresentCredentials: the editor login always yields null metadata, which would
    // end there as a failure, so it signs in anonymously instead.
    if (dynamic_cast<EditorLoginProvider*>(iLoginProvider_.get())) {
      StoreBackends::GameServices().SignInAnonymously([attempt](const platform::ServiceResult& r, const std::string&) {
        if (attempt == attempt_) Finish(r.ok());
      });
      return;
    }
    PresentCredentials(std::move(metadata), false);
  });
}

void AuthenticationServiceSingin::PresentCredentials(LoginMetadataPtr metadata, bool emptyIsSuccess) {
  // Null metadata means success only where a session already existed; after a fresh login it means
  // the login failed, timed out or was cancelled.
  if (!metadata) return Finish(emptyIsSuccess);
  uint64_t attempt = attempt_;
  // Passes true for `isNew`, so the facade signs in and never links.
  iSinginProvider_->Singin(std::move(metadata), true, [attempt](bool ok) {
    if (attempt == attempt_) Finish(ok);
  });
}

}  // namespace game
