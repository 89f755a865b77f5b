// What a level run leaves behind for the next start of the game over the same data folder, and the
// play-on-first-open option that goes straight into level 1.
#include "ShippedLevelSupport.h"
#include "framework/data/Data.h"

using namespace shippedlevel;

namespace {

using LevelPersistenceTest = ShippedLevelTest;

// Plays level 1 to a win and level 2 to a loss, goes home, then starts the engine again over the
// same data and compares hearts, level, win streak and the indexes in the new start record.
TEST_F(LevelPersistenceTest, HeartsLevelAndCountersSurviveANewStart) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  MeetTheGuides();
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  Level()->AddPoints(Level()->targetPoint);  // level 1 won
  Run(1.5);
  assets().Load<game::GameEvent>("level/events/next_level_in_win")->Raise();
  Run(0.5);
  ASSERT_EQ(records.back().p["level"], "2");
  // Counts as a first move, so that the attempt at level 2 is a played one.
  Level()->OnSelectPiece();
  Run(70);  // level 2 lost by time
  ASSERT_TRUE(CloseOpenPopup()) << "the revive offer is open";  // and declined
  Run(0.6);
  // The loss costs 15 of the 120 hearts; the win before it cost none.
  ASSERT_EQ(Energy()->Count(), 105);
  Driver()->OnBackHome();
  Run(1);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));

  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Energy()->Count(), 105) << "the clock starts before the stored interval: no heart is made up";
  EXPECT_EQ(Normal()->LevelCurrent(), 2);
  // The win on level 1 does not show here, because the later loss has set the streak back to 0.
  EXPECT_EQ(assets().Load<game::IntVariable>("level/stats/win_streak")->GetValue(), 0);
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  ASSERT_FALSE(records.empty());
  // The first record is already the start of level 2, so the list holds only what was recorded
  // since the restart.
  EXPECT_EQ(records[0].event, "level_start");
  EXPECT_EQ(records[0].p["level"], "2");
  EXPECT_EQ(records[0].p["play_index"], "2") << "the second start of level 2";
  EXPECT_EQ(records[0].p["lose_index"], "1");
}

TEST_F(LevelPersistenceTest, TheFirstOpenWithTheOptionPlaysLevelOne) {
  UseGameContent();
  // The option has to be in the content before StartEngine, so that the engine comes up with it
  // set.
  WriteJson("variables/is_play_game_when_first_open.json", {{"type", "BoolVariable"}, {"_value", true}, {"_defaultValue", true}});
  StartEngine();
  ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
  RunUntil(0.5);
  // The test sets this flag by hand, half a second in, in place of a real analytics start.
  assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
  RunUntil(6);
  // The scene list has "gameplay" and no "menu": the start did not stop at the home screen.
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
  ASSERT_NE(Level(), nullptr);
  EXPECT_TRUE(Level()->IsPlaying());
  EXPECT_EQ(Normal()->LevelShowedCurrent(), 1);
}

}  // namespace
