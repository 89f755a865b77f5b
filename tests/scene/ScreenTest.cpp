// The shipped level scene prefabs: the stream drawn mid-level, and the board-fed targets, lasers and
// props answering the board's and the level's events, loaded through the demo scene file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SurfaceRenderer.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "gameplay/LevelBase.h"
#include "scene/core/BoardLink.h"
#include "scene/elements/BoardElements.h"
#include "scene/elements/ProgressElements.h"
#include "scene/goal/Checker.h"
#include "scene/lasers/Laser.h"
#include "scene/lasers/LaserGun.h"
#include "scene/props/Props.h"
#include "scene/spawn/Spawn.h"
#include "tests/scene/SceneFixture.h"
#include "support/ShotFolder.h"

namespace scenetest {
namespace {

class SceneScreen : public SceneFixture {
 protected:
  const testsupport::ShotFolder shots;  // the frames, logged so they can be looked at
  // Looks `path` up under each root in turn and stops at the first root where it resolves. If that
  // object has no T the result is null, even when a later root has a matching path, so callers
  // assert on the pointer before they use one that may be missing.
  template <class T>
  T* In(engine::Scene* s, const char* path) {
    for (auto& root : s->roots())
      if (engine::GameObject* o = root->Find(path)) return o->GetComponent<T>();
    return nullptr;
  }
};

// Samples every second pixel both ways, 270 x 480 points of the 540 x 960 surface, so the result
// is about a quarter of the true area. A pixel adds one at most: (0.9, 0.3, 0.2) counts as red,
// (0.3, 0.8, 0.9) as cyan, and white as neither because its red is too high for cyan and its green
// too high for red.
int ObjectPixels(engine::SurfaceRenderer& r) {
  int n = 0;
  for (int y = 0; y < 960; y += 2)
    for (int x = 0; x < 540; x += 2) {
      engine::Color c = r.PixelAt(x, y);
      const bool red = c.r > 0.7f && c.g < 0.45f && c.b < 0.5f;
      const bool cyan = c.b > 0.8f && c.g > 0.55f && c.r < 0.6f;
      n += red || cyan;
    }
  return n;
}

// One scene is carried through three phases whose order matters: eight seconds of play, then
// finish and win, then a loss. The bucket must be checked as frozen before the loss event, because
// that event is what releases it.
TEST_F(SceneScreen, TheDemoSceneStreamsIntoTheGoalAndItsTargetsAnswerTheBoardAndTheLevel) {
  engine::SurfaceRenderer renderer(540, 960);
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  // Set before the scene loads, so that whatever reads the target while starting up already finds
  // 100.
  engine_->assets().Load<game::IntVariable>("level/stats/total_item")->SetValue(100);  // the level's target
  auto result = engine::SceneLoader::Load(engine_->world(), "level_scene_demo");
  ASSERT_TRUE(result) << (result.errors.empty() ? "" : result.errors.front());
  engine::Scene* s = result.scene;
  auto& assets = engine_->assets();
  auto* points = assets.Load<game::IntVariable>("level/stats/level_point");
  auto* cleared = assets.Load<game::OnPieceClearableEvent>("events/board/piece_clearable");
  auto* setupTime = assets.Load<game::IntGameEvent>("level/events/set_up_time");
  auto* countdown = assets.Load<game::IntGameEvent>("level/events/time_count_down_update");
  auto* win = assets.Load<game::LevelWinEvent>("level/events/level_win");
  auto* finish = assets.Load<game::GameEvent>("level/events/level_finish");

  Frames(1);
  // A root that carries a camera itself replaces whatever the empty path gave; with several such
  // roots the last one wins.
  auto* camera = In<engine::Camera>(s, "");
  for (auto& root : s->roots())
    if (auto* c = root->GetComponent<engine::Camera>()) camera = c;
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->orthographicSize, 960, 0.5f) << "fitted to the 9:16 screen";
  setupTime->Raise(60);

  // Eight seconds of play: the board clears pieces of every colour, the countdown runs.
  for (int second = 1; second <= 8; ++second) {
    // Each second raises four events, at x = -100, -40, 20 and 80 for colours 0 to 3, which makes
    // 32 over the loop. The countdown goes from 59 to 52 in the same time.
    for (int color = 0; color < 4; ++color) cleared->Raise(game::PieceClearableInfo{{-100.0f + 60 * color, 200}, color});
    countdown->Raise(60 - second);
    Run(1);
  }
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "level_scene_demo_8s.png"));
  EXPECT_GT(points->Value(), 10) << "objects reached the goal";
  EXPECT_GT(ObjectPixels(renderer), 100) << "streamed objects drawn";

  auto* curtain = In<game::Curtain>(s, "Curtain");
  ASSERT_NE(curtain, nullptr);
  EXPECT_TRUE(curtain->IsComplete());
  EXPECT_FALSE(curtain->IsActive()) << "lifted once its completion played";
  auto* drill = In<game::Drill>(s, "Drill");
  ASSERT_NE(drill, nullptr);
  EXPECT_EQ(drill->Path().size(), 5u);
  for (auto& r : drill->Rocks()) EXPECT_TRUE(r->IsBroken());
  auto* gunA = In<game::LaserGun>(s, "Guns/GunA");
  auto* gunB = In<game::LaserGun>(s, "Guns/GunB");
  EXPECT_TRUE(gunA->IsComplete());
  EXPECT_TRUE(gunB->IsComplete()) << "the second gun counted after the first";
  auto* laser = In<game::Laser>(s, "Laser");
  ASSERT_EQ(laser->Lines().size(), 1u);
  // The stop is a trigger: the beam ends on it while the stream falls through it.
  engine::GameObject* stop = nullptr;
  for (auto& root : s->roots())
    if (!stop) stop = root->Find("LaserStop");
  ASSERT_NE(stop, nullptr);
  EXPECT_NEAR(laser->Lines()[0]->EndPos().x, stop->transform().position().x - 10, 2) << "cut by the stop block";
  auto* row = In<game::ElementPoint>(s, "PointRow");
  EXPECT_TRUE(row->IsSwitched(0));
  auto* wood = In<game::WoodElement>(s, "Wood");
  // The countdown stands at 52, so only 8 of the 60 seconds are gone and the first switch is still
  // to come.
  EXPECT_FALSE(wood->IsSwitched(0)) << "10 s of 60 have not passed yet";
  EXPECT_GT(wood->PlayingFxCount(), 0u);

  int lava = 0;
  for (auto& root : s->roots())
    if (engine::GameObject* l = root->Find("Lava"))
      for (auto& ch : l->children()) lava += ch->activeSelf();
  EXPECT_GT(lava, 0) << "lava blobs at the last scoring spots";
  auto* bucket = In<engine::Rigidbody2D>(s, "Pulley/Bucket");
  ASSERT_NE(bucket, nullptr);
  EXPECT_FALSE(bucket->enabled()) << "the pulley hangs frozen while the level runs";

  finish->Raise();
  win->Raise(game::LevelWinInfo{"normal", 0});
  // Read after both events, since objects already falling towards the goal may still score. The
  // later check therefore allows the count to rise and only rules out a drop.
  const int before = points->Value();
  Run(1);
  EXPECT_FALSE(In<game::Spawn>(s, "Spawner")->IsCreating()) << "the finish stops the stream";
  EXPECT_FALSE(In<game::Checker>(s, "Goal")->IsPlaying());
  EXPECT_GE(points->Value(), before);
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "level_scene_demo_won.png"));

  // The loss hooks of the same scene: the pulley drops, the ice breaks and moves the hero.
  const float bucketY = bucket->transform().position().y;
  // The height is taken before the event, while the body is still disabled. Half a second is 30
  // frames, in which the enabled bucket has to fall more than 20 units.
  assets.Load<game::LevelLoseEvent>("level/events/level_lose")->Raise(game::LevelLoseInfo{"out_of_time", 0});
  Run(0.5f);
  EXPECT_TRUE(bucket->enabled());
  EXPECT_LT(bucket->transform().position().y, bucketY - 20);
  auto* frost = In<game::IceBreak>(s, "Frost");
  ASSERT_NE(frost, nullptr);
  EXPECT_NEAR(frost->charactor->transform().position().x, frost->transform().position().x, 0.5f);
}

}  // namespace
}  // namespace scenetest
