// The daily race in the shipped game: the home button into the introduction, the matchmaking and
// the race popup; steps played as the popup opens (jumps, drops, the count); the lost step and its
// failed popup; the last step and the completion popup, whose share is paid once.
#include <gtest/gtest.h>

#include "events/race/GlamRushScreens.h"
#include "framework/data/Data.h"
#include "HomeFixture.h"
#include "level/screens/WinPopup.h"
#include "ui/wallet/UserData.h"

using namespace game;

namespace {

// These tests play the shipped race assets through the real home screen. They set up race state,
// open popups by the button or through Menu(), let Run() play the animations, and then compare the
// race, the roster and the texts on screen. A step is pending while levelCurrentCache is ahead of
// levelCurrent; opening the race popup plays it and brings the two together.
class RaceHomeTest : public missiontest::HomeTest {
 protected:
  engine::GameObject* Button() { return HomeObject("GlamRushButton"); }
  template <class T>
  T* Open() {
    // A popup can exist while hidden, so finding it is not enough: one that is not active in the
    // hierarchy counts as not open and gives null.
    T* p = Menu()->GetPopup<T>();
    return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
  }
  GlamRushData* Race() { return assets().Load<GlamRushData>("events/race/glam_rush"); }
  GlamRushPlayerManagerData* Roster() { return assets().Load<GlamRushPlayerManagerData>("events/race/players/roster"); }
  GlamRushConfig* Steps() { return assets().Load<GlamRushConfig>("events/race/config"); }
  int32_t OpponentsInRace() {
    int32_t n = 0;
    for (const auto& p : Roster()->ListData()) n += p->IsPlaying() ? 1 : 0;
    return n;
  }
  void ReachLevel(int level) { HomeTest::ReachLevel(level, "GlamRushButton"); }
  void TapButton() { TapOn(Button()); }
  /// Joined, with the roster drawn and `opponents` of them still in, at `shown` steps shown of `earned`.
  void RaceAt(int shown, int earned, int opponents) {
    Race()->Start();
    Roster()->SetUp(6);
    // All six are drawn first and the surplus is then put out, as if they had dropped: for 4
    // opponents, 6 - 4 = 2 lose their place. The player is not in this list and stays in.
    int extra = 6 - opponents;
    for (const auto& p : Roster()->ListData())
      if (extra > 0 && p->IsPlaying()) {
        p->SetIsPlaying(false);
        --extra;
      }
    // With `shown` below `earned` the race has a step pending, which the popup plays as it opens.
    Race()->levelCurrent->SetValue(shown);
    Race()->levelCurrentCache->SetValue(earned);
  }
};

TEST_F(RaceHomeTest, TheButtonLeadsThroughTheIntroductionAndMatchmakingIntoTheRace) {
  ToHome();
  ASSERT_NE(Button(), nullptr);
  EXPECT_TRUE(Button()->Find("Look/Locked")->activeInHierarchy()) << "below the race's level";
  ReachLevel(3);
  EXPECT_TRUE(Button()->Find("Look/Unlocked/Join")->activeInHierarchy());
  EXPECT_FALSE(Button()->Find("Look/Unlocked/Timer")->activeInHierarchy());

  TapButton();
  auto* start = Open<GlamRushStartPopup>();
  ASSERT_NE(start, nullptr);
  Shot("race_start.png");
  start->OnStart();
  EXPECT_TRUE(start->IsStart);
  Run(0.5);
  auto* loading = Open<GlamRushLoadingPopup>();
  ASSERT_NE(loading, nullptr);
  // The continue button stays hidden until the matchmaking count has run to 100/100.
  EXPECT_FALSE(loading->btnContinue->activeInHierarchy());
  Run(2.5);
  EXPECT_EQ(TextOf(loading->gameObject(), "Panel/Count"), "100/100");
  ASSERT_EQ(loading->Icons().size(), 6u);
  for (const auto& icon : loading->Icons()) EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_TRUE(loading->btnContinue->activeInHierarchy());
  Shot("race_loading.png");

  loading->OnContinue();
  Run(1.0);
  EXPECT_TRUE(Race()->IsStarting());
  auto* race = Open<GlamRushPopup>();
  ASSERT_NE(race, nullptr);
  EXPECT_TRUE(Roster()->IsRosterDrawn());
  EXPECT_EQ(OpponentsInRace(), 6);
  EXPECT_EQ(race->Players().size(), 7u) << "six opponents and the player";
  EXPECT_EQ(TextOf(race->gameObject(), "Panel/TitleGroup/Step"), "0/5");
  Shot("race_popup.png");
  race->Close();
  Run(0.5);
  EXPECT_TRUE(Button()->Find("Look/Unlocked/Timer")->activeInHierarchy()) << "joined: the countdown";

  // Two wins while away: one jump to the second step, one opponent drops, the count runs down.
  Race()->AddCountCache(1);
  // The cache is now 2 and the shown step still 0, so the popup has two steps to cover in one
  // jump.
  Race()->AddCountCache(1);
  TapButton();
  race = Open<GlamRushPopup>();
  ASSERT_NE(race, nullptr);
  EXPECT_TRUE(race->IsNextLevel());
  race->Close();
  EXPECT_TRUE(Open<GlamRushPopup>()) << "closing is refused while a step plays";
  Shot("race_step.png");
  Run(3.0);
  EXPECT_FALSE(race->IsNextLevel());
  EXPECT_EQ(Race()->LevelCurrent(), 2);
  // The count lands on step 2's draw and step 1's is passed over. The comparison relies on
  // GetDataRandom giving the same value for a step each time it is asked.
  EXPECT_EQ(Race()->PlayerCurrent(), Steps()->GetDataRandom(2));
  EXPECT_EQ(OpponentsInRace(), 5);
  EXPECT_EQ(TextOf(race->gameObject(), "Panel/TitleGroup/Players"), std::to_string(Steps()->GetDataRandom(2)) + "/100");

  // A given-up level: the player drops with one opponent and the failed popup opens.
  race->Close();
  Run(0.5);
  // Same order as on a real give-up: the step is counted before Finished closes the race. That
  // leaves 3 earned against 2 shown, so the race popup still has a losing step to play.
  Race()->Break();
  Race()->AddCountCache(1);
  Race()->Finished();
  TapButton();
  EXPECT_TRUE(Open<GlamRushLosingPopup>()) << "a lost race opens its countdown";
  Open<GlamRushLosingPopup>()->Close();
  Run(0.5);
  // The button now leads to the losing popup, so the race popup is opened directly to play the
  // pending step.
  Menu()->Show<GlamRushPopup>(true, true, {}, PopupShowOption::DoNothing);
  Run(3.5);
  EXPECT_FALSE(Roster()->PlayerData()->IsPlaying());
  EXPECT_EQ(OpponentsInRace(), 4);
  EXPECT_TRUE(Open<GlamRushFailedPopup>());
}

TEST_F(RaceHomeTest, TheLastStepLeavesTheDrawnPlayersWhoShareThePrizeOnce) {
  ToHome();
  ReachLevel(3);
  // Four steps shown, five earned, and four opponents plus the player still in: the last step is
  // pending.
  RaceAt(4, 5, 4);
  // Writes the stored draw of step 5 before the popup reads it. Left random, the number of
  // survivors and the share could not be checked against fixed figures.
  Data::Set<int32_t>("glam_rush_config_5_random_value", 3);
  Race()->playerCurrent->SetValue(12);
  Menu()->Show<GlamRushPopup>(true, true, {}, PopupShowOption::DoNothing);
  Run(0.8);
  Shot("race_last_step.png");
  Run(3.0);
  EXPECT_EQ(OpponentsInRace(), 2) << "five in the race, three left: two opponents drop";
  auto* complete = Open<GlamRushCompletePopup>();
  ASSERT_NE(complete, nullptr);
  // The division is whole: 10000 / 3 gives 3333 and the odd coin is not paid.
  EXPECT_EQ(complete->CoinReward(), 3333) << "10000 shared by 3";
  EXPECT_EQ(TextOf(complete->gameObject(), "Panel/Reward/Amount"), "3333");
  Shot("race_complete.png");
  const int32_t coins = UserData::Coin();
  complete->Claim();
  // The second claim comes at once, before any frame has run, and must add nothing to the 3333
  // coins.
  complete->Claim();
  Run(2.0);
  EXPECT_EQ(UserData::Coin(), coins + 3333);
  EXPECT_TRUE(Race()->IsDone());
  // The Look child is what gets switched off; the button object itself can still be found.
  EXPECT_FALSE(Button()->Find("Look")->activeSelf()) << "claimed: the button hides";

  // Opened again: the completion popup comes back with its claim hidden.
  Menu()->Show<GlamRushPopup>(true, true, {}, PopupShowOption::DoNothing);
  Run(1.5);
  complete = Open<GlamRushCompletePopup>();
  ASSERT_NE(complete, nullptr);
  EXPECT_FALSE(complete->btnClaim->activeSelf());
  // Calls the claim directly, past the hidden button: the refusal has to come from the race's
  // state, not just from the missing button.
  complete->Claim();
  EXPECT_EQ(UserData::Coin(), coins + 3333);
}

}  // namespace

namespace {

// Plays real wins inside levels to check where the race's popups come in between the win screen
// and the next level. The tests find popups as screens of the running game rather than through the
// home menu.
class RaceWinTest : public missiontest::HomeTest {
 protected:
  GlamRushData* Race() { return assets().Load<GlamRushData>("events/race/glam_rush"); }
  template <class T>
  T* OnLevel() {
    T* p = Screen<T>();
    return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
  }
  /// Wins the level and leaves the win screen; runs until a T opens (at most 5 s).
  template <class T>
  T* WinAndGoOnTo() {
    // The waits let the win popup appear (1.6 s) and settle (0.7 s) before it is left. EXPECT_TRUE
    // does not stop the function, so the popup is checked for null again before the click. The
    // loop runs up to 300 frames of 1/60 s and stops on the first one with a T open; a timeout
    // returns null, which callers must assert on.
    WinLevel();
    Run(1.6);
    EXPECT_TRUE(Showing<WinPopup>());
    Run(0.7);
    if (WinPopup* win = Screen<WinPopup>()) win->OnNextLevelClick();
    for (int i = 0; i < 300 && !OnLevel<T>(); ++i) Run(1.0 / 60);
    return OnLevel<T>();
  }
};

TEST_F(RaceWinTest, AWinIntroducesTheRaceOnceAndTheNextWinPlaysItsFirstStep) {
  ToMenu();
  MeetTheGuides();
  // False means the race has not been introduced yet; the win below must show the introduction and
  // turn it true.
  Data::Set(std::string("glam_rush_is_first_show"), false);
  // Winning level 2 brings the player to level 3, where the race opens.
  Normal()->SetLevelData(2);
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  Run(1.0);
  ToGameplay();
  Run(1.0);

  auto* start = WinAndGoOnTo<GlamRushStartPopup>();
  ASSERT_NE(start, nullptr) << "winning level 2 introduces the race of level 3";
  EXPECT_TRUE(Race()->IsFirstShow());
  start->OnStart();
  Run(2.6);
  auto* loading = OnLevel<GlamRushLoadingPopup>();
  ASSERT_NE(loading, nullptr);
  loading->OnContinue();
  Run(1.0);
  auto* race = OnLevel<GlamRushPopup>();
  ASSERT_NE(race, nullptr);
  EXPECT_FALSE(race->btnClose->activeSelf()) << "in a level the race popup goes on through its continue button";
  EXPECT_TRUE(race->btnContinue->activeSelf());
  // The close button is hidden here, but Close() still takes the way onward: the next level loads
  // after it.
  race->Close();
  Run(2.0);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Normal()->LevelCurrent(), 3) << "the next level follows the race popup";

  // The race was joined before this win, so the win earns a step and the race popup opens with it
  // pending instead of the introduction.
  race = WinAndGoOnTo<GlamRushPopup>();
  ASSERT_NE(race, nullptr) << "a won level's step shows after the win screen";
  EXPECT_TRUE(race->IsNextLevel());
  Shot("race_after_win.png");
  Run(3.0);
  EXPECT_EQ(Race()->LevelCurrent(), 1);
  EXPECT_FALSE(OnLevel<GlamRushStartPopup>()) << "introduced once";
}

}  // namespace
