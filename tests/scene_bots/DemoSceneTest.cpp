// The shipped bot prefabs, loaded through the bots' demo scene beside the stream: each bot idles,
// answers the board's matches, and plays its result; frames are saved as PNGs to look at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/SurfaceRenderer.h"
#include "scene/bots/BotControllers.h"
#include "scene/bots/Character3D.h"
#include "scene/bots/StateValues.h"
#include "tests/scene_bots/BotFixture.h"
#include "support/ShotFolder.h"

namespace botstest {
namespace {

// Plays the board's part against the demo level. SetUp loads the level, finds the bots by object
// path and the event and variable assets by key, and fails early if one that both tests lean on is
// absent. A test then lets virtual time run, sets variables and raises events, and reads the bots'
// answers from their clips, states and histories. Automatic drawing is switched off, so a picture
// is rendered when Shot asks for one.
class BotsDemo : public BotFixture {
 protected:
  void SetUp() override {
    BotFixture::SetUp();
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;
    auto result = engine::SceneLoader::Load(engine_->world(), "level_bots_demo");
    ASSERT_TRUE(result) << (result.errors.empty() ? "" : result.errors.front());
    s = result.scene;
    auto& assets = engine_->assets();
    // The tests reach the bots through these shared assets: raising an event works because the key
    // leads to the same object the loaded level refers to.
    match = assets.Load<game::GameObjectGameEvent>("events/board/match_mid");
    win = assets.Load<game::LevelWinEvent>("level/events/level_win");
    lose = assets.Load<game::GameEvent>("level/events/level_lose_finish");
    setupTime = assets.Load<game::IntGameEvent>("level/events/set_up_time");
    points = assets.Load<game::IntVariable>("level/stats/level_point");
    target = assets.Load<game::IntVariable>("level/stats/total_item");
    scored = assets.Load<game::Vector2DGameEvent>("scene/events/add_level_point");
    react = In<game::BotController>("BotReact");
    rock = In<game::BotController2>("BotRockRig/Bot");
    cycle = In<game::BotController3>("BotCycle");
    data = In<game::BotController4>("BotData");
    enemy = In<game::Enemy3D>("Enemy");
    hero = In<game::Player3D>("Player");
    drill = In<game::DrillManagerController>("DrillFinale");
    ASSERT_TRUE(match && win && lose && react && rock && cycle && data && enemy && hero && drill);
    // The target is in place before the first frame, and the set-up time of 60 follows after it.
    // The first test reads the 60 back as the rock bot's maxTime and as the divisor of the time
    // share.
    target->SetValue(20);
    Frames(1);
    setupTime->Raise(60);
  }
  // Compares the whole path with each root's name first, then splits at the first slash:
  // "BotRockRig/Bot" looks for "Bot" below the root "BotRockRig". The result is null when nothing
  // matches or the object lacks the component, which SetUp's assertion catches.
  template <class T>
  T* In(const char* path) {
    for (auto& root : s->roots()) {
      if (root->Name() == path) return root->GetComponent<T>();
      const std::string p(path);
      const auto slash = p.find('/');
      if (slash != std::string::npos && root->Name() == p.substr(0, slash))
        if (engine::GameObject* o = root->Find(p.substr(slash + 1))) return o->GetComponent<T>();
    }
    return nullptr;
  }
  // A fatal assertion leaves only this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
  // to end the test as well.
  void Shot(const char* name) {
    engine_->Render();
    ASSERT_TRUE(shots.Save(renderer, name));
  }
  const testsupport::ShotFolder shots;
  // The named child must exist, because the result of Find is used straight away.
  game::BotClipPlayer* PlayerOf(engine::Component* bot, const char* child = "Body") {
    return bot->gameObject()->Find(child)->GetComponent<game::BotClipPlayer>();
  }

  // The engine is given this object's address, so it is a member that outlives SetUp and not a
  // local there.
  engine::SurfaceRenderer renderer{540, 960};
  engine::Scene* s = nullptr;
  game::GameObjectGameEvent* match = nullptr;
  game::LevelWinEvent* win = nullptr;
  game::GameEvent* lose = nullptr;
  game::IntGameEvent* setupTime = nullptr;
  game::IntVariable *points = nullptr, *target = nullptr;
  game::Vector2DGameEvent* scored = nullptr;
  game::BotController* react = nullptr;
  game::BotController2* rock = nullptr;
  game::BotController3* cycle = nullptr;
  game::BotController4* data = nullptr;
  game::Enemy3D* enemy = nullptr;
  game::Player3D* hero = nullptr;
  game::DrillManagerController* drill = nullptr;
};

TEST_F(BotsDemo, EachBotIdlesCheersOnAMatchAndCelebratesTheWin) {
  Run(2);
  EXPECT_EQ(Playing(PlayerOf(react)), "Idle");
  EXPECT_EQ(Playing(PlayerOf(cycle)), "Idle");
  EXPECT_EQ(rock->maxTime, 60);
  EXPECT_NE(rock->stateMachine.c_StateMachine, nullptr) << "the start-up clips are over";
  EXPECT_EQ(enemy->HistorySize(), 3u) << "creation and one snapshot a second";
  auto& assets = engine_->assets();
  auto* rockShare = assets.Load<game::FloatVariable>("scene/variables/rock_zone_share");
  auto* timeShare = assets.Load<game::FloatVariable>("scene/variables/character_time_share");
  EXPECT_GT(rockShare->Value(), 0.f) << "the zone's content after the calibration delay, as a share";
  // 45 seconds left of the 60 raised in SetUp gives 45 / 60 = 0.75.
  assets.Load<game::IntGameEvent>("level/events/time_count_down_update")->Raise(45);
  EXPECT_EQ(timeShare->Value(), 0.75f);
  auto* addTime = assets.Load<game::IntGameEvent>("level/events/level_add_time");
  // Taken just before the raise, with no frame in between, so a periodic snapshot cannot blur the
  // comparison.
  const size_t before = hero->HistorySize();
  addTime->Raise(1);
  EXPECT_EQ(hero->HistorySize(), before) << "one step back: the restored state replaces the top";
  ASSERT_NO_FATAL_FAILURE(Shot("bots_idle.png"));

  match->Raise(nullptr);
  Frames(2);
  EXPECT_EQ(Playing(PlayerOf(react)), "Cheer");
  // The data bot may be in an action that does not allow a match reaction, so either outcome is
  // accepted.
  EXPECT_TRUE(data->IsMatch() || !data->Current()->BotAction->canMatchAction);
  // The variable is set before the event, so a listener that reads the points on hearing it finds
  // the new value.
  points->SetValue(1);
  scored->Raise({0, -180});
  Frames(3);
  ASSERT_NO_FATAL_FAILURE(Shot("bots_match.png"));

  win->Raise(game::LevelWinInfo{"normal", 1});
  Run(1.5f);
  EXPECT_EQ(Playing(PlayerOf(react)), "Win");
  EXPECT_EQ(Playing(PlayerOf(cycle)), "Win");
  EXPECT_EQ(Playing(PlayerOf(data)), "Win");
  // The rock bot is checked by its state and not by a clip: after the win its machine rests in
  // Empty.
  EXPECT_TRUE(rock->stateMachine.IsState(&game::BotController2::Empty));
  EXPECT_EQ(Playing(PlayerOf(hero)), "Cheer");
  EXPECT_EQ(Playing(PlayerOf(enemy)), "Beaten") << "the player's win is the enemy's defeat";
  ASSERT_NO_FATAL_FAILURE(Shot("bots_won.png"));
}

TEST_F(BotsDemo, EachBotSlumpsOnTheLoss) {
  Run(2);
  // One second has to be enough for the slump clips and also for the drill finale to run to its
  // hidden end state.
  lose->Raise();
  Run(1);
  EXPECT_EQ(Playing(PlayerOf(react)), "Lose");
  EXPECT_EQ(Playing(PlayerOf(cycle)), "Lose");
  EXPECT_EQ(Playing(PlayerOf(data)), "Lose");
  EXPECT_EQ(Playing(PlayerOf(rock, "Body")), "Lose");
  EXPECT_EQ(Playing(PlayerOf(hero)), "Fall");
  // Both children are inactive by now, so the checks depend on Find returning inactive objects
  // too.
  engine::GameObject* finale = drill->gameObject();
  EXPECT_FALSE(finale->Find("Hero")->activeSelf()) << "the drill reached the player, smoked and hid it";
  EXPECT_FALSE(finale->Find("Drills")->activeSelf());
  ASSERT_NO_FATAL_FAILURE(Shot("bots_lost.png"));
}

}  // namespace
}  // namespace botstest
