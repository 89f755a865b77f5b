// The gameplay scene as a player meets it, in a game started as the program starts it: a shipped
// level played in it joins the board and the level scene into one physics world: the board's
// pieces are bricks the stream piles on, the scene's gate under the board writes the level's
// points, and only objects that fall through cells opened by clears reach it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "board/BoardAutoplay.h"
#include "board/GameGrid.h"
#include "level/kinds/LevelNormal.h"
#include "level/kinds/LevelVariants.h"
#include "board/ammo/BossAmmo.h"
#include "engine/core/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/App.h"
#include "scene/goal/Checker.h"
#include "scene/camera/CameraProps.h"
#include "board/GamePiece.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "scene/spawn/Spawn.h"
#include "support/ShippedStart.h"

using namespace engine;

namespace {
// The colliders in a band just above the board's top edge.
std::vector<Collider2D*> Overlaps(Engine& engine, game::GameGrid* grid, float boardTop) {
  std::vector<Collider2D*> out;
  const float w = float(grid->model().xDim()) * grid->transform().lossyScale().x;
  const Vec2 centre{grid->GetWorldPosition(0, 0).x - grid->transform().lossyScale().x / 2 + w / 2, boardTop + 20};
  engine.physics().OverlapBox(centre, {w, 36}, 0, out);
  return out;
}
}  // namespace

TEST(GameplayScene, TheShippedLevelJoinsBoardSceneAndPoints) {
  testsupport::ShippedStart start(1);
  Engine& engine = start.engine();
  game::LevelNormal* normal = start.PlayLevel(1);
  ASSERT_NE(normal, nullptr);
  Scene* scene = engine.world().GetScene("gameplay");
  ASSERT_NE(scene, nullptr);
  for (const char* gone : {"Floor", "Crate1", "Ball1", "Board", "Spawn"})
    EXPECT_EQ(scene->Find(gone), nullptr) << gone << " belongs to the level now, or is gone";
  GameObject* camera = scene->Find("Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<game::CameraResize>(), nullptr) << "the gameplay camera is fitted to the screen";
  EXPECT_NE(camera->GetComponent<game::CameraShake>(), nullptr) << "and shakes";

  GameObject* level = normal->gameObject();
  ASSERT_NE(level->Find("Board"), nullptr);
  auto* grid = level->Find("Board")->GetComponent<game::GameGrid>();
  ASSERT_NE(grid, nullptr);
  auto* spawn = level->Find("LevelScene/Spawner")->GetComponent<game::Spawn>();
  auto* gate = level->Find("LevelScene/Goal")->GetComponent<game::Checker>();
  ASSERT_NE(spawn, nullptr);
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->levelPointCount.Get(), engine.assets().Load<game::IntVariable>("level/stats/level_point")) << "the gate's points are the level's";
  EXPECT_TRUE(spawn->isPlayWhenStart) << "the stream runs on its own timer";

  for (int i = 0; i < 4; ++i) engine.Frame(1 / 60.f);
  EXPECT_EQ(spawn->Count(), spawn->countCreateOnStart) << "the first batch, 0.05 s after the start";
  for (int i = 0; i < 26; ++i) engine.Frame(1 / 60.f);
  // Every piece is a brick of the physics world where the board draws it.
  const game::BoardModel& m = grid->model();
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x) {
      game::GamePiece* p = grid->GetPiece(x, y);
      ASSERT_NE(p, nullptr);
      const Vec2 at = grid->GetWorldPosition(x, y);
      Collider2D* hit = engine.physics().OverlapPoint(at, 1u);
      ASSERT_NE(hit, nullptr) << x << "," << y;
      EXPECT_EQ(hit->gameObject(), p->gameObject()) << x << "," << y;
    }
  const int first = spawn->Count();
  auto* cleared = engine.assets().Load<game::IntGameEvent>("events/board/pieces_cleared");
  ASSERT_NE(cleared, nullptr);
  cleared->Raise(4);
  EXPECT_EQ(spawn->Count(), first) << "a clear asks the spawner for nothing";

  // Nobody plays: the stream piles on the board's top rows and nothing reaches the gate.
  auto* points = engine.assets().Load<game::IntVariable>("level/stats/level_point");
  for (int i = 0; i < 60 * 20; ++i) engine.Frame(1 / 60.f);
  EXPECT_EQ(points->GetValue(), 0) << "the board holds the stream";
  EXPECT_GT(spawn->Count(), first + 60) << "timed creation goes on";
  const float boardTop = grid->GetWorldPosition(0, 0).y + grid->transform().lossyScale().y / 2;
  int onTop = 0;
  for (Collider2D* c : Overlaps(engine, grid, boardTop)) onTop += c->gameObject()->layer == 8;
  EXPECT_GT(onTop, 20) << "objects lie on the top row";

  // Played, the points come from the gate (the guide of the first swap is answered by autoplay).
  game::BoardAutoplay::Enable(true);
  for (int i = 0; i < 60 * 20 && points->GetValue() == 0; ++i) {
    game::BoardAutoplay::Pump(engine);
    engine.Frame(1 / 60.f);
  }
  game::BoardAutoplay::Enable(false);
  EXPECT_GT(points->GetValue(), 0) << "streamed objects fall through the opened cells into the goal";
  EXPECT_LE(points->GetValue(), spawn->Count()) << "an object scores once";
}

// Every shipped level builds without a loader error and plays: a few seconds of autoplay make
// matches on its own board while its scene streams objects onto it (in the boss level the matches
// drop ammunition and nothing streams).
TEST(GameplayScene, EveryShippedLevelLoadsAndPlaysUnderAutoplay) {
  std::set<std::string> boards;
  for (int n = 1; n <= 10; ++n) {
    const std::string key = "levels/Level_" + std::to_string(n);
    SCOPED_TRACE(key);
    testsupport::ShippedStart start{uint64_t(n)};
    Engine& engine = start.engine();
    std::vector<std::string> errors;
    EXPECT_NE(SceneLoader::BuildPrefab(key, &errors), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* normal = start.PlayLevel(n);
    ASSERT_NE(normal, nullptr);
    GameObject* level = normal->gameObject();
    auto* grid = level->Find("Board")->GetComponent<game::GameGrid>();
    auto* spawn = level->Find("LevelScene/Spawner")->GetComponent<game::Spawn>();
    ASSERT_TRUE(normal && grid && spawn);
    EXPECT_EQ(engine.assets().Load<game::IntVariable>("level/stats/total_item")->GetValue(), normal->targetPoint);
    std::string shape = std::to_string(grid->model().xDim()) + "x" + std::to_string(grid->model().yDim());
    for (int y = 0; y < grid->model().yDim(); ++y)
      for (int x = 0; x < grid->model().xDim(); ++x) {
        const auto* p = grid->model().Get(grid->model().At(x, y));
        shape += p ? char('a' + p->color + 2) : '.';
      }
    boards.insert(shape);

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
      EXPECT_GT(spawn->Count(), spawn->countCreateOnStart) << "its stream runs";
    }
  }
  EXPECT_EQ(boards.size(), 10u) << "every level has its own board";
}

// The stream of every shipped level as its data gives it: the first batch 0.05 s after the
// start, then one object per interval while timed creation is on (the boss level streams nothing).
TEST(GameplayScene, EveryShippedLevelStreamsOnItsOwnClock) {
  struct Case {
    int level;
    int firstBatch;
    bool timed;
    bool darkKing;  // its attacks ask the spawner for three more each
  };
  const Case cases[] = {{1, 30, true, false}, {2, 30, true, false}, {3, 30, true, false}, {4, 30, true, false},
                        {5, 0, false, false},  {6, 30, true, false}, {7, 30, true, false}, {8, 30, true, false},
                        {9, 30, true, true},   {10, 30, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    testsupport::ShippedStart start(uint64_t(c.level));
    Engine& engine = start.engine();
    auto* normal = start.PlayLevel(c.level);  // returns in the frame the level starts
    ASSERT_NE(normal, nullptr);
    GameObject* level = normal->gameObject();
    auto* spawn = level->Find("LevelScene/Spawner")->GetComponent<game::Spawn>();
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->countCreateOnStart, c.firstBatch);
    EXPECT_EQ(spawn->isPlayWhenStart, c.timed);
    engine.Frame(1 / 60.f);
    const int early = spawn->Count();  // only the dark king's attacks come before the first batch
    EXPECT_EQ(early % 3, 0);
    if (!c.darkKing) {
      EXPECT_EQ(early, 0) << "nothing before 0.05 s";
    }
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    EXPECT_EQ(spawn->Count(), early + c.firstBatch) << "the first batch";
    // Ten seconds: one object per interval, at most one a frame (the interval rounds up to frames).
    for (int i = 0; i < 600; ++i) engine.Frame(1 / 60.f);
    const int frames = int(std::ceil(spawn->timeCreate * 60 - 1e-3f));
    const int expected = c.firstBatch + (c.timed ? 600 / frames : 0);
    if (c.darkKing) {
      EXPECT_GE(spawn->Count(), expected) << "every " << spawn->timeCreate << " s, and the dark king's";
    } else {
      EXPECT_NEAR(spawn->Count(), expected, 1) << "every " << spawn->timeCreate << " s";
    }
  }
}

// Nobody plays: the bricks hold the whole stream and every level runs out of time with no point
// (the bonus level's countdown ends in a win, as that kind of level does).
TEST(GameplayScene, EveryShippedLevelIsLostByDoingNothing) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    testsupport::ShippedStart start{uint64_t(n)};
    Engine& engine = start.engine();
    auto* normal = start.PlayLevel(n);
    ASSERT_NE(normal, nullptr);
    for (int i = 0; i < (normal->levelTime + 3) * 60 && !normal->IsWin() && !normal->IsLose(); ++i) engine.Frame(1 / 60.f);
    EXPECT_EQ(normal->Points(), 0) << "nothing got past the board";
    if (dynamic_cast<game::LevelBonus*>(normal)) {
      EXPECT_TRUE(normal->IsWin());
    } else {
      EXPECT_TRUE(normal->IsLose());
    }
  }
}
