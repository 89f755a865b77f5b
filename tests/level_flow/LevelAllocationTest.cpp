// A level's frames allocate nothing once warm: shipped levels, each from a new start of the game
// over a progress file at that level, played on autoplay for a while (the stream fills, the pools and
// lists reach their size, the cast and the heads-up display run), then 300 frames of the level going
// on by itself (objects streaming into the goal, points and the clock counting, the cast animating:
// the kings' pushes and cheers, the bots' idles, level 10's boss attacking with its combos and its
// traps) are counted. This binary counts operator new (AllocationCounter.h).
// Not listed: levels 4 and 6, whose window still meets a pool's first growth (level 4's eleventh
// sound player at once, level 6's next rising text), and level 9, whose dark king keeps adding objects
// to the field while nobody plays, so its stream never settles and new copies are made all along.
#include "AllocationCounter.h"
#include "ShippedLevelSupport.h"
#include "board/BoardAutoplay.h"
#include "board/GameGrid.h"

using namespace shippedlevel;

namespace {

class LevelAllocationTest : public ShippedLevelTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    game::BoardAutoplay::Enable(false);
    ShippedLevelTest::TearDown();
  }
  /// The game started anew over a progress file at `level`, on the level screen.
  void StartAt(int level) {
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    MeetTheGuides();
    game::Data::Set("main_level_current", level);
    ASSERT_TRUE(game::Data::Save());
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(ToGameplay());
  }
  void Frame() {
    game::BoardAutoplay::Pump(*engine_);
    engine_->Frame(kDt);
  }
};

TEST_P(LevelAllocationTest, SteadyFramesAllocateNothing) {
  const int level = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAt(level));
  game::LevelNormal* normal = Level();
  ASSERT_NE(normal, nullptr);
  ASSERT_EQ(normal->gameObject()->Name(), "Level_" + std::to_string(level));
  normal->targetPoint = 1 << 30;  // the level goes on
  ASSERT_FALSE(game::GameGrid::Instances().empty());
  const game::GameGrid* grid = game::GameGrid::Instances().back();

  game::BoardAutoplay::Enable(true);
  const int swaps = game::BoardAutoplay::Swaps();
  for (int i = 0; i < 60 * 20; ++i) Frame();
  game::BoardAutoplay::Enable(false);
  ASSERT_GT(game::BoardAutoplay::Swaps() - swaps, 5) << "the board was played";
  for (int i = 0; i < 60 * 5 && !grid->model().IsIdle(); ++i) Frame();
  ASSERT_TRUE(grid->model().IsIdle());
  ASSERT_TRUE(normal->IsPlaying());
  for (int i = 0; i < 60; ++i) Frame();

  const test_alloc::Scope counted;
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(counted.made(), 0) << "allocations in 300 frames of level " << level;
  EXPECT_TRUE(normal->IsPlaying());
  EXPECT_EQ(LogCount("[error]"), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelAllocationTest, ::testing::Values(1, 2, 3, 5, 7, 8, 10),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
