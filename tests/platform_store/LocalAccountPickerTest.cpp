// The local identity providers: picker outcomes, permissions, tokens, one login at a time.
#include <gtest/gtest.h>

#include <optional>

#include "StoreTestSupport.h"
#include "platform/signin/IdentityToken.h"
#include "platform/signin/LocalAccountPicker.h"

using namespace platform;

namespace {
// Drives the picker the way the game does: Ready initializes a provider, and Login asks for an
// account and runs the clock until the answer. Remembered logins live in the preferences, so they
// outlast a picker object, and tests that need a signed-out start must call Logout.
class LocalAccountPickerTest : public store_test::StoreTest {
 protected:
  static std::unique_ptr<LocalAccountPicker> Ready(const std::string& provider) {
    auto p = std::make_unique<LocalAccountPicker>(provider);
    bool ok = false;
    p->Initialize([&](bool r) { ok = r; });
    // A tick of no duration is enough for initialization to answer. The callback writes to a
    // local, so it has to run before this function returns.
    Dispatch::Tick(0);
    EXPECT_TRUE(ok);
    return p;
  }
  // Checks the calling rules on every use: no answer inside the request, then exactly one after
  // the clock runs. If none comes, a default result is returned, so the test reports failures
  // instead of reading an empty optional.
  static LoginResult Login(LocalAccountPicker& p, std::vector<std::string> permissions = {}) {
    std::optional<LoginResult> out;
    int calls = 0;
    p.Login(permissions, [&](const LoginResult& r) {
      out = r;
      ++calls;
    });
    EXPECT_FALSE(out) << "answered inside the request";
    Run(1);
    EXPECT_EQ(calls, 1);
    return out.value_or(LoginResult{});
  }
};
}  // namespace

TEST_F(LocalAccountPickerTest, ScriptedPicksGiveTheChosenAccountCancelOrFailure) {
  // One scripted pick and what it must lead to. Account numbers count from 0, so ChooseAccount(1)
  // is the second account and 7 is beyond the list. A failure scripted without a name is reported
  // as kProviderError.
  struct Case {
    const char* name;
    std::function<void(PickerScript&)> script;
    LoginOutcome outcome;
    std::string error;
    std::string userId;
  } cases[] = {
      {"default picks the first", [](PickerScript&) {}, LoginOutcome::Success, "", "fb.100001"},
      {"second account", [](PickerScript& s) { s.ChooseAccount(1); }, LoginOutcome::Success, "", "fb.100002"},
      {"cancel", [](PickerScript& s) { s.CancelNext(); }, LoginOutcome::Cancelled, "", ""},
      {"failure", [](PickerScript& s) { s.FailNext("NetworkError"); }, LoginOutcome::Failed, "NetworkError", ""},
      {"failure without a name", [](PickerScript& s) { s.FailNext(); }, LoginOutcome::Failed, login_error::kProviderError, ""},
      {"no such account", [](PickerScript& s) { s.ChooseAccount(7); }, LoginOutcome::Failed, login_error::kNoSuchAccount, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = Ready(provider_id::kFaceBook);
    // The successful rows leave a remembered login behind. Without the logout, the cancel and
    // failure rows would find the provider still logged in.
    p->Logout();
    c.script(p->Script());
    LoginResult r = Login(*p);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.credentials.userId, c.userId);
    EXPECT_EQ(p->IsLoggedIn(), c.outcome == LoginOutcome::Success);
    if (c.outcome == LoginOutcome::Success) {
      EXPECT_EQ(r.credentials.provider, provider_id::kFaceBook);
      EXPECT_FALSE(r.credentials.displayName.empty());
      // Verify gives back the user id held in the token, so this ties the token to the account
      // that was picked.
      EXPECT_EQ(IdentityToken::Verify(provider_id::kFaceBook, r.credentials.token), c.userId);
    }
  }
}

TEST_F(LocalAccountPickerTest, EveryProviderYieldsAVerifiableIdentity) {
  for (const char* id : {provider_id::kFaceBook, provider_id::kGooglePlayGame, provider_id::kApple,
                         provider_id::kAppleGameCenter, provider_id::kEditor}) {
    SCOPED_TRACE(id);
    auto p = Ready(id);
    LoginResult r = Login(*p);
    ASSERT_EQ(r.outcome, LoginOutcome::Success);
    EXPECT_FALSE(r.credentials.userId.empty());
    EXPECT_EQ(IdentityToken::Verify(id, r.credentials.token), r.credentials.userId);
    // The credentials can also be read after the login callback and must name the same user.
    auto again = p->CurrentCredentials();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->userId, r.credentials.userId);
    // Game Center logins carry extra fields besides the token, and each of these five must be
    // filled.
    if (std::string(id) == provider_id::kAppleGameCenter) {
      for (const char* f : {"signature", "salt", "publicKeyUrl", "timestamp", "teamPlayerId"})
        EXPECT_FALSE(again->fields[f].empty()) << f;
    }
  }
}

TEST_F(LocalAccountPickerTest, TokensCannotBeEditedOrUsedForAnotherProvider) {
  auto p = Ready(provider_id::kFaceBook);
  const std::string token = Login(*p).credentials.token;
  std::string flipped = token;
  // Replaces the last character with a different one whatever it was: '0' becomes '1', anything
  // else becomes '0'.
  flipped[flipped.size() - 1] = flipped.back() == '0' ? '1' : '0';
  // Another user's id spliced into an otherwise genuine token.
  std::string spliced = token;
  // The user id part runs from index 4 to the next dot. Only that part is replaced, so the rest of
  // the token no longer matches it.
  spliced.replace(4, token.find('.', 4) - 4, "66622e313030303032");
  // Besides the two edited tokens, the list covers empty parts, extra trailing characters, text of
  // another form and very long input. Each must be refused without an exception.
  for (const std::string& bad : {flipped, spliced, std::string(), std::string("lt1...."), token + "00",
                                 std::string("' OR 1=1 --"), std::string(5000, 'a')})
    EXPECT_FALSE(IdentityToken::Verify(provider_id::kFaceBook, bad)) << bad.substr(0, 40);
  // The untouched token fails under another provider's name, so the provider takes part in the
  // check.
  EXPECT_FALSE(IdentityToken::Verify(provider_id::kGooglePlayGame, token));
}

TEST_F(LocalAccountPickerTest, FacebookGrantsTheReadPermissionsItKnows) {
  auto p = Ready(provider_id::kFaceBook);
  LoginResult r = Login(*p, {"public_profile", "email", "publish_actions"});
  EXPECT_EQ(r.credentials.grantedPermissions, (std::vector<std::string>{"public_profile", "email"}));
  // A permission the provider does not know is reported as declined, and the known ones are still
  // granted in the order requested.
  EXPECT_EQ(r.credentials.declinedPermissions, (std::vector<std::string>{"publish_actions"}));
}

TEST_F(LocalAccountPickerTest, OneLoginAtATimeAndCancelEndsTheOpenOne) {
  auto p = Ready(provider_id::kFaceBook);
  // The latency keeps the first login open while the second one is tried.
  p->Script().latency = 10;
  std::vector<LoginResult> first, second;
  p->Login({}, [&](const LoginResult& r) { first.push_back(r); });
  p->Login({}, [&](const LoginResult& r) { second.push_back(r); });
  // A refusal needs no latency, so a tick of no duration delivers it and leaves the first login
  // waiting.
  Dispatch::Tick(0);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].error, login_error::kLoginInProgress);
  EXPECT_TRUE(first.empty());
  p->CancelLogin();
  // The long run after the cancel gives the original login time to answer as well; a second entry
  // in `first` would mean it had not really ended.
  Run(20);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].outcome, LoginOutcome::Cancelled);
  EXPECT_FALSE(p->IsLoggedIn());

  // This picker skips Initialize on purpose. Its refusal still arrives through the callback on a
  // later tick, as the helper checks.
  auto cold = std::make_unique<LocalAccountPicker>(provider_id::kApple);
  EXPECT_EQ(Login(*cold).error, login_error::kNotInitialized);
}

TEST_F(LocalAccountPickerTest, TheAccountScreenCoversTheGameUntilTheChoice) {
  auto p = Ready(provider_id::kGooglePlayGame);
  std::shared_ptr<AccountChoice> shown;
  std::vector<bool> gameShown;
  // With a presenter set, the picker hands over the choice and waits for the player. The presenter
  // is called inside Login, so `shown` is filled without running the clock.
  p->SetPresenter([&](std::shared_ptr<AccountChoice> c) { shown = std::move(c); });
  p->SetGameShownListener([&](bool s) { gameShown.push_back(s); });
  std::optional<LoginResult> r;
  p->Login({}, [&](const LoginResult& x) { r = x; });
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->accounts().size(), 2u);
  Run(30);
  // No time limit picks an account for the player.
  EXPECT_FALSE(r);
  shown->Choose(1);
  // The choice is already made, so this cancel has no effect and the second account is returned.
  shown->Cancel();
  Run(1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->credentials.userId, "g.200002");
  // The game is hidden once when the screen opens and shown once when it closes; the late cancel
  // adds no further call.
  EXPECT_EQ(gameShown, (std::vector<bool>{false, true}));
}

TEST_F(LocalAccountPickerTest, ALoginIsRememberedAcrossRunsByUserIdOnly) {
  auto p = Ready(provider_id::kApple);
  const std::string token = Login(*p).credentials.token;
  p.reset();
  // Dropping the picker and reloading the preferences imitates a new run: whatever survives must
  // come from the saved file.
  engine::Preferences::Reload();
  auto next = std::make_unique<LocalAccountPicker>(provider_id::kApple);
  // The remembered login is visible before Initialize is called.
  EXPECT_TRUE(next->IsLoggedIn());
  EXPECT_EQ(next->CurrentCredentials()->userId, "apple.000301");
  auto prefs = engine::ReadFileText(Path("prefs.json"));
  ASSERT_TRUE(prefs);
  // The saved file must not contain the token issued at login.
  EXPECT_EQ(prefs->find(token), std::string::npos);
  next->Logout();
  engine::Preferences::Reload();
  // The preferences are reloaded after the logout, so this shows that the logout was saved and not
  // just applied in memory.
  EXPECT_FALSE(LocalAccountPicker(provider_id::kApple).IsLoggedIn());
}
