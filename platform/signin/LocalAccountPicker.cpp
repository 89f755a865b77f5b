/*
 * Runs one login at a time, decided either by a presenter's AccountChoice or by the next scripted
 * step. Login sets open_ and stores the callback; the choice comes back through Dispatch to
 * Answer, which clears open_, records a chosen account and calls the callback. Scripted failures
 * finish inside Login's own task. Deferred tasks check a weak_ptr to life_ before they touch the
 * object. The chosen user id is kept in preferences, from which the constructor restores the login
 * in a later run.
 */
#include "platform/signin/LocalAccountPicker.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/Report.h"
#include "engine/io/Preferences.h"
#include "platform/core/Dispatch.h"
#include "platform/signin/IdentityToken.h"

namespace platform {

const char* LoginOutcomeName(LoginOutcome outcome) {
  switch (outcome) {
    case LoginOutcome::Success: return "Success";
    case LoginOutcome::Cancelled: return "Cancelled";
    case LoginOutcome::Failed: return "Failed";
  }
  return "Failed";
}

void AccountChoice::Decide(int choice) {
  if (!open_) return;
  // Closed before the callback runs, so a second press, or one made from inside the callback, does
  // nothing.
  open_ = false;
  auto decide = std::move(decide_);
  decide_ = nullptr;
  if (decide) decide(choice);
}

std::vector<LocalAccount> LocalAccountPicker::DefaultAccounts(const std::string& provider) {
  if (provider == provider_id::kFaceBook) return {{"fb.100001", "Alex Rivera"}, {"fb.100002", "Sam Okafor"}};
  if (provider == provider_id::kGooglePlayGame) return {{"g.200001", "Mina Park"}, {"g.200002", "Leo Brandt"}};
  if (provider == provider_id::kApple) return {{"apple.000301", "Noor Haddad"}, {"apple.000302", "Ivo Petrov"}};
  if (provider == provider_id::kAppleGameCenter) return {{"T:gc400001", "Kai Moreno"}, {"T:gc400002", "Ada Lind"}};
  return {{"dev.editor", "Developer"}};
}

// The order matters: MakeCredentials grants the first entry when a login asked for nothing. A
// provider with an empty list declines whatever is asked.
std::vector<std::string> LocalAccountPicker::SupportedPermissions(const std::string& provider) {
  if (provider == provider_id::kFaceBook) return {"public_profile", "email", "user_friends"};
  return {};
}

// Members initialise in declaration order, so provider_ has to be declared before accounts_, whose
// default list depends on it.
LocalAccountPicker::LocalAccountPicker(std::string provider, std::vector<LocalAccount> accounts)
    : provider_(std::move(provider)), accounts_(accounts.empty() ? DefaultAccounts(provider_) : std::move(accounts)) {
  // A login of an earlier run: only the user id was kept, the token is minted afresh.
  std::string kept = engine::Preferences::GetString(PreferenceKey());
  // A kept id that is not in the list leaves the player logged out. logged_ holds a copy, so a
  // later SetAccounts does not alter it.
  for (const auto& a : accounts_)
    if (!kept.empty() && a.userId == kept) logged_ = std::make_unique<LocalAccount>(a);
}

LocalAccountPicker::~LocalAccountPicker() = default;

std::string LocalAccountPicker::PreferenceKey() const { return "signin_" + provider_ + "_account"; }

void LocalAccountPicker::SetAccounts(std::vector<LocalAccount> accounts) { accounts_ = std::move(accounts); }

void LocalAccountPicker::Initialize(InitCallback done) {
  std::weak_ptr<int> alive = life_;
  Dispatch::After(script_.latency, [this, alive, done = std::move(done)] {
    if (!alive.lock()) return;
    if (script_.initFails) {
      spdlog::error("[SignIn] {} failed to initialise", provider_);
    } else {
      initialized_ = true;
    }
    if (done) done(initialized_);
  });
}

void LocalAccountPicker::Login(const std::vector<std::string>& permissions, LoginCallback done) {
  std::weak_ptr<int> alive = life_;
  // Moves `done` away, so Login must return right after calling it. `error` is kept as a bare
  // pointer and needs a constant that outlives the call.
  auto refuse = [&](const char* error) {
    spdlog::warn("[SignIn] {} login refused: {}", provider_, error);
    Dispatch::After(0, [alive, error, done = std::move(done)] {
      if (!alive.lock() || !done) return;
      LoginResult r;
      r.outcome = LoginOutcome::Failed;
      r.error = error;
      done(r);
    });
  };
  if (!initialized_) return refuse(login_error::kNotInitialized);
  if (open_) return refuse(login_error::kLoginInProgress);

  open_ = true;
  done_ = std::move(done);
  requested_ = permissions;
  if (presenter_) {
    // choice_ is set before the presenter is called and the decision is queued, so a presenter may
    // decide from inside its own call.
    choice_ = std::make_shared<AccountChoice>(provider_, accounts_, [this, alive](int c) {
      if (!alive.lock()) return;
      // The press is the player's, but the answer still comes on the next tick like any other.
      Dispatch::After(0, [this, alive, c] {
        if (alive.lock()) Answer(c);
      });
    });
    if (shown_) shown_(false);
    presenter_(choice_);
    return;
  }
  PickerStep step;
  // Steps are used up in order, one per login; with none left, a default PickerStep decides.
  if (!script_.logins.empty()) {
    step = script_.logins.front();
    script_.logins.pop_front();
  }
  // A negative account counts as 0, the first one.
  int choice = step.kind == PickerStep::Choose ? std::max(0, step.account) : AccountChoice::kCancel;
  if (step.kind == PickerStep::Fail) {
    // Ends the login here because Answer takes only a choice, not an error text. open_ is cleared
    // before `done` runs, so the callback can start another Login.
    pendingTask_ = Dispatch::After(script_.latency, [this, alive, error = step.error] {
      if (!alive.lock() || !open_) return;
      pendingTask_ = 0;
      open_ = false;
      LoginResult r;
      r.outcome = LoginOutcome::Failed;
      r.error = error.empty() ? login_error::kProviderError : error;
      spdlog::warn("[SignIn] {} login failed: {}", provider_, r.error);
      engine::Report::Line("login", provider_ + " Failed");
      auto done = std::move(done_);
      if (done) done(r);
    });
    return;
  }
  pendingTask_ = Dispatch::After(script_.latency, [this, alive, choice] {
    if (alive.lock()) Answer(choice);
  });
}

void LocalAccountPicker::Answer(int choice) {
  if (!open_) return;  // cancelled meanwhile
  open_ = false;
  pendingTask_ = 0;
  // choice_ is set only when a presenter was used, so this shown_(true) pairs with the
  // shown_(false) in Login; it comes before the login's answer.
  if (choice_) {
    choice_.reset();
    if (shown_) shown_(true);
  }
  LoginResult r;
  // A cancelled or failed login leaves logged_ and the saved id of an earlier login in place.
  if (choice == AccountChoice::kCancel) {
    r.outcome = LoginOutcome::Cancelled;
    spdlog::info("[SignIn] {} login cancelled", provider_);
  } else if (choice < 0 || static_cast<size_t>(choice) >= accounts_.size()) {
    r.outcome = LoginOutcome::Failed;
    r.error = login_error::kNoSuchAccount;
    spdlog::warn("[SignIn] {} login failed: {}", provider_, r.error);
  } else {
    logged_ = std::make_unique<LocalAccount>(accounts_[choice]);
    engine::Preferences::SetString(PreferenceKey(), logged_->userId);
    engine::Preferences::Save();
    r.outcome = LoginOutcome::Success;
    r.credentials = MakeCredentials(*logged_);
    spdlog::info("[SignIn] {} login as {}", provider_, logged_->userId);  // the token stays out of the log
  }
  engine::Report::Line("login", provider_ + " " + LoginOutcomeName(r.outcome));
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(r);
}

void LocalAccountPicker::CancelLogin() {
  if (!open_) return;
  // Keeps the scripted answer from arriving before the cancel. open_ stays true until the Answer
  // queued below runs, so a Login made in between is refused.
  if (pendingTask_) Dispatch::Cancel(pendingTask_);
  pendingTask_ = 0;
  if (choice_) {
    auto c = choice_;
    c->Cancel();  // closes the screen; its answer is Cancelled as well
    return;
  }
  std::weak_ptr<int> alive = life_;
  Dispatch::After(0, [this, alive] {
    if (alive.lock()) Answer(AccountChoice::kCancel);
  });
}

Credentials LocalAccountPicker::MakeCredentials(const LocalAccount& account) const {
  Credentials c;
  c.provider = provider_;
  c.userId = account.userId;
  c.displayName = account.displayName;
  c.token = IdentityToken::Mint(provider_, account.userId);
  auto supported = SupportedPermissions(provider_);
  std::vector<std::string> asked = requested_;
  // With kFaceBook an empty request grants public_profile, while asking for email and user_photos
  // grants the first and declines the second. requested_ is empty after a restart, so a restored
  // login reports just the basics.
  if (asked.empty() && !supported.empty()) asked = {supported.front()};
  for (const auto& p : asked) {
    bool ok = std::find(supported.begin(), supported.end(), p) != supported.end();
    (ok ? c.grantedPermissions : c.declinedPermissions).push_back(p);
  }
  if (provider_ == provider_id::kAppleGameCenter) {
    // The salt is the last four characters of a longer id: "T:gc400001" gives "0001". The
    // timestamp turns seconds into milliseconds: 12.5 gives 12500.
    c.fields = {{"signature", c.token},
                {"salt", account.userId.size() > 4 ? account.userId.substr(account.userId.size() - 4) : "salt"},
                {"publicKeyUrl", "local://game-center/public-key"},
                {"timestamp", std::to_string(static_cast<uint64_t>(Dispatch::Now() * 1000))},
                {"teamPlayerId", account.userId}};
  }
  return c;
}

// Works before Initialize too, since the constructor may have restored logged_.
std::optional<Credentials> LocalAccountPicker::CurrentCredentials() const {
  if (!logged_) return std::nullopt;
  return MakeCredentials(*logged_);
}

void LocalAccountPicker::Logout() {
  logged_.reset();
  // Without this the constructor would restore the login in the next run.
  engine::Preferences::DeleteKey(PreferenceKey());
  engine::Preferences::Save();
}

}  // namespace platform
