// The local analytics backend: start-up answers, what it records, and the JSON-lines file.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ServiceTestSupport.h"
#include "engine/io/Files.h"
#include "platform/analytics/LocalAnalyticsBackend.h"

using namespace platform;

namespace {
class AnalyticsBackendTest : public ServiceTest {};

std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::istringstream in(engine::ReadFileText(path).value_or(""));
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
    out.push_back(j);
  }
  return out;
}
}  // namespace

TEST_F(AnalyticsBackendTest, StartUpAnswersLaterWithTheScriptedStatus) {
  struct Case {
    DependencyStatus status;
    bool ready;
  };
  for (Case c : {Case{DependencyStatus::Available, true}, Case{DependencyStatus::UnavailableMissing, false}}) {
    Dispatch::Reset();
    LocalAnalyticsBackend backend("");
    backend.SetScript({c.status, 1.0});
    std::optional<DependencyStatus> answer;
    backend.CheckAndFixDependencies([&](DependencyStatus s) { answer = s; });
    Dispatch::Tick(0.9);
    EXPECT_FALSE(answer) << "answered before its delay";
    Dispatch::Tick(0.1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.status);
    EXPECT_EQ(backend.IsReady(), c.ready);
  }
}

TEST_F(AnalyticsBackendTest, RecordsEventsPropertiesAndUserIdOnlyOnceReady) {
  LocalAnalyticsBackend backend;
  backend.LogEvent("too_early", {});
  EXPECT_EQ(backend.droppedCount(), 1u);

  backend.CheckAndFixDependencies(nullptr);
  Advance(1);
  ASSERT_TRUE(backend.IsReady());
  backend.LogEvent("level_start", {{"level", int64_t{3}}, {"mode", std::string("normal")}, {"bonus", true}});
  backend.SetUserProperty("areas_name", "room1_2");
  backend.SetUserProperty("lava_level", "-1");
  backend.SetUserProperty("lava_level", "");  // clears
  backend.SetUserId("player-7");

  ASSERT_EQ(backend.events().size(), 1u);
  EXPECT_EQ(backend.events()[0].name, "level_start");
  ASSERT_EQ(backend.events()[0].parameters.size(), 3u);
  EXPECT_EQ(std::get<int64_t>(backend.events()[0].parameters[0].value), 3);
  EXPECT_EQ(backend.userProperties(), (std::map<std::string, std::string>{{"areas_name", "room1_2"}}));
  EXPECT_EQ(backend.userId(), "player-7");
}

TEST_F(AnalyticsBackendTest, JsonLinesFileHasOneValidObjectPerLineEvenForHostileValues) {
  LocalAnalyticsBackend backend;
  backend.CheckAndFixDependencies(nullptr);
  Advance(1);
  backend.LogEvent("ad_impression", {{"value", 0.0},
                                     {"nan", std::numeric_limits<double>::quiet_NaN()},
                                     {"inf", std::numeric_limits<double>::infinity()},
                                     {"quote", std::string("say \"hi\"\n\tbye")},
                                     {"bad_utf8", std::string("\xff\xfe")},
                                     {"nothing", std::monostate{}},
                                     {"is_show", int64_t{1}},
                                     {"ok", false}});
  backend.SetUserProperty("debug", "True");

  auto lines = ReadLines(backend.FilePath());
  ASSERT_EQ(lines.size(), 3u);  // start, event, property
  EXPECT_EQ(lines[0]["kind"], "start");
  const auto& e = lines[1];
  for (const char* member : {"time", "clock", "kind", "name", "params"}) EXPECT_TRUE(e.contains(member)) << member;
  EXPECT_EQ(e["kind"], "event");
  EXPECT_EQ(e["name"], "ad_impression");
  EXPECT_TRUE(e["params"]["value"].is_number_float());
  EXPECT_TRUE(e["params"]["nan"].is_null());
  EXPECT_TRUE(e["params"]["inf"].is_null());
  EXPECT_EQ(e["params"]["quote"], "say \"hi\"\n\tbye");
  EXPECT_TRUE(e["params"]["bad_utf8"].is_string());
  EXPECT_TRUE(e["params"]["nothing"].is_null());
  EXPECT_EQ(e["params"]["is_show"], 1);
  EXPECT_EQ(e["params"]["ok"], false);
  EXPECT_EQ(lines[2]["kind"], "user_property");
  EXPECT_EQ(lines[2]["params"]["value"], "True");
}

TEST_F(AnalyticsBackendTest, AnUnwritableFileKeepsRecordsInMemory) {
  // A directory where the file should be: appends fail, nothing throws.
  std::filesystem::create_directories(dir_ + "/analytics.jsonl");
  LocalAnalyticsBackend backend;
  backend.CheckAndFixDependencies(nullptr);
  Advance(1);
  backend.LogEvent("a", {});
  backend.LogEvent("b", {});
  EXPECT_EQ(backend.events().size(), 2u);
}

TEST_F(AnalyticsBackendTest, AnAnswerForADestroyedBackendIsDropped) {
  bool called = false;
  {
    LocalAnalyticsBackend backend("");
    backend.CheckAndFixDependencies([&](DependencyStatus) { called = true; });
  }
  Advance(5);
  EXPECT_FALSE(called);
}

TEST_F(AnalyticsBackendTest, ABrokenBackendThrowsItsOwnErrorAndRecordsNothing) {
  LocalAnalyticsBackend backend("");
  backend.CheckAndFixDependencies(nullptr);
  Advance(1);
  LocalAnalyticsBackend::Script broken;
  broken.failCalls = true;
  backend.SetScript(broken);
  EXPECT_THROW(backend.LogEvent("e", {}), AnalyticsError);
  EXPECT_THROW(backend.SetUserProperty("p", "v"), AnalyticsError);
  EXPECT_TRUE(backend.events().empty());
  EXPECT_TRUE(backend.userProperties().empty());
}
