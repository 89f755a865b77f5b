// The daily features' screens in the shipped game, drawn and saved for a person to look at: the
// calendar with a month of ten completed days and its milestone chests, the login popup, the hunt
// popup in the middle of a pour and after it, and a diamond flying in a level.
#include <gtest/gtest.h>

#include "support/LogCheck.h"

#include "events/calendar/CalendarScreens.h"
#include "events/hunt/DiamondHuntData.h"
#include "events/hunt/DiamondHuntScreens.h"
#include "events/login/BeginRewardScreens.h"
#include "ui/placement/Placement.h"
#include "missions/HomeFixture.h"
#include "support/ShippedStart.h"

using namespace game;

namespace {

// Drives the daily features through the shipped game's own screens, checks their state and saves
// pictures at chosen moments. The popup tests settle the home screen, put days or variables in
// place, and only then tap the button that opens the popup. Run moves the game on, so its length
// decides whether a picture catches an animation in the middle or after its end. The last test
// works in a level instead and starts the flight by raising the board's match event.
class DailyScreensShotTest : public missiontest::HomeTest {
 protected:
  /// The home screen, settled.
  void ToQuietHome() {
    ToHome();
    Run(1.0);
  }
};

TEST_F(DailyScreensShotTest, CalendarChestsUnlockWithTheCompletedDays) {
  ToQuietHome();
  // Ten days of this month (December 2026, today the 26th) completed.
  for (int d = 1; d <= 10; ++d) ChallengeCalendar::SetCompleted(2026, 12, d);
  TapOn(HomeObject("CalenderBtn"));
  auto* p = Menu()->GetPopup<ChallengeCalenderPopup>();
  ASSERT_NE(p, nullptr);
  ChallengeCalenderProgress* bar = p->progress.Get();
  ASSERT_EQ(bar->Chests().size(), 3u);
  // The bar measures completed days against the length of the month: 10 of December's 31, about
  // 0.32.
  EXPECT_NEAR(bar->fillImg->fillAmount, 10.f / 31.f, 1e-4);
  // The chests stand in milestone order. Ten completed days reach the first, at 7, but neither the
  // second nor the one at the month's last day.
  CalenderCheckPoint* c7 = bar->Chests()[0].Get();
  CalenderCheckPoint* c15 = bar->Chests()[1].Get();
  CalenderCheckPoint* last = bar->Chests()[2].Get();
  EXPECT_EQ(c7->data.state, ECalenderCheckPointState::Unlocked);
  EXPECT_TRUE(c7->chestCheckPointAnimation->IsPlaying()) << "the reached chest bounces";
  EXPECT_EQ(c15->data.state, ECalenderCheckPointState::Locked);
  EXPECT_EQ(last->data.dayMilestone, 31);
  EXPECT_EQ(last->data.state, ECalenderCheckPointState::Locked);
  Run(0.4);
  Shot("calendar_chests.png");
  const int coins = UserData::Coin();
  // The same click handler serves each state: on a locked chest it opens the preview and pays
  // nothing, on an unlocked one it claims.
  c15->OnClickRewardBtn();
  EXPECT_TRUE(c15->IsPreviewOpen()) << "a locked chest shows what it holds";
  EXPECT_EQ(UserData::Coin(), coins);
  // Clicked while the other chest's preview is still open, so this one call must close that
  // preview and also claim and pay.
  c7->OnClickRewardBtn();
  EXPECT_FALSE(c15->IsPreviewOpen()) << "one preview at a time";
  EXPECT_EQ(c7->data.state, ECalenderCheckPointState::Claimed);
  // The claim must reach the store as well as the chest's own state, under the milestone value 7.
  EXPECT_TRUE(ChallengeCalendar::IsRewardClaimed(2026, 12, 7));
  EXPECT_EQ(UserData::Coin(), coins + 200);
  // The chest is now Claimed, so a further click must leave the balance at coins + 200.
  c7->OnClickRewardBtn();
  EXPECT_EQ(UserData::Coin(), coins + 200) << "a claimed chest pays once";
  Run(1.0);
  Shot("calendar_claimed.png");
}

TEST_F(DailyScreensShotTest, LoginPopup) {
  ToQuietHome();
  // Looked at before the tap, while today's gift is still waiting.
  EXPECT_TRUE(HomeObject("BeginRewardButton/Dot")->activeSelf()) << "the button's dot calls for today's gift";
  TapOn(HomeObject("BeginRewardButton"));
  auto* p = Menu()->GetPopup<BeginRewardPopup>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->SelectedDay(), 1);
  Shot("login_popup.png");
}

TEST_F(DailyScreensShotTest, TheHuntPopupPoursThePool) {
  ToQuietHome();
  // The level, the start flag and the pool of 25 are set before the tap, so the popup finds
  // diamonds to pour when it opens.
  assets().Load<IntVariable>("variables/level_current")->SetValue(5);
  assets().Load<BoolVariable>("events/hunt/is_first_start")->SetValue(true);
  assets().Load<IntVariable>("level/stats/diamond_amount")->SetValue(25);
  TapOn(HomeObject("DiamondHuntButton"));
  auto* p = Menu()->GetPopup<DiamondHuntPopup>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->Cells().size(), 10u);
  // The cells run from the top of the ladder down, the reverse of ListLevelData(), where index 0
  // is level 1.
  EXPECT_EQ(p->Cells().front()->Number(), 10) << "the last level stands at the top";
  EXPECT_EQ(p->Cells().back()->Number(), 1);
  EXPECT_FALSE(p->Cells().back()->processGroup->activeSelf()) << "level 1 has no progress bar";
  // The tutorial may be absent, hence the null check.
  if (auto* t = p->tutorial.Get()) t->Hide();
  Run(0.3);
  Shot("hunt_mid_pour.png");
  // Long enough for several levels to fill and finish one after another, as each must be done
  // before the next takes diamonds.
  Run(8.0);
  auto* hunt = assets().Load<DiamondHuntData>("rewards/owners/diamond_hunt");
  EXPECT_TRUE(hunt->ListLevelData()[0]->IsDone());
  EXPECT_TRUE(hunt->ListLevelData()[1]->IsDone());
  EXPECT_TRUE(hunt->ListLevelData()[2]->IsDone()) << "5 + 8 + 10 of 25";
  // 25 - 5 - 8 - 10 leaves 2, which go into the fourth level and empty the pool.
  EXPECT_EQ(hunt->ListLevelData()[3]->Value(), 2);
  EXPECT_EQ(hunt->Point(), 0);
  Shot("hunt_after_pour.png");
}

TEST_F(DailyScreensShotTest, ADiamondFliesToTheCounter) {
  // A fatal failure inside a helper only returns from that helper; the wrapper ends this test too.
  ASSERT_NO_FATAL_FAILURE(ToLevel());
  assets().Load<IntVariable>("variables/level_current")->SetValue(5);
  Run(2.0);
  LevelNormal* level = testsupport::RunningLevel(world());
  ASSERT_NE(level, nullptr);
  auto* match5 = assets().Load<GameObjectGameEvent>("events/board/match5");
  engine::Scene* gameplay = world().GetScene("gameplay");
  engine::GameObject* board = gameplay->Find("LevelInstance");
  // Raises the game's own event asset, so the in-level widget answers as it would to a real match.
  // The level's object stands in when the board is not found.
  match5->Raise(board ? board : level->gameObject());
  // Short enough to catch the diamond in the air; the further 1.5 seconds let it land before the
  // second picture.
  Run(0.35);
  Shot("diamond_flight.png");
  Run(1.5);
  EXPECT_EQ(assets().Load<IntVariable>("level/stats/diamond_amount_cache")->GetValue(), 1);
  Shot("diamond_counter.png");
}

}  // namespace
