// The start-up chain over the game's own scenes: present -> services -> loading -> menu or
// gameplay, on the virtual clock, with the analytics-ready and remote-configuration flags set by
// the test at chosen times.
#include "StartupTestSupport.h"
#include "engine/scene/SceneLoader.h"
#include "framework/variables/Variables.h"
#include "services/analytics/TrackingData.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/popups/PopupManager.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"
#include "support/LogCheck.h"

using namespace startuptest;
using game::AssetCatalogue;

namespace {

// Distinct from kNever, although both fail the `>= 0` tests in the frame loop. This value alone
// makes the test set the flag before the first scene loads.
constexpr double kBeforeStart = -2;

struct TimelineCase {
  const char* name;
  double analyticsReadyAt;  // kNever: never
  double configFetchedAt;   // kNever: never, kBeforeStart: already true when the game starts
  bool playOnFirstOpen;
  const char* scene;        // where the loading screen goes
  double switchFrom, switchTo;  // when that scene is activated
  int success;              // the one finish report
  int64_t msFrom, msTo;
  bool preloaded;           // activated from the preload rather than loaded at the switch
};

// The rows fit a loading screen with a minimum of 5 s and a maximum of 15 s: ready at 2 gives 5,
// ready at 7 gives 7, and never ready gives 15 with success 0. The reported duration counts from
// the loading's own start, a little after the clock's zero, so a flag set at 7 s gives at most
// 7000 ms. Without the configuration nothing is preloaded, and the switch window is slightly
// wider.
const TimelineCase kTimeline[] = {
    {"ReadyAt2sGivesMenuAt5s", 2, 1, false, "menu", 5.0, 5.15, 1, 4960, 5040, true},
    {"NeverReadyGivesTheSwitchAt15s", kNever, 1, false, "menu", 15.0, 15.15, 0, 14960, 15040, true},
    {"ReadyAt7sCompletesAt7s", 7, 1, false, "menu", 7.0, 7.15, 1, 6900, 7000, true},
    {"ConfigDoneBeforeTheScreenStillPreloads", 2, kBeforeStart, false, "menu", 5.0, 5.15, 1, 4960, 5040, true},
    {"ConfigNeverFetchedLoadsAtTheSwitch", 2, kNever, false, "menu", 5.0, 5.2, 1, 4960, 5040, false},
    {"FirstOpenWithTheOptionPlaysAtOnce", 2, 1, true, "gameplay", 5.0, 5.15, 1, 4960, 5040, true},
};

void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

class StartupTimelineTest : public StartupTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(StartupTimelineTest, ReachesTheNextSceneOnTime) {
  const TimelineCase& c = GetParam();
  UseGameContent();
  StartEngine();
  auto* ready = assets().Load<game::BoolVariable>("analytics/is_firebase_initialized");
  auto* fetched = assets().Load<game::BoolVariable>("remoteconfig/is_fetch_data_complete");
  auto* playAtOnce = assets().Load<game::BoolVariable>("variables/is_play_game_when_first_open");
  auto* reports = assets().Load<game::TrackingEvent>("analytics/tracking_event");
  ASSERT_TRUE(ready && fetched && playAtOnce && reports);
  // The loading reports reach the analytics sink as records on the shared tracking event.
  struct Finish {
    std::string placement;
    int64_t success = -1, durationMs = -1;
  };
  std::vector<Finish> finishes;
  int starts = 0;
  // Attached before the first scene loads, so no report of the chain can be missed.
  auto reportSub = reports->Listen([&](const game::TrackingData& d) {
    if (d.eventName == "loading_start") ++starts;
    if (d.eventName != "loading_finish") return;
    Finish f;
    for (const auto& p : d.parameters) {
      // The type is tested before std::get, which would throw on another alternative. A parameter
      // of the wrong type therefore leaves its default and shows up as a failed expectation.
      if (p.Name() == "placement" && std::holds_alternative<std::string>(p.Value())) f.placement = std::get<std::string>(p.Value());
      if (p.Name() == "is_load" && std::holds_alternative<int64_t>(p.Value())) f.success = std::get<int64_t>(p.Value());
      if (p.Name() == "load_time" && std::holds_alternative<int64_t>(p.Value())) f.durationMs = std::get<int64_t>(p.Value());
    }
    finishes.push_back(f);
  });
  playAtOnce->SetValue(c.playOnFirstOpen);
  if (c.configFetchedAt == kBeforeStart) fetched->SetValue(true);

  ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
  // The limit is on the game clock and lies beyond the latest switch window, 15.15 s, so late
  // duplicates of a report or an activation would be seen too.
  while (Now() < 17) {
    // Written only while the flag is false, which normally means once. If something clears it
    // after its time has come, the next frame sets it again.
    if (c.analyticsReadyAt >= 0 && Now() >= c.analyticsReadyAt && !ready->GetValue()) ready->SetValue(true);
    if (c.configFetchedAt >= 0 && Now() >= c.configFetchedAt && !fetched->GetValue()) fetched->SetValue(true);
    Frames();
  }

  EXPECT_EQ(Activations("present"), 1);
  EXPECT_EQ(Activations("services"), 1);
  EXPECT_EQ(Activations("loading"), 1);
  // Gives -1 when the scene was never activated, which then fails the lower bound.
  const double at = ActivatedAt(c.scene);
  EXPECT_GE(at, c.switchFrom);
  EXPECT_LE(at, c.switchTo);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", c.scene})) << "present and loading are gone";

  ASSERT_EQ(finishes.size(), 1u) << "one finish report per loading";
  EXPECT_EQ(finishes[0].success, c.success);
  EXPECT_GE(finishes[0].durationMs, c.msFrom);
  EXPECT_LE(finishes[0].durationMs, c.msTo);
  EXPECT_EQ(finishes[0].placement, "loading");
  // The start report is expected only when the backend becomes ready, while the finish report is
  // expected even when it never does.
  EXPECT_EQ(starts, c.analyticsReadyAt >= 0 ? 1 : 0);

  EXPECT_EQ(AssetCatalogue::StartedCount(std::string("scene:") + c.scene), 1u) << "the scene is loaded once";
  // The catalogue counts activating a preloaded scene separately from loading it. A row without a
  // preload must show one load and no such activation.
  EXPECT_EQ(AssetCatalogue::StartedCount(std::string("activate:") + c.scene), c.preloaded ? 1u : 0u);
  EXPECT_EQ(game::FrameRate::Target(), 60);
  EXPECT_EQ(LogCount("WaitFirebaseInitialized"), 0) << "the wait's end is not an error";
  EXPECT_EQ(LogCount("Unload loading scene"), 0);
}

INSTANTIATE_TEST_SUITE_P(Timeline, StartupTimelineTest, ::testing::ValuesIn(kTimeline),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, PlayAndHomeButtonsGoBetweenMenuAndGameplay) {
  UseGameContent();
  StartEngine();
  ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
  // The analytics start-up clears the flag when the services come up; the backend is ready soon after.
  RunUntil(0.5);
  assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
  // The flag is set well before the 5 s minimum, so the menu is due just after 5 s and has settled
  // by now.
  RunUntil(5.5);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  // Joins the registered layer names in the fixed order of the list, whatever order they
  // registered in. Comparing the whole string also proves that the layer not named is absent.
  auto layers = [] {
    std::string out;
    for (const char* name : {"Menu", "GamePlay", "Overlay"})
      if (game::PopupManagerRegister::Has(name)) out += std::string(out.empty() ? "" : " ") + name;
    return out;
  };
  EXPECT_EQ(layers(), "Menu Overlay");

  // Calls the button's click handler directly, without any pointer hit test. The object is looked
  // up on each press because every switch brings in a new scene's canvas. A failed ASSERT leaves
  // only the lambda, hence the ASSERT_NO_FATAL_FAILURE around its calls.
  auto press = [&](const char* path) {
    auto* obj = world().Find(path);
    ASSERT_NE(obj, nullptr) << path;
    auto* button = obj->GetComponent<game::ButtonUI>();
    ASSERT_NE(button, nullptr) << path;
    button->OnPointerClick(engine::PointerEventData{});
  };
  ASSERT_NO_FATAL_FAILURE(press("Canvas/PlayButton"));
  // RunUntil takes a time on the game clock, not a duration: from 5.5 this allows half a second
  // for the switch.
  RunUntil(6);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
  EXPECT_EQ(assets().Load<game::StringVariable>("variables/scene_current_name")->GetValue(), "gameplay");
  EXPECT_EQ(layers(), "GamePlay Overlay");
  ASSERT_NO_FATAL_FAILURE(press("Canvas/HomeButton"));
  RunUntil(6.5);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
}

TEST_F(StartupTest, AFailedServicesLoadIsLoggedAndEndsTheProgram) {
  testsupport::ExpectLoggedError("[AppStart]");
  testsupport::ExpectLoggedError("[SceneLoader]");
  Write("scenes/present.json", R"({"objects": [{"name": "AppStart", "components": [{"type": "AppStart"}]}]})");
  // An unknown component type makes this scene fail to load. The loading scene below is valid, so
  // its count of zero comes from the chain stopping and not from a second failure.
  Write("scenes/services.json", R"({"objects": [{"name": "Services", "components": [{"type": "NoSuchComponent"}]}]})");
  Write("scenes/loading.json", R"({"objects": []})");
  StartEngine();
  ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
  Frames(10);
  // The exit is recorded as a request with a code and a message, so the test can go on and inspect
  // it. ResetShellState clears it between tests.
  EXPECT_TRUE(game::AppExit::Requested());
  EXPECT_NE(game::AppExit::Code(), 0);
  EXPECT_NE(game::AppExit::Message().find("\"services\""), std::string::npos) << game::AppExit::Message();
  EXPECT_EQ(LogCount("[AppStart]"), 1);
  EXPECT_EQ(AssetCatalogue::StartedCount("scene:loading"), 0u) << "nothing is loaded on top of a missing services scene";
}

TEST_F(StartupTest, OnlineServicesFailureOnlyWarns) {
  UseGameContent();
  // Must be set before the chain calls Initialize, which copies the value and delivers it later
  // through the main-thread queue.
  services_->initError = platform::ServiceError::Offline;
  StartEngine();
  ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
  Frames(10);
  EXPECT_EQ(services_->initCalls, 1);
  EXPECT_EQ(LogCount("Online services failed to initialize: Offline"), 1);
  // ActivatedAt gives -1 for a scene never activated, so this checks that the chain went on to the
  // loading screen despite the error.
  EXPECT_EQ(ActivatedAt("loading") >= 0, true);
  EXPECT_FALSE(game::AppExit::Requested());
}

struct SettingsCase {
  const char* name;
  const char* file;  // nullptr: no file
  int frameRate;
  bool debug;
  int warnings;
};

// Every row that cannot be used falls back to 60 and false with one warning. A rate of -5 is
// refused in the same way, although its file parses and has the right type.
const SettingsCase kSettings[] = {
    {"Shipped", R"({"type": "GameSettings", "targetFrameRate": 60, "isDebug": false})", 60, false, 0},
    {"Custom", R"({"type": "GameSettings", "targetFrameRate": 30, "isDebug": true})", 30, true, 0},
    {"Missing", nullptr, 60, false, 1},
    {"Truncated", R"({"type": "GameSettings", "targetFr)", 60, false, 1},
    {"WrongType", R"({"type": "BoolVariable"})", 60, false, 1},
    {"NegativeRate", R"({"type": "GameSettings", "targetFrameRate": -5})", 60, false, 1},
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class GameSettingsTest : public StartupTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(GameSettingsTest, ReadsTheAssetOnceAndFallsBack) {
  const SettingsCase& c = GetParam();
  // a missing or unreadable asset is the loader's error; the other fallbacks only warn
  if (c.warnings && (!c.file || std::string(c.name) == "Truncated")) testsupport::ExpectLoggedError("[AssetDatabase]");
  if (c.file) Write("settings/game_settings.json", c.file);
  StartEngine();
  // Three rounds make six reads, yet one load and at most one warning are expected below. The
  // fallback must therefore be remembered like a good asset, or each read would load and warn
  // again. SetUp's reset makes the load count start afresh for each row.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(game::GameSettingsStatic::TargetFramerate(), c.frameRate);
    EXPECT_EQ(game::GameSettingsStatic::IsDebug(), c.debug);
  }
  EXPECT_EQ(game::GameSettingsStatic::LoadCount(), 1);
  EXPECT_EQ(LogCount("[GameSettings]"), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(Settings, GameSettingsTest, ::testing::ValuesIn(kSettings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
