// The timed match level of the shipped game: win at exactly the target, the out-of-time loss, the
// three booster effects and their refusal, and the bonus level's coin table.
#include <gtest/gtest.h>

#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "level/kinds/LevelVariants.h"
#include "board/boosters/BoosterData.h"
#include "framework/data/Data.h"
#include "level_flow/ShippedLevelSupport.h"

namespace {

// Drives a running level through the assets it shares with the game: a test writes the points
// variable, uses a booster or raises an event, then checks how the level, the board and the
// booster stock answer. Tests on this fixture go through ToMenu and ToGameplay first, because the
// level and its board are looked up in the game that those two steps bring up.
class LevelNormalTest : public shippedlevel::ShippedLevelTest {
 protected:
  // The level reacts to writes on this variable, so SetValue stands in for scoring and can end the
  // level within the call.
  game::IntVariable* Points() { return assets().Load<game::IntVariable>("level/stats/level_point"); }
  // The kind completes the asset path: "time" loads "rewards/owners/booster_time".
  game::BoosterData* Booster(const char* kind) {
    return assets().Load<game::BoosterData>(std::string("rewards/owners/booster_") + kind);
  }
  /// The board of the level being played (each level file carries its own).
  game::GameGrid* Grid() {
    // Looked up afresh on each call, and null while there is no level or it has no "Board" child,
    // so tests assert on it before relying on the board.
    game::LevelNormal* level = Level();
    auto* o = level ? level->gameObject()->Find("Board") : nullptr;
    return o ? o->GetComponent<game::GameGrid>() : nullptr;
  }
  // Waits at most 100 steps of 0.1, about ten seconds of game time. It gives up silently if the
  // board is still busy or absent, so a test that depends on idleness has to check it itself.
  void SettleBoard() {
    for (int i = 0; i < 100 && Grid() && !Grid()->model().IsIdle(); ++i) Run(0.1);
  }
};

TEST_F(LevelNormalTest, WinsOnceAtExactlyTheTargetAndLosesOutOfTime) {
  // A fatal assertion inside a helper returns from that helper alone; the wrapper is what stops
  // the test too.
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(assets().Load<game::IntVariable>("level/stats/level_target_point")->GetValue(), level->targetPoint);
  int wins = 0;
  // The listener holds a reference to wins, which is declared first and so outlives sub.
  auto sub = assets().Load<game::LevelWinEvent>("level/events/level_win")->Listen([&](const game::LevelWinInfo&) { ++wins; });
  Points()->SetValue(level->targetPoint - 1);
  EXPECT_TRUE(level->IsPlaying()) << "one point short is not a win";
  Points()->SetValue(level->targetPoint);
  EXPECT_TRUE(level->IsWin());
  // A further point after the win must not raise the event again: with a target of 100 the writes
  // are 99, 100 and 101, and wins ends at 1.
  Points()->SetValue(level->targetPoint + 1);
  EXPECT_EQ(wins, 1);
}

TEST_F(LevelNormalTest, TheCountdownEndingAt99PointsLosesOutOfTime) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  std::string loseType;
  auto sub = assets().Load<game::LevelLoseEvent>("level/events/level_lose")->Listen(
      [&](const game::LevelLoseInfo& i) { loseType = i.type; });
  // The level scene's goal scores every streamed object that falls in; shut it so the points stay
  // one short of the target while the clock runs out.
  engine::GameObject* goal = level->gameObject()->Find("LevelScene/Goal");
  ASSERT_NE(goal, nullptr);
  goal->SetActive(false);
  Points()->SetValue(level->targetPoint - 1);
  // The extra half second carries the clock past zero rather than stopping on the edge of it.
  Run(level->levelTime + 0.5);
  EXPECT_TRUE(level->IsLose());
  EXPECT_EQ(loseType, "out_of_time");
  Points()->SetValue(level->targetPoint);
  EXPECT_TRUE(level->IsLose()) << "points after the loss do nothing";
}

TEST_F(LevelNormalTest, TimeAndShuffleBoostersApplyAndSpendOne) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(Grid(), nullptr) << "the level carries its board";
  // The board has to be idle first, or the busy check after the swap could pass on pieces still
  // moving from the level's start.
  SettleBoard();
  game::BoosterData* time = Booster("time");
  game::BoosterData* swap = Booster("swap");
  time->ResetDataInLevel();
  swap->ResetDataInLevel();
  // Read right before Use with no frames run in between, so the difference of 30 comes from the
  // booster and not from the clock.
  const float before = TimeLeft();
  bool finished = false;
  // After the first argument come the completion callback, the free-use flag and the "gameplay"
  // tag; an optional fifth argument, passed in the refusal tests, is called when the use is turned
  // down. The time effect completes inside the call, so finished is already set on return.
  EXPECT_TRUE(time->Use({}, [&] { finished = true; }, false, "gameplay"));
  EXPECT_TRUE(finished);
  EXPECT_NEAR(TimeLeft(), before + 30, 0.01f);
  // One unit is spent from a stock of three.
  EXPECT_EQ(time->Count(), 2);
  EXPECT_FALSE(time->IsUsing());

  EXPECT_TRUE(swap->Use({}, {}, false, "gameplay"));
  EXPECT_EQ(swap->Count(), 2);
  // Checked before any frame runs: the shuffle takes time, so the board is busy as soon as Use
  // returns.
  EXPECT_FALSE(Grid()->model().IsIdle()) << "the board is shuffling";
}

TEST_F(LevelNormalTest, ABoosterOutsidePlayIsRefusedAndGivenBack) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  Points()->SetValue(level->targetPoint);  // won: no longer playing
  for (const char* kind : {"time", "swap", "bomb"}) {
    SCOPED_TRACE(kind);
    game::BoosterData* b = Booster(kind);
    b->ResetDataInLevel();
    // Taken before the attempt, so the later check compares against the real stock whatever it is
    // for this kind.
    const int32_t stock = b->Count();
    bool rejected = false, finished = false;
    // A refusal returns false, calls the rejection callback and leaves the completion callback
    // alone; callers can rely on getting one and not the other.
    EXPECT_FALSE(b->Use({}, [&] { finished = true; }, false, "gameplay", [&] { rejected = true; }));
    EXPECT_TRUE(rejected);
    EXPECT_FALSE(finished);
    EXPECT_EQ(b->Count(), stock) << "the stock is back";
    // Three is the per-level allowance after the reset, so a refused attempt must not leave it at
    // two.
    EXPECT_EQ(b->DescCount(), 3) << "the level use is back";
    EXPECT_FALSE(b->IsUsing()) << "the button can be used again";
  }
}

TEST_F(LevelNormalTest, BombWaitsForAnActivePieceThenClearsItAndRefills) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  SettleBoard();
  game::BoosterData* bomb = Booster("bomb");
  bomb->ResetDataInLevel();
  const int32_t stock = bomb->Count();
  bool finished = false;
  // For the bomb, true means accepted, not done: the level enters bomb mode and completion waits
  // until a piece is chosen.
  EXPECT_TRUE(bomb->Use({}, [&] { finished = true; }, false, "gameplay"));
  EXPECT_TRUE(level->IsBombBoosterUsing());
  EXPECT_FALSE(finished);
  game::GameGrid* grid = Grid();
  ASSERT_NE(grid, nullptr) << "the level carries its board";
  const auto normals = grid->GetPiecesOfType(game::PieceType::Normal);
  // Front and back must be different pieces, since one plays the refused choice and the other the
  // real target.
  ASSERT_GE(normals.size(), 2u);
  game::GamePiece* inactive = normals.front();
  game::GamePiece* target = normals.back();
  // The cell is noted now because the piece may be gone from the model after the blast, and the
  // refill is checked by position.
  const auto* tp = grid->model().Get(target->Handle());
  const int tx = tp->x, ty = tp->y;
  grid->model().SetActive(inactive->Handle(), false);
  auto* select = assets().Load<game::PieceSelectEvent>("events/board/piece_select");
  select->Raise(inactive);
  EXPECT_TRUE(level->IsBombBoosterUsing()) << "an inactive piece keeps bomb mode on";
  // Made active again before it is blocked, so the second refusal can come from the blocker alone.
  grid->model().SetActive(inactive->Handle(), true);
  grid->model().SetBlocked(inactive->Handle(), true);
  select->Raise(inactive);
  EXPECT_TRUE(level->IsBombBoosterUsing()) << "a piece under a blocker keeps bomb mode on";
  EXPECT_FALSE(finished);
  grid->model().SetBlocked(inactive->Handle(), false);

  // The handle is copied out first, as the piece object may not survive the blast; looking up the
  // handle afterwards copes with a removed piece.
  const game::PieceHandle h = target->Handle();
  select->Raise(target);
  EXPECT_FALSE(level->IsBombBoosterUsing());
  EXPECT_TRUE(finished);
  EXPECT_EQ(bomb->Count(), stock - 1);
  // Either outcome counts as blown up: the piece has already left the model, or it is still there
  // and marked as being cleared.
  const auto* p = grid->model().Get(h);
  EXPECT_TRUE(!p || p->beingCleared) << "the chosen piece is blown up";
  Run(3.0);
  SettleBoard();
  // SettleBoard does not fail on a timeout, so idleness is asserted here.
  EXPECT_TRUE(grid->model().IsIdle());
  EXPECT_NE(grid->GetPiece(tx, ty), nullptr) << "the cell is refilled";
}

TEST_F(LevelNormalTest, ALevelEndingInBombModeGivesTheBombBack) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  game::BoosterData* bomb = Booster("bomb");
  bomb->ResetDataInLevel();
  const int32_t stock = bomb->Count();
  bool rejected = false;
  EXPECT_TRUE(bomb->Use({}, {}, false, "gameplay", [&] { rejected = true; }));
  // The unit is spent when bomb mode starts, not when a piece is hit, which is why ending the
  // level has something to return.
  EXPECT_EQ(bomb->Count(), stock - 1);
  // Winning with no piece chosen cancels the pending bomb inside this call: an accepted use can
  // still be rejected later, and its unit comes back.
  Points()->SetValue(level->targetPoint);
  EXPECT_TRUE(rejected);
  EXPECT_EQ(bomb->Count(), stock);
  EXPECT_FALSE(bomb->IsUsing());
}

TEST_F(LevelNormalTest, TheCooldownRunsOnGameTimeAndTheVariantPicksItsEntries) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  // The shuffle unlocks at level 6: this player is past it (read as the level changes).
  assets().Load<game::IntVariable>("variables/level_current")->SetValue(8);
  game::BoosterData* swap = Booster("swap");
  ASSERT_TRUE(swap->IsUnlocked());
  // With a cooldown of zero the timing checks below would mean nothing.
  ASSERT_GT(swap->timeCountdown, 0);
  swap->ResetDataInLevel();
  SettleBoard();
  ASSERT_TRUE(swap->Use({}, {}, false, "gameplay"));
  EXPECT_TRUE(swap->IsCountDown());
  EXPECT_FALSE(swap->IsCanUse());
  EXPECT_NEAR(swap->TimeCountDownRemain(), float(swap->timeCountdown), 0.05f);
  // Stops one second short of the end: a cooldown of 10 would run for 9 and leave 1. The next run
  // of 1.1 then passes the end by a tenth.
  Run(swap->timeCountdown - 1.0);
  EXPECT_NEAR(swap->TimeCountDownRemain(), 1.0f, 0.05f);
  EXPECT_FALSE(swap->IsCanUse());
  Run(1.1);
  EXPECT_FALSE(swap->IsCountDown());
  EXPECT_TRUE(swap->IsCanUse());

  // A free use spends nothing and leaves the per-level uses.
  const int32_t stock = swap->Count(), left = swap->DescCount();
  Run(swap->timeCountdown + 0.5);
  // The third argument marks the use as free.
  ASSERT_TRUE(swap->Use({}, {}, true, "gameplay"));
  EXPECT_EQ(swap->Count(), stock);
  EXPECT_EQ(swap->DescCount(), left);

  // The remote variant picks list entries, falling back to the first.
  game::BoosterData probe;
  probe.levelUnlocks = {5, 7, 9};
  probe.levelNames = {"Level {0}", "Lv {0}", "From {0}"};
  auto* variant = assets().Load<game::IntVariable>("remoteconfig/variables/booster_remote_type");
  probe.remoteCount = variant;
  // The variant is an index into both lists, and the unlock level fills the name's {0}. Variant 2
  // gives 9 and "From 9"; 3 is past the three entries and -1 is below them, so both fall back to
  // entry 0, giving 5 and "Level 5".
  for (auto [v, unlock, name] : {std::tuple{2, 9, "From 9"}, {3, 5, "Level 5"}, {-1, 5, "Level 5"}, {1, 7, "Lv 7"}}) {
    variant->SetValue(v);
    EXPECT_EQ(probe.LevelUnlock(), unlock) << v;
    EXPECT_EQ(probe.LevelName(), name) << v;
  }
  // The variable is a loaded asset and not part of the probe, so it should not keep the last
  // case's value of 1.
  variant->SetValue(0);
}

TEST_F(LevelNormalTest, TheFirstAddCountOfANewPlayerStoresFourAndOnlyOneBoosterIsIntroducedPerStart) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  // A new player's first level where both the time booster (level 2) and the bomb (level 3) are
  // unlocked.
  assets().Load<game::IntVariable>("variables/level_current")->SetValue(3);
  // The level number has to be set before this step, because the introduction is chosen as the
  // level starts.
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::BoosterData* time = Booster("time");
  time->AddCount(1, "reward", "test");
  // A stock that was not yet stored counts as three, so adding one gives four; the next check
  // reads the saved value, showing that the full four was written and not just the one added.
  EXPECT_EQ(time->Count(), 4);
  EXPECT_EQ(game::Data::Get<int32_t>("booster_time_count", 0), 4);
  // The gameplay screen's manager introduced the bomb at this level start, and only the bomb.
  EXPECT_TRUE(Booster("bomb")->IsFirstShow());
  EXPECT_EQ(Booster("bomb")->Count(), 6);
  // The time booster is unlocked as well but has to wait its turn, while the shuffle is still
  // locked at level 3.
  EXPECT_FALSE(time->IsFirstShow());
  EXPECT_FALSE(Booster("swap")->IsFirstShow());
}

// Needs no running game, since the bonus is computed from the two fields set here. The floor is
// applied after the cap: with target 10, minimum 20 and 10 points the cap leaves 10 and the floor
// lifts it to 20. With target 100, 140 points are cut to 100 and 5 points are raised to 20.
TEST(LevelBonusTable, CoinBonusIsThePointsClampedToTheTargetWithAFloor) {
  struct Case {
    int target, min, points, bonus;
  } cases[] = {{100, 20, 37, 37}, {100, 20, 5, 20}, {100, 20, 100, 100}, {100, 20, 140, 100},
               {10, 20, 10, 20},  {100, 20, 0, 20}, {100, 0, 0, 0}};
  for (const Case& c : cases) {
    game::LevelBonus bonus;
    bonus.targetPoint = c.target;
    bonus.coinBonusMin = c.min;
    EXPECT_EQ(bonus.CoinBonusFor(c.points), c.bonus) << c.target << "/" << c.min << "/" << c.points;
  }
}

}  // namespace

#include "board/ammo/BossAmmo.h"

namespace {

TEST_F(LevelNormalTest, TheShippedBossLevelTurnsAMatchIntoAmmunitionAndShots) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  SettleBoard();
  auto* scene = world().GetScene("gameplay");
  // The boss prefab is placed into the gameplay scene next to the level already being played,
  // whose board supplies the pieces.
  engine::GameObject* boss = engine::SceneLoader::Instantiate("prefabs/board/level_boss", scene);
  ASSERT_NE(boss, nullptr);
  Run(0.1);
  auto* manager = boss->GetComponentInChildren<game::MatchLevelBossManager>();
  auto* shooter = boss->GetComponentInChildren<game::BotShootController>();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(shooter, nullptr);
  ASSERT_NE(Grid(), nullptr) << "the level carries its board";
  const auto normals = Grid()->GetPiecesOfType(game::PieceType::Normal);
  ASSERT_GE(normals.size(), 3u);
  int damage = 0, arrived = 0;
  auto sub = assets().Load<game::IntGameEvent>("scene/events/boss_shoot_dame")->Listen([&](const int32_t& d) { damage += d; });
  auto ammoSub = assets().Load<game::IntGameEvent>("events/board/boss_add_bullet")->Listen([&](const int32_t& n) { arrived += n; });
  game::MatchPieceInfo info;
  // The match is announced through the event rather than made on the board; three pieces are
  // enough to produce three tokens.
  info.pieces.assign(normals.begin(), normals.begin() + 3);
  assets().Load<game::MatchPieceEvent>("events/board/match_pieces")->Raise(info);
  // The tokens are out as soon as the event returns, one for each matched piece, before any has
  // reached the bar.
  EXPECT_EQ(manager->TokensOut(), 3u);
  Run(3.1);
  EXPECT_EQ(arrived, 3) << "three tokens reached the bar";
  // The shooter bot attacks once a second while it has ammunition, and rests without.
  Run(4.0);
  // Three bullets at 15 damage each make 45; the attack raised by hand later adds another 15 to
  // reach 60.
  EXPECT_EQ(damage, 45);
  EXPECT_EQ(shooter->Amount(), 0);
  Run(2.0);
  EXPECT_EQ(damage, 45) << "no shot without ammunition";
  // An attack asked for by hand still flies and hits.
  assets().Load<game::GameEvent>("events/board/boss_attack")->Raise();
  Run(1.1);
  EXPECT_EQ(damage, 60);
  // The requested attack neither needs nor uses ammunition, so the amount stays at zero.
  EXPECT_EQ(shooter->Amount(), 0);
  // Frames are run after the destroy so the removal plays out while the scene and the listeners
  // still exist.
  engine::Destroy(boss);
  Run(0.5);
}

}  // namespace
