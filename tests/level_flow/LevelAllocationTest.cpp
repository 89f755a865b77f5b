// A level's frames allocate nothing once warm: levels 1, 7 and 10, each from a new start of the game
// over a progress file at that level, played on autoplay for a while (the stream fills, the pools and
// lists reach their size, the cast and the heads-up display run), then 300 frames of the level going
// on by itself (objects streaming into the goal, points and the clock counting, the cast animating)
// are counted. This binary counts operator new (AllocationCounter.h).
// Not run yet: the window still allocates a little (16, 10 and 52 allocations in 300 frames of
// levels 1, 7 and 10): the stream's live objects keep growing while the board is closed and a
// switched-on body's collider allocates with them; level 1's king and level 10's boss, traps and
// characters hold their animation callbacks in std::function (completion handlers with captures
// past its small size, shared completion flags). Enabled once those are pooled; run it with
// --gtest_also_run_disabled_tests to see where a level stands.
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

TEST_P(LevelAllocationTest, DISABLED_SteadyFramesAllocateNothing) {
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

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelAllocationTest, ::testing::Values(1, 7, 10),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
