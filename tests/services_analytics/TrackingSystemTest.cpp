// The sink's backend road (conversions, user properties, an unavailable or failing backend), its
// context refresh, the typed assets, the loop_by rule, the level counters and the feature timers.
#include "AnalyticsTestSupport.h"
#include "services/analytics/FeatureManager.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/analytics/TrackingSystem.h"
#include "support/AnalyticsSink.h"
#include "support/LogCheck.h"

using namespace game;
using analyticstest::AnalyticsTest;
using analyticstest::LogCapture;

namespace {

// Most tests here send a record along one path: a typed asset raises the shared event_, the
// TrackingSystem refreshes its context variables, sends the user properties and then the event,
// and the fake backend keeps what arrived. SinkTest prepares that path with a ready backend, and
// each test adds the sink itself once its keys or scripts are in place. The remaining tests use
// the plain AnalyticsTest fixture: level counters are checked through the keys they write in Data,
// and feature timers through a store that counts writes.
class SinkTest : public testsupport::AnalyticsSinkTest {
 protected:
  void SetUp() override {
    AnalyticsTest::SetUp();
    CreateSinkAssets();
    flag_ = assets().Create<BoolVariable>("analytics/some_flag");
    auto* pFlag = assets().Create<TrackingVariable>("analytics/p_flag");
    pFlag->key = "some_flag";
    pFlag->type = EParameterType::Boolean;
    pFlag->booleanValue = flag_;
    // Joining the shared property list is what makes "some_flag" go out as a user property next to
    // the ones created by CreateSinkAssets.
    props_->variables.push_back(pFlag);
    ready_->SetValue(true);
    StartBackend();
  }
  // Set buildKey_ and raceKey_ before calling this: the sink looks its context assets up when it
  // starts, so a key changed afterwards comes too late.
  TrackingSystem* AddSink(bool realtime = false) {
    return Add<TrackingSystem>("TrackingSystem", [&](TrackingSystem& s) {
      WireSink(s, realtime);
      s.buildManagerData = buildKey_;
      s.glamRushData = raceKey_;
    });
  }
  // Creates a typed asset and links it to event_, the event the sink listens to. Without that link
  // its TrackEvent would not reach the sink. The name serves as both the asset key's last part and
  // the reported event name.
  template <class A>
  A* Typed(const std::string& name) {
    auto* a = assets().Create<A>("analytics/events/" + name);
    a->eventName = name;
    a->trackingEvent = event_;
    return a;
  }
  BoolVariable* flag_ = nullptr;
  std::string buildKey_, raceKey_;
};

TEST_F(SinkTest, BackendConversionsDropNothingAndBoolsAndWidenIntegers) {
  AddSink();
  TrackingData d;
  d.eventName = "kinds";
  // One parameter of each kind. 1 << 40 does not fit in 32 bits, so it would expose a narrowing;
  // 0.5 is exact in float and double, so the widened value can be compared with ==.
  d.parameters = {TrackingParameter("text", "a"),          TrackingParameter("none", static_cast<const char*>(nullptr)),
                  TrackingParameter("i32", int32_t{-7}),   TrackingParameter("i64", int64_t{1} << 40),
                  TrackingParameter("f32", 0.5f),          TrackingParameter("f64", 2.25),
                  TrackingParameter("flag", true)};
  event_->Raise(d);
  ASSERT_EQ(backend_->events().size(), 1u);
  const auto& p = backend_->events()[0].parameters;
  ASSERT_EQ(p.size(), 5u) << "nothing and the bool are dropped";
  EXPECT_EQ(p[0].name, "text");
  EXPECT_EQ(std::get<std::string>(p[0].value), "a");
  // "none" stood second and was dropped, so each later parameter moves up by one: i32 is at index
  // 1, i64 at 2, f32 at 3 and f64 at 4.
  EXPECT_EQ(p[1].name, "i32");
  EXPECT_EQ(std::get<int64_t>(p[1].value), -7) << "a 32-bit integer arrives as 64-bit";
  EXPECT_EQ(std::get<int64_t>(p[2].value), int64_t{1} << 40);
  EXPECT_EQ(std::get<double>(p[3].value), 0.5);
  EXPECT_EQ(std::get<double>(p[4].value), 2.25);
  // User properties: list order texts, "null" for empty, then the debug flag.
  const auto& props = backend_->userProperties();
  EXPECT_EQ(props.at("areas_name"), "null");
  EXPECT_EQ(props.at("lava_quest_level"), "-1");
  EXPECT_EQ(props.at("some_flag"), "False");
  EXPECT_EQ(props.at("debug"), "False");
}

TEST_F(SinkTest, AnUnavailableBackendGivesTwoWarningsAndNoCall) {
  AddSink();
  // SetUp left the flag true, so it has to be cleared before the record is raised.
  ready_->SetValue(false);
  LogCapture log;
  Typed<TrackingLoadingStartAnalytics>("loading_start")->TrackEvent(TrackName(EPlacement::none));
  EXPECT_TRUE(backend_->events().empty());
  EXPECT_TRUE(backend_->userProperties().empty());
  const std::string t = log.text();
  auto a = t.find("Firebase is not available, user properties will not be set.");
  auto b = t.find("Firebase is not available, event will not be logged.");
  ASSERT_NE(a, std::string::npos) << t;
  ASSERT_NE(b, std::string::npos) << t;
  // The position in the captured text gives the order: user properties are attempted before the
  // event.
  EXPECT_LT(a, b);
}

TEST_F(SinkTest, AFailingBackendIsLoggedAndTheGameGoesOn) {
  testsupport::ExpectLoggedError("Firebase Analytics Log Event Error: event rejected by the ba");
  testsupport::ExpectLoggedError("Firebase Analytics Set Property Error: user property rejecte");
  AddSink();
  // Each backend call now fails. Both error texts are expected from a single record, so a failing
  // property call must not keep the event call from being tried.
  backend_->SetScript({.failCalls = true});
  LogCapture log;
  EXPECT_NO_THROW(Typed<TrackingAdjustAnalytics>("adjust")->TrackEvent(1.25, "USD"));
  EXPECT_TRUE(log.Has("Firebase Analytics Log Event Error: ")) << log.text();
  EXPECT_TRUE(log.Has("Firebase Analytics Set Property Error: ")) << log.text();
}

TEST_F(SinkTest, DisabledAssetOrDisabledSinkReportsNothing) {
  // The realtime road is on as well, so that silence can be checked on both outputs.
  TrackingSystem* sink = AddSink(true);
  auto* a = Typed<TrackingLoadingStartAnalytics>("loading_start");
  a->isTrackingEnabled = false;
  a->TrackEvent("x");
  EXPECT_TRUE(backend_->events().empty());
  EXPECT_TRUE(ingest_->posted().empty());
  a->isTrackingEnabled = true;
  sink->gameObject()->SetActive(false);
  a->TrackEvent("x");
  EXPECT_TRUE(backend_->events().empty()) << "records raised while the sink is disabled are lost";
  sink->gameObject()->SetActive(true);
  a->TrackEvent("x");
  // One event and not more: the records raised while the asset or the sink was off are not queued
  // and sent later.
  EXPECT_EQ(backend_->events().size(), 1u);
}

TEST_F(SinkTest, WithoutABackendTheDebugDumpIsTheOnlyOutput) {
  AnalyticsPlatform::SetBackend(nullptr);
  TrackingSystem* sink = AddSink();
  LogCapture log;
  auto* a = Typed<TrackingLoadingStartAnalytics>("loading_start");
  a->TrackEvent("menu");
  // This check has to come before debug mode is switched on, since the same capture goes on
  // collecting and the next record does log the name.
  EXPECT_FALSE(log.Has("loading_start")) << "no output at all without debug mode";
  sink->isDebugMode = true;
  a->TrackEvent("menu");
  EXPECT_TRUE(log.Has("--------------------------------Event: loading_start-----------------------------------------------"));
  EXPECT_TRUE(log.Has("Parameter: placement = menu"));
  EXPECT_TRUE(log.Has("Property: areas_name = null"));
  EXPECT_TRUE(log.Has("Property: debug = False"));
}

// Context sources as the decoration and race features will provide them.
class FakeDecoration : public engine::Asset, public ITrackingAreasSource {
 public:
  std::optional<std::string> GetAreasName() override { return "room3_7"; }
};
// LevelCurrent() gives 4 even while the race is not running, so a -1 in the context variable can
// only come from the sink asking IsRunning() first.
class FakeRace : public engine::Asset, public ITrackingRaceSource {
 public:
  bool running = false;
  bool IsRunning() override { return running; }
  int32_t LevelCurrent() override { return 4; }
};

TEST_F(SinkTest, ContextVariablesAreRefreshedBeforeEachRecordWithFallbacksWhenAbsent) {
  // Both sources are created before AddSink because the sink loads them by key when it starts.
  auto* race = assets().Create<FakeRace>("test/race");
  assets().Create<FakeDecoration>("test/decoration");
  buildKey_ = "test/decoration";
  raceKey_ = "test/race";
  AddSink();
  auto* a = Typed<TrackingLoadingStartAnalytics>("loading_start");
  // A stale value: finding -1 afterwards proves that the variable was overwritten by the refresh
  // and did not just keep its default.
  race_->SetValue(99);
  a->TrackEvent("menu");
  EXPECT_EQ(areas_->GetValue(), "room3_7");
  EXPECT_EQ(race_->GetValue(), -1) << "a race that does not run";
  race->running = true;
  a->TrackEvent("menu");
  EXPECT_EQ(race_->GetValue(), 4);
  // The property already holds the new level for the same record, so the refresh must happen
  // before the properties are sent.
  EXPECT_EQ(backend_->userProperties().at("lava_quest_level"), "4");
}

TEST_F(SinkTest, MissingContextAssetsAreLoggedOnceAtStartAndRecordsStillGoOut) {
  testsupport::ExpectLoggedError("[AssetDatabase]");
  buildKey_ = "missing/decoration";
  raceKey_ = "missing/race";
  // Opened before AddSink, since the messages about missing assets are logged while the sink
  // starts.
  LogCapture log;
  AddSink();
  EXPECT_TRUE(log.Has("decoration data 'missing/decoration' is missing"));
  auto* a = Typed<TrackingLoadingStartAnalytics>("loading_start");
  a->TrackEvent("menu");
  a->TrackEvent("menu");
  EXPECT_EQ(backend_->events().size(), 2u);
  EXPECT_EQ(race_->GetValue(), -1);
  EXPECT_EQ(log.Count("[TrackingSystem] daily race data"), 1u) << "loaded once, when the sink starts";
}

TEST_F(SinkTest, TypedAssetsSendTheirParametersInTableOrder) {
  AddSink();
  // Reads the names of the latest event, so call it only after a record has arrived; back() on an
  // empty list is undefined.
  auto names = [&] {
    std::vector<std::string> n;
    for (auto& p : backend_->events().back().parameters) n.push_back(p.name);
    return n;
  };
  Typed<TrackingAdBannerImpressionRemoteAnalytics>("banner")->TrackEvent("banner", "max", "net", "menu", 1, 0.01,
                                                                          "auto", "USD");
  EXPECT_EQ(names(), (std::vector<std::string>{"ad_format", "ad_platform", "ad_network", "placement", "is_show",
                                               "value", "refresh_type", "currency"}));
  Typed<TrackingAdRequestAnalytics>("request")->TrackEvent("inter", "win_popup", 1, 350);
  EXPECT_EQ(names(), (std::vector<std::string>{"ad_format", "placement", "is_load", "load_time"}));
  // Seventeen arguments give sixteen names. The nullopt after the result is lose_by, so
  // match_total follows result directly.
  Typed<TrackingLevelEndAnalytics>("level_end")
      ->TrackEvent(5, 2, "normal", "home", 1, 0, 100, 200, 1.5f, 0.25f, 3, 4, 2, TrackName(ELevelResult::win),
                   std::nullopt, 9, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"level", "loop_by", "mode", "play_type", "play_index", "lose_index",
                                               "total_duration_start", "total_duration_end", "play_duration",
                                               "remain_duration", "max_item", "total_item", "cleared_item", "result",
                                               "match_total", "combo_count"}))
      << "texts without value (lose_by) and nothing else are dropped by the backend";
  // Index 8 is play_duration, passed as 1.5f and widened to double.
  EXPECT_EQ(std::get<double>(backend_->events().back().parameters[8].value), 1.5);
}

// Supplies the level number (showed) and the level id (loop) separately. The level-start asset
// reaches it through the key in gameModeSetup, which is why TrackEvent takes no level.
class FakeMode : public engine::Asset, public ITrackingModeSource {
 public:
  int32_t showed = 1, loop = 1;
  int32_t LevelShowedCurrent() override { return showed; }
  int32_t LevelLoopByCurrent() override { return loop; }
};

TEST_F(SinkTest, LoopByIsTheLevelIdOnlyWhenItIsBelowTheLevelNumber) {
  AddSink();
  auto* mode = assets().Create<FakeMode>("test/mode");
  auto* start = Typed<TrackingLevelStartAnalytics>("level_start");
  start->gameModeSetup = "test/mode";
  // For 30 shown with id 12 the record says level 30, loop_by 12. Equal values such as 12 and 12
  // give 0, and so does an id above the number, as with 5 and 9. The pair 101 and 100 checks the
  // smallest difference that still counts as a loop.
  struct Case {
    int32_t showed, loop, level, loopBy;
  } cases[] = {{12, 12, 12, 0}, {30, 12, 30, 12}, {1, 1, 1, 0}, {5, 9, 5, 0}, {101, 100, 101, 100}};
  for (const auto& c : cases) {
    mode->showed = c.showed;
    mode->loop = c.loop;
    start->TrackEvent(1, 0, 0, 3, 3);
    const auto& p = backend_->events().back().parameters;
    // Parameter 0 is the level number and parameter 1 is loop_by.
    EXPECT_EQ(std::get<int64_t>(p[0].value), c.level) << c.showed << "/" << c.loop;
    EXPECT_EQ(std::get<int64_t>(p[1].value), c.loopBy) << c.showed << "/" << c.loop;
  }
  EXPECT_EQ(LoopBy(12, 12), 0);
  EXPECT_EQ(LoopBy(30, 12), 12);
}

// ---- level counters ----

TEST_F(AnalyticsTest, LevelCountersLiveInTheStoreUnderTheirKeys) {
  auto* h = assets().Create<LevelDataHelper>("analytics/level_data_helper");
  EXPECT_EQ(h->GetPlayCount(3, "normal"), 0);
  h->AddPlayCount(3, "normal");
  // The key is built from mode, level and counter name. The default of -1 tells a missing key
  // apart from a stored 0.
  EXPECT_EQ(Data::Get<int32_t>("level_data_normal_3_user_play", -1), 1);
  h->AddPlayCount(3, "normal");
  EXPECT_EQ(Data::Get<int32_t>("level_data_normal_3_user_play", -1), 2);
  // Easy to confuse with AddPlayCount: this one writes the "play_count" key, while AddPlayCount
  // writes "user_play".
  h->AddPlayLevelCount(3, "normal");
  h->AddPlayLevelLoseCount(3, "daily");
  EXPECT_EQ(Data::Get<int32_t>("level_data_normal_3_play_count", -1), 1);
  EXPECT_EQ(Data::Get<int32_t>("level_data_daily_3_play_lose_count", -1), 1);
  EXPECT_EQ(h->GetPlayLevelLoseCount(3, "normal"), 0) << "modes count apart";
}

// ---- feature timers ----

// A store that counts writes, standing in for the progress file's service.
class CountingStore : public IDataService {
 public:
  // Returns a pointer into the map, or nullptr for an unknown key. The pointer stays valid while
  // other keys are added, but not after its own key is removed.
  const DataValue* Find(std::string_view key) const override {
    auto it = map_.find(std::string(key));
    return it == map_.end() ? nullptr : &it->second;
  }
  void Put(std::string_view key, DataValue value) override {
    // Counts each Put, even one that stores an unchanged value, so a write on every frame cannot
    // go unnoticed.
    ++writes;
    map_[std::string(key)] = std::move(value);
  }
  void Remove(std::string_view key) override { map_.erase(std::string(key)); }
  bool Contains(std::string_view key) const override { return map_.count(std::string(key)) > 0; }
  bool Save() override { return true; }
  bool FlushPendingSave() override { return true; }
  std::string Export() const override { return "{}"; }
  bool Update(std::string_view) override { return false; }
  int writes = 0;

 private:
  std::map<std::string, DataValue> map_;
};

TEST_F(AnalyticsTest, FeatureTimersCountInMemoryAndWriteTheVariableOnlyAtClose) {
  auto store = std::make_shared<CountingStore>();
  // The counting store is installed before the persistent variable is first set. The test keeps
  // its own shared pointer to read the counter.
  Data::Initialize(store);
  auto* open = assets().Create<FeatureOpenEvent>("analytics/feature_open");
  auto* close = assets().Create<FeatureCloseEvent>("analytics/feature_close");
  auto* duration = assets().Create<FloatVariable>("test/jigsaw_duration");
  duration->_persistWithGameData = true;  // even a persistent variable is not written per frame
  duration->_dataKey = "jigsaw_duration";
  auto* fm = Add<FeatureManager>("FeatureManager", [&](FeatureManager& m) {
    m.tick = true;
    m.featureOpenEvent = open;
    m.featureCloseEvent = close;
  });
  Frames(1);
  // A leftover value that the open must clear. It is set before Listen, so this change is not part
  // of raised.
  duration->SetValue(7.0f);
  int raised = 0;
  auto sub = duration->Listen([&] { ++raised; });

  open->Raise({"jigsaw", duration});
  EXPECT_EQ(duration->GetValue(), 0.0f);
  // Taken after the open, because zeroing the persistent variable may itself write to the store.
  int writesAfterOpen = store->writes;
  Frames(60);
  // If this restarted the timer, the close would report about 1 second instead of 2, and raised
  // would reach 3.
  open->Raise({"jigsaw", duration});  // a second open keeps the running timer
  Frames(60);
  EXPECT_EQ(store->writes, writesAfterOpen) << "no store write while the timer runs";
  EXPECT_EQ(fm->RunningCount(), 1u);

  // Closing a feature that was never opened is ignored and leaves the running timer alone.
  close->Raise({"never_opened"});
  EXPECT_EQ(fm->RunningCount(), 1u);
  close->Raise({"jigsaw"});
  EXPECT_EQ(fm->RunningCount(), 0u);
  EXPECT_NEAR(duration->GetValue(), 2.0f, 0.05f) << "120 frames of 1/60 s";
  EXPECT_EQ(raised, 2) << "zeroed at the first open, set once at close";

  // Paused time does not count.
  open->Raise({"jigsaw", duration});
  // At scale 0 the 30 frames add no time. The variable held about 2.0 from the last close, so the
  // final 0 shows both that reopening cleared it and that the pause was not counted.
  engine::Time::SetTimeScale(0);
  Frames(30);
  engine::Time::SetTimeScale(1);
  close->Raise({"jigsaw"});
  EXPECT_EQ(duration->GetValue(), 0.0f);
}

}  // namespace
