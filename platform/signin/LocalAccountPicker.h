#pragma once
// The local identity provider: a list of local accounts the player picks from. In the window
// a presenter shows the AccountChoice model; headless (and in tests) the script picks, on the
// next tick by default. The chosen account is remembered across runs by its user id only.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/signin/IdentityProvider.h"

namespace platform {

struct LocalAccount {
  std::string userId;
  std::string displayName;
};

/// The provider's own "choose an account" screen, as a model a view can draw. One-shot.
class AccountChoice {
 public:
  AccountChoice(std::string provider, std::vector<LocalAccount> accounts, std::function<void(int)> decide)
      : provider_(std::move(provider)), accounts_(std::move(accounts)), decide_(std::move(decide)) {}
  const std::string& provider() const { return provider_; }
  const std::vector<LocalAccount>& accounts() const { return accounts_; }
  bool IsOpen() const { return open_; }
  /// Picks accounts()[index]; an index out of range fails the login.
  void Choose(int index) { Decide(index); }
  void Cancel() { Decide(kCancel); }
  static constexpr int kCancel = -1;

 private:
  void Decide(int choice);
  std::string provider_;
  std::vector<LocalAccount> accounts_;
  std::function<void(int)> decide_;
  bool open_ = true;
};

struct PickerStep {
  enum Kind { Choose, Cancel, Fail } kind = Choose;
  int account = 0;     ///< for Choose
  std::string error;   ///< for Fail; empty gives ProviderError
};

/// How the picker answers when nobody is at the screen.
struct PickerScript {
  double latency = 0;  ///< seconds on the Dispatch clock (0: the next tick)
  bool initFails = false;
  /// The next logins, in order; when empty the first account is chosen.
  std::deque<PickerStep> logins;
  void ChooseAccount(int index) { logins.push_back({PickerStep::Choose, index, ""}); }
  void CancelNext() { logins.push_back({PickerStep::Cancel, 0, ""}); }
  void FailNext(std::string error = "") { logins.push_back({PickerStep::Fail, 0, std::move(error)}); }
};

class LocalAccountPicker final : public IIdentityProvider {
 public:
  /// A picker for `provider` over `accounts` (empty: a few made-up local accounts).
  explicit LocalAccountPicker(std::string provider, std::vector<LocalAccount> accounts = {});
  ~LocalAccountPicker() override;
  /// Made-up local accounts for a provider id.
  static std::vector<LocalAccount> DefaultAccounts(const std::string& provider);
  /// Permissions this provider can grant (the Facebook one: public_profile, email, user_friends).
  static std::vector<std::string> SupportedPermissions(const std::string& provider);

  const std::string& Id() const override { return provider_; }
  void Initialize(InitCallback done) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsLoggedIn() const override { return logged_ != nullptr; }
  void Login(const std::vector<std::string>& permissions, LoginCallback done) override;
  void CancelLogin() override;
  std::optional<Credentials> CurrentCredentials() const override;
  void Logout() override;
  void SetGameShownListener(std::function<void(bool shown)> listener) override { shown_ = std::move(listener); }

  PickerScript& Script() { return script_; }
  void SetAccounts(std::vector<LocalAccount> accounts);
  /// Shows each login's account choice to a player (the window). Null: the script picks.
  void SetPresenter(std::function<void(std::shared_ptr<AccountChoice>)> presenter) { presenter_ = std::move(presenter); }
  std::shared_ptr<AccountChoice> ActiveChoice() const { return choice_; }

 private:
  void Answer(int choice);
  Credentials MakeCredentials(const LocalAccount& account) const;
  std::string PreferenceKey() const;

  std::string provider_;
  std::vector<LocalAccount> accounts_;
  PickerScript script_;
  bool initialized_ = false;
  std::unique_ptr<LocalAccount> logged_;
  // The open login.
  bool open_ = false;
  uint64_t pendingTask_ = 0;
  std::vector<std::string> requested_;
  LoginCallback done_;
  std::shared_ptr<AccountChoice> choice_;
  std::function<void(std::shared_ptr<AccountChoice>)> presenter_;
  std::function<void(bool)> shown_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
