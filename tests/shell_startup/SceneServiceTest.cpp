// Scene switching over two small scenes: preloads, switches, the cache and the one-switch rule.
#include "StartupTestSupport.h"
#include "engine/scene/SceneLoader.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "shell/scenes/SceneService.h"
#include "support/LogCheck.h"

using namespace startuptest;
using game::AssetCatalogue;

namespace {

class SceneServiceTest : public StartupTest {
 protected:
  // Writes two one-object scenes and a "svc" scene whose SceneService is wired to the two events
  // and the variable, then loads those same assets by key so a test can drive and observe the
  // service. The ASSERTs here return only from this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  void Start(const char* mode = "AssetPack") {
    Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
    Write("scenes/b.json", R"({"objects": [{"name": "B"}]})");
    Write("events/pre.json", R"({"type": "StringGameEvent"})");
    Write("events/load.json", R"({"type": "StringGameEvent"})");
    Write("variables/current.json", R"({"type": "StringVariable"})");
    WriteJson("scenes/svc.json", {{"objects", {{{"name", "Services"},
                                               {"components", {{{"type", "SceneService"},
                                                                {"preLoadSceneEvent", "events/pre"},
                                                                {"loadSceneEvent", "events/load"},
                                                                {"sceneCurrentName", "variables/current"},
                                                                {"sceneLoadMode", mode}}}}}}}});
    StartEngine();
    ASSERT_TRUE(engine::SceneLoader::Load(world(), "svc"));
    service = world().Find("Services")->GetComponent<game::SceneService>();
    preload = assets().Load<game::StringGameEvent>("events/pre");
    load = assets().Load<game::StringGameEvent>("events/load");
    current = assets().Load<game::StringVariable>("variables/current");
    ASSERT_TRUE(service && preload && load && current);
    // Gives the service one frame in its scene before a test raises the first event.
    Frames();
  }
  /// How many copies of `scene` exist (loaded or held back).
  int Copies(const std::string& scene) {
    auto live = LiveScenes();
    return int(std::count(live.begin(), live.end(), scene));
  }

  game::SceneService* service = nullptr;
  game::StringGameEvent* preload = nullptr;
  game::StringGameEvent* load = nullptr;
  game::StringVariable* current = nullptr;
};

// Runs the same expectations for both values of `sceneLoadMode`, since switching should look alike
// from outside in either mode.
class SceneServiceModeTest : public SceneServiceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneServiceModeTest, PreloadThenSwitchActivatesTheSceneWithoutLoadingItAgain) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
  preload->Raise("a");
  Frames(3);
  EXPECT_EQ(Copies("a"), 1);
  EXPECT_EQ(Activations("a"), 0) << "a preload stays hidden";
  EXPECT_EQ(service->CachedScene(), "a");

  load->Raise("a");
  Frames(3);
  EXPECT_EQ(Activations("a"), 1);
  EXPECT_EQ(Copies("a"), 1);
  EXPECT_EQ(service->CurrentScene(), "a");
  EXPECT_EQ(current->GetValue(), "a");
  EXPECT_TRUE(service->CachedScene().empty());
  // One started load over the preload and the switch together shows that the switch reused the
  // hidden copy. The catalogue's count is compared in this mode only.
  if (std::string(GetParam()) == "AssetPack") {
    EXPECT_EQ(AssetCatalogue::StartedCount("scene:a"), 1u);
  }
}

TEST_P(SceneServiceModeTest, SwitchingToTheCurrentSceneLoadsItAgain) {
  ASSERT_NO_FATAL_FAILURE(Start(GetParam()));
  load->Raise("a");
  Frames(3);
  load->Raise("a");
  Frames(3);
  // Two activations with one copy left mean that the scene was really loaded anew and the earlier
  // copy went away, rather than the second request being ignored.
  EXPECT_EQ(Activations("a"), 2);
  EXPECT_EQ(Copies("a"), 1);
  EXPECT_EQ(service->CurrentScene(), "a");
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneServiceModeTest, ::testing::Values("AssetPack", "BuiltIn"));

TEST_F(SceneServiceTest, TwoSwitchesInOneFrameDropTheSecond) {
  ASSERT_NO_FATAL_FAILURE(Start());
  load->Raise("a");
  // No frame runs between the two raises, so the first switch is still pending. The second is
  // refused inside Raise itself, which is why the log line can be checked before the next frame.
  load->Raise("b");
  EXPECT_EQ(LogCount("switch to 'b' dropped"), 1);
  Frames(4);
  EXPECT_EQ(service->CurrentScene(), "a");
  // Still zero after four frames: the refused switch was discarded, not queued to run later.
  EXPECT_EQ(AssetCatalogue::StartedCount("scene:b"), 0u);
  EXPECT_FALSE(service->IsSwitching());

  // Once the first has finished, the next switch runs and unloads the previous scene.
  load->Raise("b");
  Frames(4);
  EXPECT_EQ(service->CurrentScene(), "b");
  EXPECT_EQ(current->GetValue(), "b");
  // "svc" stays loaded through both switches; a switch replaces only the scene that an earlier
  // switch brought in.
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"svc", "b"}));
}

TEST_F(SceneServiceTest, SwitchingElsewhereUnloadsTheHiddenPreloadFirst) {
  ASSERT_NO_FATAL_FAILURE(Start());
  preload->Raise("a");
  Frames(3);
  bool preloadGoneWhenBArrived = false;
  // Replaces the recorder installed by StartEngine, so Activations and ActivatedAt see nothing
  // from here on. The order has to be caught at the moment "b" activates, because the final list
  // of scenes would be the same if "a" were unloaded afterwards.
  world().onSceneActivated = [&](engine::Scene& s) {
    if (s.name() == "b") preloadGoneWhenBArrived = world().GetScene("a") == nullptr;
  };
  load->Raise("b");
  Frames(4);
  EXPECT_TRUE(preloadGoneWhenBArrived);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"svc", "b"}));
  EXPECT_TRUE(service->CachedScene().empty());
}

TEST_F(SceneServiceTest, PreloadingALoadedSceneDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  load->Raise("a");
  Frames(3);
  preload->Raise("a");
  Frames(3);
  EXPECT_TRUE(service->CachedScene().empty());
  // The one started load belongs to the switch; the preload request added none.
  EXPECT_EQ(AssetCatalogue::StartedCount("scene:a"), 1u);
}

TEST_F(SceneServiceTest, AFailedSwitchIsLoggedAndTheNextOneRuns) {
  testsupport::ExpectLoggedError("[SceneService]");
  ASSERT_NO_FATAL_FAILURE(Start());
  load->Raise("a");
  Frames(3);
  // No scene file of this name was written. The failure must also end the switching state, or the
  // later switch to "b" would be dropped as a second one.
  load->Raise("missing");
  Frames(3);
  EXPECT_EQ(LogCount("switch to 'missing' failed"), 1);
  EXPECT_FALSE(service->IsSwitching());
  EXPECT_EQ(service->CurrentScene(), "a") << "the current scene stays";
  load->Raise("b");
  Frames(4);
  EXPECT_EQ(service->CurrentScene(), "b");
}

TEST_F(SceneServiceTest, AFailedPreloadIsLoggedAtTheSwitchWhichThenLoadsNothing) {
  testsupport::ExpectLoggedError("Failed to load preloaded scene 'missing': no scene for key m");
  ASSERT_NO_FATAL_FAILURE(Start());
  preload->Raise("missing");
  Frames(3);
  load->Raise("missing");
  Frames(3);
  // A single line covers both steps: the preload's failure is reported once, and the switch does
  // not try a load of its own that would fail again. The empty cache and the cleared switching
  // flag show that nothing is left behind to block later requests.
  EXPECT_EQ(LogCount("Failed to load preloaded scene 'missing'"), 1);
  EXPECT_TRUE(service->CachedScene().empty());
  EXPECT_FALSE(service->IsSwitching());
}

// An empty name must be turned away on both events, leaving no switch in progress, no cached name
// and no load started.
TEST_F(SceneServiceTest, EmptyNamesAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(Start());
  load->Raise("");
  preload->Raise("");
  Frames(2);
  EXPECT_FALSE(service->IsSwitching());
  EXPECT_TRUE(service->CachedScene().empty());
  EXPECT_EQ(AssetCatalogue::StartedCount("scene"), 0u);
}

}  // namespace
