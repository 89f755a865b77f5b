// The gameplay scene as a player meets it: it loads on its own, and a shipped level placed in it
// joins the board and the level scene: the scene's gate writes the level's points, the board's
// cleared pieces feed the stream, and streamed objects fall into the goal.
#include <gtest/gtest.h>

#include <set>

#include "board/BoardAutoplay.h"
#include "board/GameGrid.h"
#include "board/LevelNormal.h"
#include "board/LevelVariants.h"
#include "board/ammo/BossAmmo.h"
#include "engine/core/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "framework/GameTypes.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/App.h"
#include "scene/goal/Checker.h"
#include "scene/spawn/Spawn.h"

using namespace engine;

TEST(GameplayScene, TheShippedLevelJoinsBoardSceneAndPoints) {
  Engine engine;
  engine.drawFrames = false;
  game::RegisterGameTypes();
  game::App::Create(engine.world());
  LoadResult r = SceneLoader::Load(engine.world(), "gameplay");
  ASSERT_TRUE(r) << (r.errors.empty() ? "" : r.errors.front());
  for (const char* gone : {"Floor", "Crate1", "Ball1", "Board", "Spawn"})
    EXPECT_EQ(r.scene->Find(gone), nullptr) << gone << " belongs to the level now, or is gone";

  GameObject* level = SceneLoader::Instantiate("levels/Level_1", r.scene);
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->Find("Board"), nullptr);
  auto* grid = level->Find("Board")->GetComponent<game::GameGrid>();
  ASSERT_NE(grid, nullptr);
  auto* spawn = level->Find("LevelScene/Spawner")->GetComponent<game::Spawn>();
  auto* gate = level->Find("LevelScene/Goal")->GetComponent<game::Checker>();
  ASSERT_NE(spawn, nullptr);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->levelPointCount.Get(), engine.assets().Load<game::IntVariable>("level/stats/level_point")) << "the gate's points are the level's";
  EXPECT_FALSE(spawn->isPlayWhenStart) << "the stream comes from the board, not a timer";

  level->GetComponent<game::LevelNormal>()->Initialize();  // the driver's start
  for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.f);
  const int first = spawn->Count();
  EXPECT_EQ(first, 10) << "the first batch";
  auto* cleared = engine.assets().Load<game::IntGameEvent>("events/board/pieces_cleared");
  ASSERT_NE(cleared, nullptr);
  cleared->Raise(4);
  EXPECT_EQ(spawn->Count(), first + 4) << "one object per cleared piece";

  auto* points = engine.assets().Load<game::IntVariable>("level/stats/level_point");
  for (int i = 0; i < 60 * 20; ++i) engine.Frame(1 / 60.f);
  EXPECT_GT(points->GetValue(), 0) << "streamed objects reach the goal";
  EXPECT_LE(points->GetValue(), spawn->Count()) << "an object scores once";
}

// Every shipped level builds without a loader error and plays: a few seconds of autoplay make
// matches on its own board, whose cleared pieces stream objects into its scene (in the boss level
// they drop ammunition).
TEST(GameplayScene, EveryShippedLevelLoadsAndPlaysUnderAutoplay) {
  game::RegisterGameTypes();
  std::set<std::string> boards;
  for (int n = 1; n <= 10; ++n) {
    const std::string key = "levels/Level_" + std::to_string(n);
    SCOPED_TRACE(key);
    Random::Seed(uint64_t(n));
    Engine engine;
    engine.drawFrames = false;
    std::vector<std::string> errors;
    EXPECT_NE(SceneLoader::BuildPrefab(key, &errors), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    game::App::Create(engine.world());
    LoadResult r = SceneLoader::Load(engine.world(), "gameplay");
    ASSERT_TRUE(r);
    GameObject* level = SceneLoader::Instantiate(key, r.scene);
    ASSERT_NE(level, nullptr);
    auto* normal = level->GetComponent<game::LevelNormal>();
    auto* grid = level->Find("Board")->GetComponent<game::GameGrid>();
    auto* spawn = level->Find("LevelScene/Spawner")->GetComponent<game::Spawn>();
    ASSERT_TRUE(normal && grid && spawn);
    EXPECT_EQ(engine.assets().Load<game::IntVariable>("level/stats/total_item")->GetValue(), normal->targetPoint);
    engine.Frame(1 / 60.f);  // the board builds from its layout at start
    std::string shape = std::to_string(grid->model().xDim()) + "x" + std::to_string(grid->model().yDim());
    for (int y = 0; y < grid->model().yDim(); ++y)
      for (int x = 0; x < grid->model().xDim(); ++x) {
        const auto* p = grid->model().Get(grid->model().At(x, y));
        shape += p ? char('a' + p->color + 2) : '.';
      }
    boards.insert(shape);

    normal->Initialize();  // the driver's start
    const int swapsBefore = game::BoardAutoplay::Swaps();
    game::BoardAutoplay::Enable(true);
    for (int i = 0; i < 60 * 6; ++i) {
      game::BoardAutoplay::Pump(engine);
      engine.Frame(1 / 60.f);
    }
    game::BoardAutoplay::Enable(false);
    EXPECT_GT(game::BoardAutoplay::Swaps(), swapsBefore) << "the board is played";
    EXPECT_GT(grid->model().matchTotal(), 0) << "and makes lines";
    if (dynamic_cast<game::LevelBoss*>(normal)) {
      // the boss level's cleared pieces are ammunition instead
      auto* ammo = level->Find("BossAmmo/Ammunition")->GetComponent<game::MatchLevelBossManager>();
      ASSERT_NE(ammo, nullptr);
      EXPECT_GT(ammo->TokensOut() + size_t(level->Find("BossAmmo/AmmoBar")->GetComponent<game::BulletBar>()->Amount()), 0u)
          << "its cleared pieces drop ammunition";
      EXPECT_EQ(spawn->Count(), 0) << "and stream nothing";
    } else {
      EXPECT_GT(spawn->Count(), spawn->countCreateOnStart) << "its cleared pieces stream objects";
    }
  }
  EXPECT_EQ(boards.size(), 10u) << "every level has its own board";
}
