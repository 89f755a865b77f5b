// Remote configuration: the invariant parse table (under a comma-decimal locale when one is
// installed), typed values written into their variables, and the completion flag.
#include <clocale>
#include <fstream>
#include <locale>

#include "AnalyticsTestSupport.h"
#include "services/analytics/FireBase.h"
#include "services/remoteconfig/FireBaseRemoteConfig.h"
#include "services/remoteconfig/RemoteConfigParse.h"
#include "support/LogCheck.h"

using namespace game;
using analyticstest::AnalyticsTest;
using analyticstest::LogCapture;

namespace {

// Switches the process to a locale whose decimal separator is a comma, for the scope.
class CommaLocale {
 public:
  CommaLocale() {
    // Copied into a string at once, because a later setlocale call may overwrite the text behind
    // the returned pointer.
    old_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "nl_NL.UTF-8"}) {
      // An accepted name is not enough: the separator itself is checked, and a locale without a
      // comma is passed over for the next one.
      if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
        name_ = name;
        // The C++ library may refuse a name that the C library accepts. The C locale then stays
        // switched and name_ stays set, so only the C++ side keeps its old locale.
        try {
          oldCpp_ = std::locale::global(std::locale(name));
        } catch (const std::exception&) {
        }
        return;
      }
    }
    // No candidate fitted, but one may have been set on the way, so the old locale is put back and
    // name_ stays empty.
    std::setlocale(LC_ALL, old_.c_str());
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, old_.c_str());
    std::locale::global(oldCpp_);
  }
  const std::string& name() const { return name_; }

 private:
  std::string old_;
  std::string name_;
  std::locale oldCpp_ = std::locale();
};

TEST(RemoteConfigParse, InvariantWholeTextTable) {
  CommaLocale comma;
  if (comma.name().empty())
    std::printf("note: no comma-decimal locale is installed; the table runs under the C locale only\n");
  else
    std::printf("note: the table runs under %s\n", comma.name().c_str());
  ::testing::Test::RecordProperty("locale", comma.name().empty() ? "C (no comma-decimal locale installed)" : comma.name());

  // Blanks around the number and one sign are accepted, but the whole text must be a decimal
  // integer in the 32-bit range: -2147483648 is the smallest allowed, and 2147483648 is one too
  // large. "1.5" is refused, not cut to 1.
  struct IntCase {
    const char* text;
    std::optional<int32_t> expected;
  } ints[] = {{"12", 12},         {" -3 ", -3},     {"+7", 7},          {"1.5", std::nullopt},
              {"1,000", std::nullopt}, {"12abc", std::nullopt}, {"", std::nullopt}, {"2147483648", std::nullopt},
              {"-2147483648", INT32_MIN}, {"+-1", std::nullopt}, {"0x10", std::nullopt}};
  for (const auto& c : ints) EXPECT_EQ(ParseRemoteInt(c.text), c.expected) << "int '" << c.text << "'";

  // "1,5" must fail even while the comma locale is active, and "1.5" must still parse; code that
  // follows the locale would get both wrong. "1e999" overflows a double and is refused instead of
  // becoming infinity.
  struct DoubleCase {
    const char* text;
    std::optional<double> expected;
  } doubles[] = {{"1.5", 1.5},          {"1,5", std::nullopt}, {"-0.25", -0.25},        {"2e3", 2000.0},
                 {" 3 ", 3.0},          {"+.5", 0.5},          {"1.5x", std::nullopt},  {"nan", std::nullopt},
                 {"inf", std::nullopt}, {"1e999", std::nullopt}, {"", std::nullopt},    {"1 000", std::nullopt}};
  for (const auto& c : doubles) EXPECT_EQ(ParseRemoteDouble(c.text), c.expected) << "double '" << c.text << "'";

  // Letter case and outer blanks do not matter, but only the words true and false count; "1" and
  // "yes" give no value.
  struct BoolCase {
    const char* text;
    std::optional<bool> expected;
  } bools[] = {{"TRUE", true}, {" false ", false}, {"True", true}, {"1", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : bools) EXPECT_EQ(ParseRemoteBool(c.text), c.expected) << "bool '" << c.text << "'";

  EXPECT_EQ(ParseRemoteDateTime("2026-12-26T10:30:00Z"), DateTime::FromFields(2026, 12, 26, 10, 30, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(ParseRemoteDateTime("2026-12-26"), DateTime::FromFields(2026, 12, 26));
  EXPECT_FALSE(ParseRemoteDateTime("26.12.2026"));
  // Text after a complete date-time refuses the whole value, just as "1.5x" is refused for a
  // double.
  EXPECT_FALSE(ParseRemoteDateTime("2026-12-26T10:30:00 trailing"));
}

class RemoteConfigTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    done_ = assets().Create<BoolVariable>("remoteconfig/is_fetch_data_complete");
    // The fetch answers after 0.5 s, inside the 1.5 s that Start runs.
    remote_->SetScript({.fetchDelaySeconds = 0.5});
  }
  void Values(const std::string& json) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Start lets the fetch read it. The path must match RemoteFile().
    std::ofstream((dir_ / "content" / "platform" / "remote_config.json").string()) << json;
  }
  // Builds one configuration entry of type K: the server key, the default as text, and the
  // variable that receives the parsed value. name only picks the asset key, so two entries may
  // share a server key.
  template <class K, class V>
  K* Value(const std::string& name, const std::string& key, const std::string& def, V* target) {
    auto* a = assets().Create<K>("remoteconfig/" + name);
    a->key = key;
    a->defaultValue = def;
    a->variable = target;
    return a;
  }
  // Wires and initializes the component, then runs long enough for the whole chain to end,
  // including the scripted time-out of 1 s. Server values and the script must be in place before
  // the call.
  FireBaseRemoteConfig* Start(std::vector<engine::AssetRef<FireBaseRemoteConfigVariableBase>> vars) {
    auto* rc = Add<FireBaseRemoteConfig>("RemoteConfig", [&](FireBaseRemoteConfig& c) {
      c.isFetchDataComplete = done_;
      c.variables = std::move(vars);
    });
    rc->Initialize();
    Frames(90);  // 1.5 s: defaults, fetch, activation
    return rc;
  }
  BoolVariable* done_ = nullptr;
};

TEST_F(RemoteConfigTest, TypedValuesAreWrittenIntoTheirVariablesAndABadOneLeavesItsTarget) {
  // Only the int entry causes this error: the same text "1.5" is also sent for the double entry,
  // where it parses.
  testsupport::ExpectLoggedError("FRCF: Failed to parse '1.5' as an int for remoteconfig/ratio");
  Values(R"({"values": [{"key": "inter", "value": "12"}, {"key": "ratio", "value": "1.5"},
                        {"key": "ratio_int", "value": "1.5"}, {"key": "flag", "value": "TRUE"},
                        {"key": "when", "value": "2026-12-26T10:30:00Z"}, {"key": "name", "value": ""},
                        {"key": "quiet", "value": "5"}]})");
  auto* inter = assets().Create<IntVariable>("v/inter");
  auto* ratio = assets().Create<DoubleVariable>("v/ratio");
  auto* ratioInt = assets().Create<IntVariable>("v/ratio_int");
  // Neither the default 2 nor a cut-off 1, so a wrong write to the target would show.
  ratioInt->SetValue(4);
  auto* flag = assets().Create<BoolVariable>("v/flag");
  auto* when = assets().Create<DateTimeVariable>("v/when");
  auto* name = assets().Create<StringVariable>("v/name");
  name->SetValue("before");
  auto* quiet = assets().Create<IntVariable>("v/quiet");
  auto* quietValue = Value<FireBaseRemoteConfigIntVariable>("quiet", "quiet", "1", quiet);
  // The entry still parses its text, so ValueFormat gives 5, but the linked variable keeps its 0.
  quietValue->isCustomVariable = false;
  auto* badInt = Value<FireBaseRemoteConfigIntVariable>("ratio_int", "ratio_int", "2", ratioInt);

  LogCapture log;
  // Stays active through the fetch, so "1.5" has to reach the double as 1.5 although the process
  // expects a comma.
  CommaLocale comma;
  Start({Value<FireBaseRemoteConfigIntVariable>("inter", "inter", "3", inter),
         Value<FireBaseRemoteConfigDoubleVariable>("ratio", "ratio", "1", ratio), badInt,
         Value<FireBaseRemoteConfigBoolVariable>("flag", "flag", "false", flag),
         Value<FireBaseRemoteConfigDateTimeVariable>("when", "when", "2026-01-01T00:00:00Z", when),
         Value<FireBaseRemoteConfigStringVariable>("name", "name", "x", name), quietValue});

  EXPECT_EQ(inter->GetValue(), 12);
  EXPECT_EQ(ratio->GetValue(), 1.5);
  EXPECT_EQ(ratioInt->GetValue(), 4) << "a text that is not an int leaves the target";
  // The received text is kept even though it could not be parsed; only the target is left alone.
  EXPECT_EQ(badInt->Value(), std::optional<std::string>("1.5"));
  EXPECT_TRUE(log.Has("FRCF: Failed to parse '1.5' as an int for remoteconfig/ratio_int")) << log.text();
  EXPECT_TRUE(flag->GetValue());
  EXPECT_EQ(when->GetValue(), DateTime::FromFields(2026, 12, 26, 10, 30, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(name->GetValue(), "") << "an empty text is still written";
  EXPECT_EQ(quietValue->ValueFormat(), 5);
  EXPECT_EQ(quiet->GetValue(), 0) << "isCustomVariable false keeps the variable";
  EXPECT_TRUE(done_->GetValue()) << "a bad value does not hold back the completion flag";
  EXPECT_TRUE(log.Has("FRCF: Fetching data..."));
  EXPECT_TRUE(log.Has("FRCF: Remote config variable: inter = 12"));
}

TEST_F(RemoteConfigTest, AKeyWithoutServerValueGetsItsDefault) {
  Values(R"({"values": []})");
  auto* inter = assets().Create<IntVariable>("v/inter");
  Start({Value<FireBaseRemoteConfigIntVariable>("inter", "inter", "3", inter)});
  // The default is the text "3" and takes the same path through the parser as a server value.
  EXPECT_EQ(inter->GetValue(), 3);
  EXPECT_TRUE(done_->GetValue());
}

TEST_F(RemoteConfigTest, AnEmptyListStillRaisesTheCompletionFlag) {
  int raised = 0;
  // Listens before Start so that the flag's change is counted; with no entries to write, it must
  // still be raised exactly once.
  auto sub = done_->Listen([&] { ++raised; });
  Start({});
  EXPECT_TRUE(done_->GetValue());
  EXPECT_EQ(raised, 1);
}

TEST_F(RemoteConfigTest, AFailedFetchOrRejectedDefaultsLeaveTheFlagFalseAndTheVariablesAlone) {
  testsupport::ExpectLoggedError("FRCF: FetchComplete was unsuccessful");
  testsupport::ExpectLoggedError("FRCF: Set defaults failed: defaults rejected");
  Values(R"({"values": [{"key": "inter", "value": "12"}]})");
  // Each row stops the chain at another point: two in the fetch, one already at the defaults. The
  // server holds 12 for the key, so a value slipping through would change the variable from 3.
  struct Case {
    const char* what;
    platform::LocalRemoteConfig::Script script;
    const char* line;
  } cases[] = {
      {"offline", {.failure = platform::FetchFailure::Offline}, "FRCF: FetchComplete was unsuccessful\nLastFetchStatus: "},
      {"time-out", {.failure = platform::FetchFailure::Timeout, .timeoutSeconds = 1}, "FRCF: FetchComplete was unsuccessful"},
      {"defaults rejected", {.rejectDefaults = true}, "FRCF: Set defaults failed: "},
  };
  for (const auto& c : cases) {
    // The case name goes into the asset keys, so each round works on a fresh variable and entry;
    // done_ is shared and must stay false through all of them.
    auto* inter = assets().Create<IntVariable>(std::string("v/inter_") + c.what);
    inter->SetValue(3);
    remote_->SetScript(c.script);
    // A new capture each round, so a line logged by an earlier case cannot satisfy this one.
    LogCapture log;
    auto* rc = Start({Value<FireBaseRemoteConfigIntVariable>(std::string("inter_") + c.what, "inter", "3", inter)});
    EXPECT_FALSE(done_->GetValue()) << c.what;
    EXPECT_EQ(inter->GetValue(), 3) << c.what;
    EXPECT_TRUE(log.Has(c.line)) << c.what << "\n" << log.text();
    // The component is destroyed and a frame run before the next round, so two of them do not
    // share remote_ and done_.
    engine::Destroy(rc->gameObject());
    Frames(1);
  }
}

TEST_F(RemoteConfigTest, ARepeatedKeyIsWarnedAndTheFetchGoesOn) {
  Values(R"({"values": [{"key": "inter", "value": "12"}]})");
  auto* a = assets().Create<IntVariable>("v/a");
  auto* b = assets().Create<IntVariable>("v/b");
  LogCapture log;
  // Both entries ask for the same server key with different defaults. The second gets a warning,
  // yet both variables receive 12.
  Start({Value<FireBaseRemoteConfigIntVariable>("a", "inter", "3", a),
         Value<FireBaseRemoteConfigIntVariable>("b", "inter", "4", b)});
  EXPECT_TRUE(log.Has("FRCF: the key 'inter' of remoteconfig/b is listed twice")) << log.text();
  EXPECT_EQ(a->GetValue(), 12);
  EXPECT_EQ(b->GetValue(), 12);
  EXPECT_TRUE(done_->GetValue());
}

// ---- backend start-up ----

TEST_F(RemoteConfigTest, TheBackendReadyFlagStartsRemoteConfigurationOnce) {
  auto* ready = assets().Create<BoolVariable>("analytics/is_firebase_initialized");
  // No entries are listed, as only the start of the fetch and the completion flag matter here.
  auto* rc = Add<FireBaseRemoteConfig>("RemoteConfig", [&](FireBaseRemoteConfig& c) { c.isFetchDataComplete = done_; });
  auto* analytics = Add<FireBaseAnalytics>("Analytics", [](FireBaseAnalytics&) {});
  auto* app = Add<FireBaseApp>("FireBaseApp", [&](FireBaseApp& a) {
    a.isFirebaseInitialized = ready;
    a.remoteConfig.Set(rc);
    a.analytics.Set(analytics);
  });
  LogCapture log;
  app->Initialize();
  app->Initialize();  // while checking: one check only
  // The check answers through later frames, so the flag must still be false right after the calls.
  EXPECT_FALSE(ready->GetValue());
  Frames(30);
  EXPECT_TRUE(ready->GetValue());
  EXPECT_TRUE(app->IsInitialized());
  EXPECT_TRUE(analytics->IsInitialized());
  EXPECT_TRUE(rc->IsInitialized());
  // A third call, now after a finished start-up; the count of one below covers this and the double
  // call during the check.
  app->Initialize();
  Frames(90);
  EXPECT_EQ(log.Count("FRCF: Fetching data..."), 1u);
  EXPECT_TRUE(done_->GetValue());
}

TEST_F(RemoteConfigTest, AnUnavailableBackendLeavesBothFlagsFalse) {
  testsupport::ExpectLoggedError("Could not resolve all Firebase dependencies: UnavailableMiss");
  backend_->SetScript({.status = platform::DependencyStatus::UnavailableMissing});
  auto* ready = assets().Create<BoolVariable>("analytics/is_firebase_initialized");
  auto* rc = Add<FireBaseRemoteConfig>("RemoteConfig", [&](FireBaseRemoteConfig& c) { c.isFetchDataComplete = done_; });
  auto* app = Add<FireBaseApp>("FireBaseApp", [&](FireBaseApp& a) {
    a.isFirebaseInitialized = ready;
    a.remoteConfig.Set(rc);
  });
  LogCapture log;
  app->Initialize();
  // Two simulated seconds, four times what the successful start-up above is given, so a late flag
  // would be seen.
  Frames(120);
  EXPECT_FALSE(ready->GetValue());
  EXPECT_FALSE(rc->IsInitialized());
  EXPECT_FALSE(done_->GetValue());
  EXPECT_TRUE(log.Has("Could not resolve all Firebase dependencies: ")) << log.text();
}

TEST_F(RemoteConfigTest, ABackendAnswerAfterTheAppIsGoneDoesNothing) {
  auto* ready = assets().Create<BoolVariable>("analytics/is_firebase_initialized");
  auto* app = Add<FireBaseApp>("FireBaseApp", [&](FireBaseApp& a) { a.isFirebaseInitialized = ready; });
  app->Initialize();
  // The check is still open when its owner goes. The 30 frames let the answer arrive, and its
  // callback must neither touch the destroyed component nor set the flag, which is an asset and
  // outlives it.
  engine::Destroy(app->gameObject());
  Frames(30);
  EXPECT_FALSE(ready->GetValue());
}

}  // namespace
