// The calendar, the login track and the in-level diamonds in the shipped game, started as the game
// starts (store, services, home screen) on its clock of 26 December 2026: the calendar's month,
// arrows and selection, a missed day replayed for coins into its daily level, which a win marks;
// a selection that midnight turned into yesterday; the track's popup with a missed day bought back;
// two match-5s of a won level poured into the hunt's pool.
#include <gtest/gtest.h>

#include "support/LogCheck.h"
#include "support/ShippedStart.h"

#include "engine/core/Scene.h"
#include "events/calendar/CalendarScreens.h"
#include "events/hunt/DiamondHuntData.h"
#include "events/hunt/DiamondHuntScreens.h"
#include "events/login/BeginRewardScreens.h"
#include "level/modes/GameMode.h"
#include "ui/wallet/UserData.h"

using namespace game;

namespace {

// Drives the calendar, login track and diamond hunt through their real buttons and popups, then
// reads the results from the wallet, the calendar's stored status and shared variable assets. Each
// test builds its own ShippedStart, which owns the engine, so pointers taken from it are good only
// inside that test. Popups are opened by clicking a home-screen object, running a second of game
// time and asking the "Menu" manager for the popup. Visibility checks read an object's own active
// flag, not its parents', and an unset reference counts as hidden.
class ShippedDailyTest : public ::testing::Test {
 protected:
  engine::GameObject* MenuObject(testsupport::ShippedStart& s, const std::string& path) {
    engine::Scene* menu = s.engine().world().GetScene("menu");
    return menu ? menu->Find(path) : nullptr;
  }
  PopupManagerBase* Menu() { return PopupManagerRegister::Get("Menu"); }
  ChallengeCalenderPopup* OpenCalendar(testsupport::ShippedStart& s) {
    engine::GameObject* b = MenuObject(s, "Canvas/CalenderBtn");
    EXPECT_NE(b, nullptr) << "the home screen has the calendar button";
    if (!b) return nullptr;
    b->GetComponent<CalenderBtn>()->OnClick();
    s.Run(1);
    return Menu()->GetPopup<ChallengeCalenderPopup>();
  }
  static bool Shown(const engine::ObjectRef<engine::GameObject>& o) { return o && o->activeSelf(); }
};

TEST_F(ShippedDailyTest, TheCalendarReplaysAMissedDayForCoinsAndAWinMarksIt) {
  testsupport::ShippedStart s;
  ChallengeCalenderPopup* p = OpenCalendar(s);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->ShownMonth(), (CalendarDate{2026, 12, 1}));
  ASSERT_TRUE(p->Selected());
  EXPECT_EQ(*p->Selected(), (CalendarDate{2026, 12, 26})) << "a show selects today";
  EXPECT_TRUE(Shown(p->playBtn));
  EXPECT_TRUE(Shown(p->preBtn));
  EXPECT_FALSE(Shown(p->nextBtn)) << "no month after December of this year";
  // Compared with the balance, not a fixed value, because this test has not set the coins yet.
  EXPECT_TRUE(Shown(p->coinBtn) == (UserData::Coin() >= 100));

  // Navigation clears the selection: nothing is played or charged for a cell of another month.
  p->PreMonth();
  EXPECT_EQ(p->ShownMonth(), (CalendarDate{2026, 11, 1}));
  EXPECT_FALSE(p->Selected());
  // 500 coins would cover the price of 100, so an unchanged balance can only come from the missing
  // selection.
  UserData::SetCoin(500);
  p->OnCoinbtnClick();
  p->OnPlayBtnClick();
  EXPECT_EQ(UserData::Coin(), 500);
  EXPECT_FALSE(p->IsLoading());
  // Back to December first, since the cell looked up next belongs to that month.
  p->NextMonth();

  // 18 December: missed, replayed for 100 coins into level 18 + 12 + 2026 of its mode.
  DayEleUI* cell = p->CellOf({2026, 12, 18});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->data.dayEleType, DayEleType::UnComplete);
  p->HandleDayClicked(cell);
  EXPECT_TRUE(Shown(p->unCompleteBtnGroup));
  EXPECT_FALSE(Shown(p->playBtn));
  p->OnPlayBtnClick();
  EXPECT_FALSE(p->IsLoading()) << "a missed day does not play free";
  // One coin under the price: the click must neither charge nor start loading. With 120 the same
  // click leaves 20.
  UserData::SetCoin(99);
  p->OnCoinbtnClick();
  EXPECT_EQ(UserData::Coin(), 99);
  EXPECT_FALSE(p->IsLoading());
  UserData::SetCoin(120);
  p->OnCoinbtnClick();
  EXPECT_EQ(UserData::Coin(), 20);
  p->OnCoinbtnClick();
  EXPECT_EQ(UserData::Coin(), 20) << "one charge while the day loads";
  auto* setup = s.engine().assets().Load<GameModeSetup>("level/modes/game_mode_setup");
  EXPECT_TRUE(setup->IsDailyMode());
  EXPECT_EQ(s.engine().assets().Load<GameModeData>("level/modes/daily_easy")->LevelCurrent(), 2056);
  LevelNormal* level = nullptr;
  // Steps single frames for at most 360 steps, six seconds of game time, and stops at the first
  // one where the level is playing and its clock runs. Points are added only after that.
  for (int i = 0; i < 60 * 6 && !level; ++i) {
    s.Run(1.0 / 60);
    LevelNormal* l = testsupport::RunningLevel(s.engine().world());
    if (l && l->IsPlaying() && s.ClockRuns()) level = l;
  }
  ASSERT_NE(level, nullptr) << "the day's level starts";
  // Paying opens the day but does not complete it. The status may change only with the win below.
  EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 12, 18), DayEleType::UnComplete);
  // Adding the whole target wins at once without playing the board; the four seconds let the win
  // run its course before the status is read.
  level->AddPoints(level->targetPoint);
  s.Run(4);
  EXPECT_EQ(ChallengeCalendar::GetStatus(2026, 12, 18), DayEleType::Completed) << "the won day is marked";
  EXPECT_EQ(ChallengeCalendar::GetCompletedCount(2026, 12), 1);
}

TEST_F(ShippedDailyTest, TodaysSelectionDoesNotPlayFreeOnceMidnightHasPassed) {
  testsupport::ShippedStart s;
  // The device's clock moves on to a minute before midnight.
  const double t0 = s.engine().time().unscaledTime;
  TimeUtils::SetClock([&s, t0] {
    DateTime t = DateTime::FromFields(2026, 12, 26, 23, 59, 50, 0, DateTimeKind::Local);
    t.ticks += int64_t((s.engine().time().unscaledTime - t0) * double(DateTime::kTicksPerSecond));
    return t;
  });
  ChallengeCalenderPopup* p = OpenCalendar(s);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->Selected());
  EXPECT_EQ(*p->Selected(), (CalendarDate{2026, 12, 26}));
  EXPECT_TRUE(Shown(p->playBtn));
  // Opening the calendar used one second, so 15 more bring the clock to about 00:00:06 on the
  // 27th. The popup stays open and the 26th stays selected, which is the state under test.
  s.Run(15);
  ASSERT_EQ(ChallengeCalendar::Today(), (CalendarDate{2026, 12, 27}));
  // The click has to judge the day against the current date, not against the buttons drawn when
  // the popup opened. It refuses to play and also switches the button group.
  p->OnPlayBtnClick();
  EXPECT_FALSE(p->IsLoading()) << "yesterday is a missed day now";
  EXPECT_TRUE(Shown(p->unCompleteBtnGroup)) << "the selection shows what it allows now";
  UserData::SetCoin(100);
  p->OnCoinbtnClick();
  EXPECT_EQ(UserData::Coin(), 0) << "it replays for coins";
  EXPECT_TRUE(p->IsLoading());
}

TEST_F(ShippedDailyTest, TheLoginPopupBuysBackAMissedDayThenTodayIsFree) {
  testsupport::ShippedStart s;
  auto* track = s.engine().assets().Load<BeginRewardManager>("events/login/begin_reward");
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->DaysPassed(), 1);
  // Day 1 is claimed while it is still today, before the start date is moved back. Day 3 is then
  // the only gap before day 4.
  ASSERT_TRUE(track->Claim(1, EBeginRewardClaim::Free));
  // Day 2 visited and claimed, day 3 missed, today day 4.
  Data::Set("begin_reward_start_time", BeginRewardManager::TodayNumber() - 3);
  track->DayAt(2)->SetUnlocked(true);
  track->DayAt(2)->SetClaimed(true);
  // Runs after the start date has moved: a start three days ago makes today day 4, as a start
  // today counts as day 1. The popup is opened only afterwards, so it shows the updated track.
  track->LoginDay();
  engine::GameObject* b = MenuObject(s, "Canvas/BeginRewardButton");
  ASSERT_NE(b, nullptr);
  b->GetComponent<BeginRewardButton>()->OnClick();
  s.Run(1);
  auto* p = Menu()->GetPopup<BeginRewardPopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->SelectedDay(), 4) << "today selects itself";
  EXPECT_TRUE(Shown(p->freeClaimDayButtonGroup));
  // The free group is visible because today is selected, but its active look is off. The click
  // that follows must therefore leave day 4 unclaimed.
  EXPECT_FALSE(p->buttonFreeActiveUI->groupActive->activeSelf()) << "blocked by day 3";
  p->OnClickGetReward();
  EXPECT_FALSE(track->DayAt(4)->Claimed());
  // One coin short of the price of 300. The later AddCoin(1) reaches it with the popup open and
  // day 3 still selected, so the button has to react to the balance itself.
  UserData::SetCoin(299);
  // The list counts from zero, so index 2 is day 3.
  BeginRewardItem* day3 = p->beginRewardItems[2].Get();
  day3->OnClick();
  EXPECT_EQ(p->SelectedDay(), 3);
  EXPECT_TRUE(Shown(p->missedDayButtonGroup));
  EXPECT_FALSE(p->buttonCoinActiveUI->groupActive->activeSelf());
  UserData::AddCoin(1);
  EXPECT_TRUE(p->buttonCoinActiveUI->groupActive->activeSelf()) << "the coin button follows the balance";
  p->OnClickClaimBackReward();
  p->OnClickClaimBackReward();
  EXPECT_TRUE(track->DayAt(3)->Claimed());
  EXPECT_EQ(UserData::Coin(), 200) << "300 paid once, day 3's 200 granted";
  s.Run(1);
  b->GetComponent<BeginRewardButton>()->OnClick();
  s.Run(1);
  // The popup pointer from the first opening is used again, so this relies on the manager keeping
  // the same popup object. With day 3 bought back, nothing blocks today's claim.
  EXPECT_EQ(p->SelectedDay(), 4);
  p->OnClickGetReward();
  EXPECT_TRUE(track->DayAt(4)->Claimed());
}

TEST_F(ShippedDailyTest, TwoMatchFivesOfAWonLevelPourTwoDiamonds) {
  testsupport::ShippedStart s;
  auto& assets = s.engine().assets();
  auto* cache = assets.Load<IntVariable>("level/stats/diamond_amount_cache");
  auto* pool = assets.Load<IntVariable>("level/stats/diamond_amount");
  cache->SetValue(3);  // left by a run that ended inside a level
  LevelNormal* level = s.PlayLevel(7);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(cache->GetValue(), 0) << "a level starts with no diamonds";
  engine::Scene* gameplay = s.engine().world().GetScene("gameplay");
  engine::GameObject* counter = gameplay->Find("Canvas/DiamondHunt/Counter");
  ASSERT_NE(counter, nullptr);
  auto* match5 = assets.Load<GameObjectGameEvent>("events/board/match5");
  // Raises the board's event directly instead of building a match of five; each raise is worth one
  // diamond.
  match5->Raise(level->gameObject());
  s.Run(0.1);
  match5->Raise(level->gameObject());
  s.Run(0.1);
  EXPECT_EQ(cache->GetValue(), 2);
  EXPECT_TRUE(counter->activeSelf()) << "the counter shows from the first diamond";
  auto* flight = gameplay->Find("Canvas/DiamondHunt/Flight")->GetComponent<DiamondGeneration>();
  // A lower bound, because the first diamond may already have landed when the second is in the
  // air.
  EXPECT_GE(flight->RunningCount(), 1u) << "a diamond flies to the counter";
  level->AddPoints(level->targetPoint);
  s.Run(4);
  // The pool is not set in this test, so the exact 2 also relies on a new start leaving it at 0.
  EXPECT_EQ(pool->GetValue(), 2) << "the win moves the level's diamonds into the pool";
  EXPECT_EQ(cache->GetValue(), 0);
}

}  // namespace
