// Local remote configuration: the fetch sequence, file precedence, bad files and typed reads.
#include <clocale>

#include "ServiceTestSupport.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"

using namespace platform;

namespace {
class RemoteConfigTest : public ServiceTest {
 protected:
  // Runs defaults -> fetch -> activate as the game does and returns the fetch status.
  FetchInfo FetchAndActivate(LocalRemoteConfig& rc, double advance = 20) {
    FetchInfo info;
    bool activated = false;
    rc.SetDefaults(defaults_, [&](bool ok, const std::string&) {
      EXPECT_TRUE(ok);
      rc.Fetch(0, [&](const FetchInfo& i) {
        info = i;
        if (i.lastFetchStatus == LastFetchStatus::Success) rc.Activate([&](bool) { activated = true; });
      });
    });
    Advance(advance, 40);
    EXPECT_EQ(activated, info.lastFetchStatus == LastFetchStatus::Success);
    return info;
  }
  std::map<std::string, std::string> defaults_{{"level_show_inter", "5"}, {"only_default", "d"}};
};
}  // namespace

TEST_F(RemoteConfigTest, OverrideFileWinsOverShippedValuesWhichWinOverDefaults) {
  std::string shipped = WriteFile("shipped.json", R"({"values": [
      {"key": "level_show_inter", "value": 3}, {"key": "remove_ads_price", "value": "2.99"},
      {"key": "flag", "value": true}]})");
  std::string override_ = WriteFile("override.json", R"({"values": [{"key": "remove_ads_price", "value": "1.99"}]})");
  LocalRemoteConfig rc(shipped, override_);
  FetchInfo info = FetchAndActivate(rc);
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success);

  struct Case {
    const char* key;
    const char* text;
    ValueSource source;
  };
  for (Case c : {Case{"level_show_inter", "3", ValueSource::Remote}, Case{"remove_ads_price", "1.99", ValueSource::Remote},
                 Case{"flag", "true", ValueSource::Remote}, Case{"only_default", "d", ValueSource::Default},
                 Case{"unknown", "", ValueSource::Static}}) {
    ConfigValue v = rc.GetValue(c.key);
    EXPECT_EQ(v.text, c.text) << c.key;
    EXPECT_EQ(v.source, c.source) << c.key;
  }
}

TEST_F(RemoteConfigTest, ValuesAreNotVisibleUntilActivated) {
  std::string shipped = WriteFile("shipped.json", R"({"values": [{"key": "level_show_inter", "value": "9"}]})");
  LocalRemoteConfig rc(shipped, dir_ + "/none.json");
  rc.SetDefaults(defaults_, nullptr);
  bool fetched = false;
  rc.Fetch(0, [&](const FetchInfo&) { fetched = true; });
  Advance(0.4);
  EXPECT_FALSE(fetched) << "the fetch answered before its delay";
  Advance(0.2);
  ASSERT_TRUE(fetched);
  EXPECT_EQ(rc.GetValue("level_show_inter").source, ValueSource::Default);
  rc.Activate(nullptr);
  EXPECT_EQ(rc.GetValue("level_show_inter").text, "9");
}

TEST_F(RemoteConfigTest, EmptyMissingOrBadFilesStillCompleteTheFetchWithDefaults) {
  const char* bodies[] = {R"({"values": []})", "", "{\"values\": [{\"key\": \"a\", \"val", "[1, 2]", R"({"values": 7})",
                          R"({"values": [3, {"key": ""}, {"key": "x", "value": null}, {"value": "1"}]})"};
  for (const char* body : bodies) {
    Dispatch::Reset();
    std::string shipped = WriteFile("shipped.json", body);
    LocalRemoteConfig rc(shipped, dir_ + "/missing.json");
    FetchInfo info = FetchAndActivate(rc);
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Success) << body;
    EXPECT_EQ(rc.GetValue("level_show_inter").text, "5") << body;
    EXPECT_EQ(rc.GetValue("level_show_inter").source, ValueSource::Default) << body;
  }
}

TEST_F(RemoteConfigTest, ARepeatedKeyKeepsItsFirstValueAndTheRestStillApply) {
  std::string shipped = WriteFile("shipped.json", R"({"values": [
      {"key": "a", "value": "first"}, {"key": "a", "value": "second"}, {"key": "b", "value": "2"}]})");
  LocalRemoteConfig rc(shipped, dir_ + "/missing.json");
  FetchAndActivate(rc);
  EXPECT_EQ(rc.GetValue("a").text, "first");
  EXPECT_EQ(rc.GetValue("b").text, "2");
}

TEST_F(RemoteConfigTest, TheDataFolderOverrideIsUsedByDefault) {
  std::string shipped = WriteFile("shipped.json", R"({"values": [{"key": "level_show_inter", "value": "3"}]})");
  WriteFile("remote_config.json", R"({"values": [{"key": "level_show_inter", "value": "4"}]})");
  LocalRemoteConfig rc(shipped);
  FetchAndActivate(rc);
  EXPECT_EQ(rc.GetValue("level_show_inter").text, "4");
}

TEST_F(RemoteConfigTest, ScriptedFailuresAnswerAfterTheirDelayAndApplyNothing) {
  std::string shipped = WriteFile("shipped.json", R"({"values": [{"key": "level_show_inter", "value": "3"}]})");
  struct Case {
    FetchFailure failure;
    double answersBy;
    double notBefore;
  };
  for (Case c : {Case{FetchFailure::Offline, 0.1, 0.0}, Case{FetchFailure::Timeout, 10.05, 9.9}}) {
    Dispatch::Reset();
    LocalRemoteConfig rc(shipped, dir_ + "/missing.json");
    rc.SetScript({c.failure, 0.5, 0.05, 10});
    std::optional<FetchInfo> info;
    rc.Fetch(0, [&](const FetchInfo& i) { info = i; });
    if (c.notBefore > 0) {
      Advance(c.notBefore, 10);
      EXPECT_FALSE(info) << ToString(c.failure);
    }
    Advance(c.answersBy - c.notBefore, 5);
    ASSERT_TRUE(info) << ToString(c.failure);
    EXPECT_EQ(info->lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info->failure, c.failure);
    rc.Activate(nullptr);
    EXPECT_EQ(rc.GetValue("level_show_inter").source, ValueSource::Static);
  }
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheExpiryDoesNotReadTheFilesAgain) {
  std::string shipped = WriteFile("shipped.json", R"({"values": [{"key": "k", "value": "1"}]})");
  LocalRemoteConfig rc(shipped, dir_ + "/missing.json");
  rc.Fetch(0, nullptr);
  Advance(1);
  WriteFile("shipped.json", R"({"values": [{"key": "k", "value": "2"}]})");
  rc.Fetch(3600, nullptr);
  Advance(1);
  rc.Activate(nullptr);
  EXPECT_EQ(rc.GetValue("k").text, "1");
  rc.Fetch(0, nullptr);
  Advance(1);
  rc.Activate(nullptr);
  EXPECT_EQ(rc.GetValue("k").text, "2");
}

TEST_F(RemoteConfigTest, TypedReadsAreInvariantAndConsumeTheWholeText) {
  // A comma-decimal locale must not change how numbers read.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous ? previous : "C";
  bool haveComma = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8");
  if (!haveComma) std::cout << "(no comma-decimal locale installed; reading under C)\n";

  struct Case {
    const char* text;
    std::optional<bool> b;
    std::optional<int64_t> l;
    std::optional<double> d;
  };
  const Case cases[] = {
      {"12", std::nullopt, 12, 12.0},
      {" -7 ", std::nullopt, -7, -7.0},
      {"+3", std::nullopt, 3, 3.0},
      {"1.5", std::nullopt, std::nullopt, 1.5},
      {"1,5", std::nullopt, std::nullopt, std::nullopt},
      {"2e3", std::nullopt, std::nullopt, 2000.0},
      {"12abc", std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt, std::nullopt},
      {"1e999", std::nullopt, std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt, 1e20},
      {"TRUE", true, std::nullopt, std::nullopt},
      {" false ", false, std::nullopt, std::nullopt},
      {"1", true, 1, 1.0},
      {"0", false, 0, 0.0},
      {"maybe", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    ConfigValue v{c.text, ValueSource::Remote};
    EXPECT_EQ(v.AsBool(), c.b) << "'" << c.text << "'";
    EXPECT_EQ(v.AsLong(), c.l) << "'" << c.text << "'";
    EXPECT_EQ(v.AsDouble(), c.d) << "'" << c.text << "'";
  }
  std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(RemoteConfigTest, RejectedDefaultsAnswerFalseAndKeepTheOldOnes) {
  LocalRemoteConfig rc(dir_ + "/none.json", dir_ + "/none2.json");
  rc.SetDefaults({{"k", "old"}}, nullptr);
  LocalRemoteConfig::Script script;
  script.rejectDefaults = true;
  rc.SetScript(script);
  std::optional<bool> ok;
  std::string error;
  rc.SetDefaults({{"k", "new"}}, [&](bool o, const std::string& e) {
    ok = o;
    error = e;
  });
  Advance(0);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(*ok);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(rc.GetValue("k").text, "old");
}
