// Sign-in through the facade over the local account picker and game services: real results,
// cancellation, time limits, one sign-in at a time, the time scale while the login covers the
// game, and tokens kept out of the log.
#include <spdlog/spdlog.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <optional>

#include "engine/core/Time.h"
#include "services/auth/Authentication.h"
#include "tests/services_store/StoreServicesSupport.h"
#include "support/LogCheck.h"

namespace storetest {
namespace {

using game::AuthenticationServiceSingin;

// Calls the sign-in facade directly on a device booted without the services prefab, and moves time
// with Tick, which advances the dispatcher and runs no engine frames. Tests script the account
// picker or the game services, start a sign-in, tick, and read the result slot. A ring buffer
// attached to the default logger lets them search what was logged.
class SignInTest : public StoreServicesTest {
 protected:
  void SetUp() override {
    StoreServicesTest::SetUp();
    a.Boot(SharedStore(), false);
    // Keeps the last 256 lines; Logged cannot find anything older.
    log_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    spdlog::default_logger()->sinks().push_back(log_);
  }
  void TearDown() override {
    auto& sinks = spdlog::default_logger()->sinks();
    // The default logger outlives the test, so the sink is taken out again; otherwise one more
    // would stay attached after each test.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log_), sinks.end());
    // The time scale is global too, and a test that stops while the login screen is up would leave
    // it at 0 for the next one.
    engine::Time::SetTimeScale(1);
    StoreServicesTest::TearDown();
  }
  /// Starts a sign-in; the result lands in the returned slot.
  std::shared_ptr<std::optional<bool>> SignIn(game::CancellationToken cancel = nullptr) {
    // The callback shares ownership of the slot, so a late answer still has somewhere to land. An
    // empty slot means no answer yet, which differs from false.
    auto result = std::make_shared<std::optional<bool>>();
    AuthenticationServiceSingin::SignIn(std::move(cancel), [result](bool ok) {
      EXPECT_FALSE(result->has_value()) << "answered twice";
      *result = ok;
    });
    return result;
  }
  static void Tick(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) platform::Dispatch::Tick(0.05);
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : log_->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log_;
};

TEST_F(SignInTest, TheResultIsWhatTheLoginAndTheBackendGave) {
  testsupport::ExpectLoggedError("[AuthenticationService]");
  testsupport::ExpectLoggedError("[Facebook]");
  struct Case {
    const char* name;
    std::function<void(Device&)> script;
    bool expected;
  } cases[] = {
      {"login chosen, backend accepts", [](Device&) {}, true},
      {"login cancelled", [](Device& d) { d.facebook->Script().CancelNext(); }, false},
      {"login error", [](Device& d) { d.facebook->Script().FailNext(); }, false},
      {"backend refuses the token",
       [](Device& d) { d.services->Script().failNext.push_back(platform::ServiceError::InvalidCredentials); }, false},
      {"backend offline", [](Device& d) { d.services->Script().offline = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wiping the folder and booting again drops the previous case's script and saved session, so
    // an accepted login cannot sign the next case in.
    a.Kill();
    std::error_code ec;
    fs::remove_all(a.dir, ec);
    fs::create_directories(a.dir);
    a.Boot(SharedStore(), false);
    bool started = false;
    // The services are started before the script is applied, so the scripted fault meets the
    // sign-in and not the start-up.
    a.services->Initialize([&](const platform::ServiceResult&) { started = true; });
    Tick(1);
    ASSERT_TRUE(started);
    c.script(a);
    auto result = SignIn();
    Tick(5);
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(**result, c.expected);
    // The backend's state must agree with the answer: signed in through Facebook exactly when true
    // is expected.
    EXPECT_EQ(a.services->IsSignedIn() && a.services->SignedInWith() == platform::provider_id::kFaceBook, c.expected);
  }
}

TEST_F(SignInTest, CancellingOrOverstayingEndsTheSignInWithFalse) {
  AuthenticationServiceSingin::Initialize();
  Tick(1);
  a.facebook->Script().latency = 1e6;  // nobody picks an account
  auto cancel = std::make_shared<game::CancellationSource>();
  auto cancelled = SignIn(cancel);
  Tick(2);
  EXPECT_FALSE(cancelled->has_value());
  cancel->Cancel();
  Tick(1);
  EXPECT_EQ(*cancelled, false);

  auto overstayed = SignIn();
  // Stops 5 seconds short of the limit, where the sign-in must still be open; the 10 seconds after
  // it end 5 past the limit.
  Tick(game::FaceBookProvider::kLoginTimeout - 5);
  EXPECT_FALSE(overstayed->has_value());
  Tick(10);
  EXPECT_EQ(*overstayed, false);
  EXPECT_FALSE(AuthenticationServiceSingin::IsSigningIn());

  a.facebook->Script().latency = 0;  // a later sign-in is not blocked by the ones that ended
  auto later = SignIn();
  Tick(3);
  EXPECT_EQ(*later, true);
}

TEST_F(SignInTest, CallsDuringASignInShareItsResult) {
  a.facebook->Script().latency = 1;
  auto first = SignIn();
  auto second = SignIn();
  Tick(5);
  EXPECT_EQ(*first, true);
  EXPECT_EQ(*second, true);
  // This error in the log would mean that the second call had opened a login of its own instead of
  // joining the first.
  EXPECT_FALSE(Logged(platform::login_error::kLoginInProgress));
}

TEST_F(SignInTest, TheLoginScreenPausesTheGameAndRestoresItsTimeScale) {
  std::shared_ptr<platform::AccountChoice> shown;
  a.facebook->SetPresenter([&](std::shared_ptr<platform::AccountChoice> c) { shown = std::move(c); });
  // A value other than 1 shows that the earlier scale is restored, not just the normal one.
  engine::Time::SetTimeScale(0.5f);
  auto result = SignIn();
  Tick(1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  shown->Choose(0);
  Tick(2);
  EXPECT_EQ(*result, true);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(SignInTest, TokensNeverReachTheLog) {
  auto result = SignIn();
  Tick(3);
  ASSERT_EQ(*result, true);
  auto credentials = a.facebook->CurrentCredentials();
  ASSERT_TRUE(credentials);
  auto metadata = std::make_shared<game::FaceBookMetadata>(credentials->token);
  // Passes the same token through the Facebook sign-in a second time, directly, so that this
  // path's log lines are searched too.
  game::AuthenticationServiceSinginByFacebook link(*a.services);
  std::optional<bool> linked;
  link.Singin(metadata, false, [&](bool ok) { linked = ok; });
  Tick(2);
  ASSERT_TRUE(linked.has_value());
  // Guarantees a searched half of at least 8 characters. An empty piece would be found in every
  // line.
  ASSERT_GE(credentials->token.size(), 16u);
  // No line holds the token, nor a long piece of it.
  EXPECT_FALSE(Logged(credentials->token.substr(credentials->token.size() / 2)));
  // Proves that the buffer did capture sign-in lines, so the missing token is not just the result
  // of an empty log.
  EXPECT_TRUE(Logged("[AuthenticationService] signin facebook is successful."));
}

}  // namespace
}  // namespace storetest
