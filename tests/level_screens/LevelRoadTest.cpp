// The level's road over the shipped game, level after level as a player plays it: a win is paid and
// saved when it is decided, whatever the player presses or quits after; a bonus level followed by
// two wins starts each level once; the review is asked once at its level; the countdown and the
// heads-up clock are one; the level-end report counts the board's matches; a level started from
// home says so; the first visit pays the starting coins once; hearts come back one a minute.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "board/BoardAutoplay.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "board/GameGrid.h"
#include "board/boosters/BoosterUI.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/runner/App.h"
#include "services/ads/AdPlacements.h"
#include "jigsaw/PuzzleData.h"
#include "level/screens/BonusScreens.h"
#include "home/start/GameMenuManager.h"
#include "level/screens/WinPopup.h"
#include "level/ui/LevelHud.h"
#include "platform/device/Device.h"
#include "shell/localization/Localization.h"

namespace {

using levelscreens::LevelScreensTest;

// Plays the shipped game through its real scenes and checks what a player's progress, reports,
// clock and sound look like along the way. PlayLevel goes through the home screen into a chosen
// level, WinToWinScreen carries a win past any screen in between, and the small lookups read the
// analytics records and the live scenes. Tests that need a fresh game for each case call SetUp and
// TearDown themselves inside the loop, then SetUp once more at the end so that the framework's own
// TearDown finds a live fixture. Popups, scenes and rewards appear over several frames, so time
// has to be run between an action and its check.
class LevelRoadTest : public LevelScreensTest {
 protected:
  void TearDown() override {
    // Autoplay is a static switch, so it is turned off here as well, in case a failed assertion
    // left the test before its own Enable(false).
    game::BoardAutoplay::Enable(false);
    LevelScreensTest::TearDown();
  }
  /// From the home screen into level `n` (the window moved there), every guide met.
  void PlayLevel(int32_t n) {
    // The home screen comes first because the level flow is reached from there, and the guides are
    // marked as met before the level opens so that none of them covers the board.
    ToMenu();
    MeetTheGuides();
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;
    // Asks the level flow directly for level n, so a test can start anywhere without winning the
    // levels before it.
    world().Find("LevelFlow")->GetComponent<game::LevelLoadManager>()->PlayLevel(n);
    Run(0.5);
    ToGameplay();
  }
  /// Wins the level on screen and waits for the win screen (through the chest on a bonus level, the
  /// prize on a pre-win level).
  void WinToWinScreen() {
    WinLevel();
    Run(0.3);
    PassTheSpecialScreen();
    // Polls frame by frame for at most 200 frames, about 3.3 s, because the delay before the win
    // screen depends on the kind of level.
    for (int i = 0; i < 200 && !Showing<game::WinPopup>(); ++i) Run(1.0 / 60);
    ASSERT_TRUE(Showing<game::WinPopup>());
  }
  // Counts the level_start reports of one level. Report parameters are text, so the number is
  // compared as a string.
  int Starts(int32_t level) const {
    int n = 0;
    for (const auto& r : records)
      if (r.event == "level_start" && r.p.at("level") == std::to_string(level)) ++n;
    return n;
  }
  // Searches from the newest record back. The placeholder makes a comparison fail with a readable
  // value when no start was reported.
  std::string PlayTypeOfLastStart() const {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if (it->event == "level_start") return it->p.at("play_type");
    return "<none>";
  }
  // Gives the first T found, going through the scene's roots in order, or null when the scene is
  // not loaded or has none.
  template <class T>
  T* InScene(const char* scene) {
    engine::Scene* s = world().GetScene(scene);
    if (!s) return nullptr;
    std::vector<T*> found;
    for (const auto& root : s->roots()) root->GetComponentsInChildren<T>(found, true);
    return found.empty() ? nullptr : found.front();
  }
  // Needs the gameplay scene to be loaded; null only means that the clock object or its component
  // is not there.
  game::CharacterHealthUI* Clock() {
    engine::GameObject* o = world().GetScene("gameplay")->Find("LevelHud/Clock");
    return o ? o->GetComponent<game::CharacterHealthUI>() : nullptr;
  }
};

TEST_F(LevelRoadTest, AWinIsPaidAndSavedWhenDecidedWhateverThePlayerDoesAfter) {
  enum class Leave { HomeBeforeTheScreen, QuitOnTheScreen };
  struct Case {
    const char* name;
    int32_t level;
    Leave leave;
    double after;  // seconds after the win
  };
  // The delays are picked around each screen's arrival: the win screen of level 1 is not up at 0.1
  // s but is at 1.5 s, and the chest of level 8 is not up at 0.05 s but is at 0.5 s.
  const Case cases[] = {
      {"home in the second before the win screen", 1, Leave::HomeBeforeTheScreen, 0.1},
      {"quit while the win screen shows", 1, Leave::QuitOnTheScreen, 1.5},
      {"home in the moment before the bonus chest", 8, Leave::HomeBeforeTheScreen, 0.05},
      {"quit while the bonus chest shows", 8, Leave::QuitOnTheScreen, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PlayLevel(c.level);
    // Set after the level has opened, so the starting coins paid on the first visit do not enter
    // the sums below.
    game::UserData::SetCoin(100);
    game::UserData::SetStar(4);
    auto* puzzle = assets().Load<game::PuzzleData>("rewards/owners/puzzle");
    const int32_t pieces = puzzle->piece->GetValue();
    WinLevel();
    // Read straight after the win and kept as a plain number, so the expected total is still known
    // after going home or restarting.
    const int32_t chest = c.level == 8 ? assets().Load<game::IntVariable>("level/win/coin_bonus")->GetValue() : 0;
    if (c.level == 8) {
      EXPECT_GE(chest, 20) << "the bonus level keeps its chest coins";
    }
    Run(c.after);
    if (c.leave == Leave::HomeBeforeTheScreen) {
      EXPECT_FALSE(Showing<game::WinPopup>() || Showing<game::LevelBonusPopup>()) << "before the screen";
      Driver()->OnBackHome();
      Run(1.0);
      EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
    } else {
      ASSERT_TRUE(c.level == 8 ? Showing<game::LevelBonusPopup>() : Showing<game::WinPopup>());
      Restart();  // the process ends without another save; the next one reads the folder
      // The restart replaces the loaded assets, so the puzzle has to be loaded again before it is
      // read; the piece count taken earlier is a copy and stays usable.
      puzzle = assets().Load<game::PuzzleData>("rewards/owners/puzzle");
    }
    // The start of 100, plus 20 for the win, plus the chest: 120 after level 1, and 140 after
    // level 8 with a chest of 20. A reward paid again on leaving or loading would exceed this.
    EXPECT_EQ(game::UserData::Coin(), 100 + 20 + chest);
    EXPECT_EQ(game::UserData::Star(), 5);
    EXPECT_EQ(puzzle->piece->GetValue(), pieces + 1);
    EXPECT_EQ(Normal()->LevelCurrent(), c.level + 1) << "the next start is the next level";
    TearDown();
  }
  SetUp();  // the fixture's own tear-down follows
}

TEST_F(LevelRoadTest, ABonusLevelThenTwoWinsStartEachLevelOnce) {
  PlayLevel(8);
  ASSERT_EQ(Starts(8), 1);
  // The three wins take different ways to the win screen: through the bonus chest at 8, through
  // the prize at 9 and directly at 10. The starts checked are those of 9, 10 and 11.
  for (int32_t level : {8, 9, 10}) {
    SCOPED_TRACE(level);
    WinToWinScreen();
    Screen<game::WinPopup>()->OnNextLevelClick();
    Run(3.0);
    EXPECT_EQ(Starts(level + 1), 1) << "one next-level request per press";
    // The saved play count is a second witness beside the report: a level loaded twice by one
    // press would have 2 here.
    EXPECT_EQ(game::Data::Get<int32_t>("level_data_normal_" + std::to_string(level + 1) + "_play_count", 0), 1);
  }
}

TEST_F(LevelRoadTest, TheClockStandsBehindTheBonusChestAndTheWinScreenAndRunsInTheNextLevel) {
  PlayLevel(8);  // the bonus level
  Run(2.0);
  WinLevel();
  Run(0.3);
  ASSERT_TRUE(Showing<game::LevelBonusPopup>());
  // Taken once the chest is up and later compared as an equal float, so even a single frame of
  // ticking behind a screen would fail.
  const float atTheWin = Clock()->TimeCurrent();
  Run(3.0);
  EXPECT_FLOAT_EQ(Clock()->TimeCurrent(), atTheWin) << "behind the chest";
  PassTheSpecialScreen();
  for (int i = 0; i < 200 && !Showing<game::WinPopup>(); ++i) Run(1.0 / 60);
  ASSERT_TRUE(Showing<game::WinPopup>());
  Run(3.0);
  EXPECT_FLOAT_EQ(Clock()->TimeCurrent(), atTheWin) << "behind the win screen";
  Screen<game::WinPopup>()->OnNextLevelClick();
  Run(3.0);
  ASSERT_NE(Level(), nullptr);
  // Makes sure that the clock read next belongs to the new level and not to the one just won.
  ASSERT_EQ(Level()->gameObject()->Name(), "Level_9");
  const float started = Clock()->TimeCurrent();
  Run(2.0);
  // Two seconds have to take off more than 1.5; the half second is slack for frame steps.
  EXPECT_LT(Clock()->TimeCurrent(), started - 1.5f) << "the next level's clock runs";
}

TEST_F(LevelRoadTest, TheReviewIsAskedOnceAtItsLevel) {
  PlayLevel(3);
  auto* shown = assets().Load<game::BoolVariable>("level/win/is_rating_showed");
  const int32_t from = assets().Load<game::IntVariable>("level/win/level_rating_show")->GetValue();
  // The table below is written for this threshold, so a changed setting stops the test here
  // instead of failing in the steps.
  ASSERT_EQ(from, 5);
  // The launch count is static and may already hold earlier launches, so only the difference is
  // compared.
  const int launches = platform::ReviewFlow::LaunchCount();
  struct Step {
    int32_t level;
    int asked;
  };
  // The asked column is a running total: wins at 3 and 4 ask nothing, 5 asks, and 6 stays at 1
  // because the review is not asked again.
  for (const Step s : {Step{3, 0}, Step{4, 0}, Step{5, 1}, Step{6, 1}}) {
    SCOPED_TRACE(s.level);
    WinToWinScreen();
    Run(1.0);
    EXPECT_EQ(platform::ReviewFlow::LaunchCount() - launches, s.asked);
    EXPECT_EQ(shown->GetValue(), s.asked > 0) << "shown only once it was asked";
    Screen<game::WinPopup>()->OnNextLevelClick();
    Run(3.0);
  }
}

TEST_F(LevelRoadTest, TheCountdownIsTheHeadsUpClock) {
  PlayLevel(7);  // every booster unlocked
  game::LevelNormal* level = Level();
  ASSERT_NE(level, nullptr);
  game::CharacterHealthUI* clock = Clock();
  ASSERT_NE(clock, nullptr);
  std::vector<int32_t> updates;
  auto updateSub = assets().Load<game::IntGameEvent>("level/events/time_count_down_update")->Listen([&](const int32_t& s) {
    updates.push_back(s);
  });
  std::string clockAtLoss;
  // A negative start value marks that the lose event has not come yet; the check for at least 0
  // further down relies on it.
  float leftAtLoss = -1;
  // The time and the shown text are taken inside the event, so they describe the moment of the
  // loss and not the frames that run after it.
  auto loseSub = assets().Load<game::LevelLoseEvent>("level/events/level_lose")->Listen([&](const game::LevelLoseInfo&) {
    leftAtLoss = clock->TimeCurrent();
    clockAtLoss = TextOf(world().GetScene("gameplay")->Find("LevelHud"), "Clock/Time");
  });
  auto* boosters = InScene<game::BoosterGroupUI>("gameplay");
  ASSERT_NE(boosters, nullptr);
  Run(0.15);
  ASSERT_FALSE(updates.empty());
  EXPECT_EQ(updates.front(), level->levelTime - 1) << "whole seconds left, truncated";
  // The booster buttons start pulsing as the clock's whole seconds, truncated, reach 10.
  while (clock->TimeCurrent() > 11.05f) Run(0.05);
  // The loop above steps by 0.05 s, so it stops just over 11 s, which still truncates to 11 and
  // must not start the pulse.
  EXPECT_FALSE(boosters->IsShowTutorial());
  while (clock->TimeCurrent() > 10.95f) Run(0.05);
  EXPECT_TRUE(boosters->IsShowTutorial()) << "10.9 s left is 10 whole seconds";
  // Longer than the 10.95 s or less that remain, so the clock is sure to run out within it.
  Run(11.0);
  ASSERT_GE(leftAtLoss, 0) << "the clock's end is the level's";
  EXPECT_LE(leftAtLoss, 0.f);
  EXPECT_EQ(clockAtLoss, "0");
  EXPECT_EQ(updates.back(), 0);
}

TEST_F(LevelRoadTest, TheLevelEndReportCountsTheBoardsMatches) {
  PlayLevel(1);
  auto* grid = InScene<game::GameGrid>("gameplay");
  ASSERT_NE(grid, nullptr);
  // Compares the pointers, not the values: the board writes and the driver reads the same
  // variable. Two separate ones could both be 0 here and drift apart later.
  EXPECT_EQ(grid->matchTotal.Get(), Driver()->matchTotal.Get()) << "one pair of variables";
  EXPECT_EQ(grid->comboCount.Get(), Driver()->comboCount.Get());
  game::BoardAutoplay::Enable(true);
  // Runs until three swaps are made, with 600 frames (10 s) as the limit so that a stuck board
  // ends in a failed check and not an endless loop.
  for (int i = 0; i < 600 && game::BoardAutoplay::Swaps() < 3; ++i) {
    game::BoardAutoplay::Pump(*engine_);
    Run(1.0 / 60);
  }
  game::BoardAutoplay::Enable(false);
  // Lets the last swap finish on the board before the total is read, as the report has to carry
  // that same number.
  Run(2.0);
  const int32_t matches = Driver()->matchTotal->GetValue();
  EXPECT_GE(matches, 3);
  Driver()->OnBackHome();
  Run(1.0);
  auto ends = Ends();
  // Going home in the middle of a level reports its end exactly once.
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].p["match_total"], std::to_string(matches));
}

TEST_F(LevelRoadTest, ALevelStartedFromHomeAfterAWinIsReportedAsFromHome) {
  PlayLevel(1);
  EXPECT_EQ(PlayTypeOfLastStart(), "home");
  WinToWinScreen();
  Screen<game::WinPopup>()->OnNextLevelClick();
  Run(3.0);
  EXPECT_EQ(PlayTypeOfLastStart(), "win_continue");
  Driver()->OnBackHome();
  Run(1.5);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  // Goes through the home screen's own start handler, unlike PlayLevel. After a win_continue start
  // the type has to change back to home rather than keep its last value.
  InScene<game::GameMenuManager>("menu")->OnClickStart();
  Run(1.5);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
  EXPECT_EQ(PlayTypeOfLastStart(), "home");
}

TEST_F(LevelRoadTest, TheFirstVisitPaysTheStartingCoinsOnce) {
  ToMenu();
  EXPECT_EQ(game::UserData::Coin(), 300);
  Restart();
  // The restarted game reads the same saved progress; a second payment would show as 600.
  EXPECT_EQ(game::UserData::Coin(), 300) << "once per progress store";
}

TEST_F(LevelRoadTest, HeartsComeBackOneAMinute) {
  ToMenu();
  game::EnergyData* energy = Energy();
  // Takes hearts away first, so that there is room below the full count for them to come back.
  energy->Minus(30);
  const int32_t low = energy->Count();
  // One second short of the minute nothing has come back yet; the next 2 s cross it at 61 s, and
  // another 60 s reach 121 s for the second heart.
  Run(59.0);
  EXPECT_EQ(energy->Count(), low);
  Run(2.0);
  EXPECT_EQ(energy->Count(), low + 1);
  Run(60.0);
  EXPECT_EQ(energy->Count(), low + 2);
}

TEST_F(LevelRoadTest, TheLevelsReplayButtonRestartsWithItsCharge) {
  struct Case {
    const char* name;
    bool moved;
    int32_t hearts;
    int32_t heartsAfter;
    bool restarted;  // else the hearts offer opens
  };
  // A try costs 15 hearts once a move was made: 120 - 15 = 105. With only 10 the cost cannot be
  // paid, so nothing is taken, the level stays and the offer opens.
  for (const Case c : {Case{"before the first move", false, 120, 120, true}, Case{"after a move", true, 120, 105, true},
                       Case{"short of hearts", true, 10, 10, false}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Drops the reports of the case before, as Starts counts over all records.
    records.clear();
    PlayLevel(2);
    // A fresh game has 120 hearts, so this leaves exactly the number the case asks for; the first
    // two cases take away 0.
    Energy()->Minus(120 - c.hearts);
    game::LevelNormal* level = Level();
    // Selecting a piece is what counts as the first move and makes the replay cost hearts.
    if (c.moved) level->OnSelectPiece();
    Tap(CenterOf(world().GetScene("gameplay")->Find("Canvas/ReplayButton")));
    Run(1.0);
    EXPECT_EQ(Energy()->Count(), c.heartsAfter);
    EXPECT_EQ(Starts(2), c.restarted ? 2 : 1);
    if (c.restarted) {
      EXPECT_NE(Level(), level) << "a fresh copy of the level";
    }
    game::PopupManagerBase* overlay = game::PopupManagerRegister::Get("Overlay");
    // A missing overlay layer counts as no offer, which is what the restarted cases expect.
    game::PopupBase* offer = overlay ? overlay->Current() : nullptr;
    EXPECT_EQ(offer != nullptr, !c.restarted) << "the hearts offer of the in-level replay";
    if (!c.restarted) Shot("level_replay_hearts_offer.png");
    TearDown();
  }
  SetUp();
}

TEST_F(LevelRoadTest, ALevelPlaysItsMusicUntilItsEndAndTheWayHome) {
  PlayLevel(1);
  auto* level = assets().Load<engine::AudioClip>("sounds/clips/music_level");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->generated()) << "a written track of several bars";
  EXPECT_EQ(engine_->audio().PlayCount(level), 1);
  // Exactly one loop means that the home music ended when the level's began; two would be both
  // playing at once.
  EXPECT_EQ(engine_->audio().loopingChannels(), 1) << "the level's music plays";
  Driver()->OnBackHome();
  Run(1.5);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  // Still 1 after going home, so the level's track was not started a second time on the way.
  EXPECT_EQ(engine_->audio().PlayCount(level), 1);
  EXPECT_EQ(engine_->audio().loopingChannels(), 1) << "the level's music stopped, the home music plays";
}

TEST_F(LevelRoadTest, NothingOnGameTimeRunsBehindAFullScreenAd) {
  mediation->SetPresentation(platform::AdPresentation::Overlay);  // as in the window: the ad stays up
  PlayLevel(4);  // from the interstitials' first level
  Run(1.0);
  const float left = TimeLeft();
  auto* inter = assets().Load<game::InterAd>("ads/inter_ad");
  ASSERT_TRUE(inter->IsCanShow());
  bool hidden = false;
  // The last callback runs when the ad is closed, so the flag stays false for as long as the
  // overlay is up.
  inter->Show(game::EPlacement::inter_level_win, nullptr, [&] { hidden = true; });
  Run(1.0);
  ASSERT_TRUE(game::AdsPlatform::Mediation().Overlay().visible);
  Shot("interstitial_over_level.png");
  // The order matters: the resume comes last, and it would set the clock going again if the ad's
  // hold on time were the same as the screen's pause.
  game::App::PauseGame();  // a screen pausing and resuming behind the ad does not let time run
  game::App::ResumeGame();
  Run(10.0);
  EXPECT_NEAR(TimeLeft(), left, 0.2f) << "the level's clock waits behind the ad";
  ASSERT_TRUE(game::AdsPlatform::Mediation().CloseOverlay());
  Run(2.0);
  EXPECT_TRUE(hidden);
  EXPECT_LT(TimeLeft(), left - 1.5f) << "and runs again once the ad is closed";
  // After the ad and the nested pause have both ended, the scale must be back at exactly 1, not
  // left at 0.
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(LevelRoadTest, TheLevelsEndSwitchesTheBoardsHighlightsOff) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "out of time");
    SetUp();
    PlayLevel(2);
    auto* grid = InScene<game::GameGrid>("gameplay");
    ASSERT_NE(grid, nullptr);
    grid->HighLightAllOn();
    // Counts highlighted cells over the whole grid and skips those without a piece. It reads the
    // model afresh on each call, so it serves both before and after the end.
    auto highlighted = [&] {
      int n = 0;
      for (int x = 0; x < grid->model().xDim(); ++x)
        for (int y = 0; y < grid->model().yDim(); ++y)
          if (const auto* p = grid->model().Get(grid->model().At(x, y)); p && p->highlighted) ++n;
      return n;
    };
    // Proves that there was something to switch off; otherwise the zero below would say nothing.
    ASSERT_GT(highlighted(), 0);
    if (win) WinLevel();
    else Level()->OnTimeCountDownComplete();
    // When the time runs out, no frame passes between the call and this check, so the highlights
    // have to go off within the call itself.
    EXPECT_EQ(highlighted(), 0);
    TearDown();
  }
  SetUp();
}

TEST_F(LevelRoadTest, TheBossLevelsWinJinglePlaysOnce) {
  PlayLevel(5);  // the boss level, hard: its warning holds the start
  // Waits out the warning so that the level is really being played when it is won.
  Run(4.0);
  auto* jingle = assets().Load<engine::AudioClip>("sounds/clips/win_jingle");
  // The plays so far are the baseline, so the first check only asks whether the win added to them.
  const int before = engine_->audio().PlayCount(jingle);
  WinToWinScreen();
  const int atWin = engine_->audio().PlayCount(jingle);
  EXPECT_GT(atWin, before) << "the shooter cheers the win";
  // Six more seconds on the win screen give a repeated or delayed second jingle time to show up in
  // the count.
  Run(6.0);
  EXPECT_EQ(engine_->audio().PlayCount(jingle), atWin) << "not again while the win screen stays";
}

TEST_F(LevelRoadTest, TheBoostersTextsAreInThePlayersLanguage) {
  struct Case {
    game::LanguageType language;
    const char* locked;  // the bomb's unlock level, on its locked face in level 1
    const char* name;    // the shuffle's name under its button
  };
  PlayLevel(1);
  engine::GameObject* boosters = world().GetScene("gameplay")->Find("Boosters");
  ASSERT_NE(boosters, nullptr);
  for (const Case c : {Case{game::LanguageType::English, "Level 3", "Shuffle"}, Case{game::LanguageType::Japanese, "レベル 3", "シャッフル"},
                       Case{game::LanguageType::Russian, "Уровень 3", "Перемешать"}, Case{game::LanguageType::Thai, "ด่าน 3", "สลับ"}}) {
    SCOPED_TRACE(c.locked);
    // As the settings screen changes it: the shown texts follow at once.
    assets().Load<game::IntGameEvent>("localization/on_language_change")->Raise(int32_t(c.language));
    Run(0.1);
    // Reads the label as it stands on screen, so this also checks that a text already shown
    // follows the language event.
    EXPECT_EQ(TextOf(boosters, "Bomb/Group/Locked/Label"), c.locked);
    // Asks the translation table directly. A missing entry becomes an empty text and fails the
    // comparison instead of throwing.
    EXPECT_EQ(game::LocalizationTables::Translate("booster_swap_name", c.language).value_or(""), c.name);
  }
  assets().Load<game::IntGameEvent>("localization/on_language_change")->Raise(int32_t(game::LanguageType::English));
}

TEST_F(LevelRoadTest, TheHeartCostMessageIsInThePlayersLanguage) {
  struct Case {
    game::LanguageType language;
    const char* message;
  };
  for (const Case c : {Case{game::LanguageType::English, "-15 hearts"}, Case{game::LanguageType::German, "-15 Herzen"},
                       Case{game::LanguageType::Japanese, "ハート -15"}}) {
    SCOPED_TRACE(c.message);
    SetUp();
    PlayLevel(2);
    // Sets the language without the change event: the message is put together only when it is
    // shown, so no text on screen has to be refreshed.
    game::LocalizationTables::SetCurrentLanguage(c.language);
    std::vector<std::string> messages;
    auto sub = assets().Load<game::StringGameEvent>("level/events/show_message")->Listen([&](const std::string& m) {
      messages.push_back(m);
    });
    // Without a selected piece the replay would be free and no cost message would appear.
    Level()->OnSelectPiece();
    Driver()->OnLevelReplay();  // a charged replay shows the cost at the restart
    Run(0.5);
    // Checked before the text is read: there must be exactly one message, so the cost is not
    // announced twice.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], c.message);
    // The language is set through a static call, so it is put back to keep it out of the next case
    // and later tests.
    game::LocalizationTables::SetCurrentLanguage(game::LanguageType::English);
    TearDown();
  }
  SetUp();
}

}  // namespace
