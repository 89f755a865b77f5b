// The bonus chest and pre-win screens as the driver opens them after a special level's win: the
// screen 0.15 s after the win, the win screen the win record's delay after the screen closed; the
// chest pays its coins (0 too) and closes when they landed; the pre-win screen holds the game from
// its opening to the end of its fly-out, whichever way it closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelScreensSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "framework/runner/App.h"
#include "level/kinds/LevelVariants.h"
#include "level/loading/LevelLoad.h"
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
    EXPECT_EQ(game::UserData::Coin(), 100 + c.coins + 20) << "the chest and the win were paid at the win";
    Tap(CenterOf(chest->buttonTapToClaim.Get()));
    EXPECT_EQ(game::UserData::Coin(), 100 + c.coins + 20) << "the claim shows them";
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
  ASSERT_NO_FATAL_FAILURE(Shot("level_pre_win_popup.png"));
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

// Shipped level 9 is a pre-win level: its win hands over a golden key, flown in from the goal gate
// and described in the player's language, before the win screen.
TEST_F(BonusScreensTest, ShippedLevel9HandsOverTheKeyBeforeTheWinScreen) {
  ToMenu();
  MeetTheGuides();
  Normal()->SetLevelCurrent(9);
  engine::Scene* kept = world().GetScene("DontDestroyOnLoad");
  engine::GameObject* flow = kept ? kept->Find("LevelFlow") : nullptr;
  auto* window = flow ? flow->GetComponentInChildren<game::LevelLoadManager>() : nullptr;
  ASSERT_NE(window, nullptr);
  window->OnReload();
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  Run(1.0);
  ToGameplay();
  auto* level = dynamic_cast<game::LevelPreWinSequence*>(Level());
  ASSERT_NE(level, nullptr) << "level 9 is a pre-win level";
  ASSERT_EQ(level->gameObject()->Name(), "Level_9");
  const game::LevelPreWinSequencePopupData key = level->Type();
  ASSERT_TRUE(key.popupSprite && key.startPoint && key.endPoint) << "its key and the scene points it flies between";
  EXPECT_EQ(key.startPoint->Name(), "Goal");
  level->AddPoints(level->targetPoint);
  Run(0.2);
  ASSERT_TRUE(Showing<game::LevelPreWinSequencePopup>());
  auto* screen = Screen<game::LevelPreWinSequencePopup>();
  EXPECT_EQ(screen->icon->sprite, key.popupSprite.Get());
  Run(0.8);
  EXPECT_EQ(TextOf(screen->gameObject(), "Panel/Desc"), "You found a golden key!");
  engine_->drawFrames = true;
  Run(0.05);
  Shot("shipped_level_9_key.png");
  engine_->drawFrames = false;
  Tap(CenterOf(screen->tapToContinue.Get()));
  Run(2.5);
  EXPECT_FALSE(Showing<game::LevelPreWinSequencePopup>());
  EXPECT_TRUE(Showing<game::WinPopup>());
}

TEST_F(BonusScreensTest, ShippedLevel8EndsItsCountdownInAWinAndItsChestPaysTheBonusOnce) {
  // points the board adds (the scene's first batch scores a few more by itself), and whether the
  // countdown ends the level or the target does
  struct Case {
    int32_t added;
    bool timeOut;
  } const cases[] = {{30, true}, {0, true}, {500, false}};
  for (const Case c : cases) {
    SCOPED_TRACE(c.added);
    SetUp();
    ToMenu();
    MeetTheGuides();  // no booster introduction holds the countdown
    Normal()->SetLevelCurrent(8);
    engine::Scene* kept = world().GetScene("DontDestroyOnLoad");
    engine::GameObject* flow = kept ? kept->Find("LevelFlow") : nullptr;
    auto* window = flow ? flow->GetComponentInChildren<game::LevelLoadManager>() : nullptr;
    ASSERT_NE(window, nullptr);
    window->OnReload();  // the level window follows the stored level, as at a start-up on level 8
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;  // drawn only for the picture
    Run(1.0);
    ToGameplay();
    auto* level = dynamic_cast<game::LevelBonus*>(Level());
    ASSERT_NE(level, nullptr) << "level 8 is a bonus level";
    ASSERT_EQ(level->gameObject()->Name(), "Level_8");
    ASSERT_TRUE(level->IsPlaying());
    game::UserData::SetCoin(100);
    const size_t endsBefore = Ends().size();
    level->AddPoints(c.added);
    // up to the win's frame: objects still arriving after it score, but the bonus is the win's
    if (c.timeOut)
      for (int f = 0; f < int((level->levelTime + 1) * 60) && !level->IsWin(); ++f) Run(1.0 / 60);
    engine_->drawFrames = true;
    ASSERT_TRUE(level->IsWin()) << "a bonus level is never lost";
    EXPECT_FALSE(level->IsLose());
    const int32_t coins = std::max(20, std::min(level->Points(), level->targetPoint));
    if (c.added == 0) {
      EXPECT_EQ(coins, 20) << "the few points of the scene's first batch get the smallest bonus";
    }
    if (!c.timeOut) {
      EXPECT_EQ(coins, level->targetPoint);
    }
    // objects still scoring after the win, and a late win, do not change the bonus already set
    level->levelPoint->SetValue(level->levelPoint->GetValue() + 50);
    level->Win();
    Run(0.2);
    ASSERT_TRUE(Showing<game::LevelBonusPopup>());
    auto* chest = Screen<game::LevelBonusPopup>();
    EXPECT_EQ(TextOf(chest->gameObject(), "Panel/Coins/Amount"), "+" + std::to_string(coins));
    Run(0.8);
    ASSERT_TRUE(chest->buttonTapToOpen->activeSelf());
    const engine::Vec2 open = CenterOf(chest->buttonTapToOpen.Get());
    Tap(open);
    Tap(open);  // a second tap on the spent control opens nothing more
    Run(0.7);
    if (c.added == 30) Shot("shipped_level_bonus_chest.png");
    {
      // The chest's coin counter and the screen's heart counter both stay in view.
      auto box = [&](engine::GameObject* o) {
        engine::Vec2 k[4] = {};
        if (auto* r = o ? o->GetComponent<engine::RectTransform>() : nullptr) r->GetWorldCorners(k);
        return std::pair{k[0], k[2]};
      };
      const auto coins = box(chest->gameObject()->Find("CoinCounter"));
      const auto hearts = box(world().GetScene("gameplay")->Find("Canvas/HeartCounter"));
      ASSERT_LT(coins.first.x, coins.second.x);
      ASSERT_LT(hearts.first.y, hearts.second.y);
      const bool apart = coins.second.x <= hearts.first.x || hearts.second.x <= coins.first.x ||
                         coins.second.y <= hearts.first.y || hearts.second.y <= coins.first.y;
      EXPECT_TRUE(apart) << "the coin counter covers the hearts";
    }
    ASSERT_TRUE(chest->buttonTapToClaim->activeSelf());
    const engine::Vec2 claim = CenterOf(chest->buttonTapToClaim.Get());
    // The chest and the plain win were paid when the win was decided.
    const int32_t paid = 100 + coins + 20;
    EXPECT_EQ(game::UserData::Coin(), paid);
    EXPECT_EQ(Normal()->LevelCurrent(), 9) << "the win advanced at its decision";
    Tap(claim);
    Tap(claim);
    chest->Claim();
    EXPECT_EQ(game::UserData::Coin(), paid) << "the bonus is paid once";
    for (int i = 0; i < 300 && Showing<game::LevelBonusPopup>(); ++i) Run(1.0 / 60);
    EXPECT_FALSE(Showing<game::LevelBonusPopup>()) << "closed once the coins landed";
    Run(1.5);
    EXPECT_TRUE(Showing<game::WinPopup>());
    EXPECT_EQ(game::UserData::Coin(), paid) << "the win screen pays nothing more";
    EXPECT_EQ(Normal()->LevelCurrent(), 9) << "the win advances once";
    ASSERT_EQ(Ends().size(), endsBefore + 1) << "one end record";
    EXPECT_EQ(Ends().back().p["result"], "win");
    TearDown();
  }
  SetUp();  // the fixture's own tear-down follows
}

}  // namespace
