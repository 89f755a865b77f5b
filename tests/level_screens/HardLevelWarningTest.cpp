// The hard-level warning of the shipped gameplay scene over the shipped level table: a hard level
// shows its board with its sound and text and holds the game for its time, a normal level shows
// nothing, the switch hides it at once, and a hard level's win pays the hard bonus.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "framework/runner/App.h"
#include "level/screens/WinPopup.h"
#include "level/ui/LevelHud.h"

namespace {

using levelscreens::LevelScreensTest;

class HardLevelWarningTest : public LevelScreensTest {
 protected:
  /// Home screen, the level window on `level`, then the level; `started_` is when it started.
  void PlayLevel(int32_t level) {
    ToMenu();
    MeetTheGuides();  // no booster introduction or lesson holds the level's start
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;  // only the frames looked at
    startSub_ =
        assets().Load<game::LevelStartEvent>("level/events/level_start")->Listen([this](game::LevelBase* const&) {
          if (started_ < 0) started_ = Now();
        });
    world().Find("LevelFlow")->GetComponent<game::LevelLoadManager>()->PlayLevel(level);
    Run(0.5);
    ToGameplay();
    ASSERT_GE(started_, 0) << "the level started";
  }
  engine::GameObject* Board() { return world().GetScene("gameplay")->Find("HardLevelWarning/Board"); }
  bool BoardShown() { return Board()->activeInHierarchy(); }
  int WarningSounds() {
    return engine_->audio().PlayCount(assets().Load<engine::AudioClip>("sounds/clips/hard_level_warning"));
  }
  std::string Clock() { return TextOf(world().GetScene("gameplay")->Find("LevelHud"), "Clock/Time"); }
  double started_ = -1;
  game::Subscription startSub_;
};

TEST_F(HardLevelWarningTest, AHardLevelWarnsHoldsTheGameForItsTimeThenHides) {
  ASSERT_NO_FATAL_FAILURE(PlayLevel(5));
  ASSERT_TRUE(BoardShown());
  EXPECT_EQ(TextOf(Board(), "Banner/Title"), "Hard Level");
  EXPECT_EQ(TextOf(Board(), "Banner/Desc"), "This level is tricky.\nStay sharp!");
  EXPECT_EQ(WarningSounds(), 1);
  EXPECT_TRUE(game::App::IsGameCurrentlyPaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  const std::string clock = Clock();
  Run(1.0);
  EXPECT_EQ(Clock(), clock) << "the level's clock waits under the warning";
  ASSERT_NO_FATAL_FAILURE(Shot("hard_level_warning.png"));

  RunUntil(started_ + 3.0 + 0.1);  // timeHide of real time
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_TRUE(BoardShown()) << "it hides after timeDelayHide of game time";
  RunUntil(started_ + 3.5 + 0.1);
  EXPECT_FALSE(BoardShown());
  Run(2.0);
  EXPECT_NE(Clock(), clock) << "and the level runs";
  EXPECT_EQ(WarningSounds(), 1);
}

TEST_F(HardLevelWarningTest, ANormalLevelShowsNoWarning) {
  ASSERT_NO_FATAL_FAILURE(PlayLevel(1));
  for (int i = 0; i < 8; ++i) {
    EXPECT_FALSE(BoardShown()) << "at " << Now() - started_ << " s";
    EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
    Run(0.5);
  }
  EXPECT_EQ(WarningSounds(), 0);
}

TEST_F(HardLevelWarningTest, SwitchedOffTheWarningHidesAtOnceAndTheGameGoesOn) {
  ASSERT_NO_FATAL_FAILURE(PlayLevel(10));
  ASSERT_TRUE(BoardShown()) << "level 10 is hard too";
  assets().Load<game::BoolVariable>("variables/hard_level_animation")->SetValue(false);
  EXPECT_FALSE(BoardShown());
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused());
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  engine::GameObject* warning = world().GetScene("gameplay")->Find("HardLevelWarning");
  EXPECT_FALSE(warning->activeSelf()) << "the switch hides the warning itself, not only its board";
  Run(4.0);
  EXPECT_FALSE(BoardShown());
  EXPECT_FALSE(game::App::IsGameCurrentlyPaused()) << "the stopped hide resumes nothing twice";

  // Hidden, it still hears the switch: on again, the next hard level warns.
  assets().Load<game::BoolVariable>("variables/hard_level_animation")->SetValue(true);
  EXPECT_TRUE(warning->activeSelf());
  warning->GetComponent<game::LevelHardWarringUI>()->ShowFor(10);
  EXPECT_TRUE(BoardShown());
}

TEST_F(HardLevelWarningTest, AHardLevelsWinPaysTheHardBonus) {
  ASSERT_NO_FATAL_FAILURE(PlayLevel(5));
  RunUntil(started_ + 4.0);
  ASSERT_FALSE(BoardShown());
  ASSERT_NO_FATAL_FAILURE(WinLevel());
  Run(1.6);
  ASSERT_TRUE(Showing<game::WinPopup>());
  engine::GameObject* win = Screen<game::WinPopup>()->gameObject();
  EXPECT_EQ(Screen<game::WinPopup>()->LevelId(), 5);
  EXPECT_EQ(TextOf(win, "Panel/Rewards/Coin/Value"), "30") << "a normal level pays 20";
  EXPECT_EQ(TextOf(win, "Panel/Rewards/Star/Value"), "3");
  EXPECT_EQ(TextOf(win, "Panel/Rewards/Piece/Value"), "3");
}

}  // namespace
