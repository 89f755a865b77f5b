// Whole frames of playing skeletons: nothing allocated once warm, and files that change or break
// under a running game.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "../AllocationCounter.h"
#include "engine/anim/SkeletonAnimation.h"
#include "tests/anim/AnimTestSupport.h"
#include "support/LogCheck.h"

namespace animtest {
namespace {

using Frames = AnimFixture;

TEST_F(Frames, PlayingAndDrawingAllocatesNothingOnceWarm) {
  RecordingRenderer renderer;
  // Room for the recorder's own list, so that its growth is not counted against the engine.
  renderer.quads.reserve(256);
  engine.SetRenderer(&renderer);
  int steps = 0;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = scene->CreateObject("king");
    o->transform().SetPosition({-300.0f + 300 * i, 0});
    auto* sa = o->AddComponent<SkeletonAnimation>();
    sa->skeletonData = engine.assets().Load<SkeletonData>("skeletons/king");
    ASSERT_NE(sa->state(), nullptr);
    sa->state()->onEvent = [&](TrackEntry&, const EventKey&) { ++steps; };
    sa->SetAnimation(0, i == 0 ? "walk" : "idle", true);  // attachment switches, events, loops
    // A second track on top of the first, so each frame advances and applies two animations per
    // king.
    sa->SetAnimation(1, "push", true);
  }
  // Two seconds of warm-up let buffers reach their working size. The Scope must come after it,
  // because it notes the allocation count when it is constructed; the four seconds that follow are
  // the ones measured.
  for (int i = 0; i < 120; ++i) engine.Frame(1 / 60.f);
  test_alloc::Scope scope;
  for (int i = 0; i < 240; ++i) engine.Frame(1 / 60.f);
  // The counter sees operator new across the whole binary, so an allocation in the engine, a
  // callback or the recorder would fail this.
  EXPECT_EQ(scope.made(), 0);
  EXPECT_GT(steps, 0);
  // Guards against passing because nothing happened: events must have fired, and the last frame
  // alone must hold over 60 quads, more than 20 per king on average.
  EXPECT_GT(renderer.quads.size(), 60u);
}

// Characters start clips all the time (a push, an idle, a cheer): once each clip has been played,
// starting them again allocates nothing either.
TEST_F(Frames, StartingClipsAgainAllocatesNothingOnceWarm) {
  GameObject* o = scene->CreateObject("king");
  auto* sa = o->AddComponent<SkeletonAnimation>();
  sa->skeletonData = engine.assets().Load<SkeletonData>("skeletons/king");
  ASSERT_NE(sa->state(), nullptr);
  const char* clips[] = {"walk", "idle", "push"};
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Starts a clip on every tenth frame in turn: walk at 0, idle at 10, push at 20, walk again
      // at 30.
      if (i % 10 == 0) sa->SetAnimation(0, clips[(i / 10) % 3], true);
      engine.Frame(1 / 60.f);
    }
  };
  // 120 frames make 12 starts, four of each clip, so each change from one clip to the next has
  // already happened before counting begins. The measured run makes 24 more.
  play(120);
  test_alloc::Scope scope;
  play(240);
  EXPECT_EQ(scope.made(), 0);
  EXPECT_NE(sa->state()->GetCurrent(0).Get(), nullptr);
}

// Supplies a content folder of its own that a test can rewrite while an engine runs. It holds no
// engine, because the engine takes its content root from the config at construction.
class SkeletonFiles : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folders.
  SkeletonFiles() : root(std::filesystem::temp_directory_path() / ("anim_content_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root / "skeletons");
    std::filesystem::create_directories(root / "sprites");
    Write("sprites/dot.json", R"({"type": "Sprite", "shape": "circle", "width": 20, "height": 20})");
  }
  ~SkeletonFiles() override { std::filesystem::remove_all(root); }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next call reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  // The texts differ only in the animation's name, so finding a name in the model tells which
  // version of the file was read.
  static std::string SkeletonText(const std::string& animation) {
    return R"({"type": "SkeletonData", "bones": [{"name": "root"}],
               "slots": [{"name": "dot", "bone": "root", "attachment": "dot"}],
               "skins": {"default": {"dot": {"dot": {"sprite": "sprites/dot"}}}},
               "animations": {")" + animation + R"(": {"bones": {"root": {"rotate": [{"time": 0, "angle": 5}]}}}}})";
  }

  std::filesystem::path root;
};

TEST_F(SkeletonFiles, ReinitialiseWithReloadReadsTheFileAgainAndSurvivesABrokenOne) {
  testsupport::ExpectLoggedError("[SkeletonData]");
  Write("skeletons/dot.json", SkeletonText("first"));
  EngineConfig config;
  config.contentRoot = root.string();
  Engine engine(config);
  RecordingRenderer renderer;
  engine.SetRenderer(&renderer);
  Scene* scene = engine.world().CreateScene("files");
  auto* sa = scene->CreateObject("dot")->AddComponent<SkeletonAnimation>();
  sa->skeletonData = engine.assets().Load<SkeletonData>("skeletons/dot");
  ASSERT_NE(sa->skeleton(), nullptr);
  EXPECT_NE(sa->skeleton()->model().FindAnimation("first"), nullptr);

  Write("skeletons/dot.json", SkeletonText("second"));
  sa->Initialize(false);  // no reload: the data already read
  EXPECT_NE(sa->skeleton()->model().FindAnimation("first"), nullptr);
  // Passing true reads the file again, and the component is ready to play the new animation at
  // once.
  sa->Initialize(true);
  ASSERT_NE(sa->skeleton(), nullptr);
  EXPECT_NE(sa->skeleton()->model().FindAnimation("second"), nullptr);
  EXPECT_TRUE(sa->SetAnimation(0, "second", true));

  const std::string text = SkeletonText("third");
  // A third of the text stops inside the JSON, so it cannot parse.
  Write("skeletons/dot.json", text.substr(0, text.size() / 3));  // cut off mid-write
  sa->Initialize(true);
  // After a failed reload the component has no skeleton; it does not go on showing the previous
  // one.
  EXPECT_EQ(sa->skeleton(), nullptr);
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(renderer.quads.empty());

  std::filesystem::remove(root / "skeletons/dot.json");
  sa->Initialize(true);
  EXPECT_EQ(sa->skeleton(), nullptr);
  Write("skeletons/dot.json", SkeletonText("fourth"));
  // Recovers from both the broken and the deleted file with the same component and the same
  // skeletonData pointer; nothing is assigned again.
  sa->Initialize(true);
  ASSERT_NE(sa->skeleton(), nullptr);
  engine.Frame(1 / 60.f);
  // One slot with one attachment gives one quad, so the figure is drawn again.
  EXPECT_EQ(renderer.quads.size(), 1u);
}

}  // namespace
}  // namespace animtest
