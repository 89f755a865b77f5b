// The shipped level scene drawn mid-stream: objects on the shelves, in the ports and at the goal.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/RenderSystem.h"
#include "engine/render/SurfaceRenderer.h"
#include "framework/variables/Variables.h"
#include "scene/spawn/SpawnManager.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

class SceneScreen : public SceneFixture {};

int BallPixels(engine::SurfaceRenderer& r, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) {
      engine::Color c = r.PixelAt(x, y);
      const bool red = c.r > 0.7f && c.g < 0.45f && c.b < 0.5f;  // balls
      const bool cyan = c.b > 0.8f && c.g > 0.55f && c.r < 0.6f;  // gems
      n += red || cyan;
    }
  return n;
}

TEST_F(SceneScreen, ObjectsStreamFromTheSpawnerThroughThePortsIntoTheGoal) {
  engine::SurfaceRenderer renderer(540, 960);
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  engine::GameObject* level = engine::SceneLoader::Instantiate("prefabs/scene/level_scene", scene);
  ASSERT_NE(level, nullptr);
  Run(8);
  engine_->Render();
  const auto dir = std::filesystem::temp_directory_path() / "scene_screen";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(renderer.SavePNG((dir / "level_scene_stream.png").string()));
  std::fprintf(stderr, "saved %s\n", (dir / "level_scene_stream.png").c_str());
  auto* points = engine_->assets().Load<game::IntVariable>("scene/variables/level_point_count");
  EXPECT_GT(points->Value(), 10) << "objects reached the goal in 8 s";
  EXPECT_GT(BallPixels(renderer, 0, 0, 540, 960), 100) << "objects drawn in the scene";
  int upper = 0;
  for (auto& ch : level->Find("Pool")->children()) upper += ch->activeSelf() && ch->transform().position().y > 0;
  EXPECT_GE(upper, 5) << "objects still streaming above the middle shelf";
}

}  // namespace
}  // namespace scenetest
