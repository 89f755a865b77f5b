// The bonus chest and pre-win screens as the driver opens them after a special level's win: the
// screen 0.15 s after the win, the win screen the win record's delay after the screen closed; the
// chest pays its coins (0 too) and closes when they landed; the pre-win screen holds the game from
// its opening to the end of its fly-out, whichever way it closes.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/runner/App.h"
#include "level/screens/BonusScreens.h"
#include "level/screens/WinPopup.h"

namespace {

using levelscreens::LevelScreensTest;

class SpecialLevel : public game::LevelNormal {
 public:
  bool bonus = false;
  game::LevelPreWinSequencePopupData preWin;
  bool IsBonusLevel() const override { return bonus; }
  bool IsPreWinLevel() const override { return !bonus; }
  std::any PreWinData() const override { return preWin; }
};

class BonusScreensTest : public LevelScreensTest {
 protected:
  /// Replaces the level on screen with a special one of the same settings, started.
  SpecialLevel* StartSpecial(bool bonus) {
    game::LevelNormal* shipped = Level();
    EXPECT_NE(shipped, nullptr);
    engine::GameObject* root = shipped->gameObject()->parent();
    shipped->gameObject()->SetActive(false);
    engine::GameObject* obj = root->CreateChild("Level_3");
    obj->SetActive(false);
    auto* level = obj->AddComponent<SpecialLevel>();
    level->bonus = bonus;
    level->onLevelStart = shipped->onLevelStart;
    level->onLevelFinish = shipped->onLevelFinish;
    level->onLevelWin = shipped->onLevelWin;
    level->onLevelLose = shipped->onLevelLose;
    level->onLevelPlayContinue = shipped->onLevelPlayContinue;
    level->totalDurationStart = shipped->totalDurationStart;
    level->totalItem = shipped->totalItem;
    level->levelPoint = shipped->levelPoint;
    level->playDuration = shipped->playDuration;
    level->onTimeCountDownComplete = shipped->onTimeCountDownComplete;
    obj->SetActive(true);
    Run(0.1);
    return level;
  }
  bool Paused() const { return game::App::IsGameCurrentlyPaused(); }
};

TEST_F(BonusScreensTest, TheChestOpensAt015sPaysItsCoinsAndTheWinScreenFollowsOneSecondAfterItCloses) {
  struct Case {
    int32_t coins;
  };
  for (const Case c : {Case{35}, Case{0}}) {
    SCOPED_TRACE(c.coins);
    SetUp();
    ToLevel();
    game::UserData::SetCoin(100);
    assets().Load<game::IntVariable>("level/win/coin_bonus")->SetValue(c.coins);
    SpecialLevel* level = StartSpecial(true);
    ASSERT_TRUE(level->IsPlaying());
    level->AddPoints(level->targetPoint);
    Run(0.13);
    EXPECT_FALSE(Showing<game::LevelBonusPopup>()) << "not before 0.15 s";
    Run(0.05);
    ASSERT_TRUE(Showing<game::LevelBonusPopup>());
    auto* chest = Screen<game::LevelBonusPopup>();
    EXPECT_EQ(TextOf(chest->gameObject(), "Panel/Coins/Amount"), "+" + std::to_string(c.coins));
    Run(0.8);
    ASSERT_TRUE(chest->buttonTapToOpen->activeSelf());
    Tap(CenterOf(chest->buttonTapToOpen.Get()));
    Run(0.7);
    if (c.coins) Shot("level_bonus_popup.png");
    ASSERT_TRUE(chest->buttonTapToClaim->activeSelf());
    Tap(CenterOf(chest->buttonTapToClaim.Get()));
    EXPECT_EQ(game::UserData::Coin(), 100 + c.coins);
    double closedAt = -1;
    for (int i = 0; i < 300 && closedAt < 0; ++i) {
      Run(1.0 / 60);
      if (!Showing<game::LevelBonusPopup>()) closedAt = Now();
    }
    ASSERT_GT(closedAt, 0) << "closed once the coins landed";
    Run(0.9);
    EXPECT_FALSE(Showing<game::WinPopup>()) << "the win screen waits the win record's delay";
    Run(0.2);
    EXPECT_TRUE(Showing<game::WinPopup>());
    TearDown();
  }
  SetUp();  // the fixture's own tear-down follows
}

TEST_F(BonusScreensTest, ThePreWinScreenHoldsTheGameAndResumesOnEveryWayOut) {
  ToLevel();
  SpecialLevel* level = StartSpecial(false);
  // The prize flies from the points bar to the next level's marker on the heads-up display.
  engine::GameObject* hud = world().GetScene("gameplay")->Find("LevelHud");
  ASSERT_NE(hud, nullptr);
  engine::GameObject* from = hud->Find("Points");
  ASSERT_NE(from, nullptr);
  level->preWin.desc = "The key is yours!";
  level->preWin.startPoint = from;
  level->preWin.endPoint = hud->Find("Row/Icon2");
  level->AddPoints(level->targetPoint);
  Run(0.2);
  auto* screen = Screen<game::LevelPreWinSequencePopup>();
  ASSERT_TRUE(Showing<game::LevelPreWinSequencePopup>());
  EXPECT_TRUE(Paused());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_FALSE(screen->tapToContinue->activeSelf()) << "the icon flies in first";
  Run(0.8);
  EXPECT_TRUE(screen->tapToContinue->activeSelf()) << "the fly-in ran at time scale 0";
  EXPECT_EQ(TextOf(screen->gameObject(), "Panel/Desc"), "The key is yours!");
  Shot("level_pre_win_popup.png");
  const engine::Vec2 at = CenterOf(screen->tapToContinue.Get());
  Tap(at);
  Run(0.3);
  EXPECT_TRUE(Paused()) << "still held during the fly-out";
  Run(1.0);
  EXPECT_FALSE(Showing<game::LevelPreWinSequencePopup>());
  EXPECT_FALSE(Paused());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  Run(1.2);
  ASSERT_TRUE(Showing<game::WinPopup>());

  // A second one closed before its fly-in ended, and one without data: both still resume.
  Screen<game::WinPopup>()->OnNextLevelClick();
  Run(2.0);
  level = StartSpecial(false);
  level->preWin.startPoint = from;
  level->AddPoints(level->targetPoint);
  Run(0.2);
  ASSERT_TRUE(Showing<game::LevelPreWinSequencePopup>());
  screen->Close();
  Run(0.7);
  EXPECT_FALSE(Showing<game::LevelPreWinSequencePopup>());
  EXPECT_FALSE(Paused());

  game::PopupManagerBase* layer = GamePlayLayer();
  layer->Show<game::LevelPreWinSequencePopup>(true, false, {}, game::PopupShowOption::DoNothing);
  Run(0.3);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(screen->tapToContinue->activeSelf()) << "without data the controls show in place at once";
  engine::Destroy(screen->gameObject());
  Run(0.1);
  EXPECT_FALSE(Paused()) << "a screen that goes away gives the game back";
}

}  // namespace
