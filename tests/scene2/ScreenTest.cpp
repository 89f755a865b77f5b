// The shipped mover prefab through its demo scene: the level's time paces every mover, the points
// close the bars, the result events send the cart back and sink the boat. Frames are saved as PNGs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SurfaceRenderer.h"
#include "framework/events/GameEvents.h"
#include "framework/variables/Variables.h"
#include "scene/bosses/Bosses.h"
#include "scene/camera/CameraProps.h"
#include "scene/characters/Kings.h"
#include "scene/movers/LevelMovers.h"
#include "scene/movers/PathMovers.h"
#include "tests/scene/SceneFixture.h"
#include "support/ShotFolder.h"

namespace scenetest {
namespace {

// Loads whole demo scenes and plays them the way a level would: the tests raise shared event
// assets, set shared variables, step simulated time and then check the objects. The two lookup
// helpers reach into the loaded scene by path, one across the roots and one under a named root.
// Assets are fetched by the same paths the scene content uses, which is how a raise in a test
// reaches the scene's components. Rendering is done by hand at chosen moments, and ShotFolder
// saves those frames.
class CharactersScreen : public SceneFixture {
 protected:
  const testsupport::ShotFolder shots;
  engine::GameObject* InRoot(engine::Scene* s, const char* root, const char* path) {
    // The first root with this name decides the result: if the path is missing under it, null
    // comes back and later roots of the same name are not tried.
    for (auto& r : s->roots())
      if (r->Name() == root) return r->Find(path);
    return nullptr;
  }
  // Searches the roots in order and returns the first hit, so it suits paths that occur once. The
  // character scene has a "Boss" under two roots and needs InRoot instead.
  engine::GameObject* Find(engine::Scene* s, const char* path) {
    for (auto& root : s->roots())
      if (engine::GameObject* o = root->Find(path)) return o;
    return nullptr;
  }
};

TEST_F(CharactersScreen, TheMoverPrefabFollowsTheLevelTimeAndItsResults) {
  engine::SurfaceRenderer renderer(540, 960);
  engine_->SetRenderer(&renderer);
  // Stepped frames are not drawn, so a Render call has to come right before a Save for the picture
  // to show the current state.
  engine_->drawFrames = false;
  auto result = engine::SceneLoader::Load(engine_->world(), "level_movers_demo");
  // On failure the first load error is printed; the empty() check guards front() on an empty list.
  ASSERT_TRUE(result) << (result.errors.empty() ? "" : result.errors.front());
  engine::Scene* s = result.scene;
  auto& assets = engine_->assets();
  auto* setupTime = assets.Load<game::IntGameEvent>("level/events/set_up_time");
  auto* addTime = assets.Load<game::IntGameEvent>("level/events/level_add_time");
  auto* points = assets.Load<game::IntVariable>("level/stats/level_point");
  auto* target = assets.Load<game::IntVariable>("level/stats/total_item");
  Frames(1);
  target->SetValue(40);
  points->SetValue(0);
  setupTime->Raise(60);

  engine::GameObject* cart = Find(s, "Cart");
  engine::GameObject* bird = Find(s, "Bird");
  engine::GameObject* dragon = Find(s, "Dragon");
  ASSERT_TRUE(cart && bird && dragon);
  // A point comes on even seconds, so 30 s give 15 points. The upper bar moves 10 px per point,
  // from -700 to -550.
  for (int second = 1; second <= 30; ++second) {
    if (second % 2 == 0) points->SetValue(points->Value() + 1);
    Run(1);
  }
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "movers_30s.png"));
  // The cart goes from -420 to 420 in 60 s, 14 px a second, so a tolerance of 8 px is a little
  // over half a second.
  EXPECT_NEAR(cart->transform().position().x, 0, 8) << "half way to the flag";
  EXPECT_NEAR(bird->transform().position().x, 0, 5) << "the second perch at half time";
  EXPECT_GT(Find(s, "DragonTrail")->GetComponent<game::DragonBody>()->bodyPoints.size(), 10u);
  EXPECT_GT(Find(s, "Snake/Body")->GetComponent<game::LineRenderer>()->positionCount(), 4u);
  EXPECT_NEAR(Find(s, "Bars/Upper")->transform().position().y, -700 + 15 * 10, 1) << "fifteen of forty points";

  // 61 s have now passed, one more than the level time, so the movers should rest at their ends.
  Run(31);
  EXPECT_NEAR(cart->transform().position().x, 420, 2);
  EXPECT_FLOAT_EQ(bird->transform().position().x, 400);
  EXPECT_FLOAT_EQ(dragon->transform().position().x, 420);
  addTime->Raise(15);  // the time booster at the end turns the bird back
  // No frame runs between the raise and this check, so the bird has to be repositioned inside the
  // event call itself.
  EXPECT_LT(bird->transform().position().x, 400);
  assets.Load<game::GameEvent>("level/events/level_lose_finish")->Raise();
  Run(1.2f);
  EXPECT_NEAR(Find(s, "Boat")->transform().position().y, 580, 1) << "sunk on the loss";
  assets.Load<game::LevelWinEvent>("level/events/level_win")->Raise(game::LevelWinInfo{"normal", 1});
  Run(1);
  // The target is -1260, which lies 840 px to the left of the cart's start at -420.
  EXPECT_NEAR(cart->transform().position().x, -420 * 2 - 420, 3) << "back past its start";
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "movers_end.png"));
}

TEST_F(CharactersScreen, TheCharacterPrefabsPlayTheirLevel) {
  engine::SurfaceRenderer renderer(540, 960);
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  auto result = engine::SceneLoader::Load(engine_->world(), "level_characters_demo");
  ASSERT_TRUE(result) << (result.errors.empty() ? "" : result.errors.front());
  engine::Scene* s = result.scene;
  auto& assets = engine_->assets();
  auto* setupTime = assets.Load<game::IntGameEvent>("level/events/set_up_time");
  auto* countdown = assets.Load<game::IntGameEvent>("level/events/time_count_down_update");
  auto* points = assets.Load<game::IntVariable>("level/stats/level_point");
  auto* target = assets.Load<game::IntVariable>("level/stats/total_item");
  auto* scored = assets.Load<game::Vector2DGameEvent>("scene/events/add_level_point");
  auto* shot = assets.Load<game::IntGameEvent>("scene/events/boss_shoot_dame");
  target->SetValue(40);
  points->SetValue(0);
  Frames(1);
  setupTime->Raise(60);
  // The roots are named because "Boss" and "King" are short paths that must resolve inside the
  // right prefab.
  auto* enemy = InRoot(s, "EnemyTrap", "Enemy")->GetComponent<game::CharacterTrap>();
  auto* fighter = InRoot(s, "BossNew", "Boss")->GetComponent<game::BossNew>();
  auto* hitBoss = InRoot(s, "BossHit", "Boss")->GetComponent<game::BossHit>();
  engine::GameObject* king = InRoot(s, "KingPush", "King");
  engine::GameObject* rock = InRoot(s, "KingPush", "Rock");
  ASSERT_TRUE(enemy && fighter && hitBoss && king && rock);
  // Start positions are noted before any time runs, so the later checks measure distance walked
  // and do not depend on the scene's layout.
  const float kingX = king->transform().position().x, rockX = rock->transform().position().x;
  // Twenty seconds: a point a second, the bots hit the boss for 1 every second, the countdown runs.
  for (int second = 1; second <= 20; ++second) {
    points->SetValue(points->Value() + 1);
    scored->Raise({-150, -250});
    shot->Raise(0);  // the hits' damage is the scoring above; the hit animation plays
    // Counts from 59 down to 40, passing 45 at second 15. That one crossing is what leaves the
    // boss at step index 0.
    countdown->Raise(60 - second);
    Run(1);
  }
  // 20 points out of a target of 40.
  EXPECT_FLOAT_EQ(enemy->healthUI->fillAmount, 0.5f) << "half the bar for half the target";
  EXPECT_TRUE(king->GetComponent<game::KingCharacter3D>()->IsPushing()) << "the king leans on the rock it touched";
  EXPECT_GT(king->transform().position().x, kingX + 100) << "the king walks the rock towards its flag";
  EXPECT_GT(rock->transform().position().x, rockX + 100);
  EXPECT_EQ(hitBoss->LastIndex(), 0) << "one step of the countdown at 45 s";
  EXPECT_GE(fighter->ShotsFired(), 9) << "singles and a combo every 8 s";
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "characters_20s.png"));

  assets.Load<game::GameEvent>("level/events/level_lose_finish")->Raise();
  // Stops partway through the attack so the picture shows it; the extra second below lets the beam
  // land before the hero is checked.
  Run(0.75f);
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "characters_lose_attack.png"));
  Run(1);
  EXPECT_TRUE(enemy->IsLevelLose());
  EXPECT_FALSE(InRoot(s, "EnemyTrap", "Hero")->activeSelf()) << "the beam hit the hero";
  // The loss is raised a second time in the same level. Afterwards the boss's target must stand
  // exactly on W3, compared without tolerance.
  assets.Load<game::GameEvent>("level/events/level_lose_finish")->Raise();
  Run(1.5f);
  EXPECT_EQ(hitBoss->target->transform().position(), InRoot(s, "BossHit", "Waypoints/W3")->transform().position());
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "characters_lose_end.png"));
  assets.Load<game::LevelWinEvent>("level/events/level_win")->Raise({});
  Frames(2);
  // The test takes a Rigidbody2D on the shield as the sign that it was knocked loose.
  EXPECT_NE(InRoot(s, "KingPush", "King/Shield")->GetComponent<engine::Rigidbody2D>(), nullptr) << "the win knocks the shield away";
}

TEST_F(CharactersScreen, TheTrainFlingsTheCratesAndTheDarkKingSpawnsOnItsAttack) {
  engine::SurfaceRenderer renderer(540, 960);
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  auto result = engine::SceneLoader::Load(engine_->world(), "level_traps_demo");
  ASSERT_TRUE(result) << (result.errors.empty() ? "" : result.errors.front());
  engine::Scene* s = result.scene;
  auto& assets = engine_->assets();
  auto* spawnCreate = assets.Load<game::IntGameEvent>("scene/events/spawn_create");
  int asked = 0;
  // Adds up the requested amounts instead of counting calls. The listeners are attached before the
  // first frame so that early requests are counted too, and they are declared after the counters
  // they capture by reference, so they are destroyed first.
  auto sub = spawnCreate->Listen([&](const int32_t& n) { asked += n; });
  auto* shake = assets.Load<game::CameraShakeEvent>("scene/events/camera_shake");
  int shakes = 0;
  auto shakeSub = shake->Listen([&](const game::CameraShakeInfo&) { ++shakes; });
  Frames(1);
  Run(2);
  EXPECT_GE(asked, 3) << "the dark king's walk steps ask the spawner for three at a time";
  // A total divisible by three fits requests of three, whatever the number of walk steps in two
  // seconds.
  EXPECT_EQ(asked % 3, 0);
  engine::GameObject* police = InRoot(s, "TrainTrap", "Police");
  EXPECT_NEAR(police->transform().position().x, InRoot(s, "TrainTrap", "PoliceStop")->transform().position().x, 0.5f)
      << "the officer walked in";
  engine::GameObject* crate = InRoot(s, "TrainTrap", "Crates/Crate0");
  // Taken by value, since the crate's own position changes during the flight.
  const engine::Vec2 before = crate->transform().position();
  assets.Load<game::GameEvent>("level/events/level_lose_finish")->Raise();
  Run(0.2f);
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "traps_lose.png"));
  // 0.8 s after the loss the flight is over; the 0.2 s stop above caught the crates in the air.
  Run(0.6f);
  EXPECT_EQ(shakes, 1);
  EXPECT_NEAR(engine::Vec2::Distance(crate->transform().position(), before), 150, 1) << "flung away";
  EXPECT_FALSE(InRoot(s, "TrainTrap", "Thief")->activeSelf()) << "the officer's shot hit the thief";
  EXPECT_EQ(assets.Load<game::IntVariable>("scene/variables/dog_hits")->Value(), 1);
  assets.Load<game::LevelWinEvent>("level/events/level_win")->Raise({});
  Run(0.1f);
  auto* dark = InRoot(s, "Kings2D", "DarkKing")->GetComponent<engine::SkeletonAnimation>();
  // The win is raised after a loss in the same scene, and the dark king must still answer it with
  // his defeat animation on track 0.
  EXPECT_EQ(dark->state()->GetCurrent(0)->animation().name, "defeat") << "the player's win is the dark king's loss";
}

}  // namespace
}  // namespace scenetest
