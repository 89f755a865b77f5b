// The shipped levels' cast: the characters and bots standing beside each level's scene answer the
// level's own points, countdown, matches and results.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardAutoplay.h"
#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "level/kinds/LevelNormal.h"
#include "engine/anim/SkeletonAnimation.h"
#include "level/kinds/LevelVariants.h"
#include "board/ammo/BossAmmo.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/App.h"
#include "framework/variables/Variables.h"
#include "shell/popups/PopupManager.h"
#include "scene/bosses/Bosses.h"
#include "scene/goal/RockZoneManager.h"
#include "scene/characters/Kings.h"
#include "scene/movers/LevelMovers.h"
#include "scene/bots/BotAnimation.h"
#include "ui/characters/AnimatorComponent.h"
#include "ui/characters/CharacterBase.h"
#include "scene/bots/BotClip.h"
#include "scene/bots/BotControllers.h"
#include "scene/traps/Traps.h"
#include "support/ShippedStart.h"
#include "support/ShotFolder.h"

using namespace engine;

namespace {

/// One shipped level of a game started as the program starts it, played from its home screen.
struct ShippedLevel {
  testsupport::ShippedStart start;
  Engine& engine;
  GameObject* level = nullptr;
  game::LevelNormal* normal = nullptr;

  explicit ShippedLevel(int n) : start(uint64_t(n)), engine(start.engine()) {
    normal = start.PlayLevel(n);
    level = normal ? normal->gameObject() : nullptr;
  }
  ~ShippedLevel() { game::BoardAutoplay::Enable(false); }
  /// Plays `seconds`; with `autoplay` the board plays itself as in the program: autoplay stays on
  /// from one call to the next (a drag goes on across them) and is pumped before every frame.
  void Play(float seconds, bool autoplay) {
    game::BoardAutoplay::Enable(autoplay);
    for (int i = 0; i < int(std::lround(seconds * 60)); ++i) {
      if (autoplay) game::BoardAutoplay::Pump(engine);
      engine.Frame(1 / 60.f);
    }
  }
  GameObject* Find(const std::string& path) {
    GameObject* o = level ? level->Find(path) : nullptr;
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  int Points() { return engine.assets().Load<game::IntVariable>("level/stats/level_point")->GetValue(); }
};

}  // namespace

// The king's walk follows the rock zone's fill: how much of the stream lies piled on the board's top
// rows. The pile walks the king whether the board is played or left alone; played, the matches let
// the pile through the board to the gate, which scores.
TEST(LevelCast, TheKingWalksWithThePileOnTheBoard) {
  for (int n : {1, 6}) {
    SCOPED_TRACE(n);
    struct Run {
      int points = 0, swaps = 0;
      float advance = 0, fill = 0;
    };
    auto play = [n](bool autoplay) {
      ShippedLevel l(n);
      GameObject* king = l.Find("King/King");
      GameObject* zone = l.Find("LevelScene/RockZone");
      EXPECT_TRUE(king && zone && l.normal);
      Run r;
      if (!king || !zone || !l.normal) return r;
      auto* rocks = zone->GetComponent<game::RockZoneManager>();
      EXPECT_NE(rocks, nullptr);
      const float startX = king->transform().position().x;
      const int swaps = game::BoardAutoplay::Swaps();
      float furthest = startX;
      for (int s = 0; s < 25 * 4; ++s) {
        l.Play(0.25f, autoplay);
        furthest = std::max(furthest, king->transform().position().x);
        if (rocks) r.fill = std::max(r.fill, rocks->CurrentPercentage());
      }
      r.points = l.Points();
      r.swaps = game::BoardAutoplay::Swaps() - swaps;
      r.advance = furthest - startX;
      return r;
    };
    const Run idle = play(false), played = play(true);
    EXPECT_GT(played.swaps, 5) << "the board is played, swap after swap";
    EXPECT_GT(played.points, idle.points) << "the matches let the pile through to the gate";
    for (const Run& r : {idle, played}) {
      EXPECT_GT(r.fill, 0.1f) << "the stream piles on the board's top rows";
      EXPECT_GT(r.advance, 5) << "and the pile walks the king";
    }
  }
}

// Level 1's king pushes its rock as the stream piles up, cheers the points that come while it
// pushes (once a push cycle ends), walks to its flag on the win and stays there; its shadow keeps
// under it, the won flag goes up and the rock gets one last shove.
TEST(LevelCast, TheKingCheersWhilePushingAndEndsAtItsFlag) {
  ShippedLevel l(1);
  GameObject* king = l.Find("King/King");
  GameObject* winPos = l.Find("King/WinPos");
  GameObject* shadow = l.Find("King/Shadow");
  GameObject* flag = l.Find("King/Flag");
  GameObject* rock = l.Find("King/Rock");
  GameObject* cloud = l.Find("King/Cloud");
  ASSERT_TRUE(king && winPos && shadow && flag && rock && cloud && l.normal);
  const float flagY = flag->transform().position().y, cloudX = cloud->transform().position().x;
  auto* character = king->GetComponent<game::KingCharacter3D>();
  ASSERT_NE(character, nullptr);
  bool pushed = false, cheeredWhilePushing = false;
  game::BoardAutoplay::Enable(true);
  for (int k = 0; k < 60 * 60 && !l.normal->IsWin(); ++k) {
    game::BoardAutoplay::Pump(l.engine);
    l.engine.Frame(1 / 60.f);
    pushed = pushed || character->IsPushing();
    cheeredWhilePushing = cheeredWhilePushing || (character->IsPushing() && character->IsRuntimePlaying());
  }
  game::BoardAutoplay::Enable(false);
  ASSERT_TRUE(l.normal->IsWin()) << "autoplay wins level 1";
  EXPECT_GT(cloud->transform().position().x, cloudX + 20) << "the cloud drifts over the walk";
  EXPECT_NEAR(shadow->transform().position().x, king->transform().position().x, 1) << "the shadow keeps under the king";
  const float rockX = rock->transform().position().x;
  EXPECT_TRUE(pushed) << "the rock zone filled and the king pushed";
  EXPECT_TRUE(cheeredWhilePushing) << "points scored during the push are cheered";
  EXPECT_TRUE(king->GetComponent<game::ElementMoveDirection3D>()->IsPaused()) << "the win stops the rock-zone walk";
  l.Play(3, false);
  const float atFlag = king->transform().position().x;
  EXPECT_NEAR(atFlag, winPos->transform().position().x, 2) << "the won king stands at its flag";
  EXPECT_GT(flag->transform().position().y, flagY + 10) << "its flag goes up";
  EXPECT_GT(rock->transform().position().x, rockX + 5) << "and the rock rolls on";
  EXPECT_NEAR(shadow->transform().position().x, atFlag, 1);
  l.Play(5, false);  // the stream has stopped and the rock zone empties
  EXPECT_NEAR(king->transform().position().x, atFlag, 1) << "and does not slide back";
}

TEST(LevelCast, TrapAttacksOnALoss) {
  ShippedLevel l(4);
  auto* trap = l.Find("Trap/Enemy")->GetComponent<game::CharacterTrap>();
  GameObject* head = l.Find("Trap/BeamHead");
  GameObject* hero = l.Find("Trap/Hero");
  ASSERT_TRUE(trap && head && hero && l.normal);
  const float startX = trap->transform().position().x;
  const float headGap = std::abs(head->transform().position().x - hero->transform().position().x);
  l.Play(66, false);  // no moves: the time runs out
  ASSERT_TRUE(l.normal->IsLose());
  EXPECT_TRUE(l.start.DeclineTheOpenOffer()) << "the revive offer is declined; the level flow finishes the loss";
  l.Play(1.2f, false);
  EXPECT_GT(trap->transform().position().x, startX + 1) << "the trap steps up to its attack post";
  l.Play(1.5f, false);
  EXPECT_LT(std::abs(head->transform().position().x - hero->transform().position().x), headGap) << "and beams the hero";
  EXPECT_FALSE(trap->IsDied());
}

TEST(LevelCast, BossWalksOnTheCountdownAndReachesItsLastWaypointWhenTheLevelIsLost) {
  ShippedLevel l(5);
  auto* boss = l.Find("BossHit/Boss")->GetComponent<game::BossHit>();
  ASSERT_TRUE(boss && l.normal);
  std::vector<int> stepsAt;  // seconds played when the boss took each step down
  int last = boss->LastIndex();
  for (int s = 1; s <= 71 && !l.normal->IsLose(); ++s) {
    l.Play(1, false);  // no moves: no ammunition, no hits
    if (boss->LastIndex() != last) stepsAt.push_back(s), last = boss->LastIndex();
  }
  // A 70 s level over four waypoints: a step every quarter, the last waypoint kept for the loss.
  EXPECT_EQ(stepsAt, (std::vector<int>{17, 34, 51}));
  ASSERT_TRUE(l.normal->IsLose()) << "without hits the countdown ends the boss level in a loss";
  EXPECT_EQ(l.Points(), 0) << "nothing else scores in the boss level";
  GameObject* body = l.Find("BossHit/Boss");
  const Vec2 lastPoint = l.Find("BossHit/Waypoints/W3")->transform().position();
  EXPECT_GT(body->transform().position().y, lastPoint.y + 1);
  EXPECT_TRUE(l.start.DeclineTheOpenOffer()) << "the revive offer is declined";
  l.Play(1.5f, false);  // the attack, then the move
  EXPECT_LT(std::abs(body->transform().position().y - lastPoint.y), 1.f) << "the boss reached its last waypoint";
}

TEST(LevelCast, BossLevelIsWonByTheShootersHits) {
  ShippedLevel l(5);
  ASSERT_NE(dynamic_cast<game::LevelBoss*>(l.normal), nullptr) << "level 5 is the boss level";
  auto* shooter = l.Find("BossAmmo/Ammunition")->GetComponent<game::BotShootController>();
  auto* bar = l.Find("BossAmmo/AmmoBar")->GetComponent<game::BulletBar>();
  auto* boss = l.Find("BossHit/Boss")->GetComponent<game::BossHit>();
  ASSERT_TRUE(shooter && bar && boss);
  ASSERT_EQ(bar->Max(), 10);
  int hits = 0, hitPlayed = 0;
  auto sub = l.engine.assets().Load<game::IntGameEvent>("scene/events/boss_shoot_dame")->Listen([&](const int32_t& d) {
    EXPECT_EQ(d, 15);
    ++hits;
  });
  auto* character = l.Find("BossHit/Boss")->GetComponent<game::CharacterBase>();
  ASSERT_TRUE(character && character->Animator() && character->Animator()->AnimationState());
  auto playing = [character] {
    engine::TrackEntryHandle e = character->Animator()->AnimationState()->GetCurrent(0);
    return e ? e->animation().name : std::string();
  };
  int arrived = 0;  // tokens that reached the bar
  auto ammoSub = l.engine.assets().Load<game::IntGameEvent>("events/board/boss_add_bullet")->Listen([&](const int32_t& n) {
    arrived += n;
  });
  int maxAmmo = 0;
  game::BoardAutoplay::Enable(true);
  for (int i = 0; i < 70 * 60 && !l.normal->IsWin() && !l.normal->IsLose(); ++i) {
    game::BoardAutoplay::Pump(l.engine);
    l.engine.Frame(1 / 60.f);
    maxAmmo = std::max(maxAmmo, bar->Amount());
    if (playing() == "hit") ++hitPlayed;
    ASSERT_EQ(l.Points(), 15 * hits) << "the hits are the level's only points";
    ASSERT_LE(hits, arrived) << "the shooter fires only the ammunition the matches made";
  }
  game::BoardAutoplay::Enable(false);
  EXPECT_GT(maxAmmo, 0) << "matches fill the ammunition bar";
  EXPECT_GT(hitPlayed, 0) << "the boss plays its hit";
  ASSERT_TRUE(l.normal->IsWin()) << "the matches' ammunition wins the level before its time";
  EXPECT_EQ(hits, (l.normal->targetPoint + 14) / 15) << "the level is won at the hit that reaches the target";
  EXPECT_GE(l.Points(), l.normal->targetPoint);
  l.Play(2, false);
  EXPECT_EQ(playing(), "die") << "the boss plays its defeat";
}

TEST(LevelCast, BotsReactToAMatch) {
  struct Case { int level; const char* bot; };
  for (Case c : {Case{1, "BotReact"}, Case{8, "BotReact"}}) {
    SCOPED_TRACE(c.level);
    ShippedLevel l(c.level);
    auto* bot = l.Find(c.bot)->GetComponent<game::BotController>();
    ASSERT_TRUE(bot);
    bool reacted = false;
    game::BoardAutoplay::Enable(true);
    for (int i = 0; i < 60 * 10 && !reacted; ++i) {
      game::BoardAutoplay::Pump(l.engine);
      l.engine.Frame(1 / 60.f);
      reacted = bot->IsMatch();
    }
    game::BoardAutoplay::Enable(false);
    EXPECT_TRUE(reacted) << "a board match makes the bot react";
  }
}

TEST(LevelCast, TheReactingBotRestsForItsCoolDownAfterAMatch) {
  ShippedLevel l(1);
  auto* bot = l.Find("BotReact")->GetComponent<game::BotController>();
  ASSERT_TRUE(bot && bot->onMatchMidEvent);
  // The reaction plays for 3 s, then the bot idles; it takes no other match until matchDuration
  // more seconds have passed.
  const float coolDown = 3 + bot->matchDuration;
  bot->onMatchMidEvent->Raise(nullptr);
  ASSERT_TRUE(bot->IsMatch());
  l.Play(coolDown - 0.25f, false);
  EXPECT_TRUE(bot->IsMatch()) << "still resting";
  l.Play(0.5f, false);
  EXPECT_FALSE(bot->IsMatch()) << "rested: the next match makes it react";
  bot->onMatchMidEvent->Raise(nullptr);
  EXPECT_TRUE(bot->IsMatch());
}

TEST(LevelCast, EveryLevelDrawsItsCastMidLevel) {
  const testsupport::ShotFolder shots;
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    ShippedLevel l(n);
    SurfaceRenderer renderer(540, 960);
    l.engine.SetRenderer(&renderer);
    l.Play(12, true);
    // The cast stands in the margins beside the walls that frame the board and its stream, above
    // the row of booster buttons (from y -690) and below the heads-up strip (which ends at y 620).
    auto* grid = l.level->Find("Board")->GetComponent<game::GameGrid>();
    const float walls = float(grid->model().xDim()) * grid->transform().lossyScale().x / 2 + 20;
    for (const auto& child : l.level->children()) {
      const std::string name = child->Name();
      if (name == "LevelScene" || name == "Board" || name == "BoardResults" || name == "BoardTargets" ||
          name == "BrickObstacles" || name == "BossAmmo" ||  // the board's kits: over the stream's place
          child->GetComponent<game::GroupPiece>())  // an item that left the board
        continue;
      std::vector<SpriteRenderer*> sprites;
      child->GetComponentsInChildren(sprites);
      for (SpriteRenderer* s : sprites) {
        // the boss level's ammunition tokens and shots fly from the board to the bar and the boss
        if (s->GetComponent<game::BulletVirtual>() || s->GetComponent<game::Bullet>()) continue;
        const Vec2 p = s->gameObject()->transform().position();
        EXPECT_GT(std::abs(p.x), walls) << s->gameObject()->Path();
        EXPECT_LT(std::abs(p.x), 540.f) << s->gameObject()->Path();
        EXPECT_GT(p.y, -690.f) << s->gameObject()->Path();
        EXPECT_LT(p.y, 620.f) << s->gameObject()->Path();
      }
    }
    l.engine.Render();
    EXPECT_TRUE(shots.Save(renderer, "level_" + std::to_string(n) + ".png"));
    // and at its end, once the result has played out (the driver finishes a loss after its screen)
    for (int s = 0; s < 90 && !l.normal->IsWin() && !l.normal->IsLose(); ++s) l.Play(1, true);
    EXPECT_TRUE(l.normal->IsWin() || l.normal->IsLose());
    if (l.normal->IsLose()) l.start.DeclineTheOpenOffer();
    l.Play(2.5f, false);
    l.engine.Render();
    EXPECT_TRUE(shots.Save(renderer, "level_" + std::to_string(n) + "_end.png"));
  }
}

TEST(LevelCast, BotsAnswerTheLoss) {
  // level, the bot's clip player, the clip it ends on after the loss, and whether its lose group
  // tips it over
  struct Case { int level; const char* body; const char* clip; bool tips; };
  const Case cases[] = {{1, "BotReact/Body", "Lose", false}, {4, "BotRock/Bot/Body", "Lose", false},
                        {6, "BotCycle/Body", "Lose", true}, {7, "BotData/Body", "Lose", true},
                        {7, "Enemy/Body", "Gloat", false}, {7, "Player/Body", "Fall", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.body);
    ShippedLevel l(c.level);
    GameObject* body = l.Find(c.body);
    auto* player = body->GetComponent<game::BotClipPlayer>();
    ASSERT_TRUE(player && l.normal);
    l.Play(float(l.normal->levelTime) + 1, false);  // no moves: the time runs out
    ASSERT_TRUE(l.normal->IsLose());
    EXPECT_TRUE(l.start.DeclineTheOpenOffer()) << "the revive offer is declined";
    l.Play(2, false);
    ASSERT_NE(player->CurrentState(), nullptr);
    ASSERT_NE(player->CurrentState()->clip, nullptr);
    EXPECT_EQ(player->CurrentState()->clip->clipName, c.clip);
    EXPECT_EQ(std::abs(body->transform().rotation()) > 20, c.tips) << body->transform().rotation();
  }
}

TEST(LevelCast, BotsAnswerTheWin) {
  // level, the bot's clip player, its win clip, and the object its win group shows for a while
  // (stars) or takes away (the beaten enemy's health bar)
  struct Case { int level; const char* body; const char* clip; const char* shown; const char* gone; };
  const Case cases[] = {{1, "BotReact/Body", "Win", "BotReact/Confetti", nullptr},
                        {6, "BotCycle/Body", "Win", "BotCycle/Confetti", nullptr},
                        {7, "BotData/Body", "Win", "BotData/Confetti", nullptr},
                        {7, "Enemy/Body", "Beaten", nullptr, "Enemy/Health"},
                        {7, "Player/Body", "Cheer", nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.body);
    ShippedLevel l(c.level);
    auto* player = l.Find(c.body)->GetComponent<game::BotClipPlayer>();
    ASSERT_TRUE(player && l.normal);
    GameObject* shown = c.shown ? l.Find(c.shown) : nullptr;
    GameObject* gone = c.gone ? l.Find(c.gone) : nullptr;
    if (shown) {
      EXPECT_FALSE(shown->activeSelf()) << "nothing celebrates before the win";
    }
    l.Play(3, false);
    l.normal->AddPoints(l.normal->targetPoint);  // the board's last match reaches the target
    ASSERT_TRUE(l.normal->IsWin());
    l.Play(1.5f, false);
    ASSERT_NE(player->CurrentState(), nullptr);
    ASSERT_NE(player->CurrentState()->clip, nullptr);
    EXPECT_EQ(player->CurrentState()->clip->clipName, c.clip);
    if (shown) {
      EXPECT_TRUE(shown->activeSelf()) << "the win group shows its stars";
    }
    if (gone) {
      EXPECT_FALSE(gone->activeSelf()) << "the win group takes it away";
    }
    l.Play(3, false);
    if (shown) {
      EXPECT_FALSE(shown->activeSelf()) << "and stops them again";
    }
  }
}

namespace {
/// The animation on track 0 of a shipped skeleton ("" when none).
std::string Track0(SkeletonAnimation* s) {
  AnimationState* st = s ? s->state() : nullptr;
  TrackEntry* e = st ? st->GetCurrent(0).Get() : nullptr;
  return e ? e->animation().name : std::string();
}
}  // namespace

TEST(LevelCast, SkeletonBotIdlesCheersOnAMatchAndEndsOnItsResult) {
  const testsupport::ShotFolder shots;
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "win" : "lose");
    ShippedLevel l(3);
    auto* bot = l.Find("BotSkeleton")->GetComponent<game::BotController4>();
    GameObject* body = l.Find("BotSkeleton/Body");
    ASSERT_TRUE(bot && body && l.normal);
    auto* skeleton = body->GetComponent<SkeletonAnimation>();
    auto* driver = body->GetComponent<game::BotAnimationController2>();
    ASSERT_TRUE(skeleton && driver);
    SurfaceRenderer renderer(540, 960);
    l.engine.SetRenderer(&renderer);
    l.Play(0.5f, false);
    EXPECT_EQ(Track0(skeleton), "idle") << "the calm action starts on the idle";
    if (won) {
      l.engine.Render();
      EXPECT_TRUE(shots.Save(renderer, "level_3_idle.png"));
    }
    // The board's matches make it cheer, and the action's clip comes back after the cheer.
    bool cheered = false;
    game::BoardAutoplay::Enable(true);
    for (int i = 0; i < 60 * 10 && !cheered; ++i) {
      game::BoardAutoplay::Pump(l.engine);
      l.engine.Frame(1 / 60.f);
      cheered = bot->IsMatch() && Track0(skeleton) == "cheer";
    }
    game::BoardAutoplay::Enable(false);
    ASSERT_TRUE(cheered) << "a board match makes the bot cheer";
    l.Play(0.3f, false);
    if (won) {
      l.engine.Render();
      EXPECT_TRUE(shots.Save(renderer, "level_3_cheer.png"));
    }
    l.Play(1.5f, false);
    EXPECT_FALSE(bot->IsMatch());
    EXPECT_NE(Track0(skeleton), "cheer") << "the action's clip is back";
    if (won) {
      l.normal->AddPoints(l.normal->targetPoint);  // the board's last match reaches the target
      ASSERT_TRUE(l.normal->IsWin());
      l.Play(0.2f, false);
      EXPECT_EQ(Track0(skeleton), "jump");
      l.Play(1.3f, false);
      EXPECT_EQ(Track0(skeleton), "dance") << "the jump is followed by the dance";
      EXPECT_EQ(driver->CurrentAnimName(), "dance");
    } else {
      // No more moves: with under a third of the time left the bot frets, then the time runs out.
      l.Play(float(l.normal->levelTime) * 0.75f, false);
      EXPECT_EQ(Track0(skeleton), "worry");
      l.engine.Render();
      EXPECT_TRUE(shots.Save(renderer, "level_3_worry.png"));
      l.Play(float(l.normal->levelTime) * 0.25f + 1, false);
      ASSERT_TRUE(l.normal->IsLose());
      EXPECT_TRUE(l.start.DeclineTheOpenOffer()) << "the revive offer is declined";
      l.Play(2, false);
      EXPECT_EQ(Track0(skeleton), "sad");
    }
    l.engine.Render();
    EXPECT_TRUE(shots.Save(renderer, won ? "level_3_win.png" : "level_3_lose.png"));
  }
}
