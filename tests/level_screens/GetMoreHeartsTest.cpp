// Get more hearts from the shipped prefab on the "Overlay" layer: reached from the lose screen
// when the hearts do not cover a try, a bundle for coins (only when covered), one heart per ad,
// the buttons stopped at the maximum, and the next heart's countdown.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "level/screens/GetMoreHeartPopup.h"
#include "level/screens/OfferPopups.h"
#include "level/ui/LevelHud.h"
#include "shell/buttons/ButtonBase.h"
#include "ui/timer/TimerUI.h"

namespace {

using levelscreens::LevelScreensTest;

// Each helper looks the popup up on the layer again instead of keeping a pointer, so the tests can
// call them before, during and after the popup is on screen.
class GetMoreHeartsTest : public LevelScreensTest {
 protected:
  game::PopupManagerBase* Overlay() { return game::PopupManagerRegister::Get("Overlay"); }
  // May be null, which HeartsShowing allows for. The tests use the result only after HeartsShowing
  // has been asserted.
  game::GetMoreHeartPopup* Hearts() { return Overlay()->GetPopup<game::GetMoreHeartPopup>(); }
  bool HeartsShowing() { return Hearts() && Hearts()->gameObject()->activeInHierarchy(); }
  // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
  // the test as well.
  void OpenFromTheCounter() {
    // Placement 8 is the one OpenerPlacement reports as "plus_heart_button".
    Overlay()->Show<game::GetMoreHeartPopup>(true, true, game::GetMorePopupData{static_cast<game::EPlacement>(8)}, game::PopupShowOption::DoNothing);
    Run(0.6);
    ASSERT_TRUE(HeartsShowing());
  }
};

TEST_F(GetMoreHeartsTest, ALoseScreenShortOfHeartsSellsTenForCoinsAndReplays) {
  ToLevel();
  Energy()->SetCount(25);  // the loss takes 15: 10 left, short of a try
  // Exactly the bundle's price, the lowest balance that can buy; the next test uses 299 for the
  // other side of the limit.
  game::UserData::SetCoin(300);
  // Raising the loss directly avoids playing the clock down. The resurrection offer comes first,
  // and closing it unanswered leads on to the lose screen.
  assets().Load<game::LevelLoseEvent>("level/events/level_lose")->Raise(game::LevelLoseInfo{"out_of_time", 0.5f});
  Run(0.6);
  ASSERT_TRUE(Showing<game::ResurrectionPopup>());
  Screen<game::ResurrectionPopup>()->Close();
  Run(2.5);  // the offer's close, then the cast's answer to the loss (at most 2 s)
  ASSERT_TRUE(Showing<game::LosePopup>());
  EXPECT_EQ(Energy()->Count(), 10);
  Tap(CenterOf(Screen<game::LosePopup>()->gameObject()->Find("Panel/ReplayButton")));
  Run(0.6);
  ASSERT_TRUE(HeartsShowing());
  EXPECT_FALSE(Showing<game::LosePopup>()) << "the lose screen closes under the offer";
  EXPECT_EQ(Hearts()->OpenerPlacement(), "replay_button_in_lose_popup");
  engine::GameObject* popup = Hearts()->gameObject();
  EXPECT_EQ(TextOf(popup, "Panel/Heart/Count"), "10");
  EXPECT_EQ(TextOf(popup, "Panel/BuyCoinButton/Price"), "300");
  EXPECT_EQ(TextOf(popup, "Panel/WatchAdButton/Amount"), "+1");
  EXPECT_TRUE(popup->Find("Panel/BuyCoinButton/Active")->activeSelf()) << "exactly the price is enough";
  EXPECT_TRUE(Hearts()->timeEnergyCountDown->IsCounting()) << "the next heart's countdown";
  ASSERT_NO_FATAL_FAILURE(Shot("get_more_heart_popup.png"));
  // Taken before the purchase, so the growth checked below proves that the last record is a new
  // start and not the one from entering the level.
  const size_t starts = records.size();
  // The position is read once, so both taps land on the same spot even if the first one already
  // closes the popup. Only one sale may follow: 300 - 300 = 0 coins and 10 + 10 = 20 hearts, which
  // covers the 15 of a try.
  const engine::Vec2 buy = CenterOf(popup->Find("Panel/BuyCoinButton"));
  Tap(buy);
  Tap(buy);
  EXPECT_EQ(game::UserData::Coin(), 0);
  EXPECT_EQ(Energy()->Count(), 20);
  Run(1.0);
  EXPECT_FALSE(HeartsShowing());
  ASSERT_GT(records.size(), starts);
  EXPECT_EQ(records.back().event, "level_start") << "enough hearts now: the level starts again";
  EXPECT_EQ(records.back().p["level"], "1");
}

TEST_F(GetMoreHeartsTest, ShortOfCoinsNothingIsTakenAndAnAdGivesOneHeart) {
  ToLevel();
  Energy()->SetCount(50);
  game::UserData::SetCoin(299);
  ASSERT_NO_FATAL_FAILURE(OpenFromTheCounter());
  EXPECT_EQ(Hearts()->OpenerPlacement(), "plus_heart_button");
  EXPECT_FALSE(Hearts()->gameObject()->Find("Panel/BuyCoinButton/Active")->activeSelf());
  // Called directly, past the button, so the popup's own price check has to refuse the sale.
  Hearts()->BuyCoin();
  EXPECT_EQ(game::UserData::Coin(), 299);
  EXPECT_EQ(Energy()->Count(), 50);
  EXPECT_TRUE(HeartsShowing());
  Hearts()->WatchAds();
  Run(1.0);
  EXPECT_EQ(Energy()->Count(), 51);
  EXPECT_FALSE(HeartsShowing());
}

TEST_F(GetMoreHeartsTest, AtTheMaximumTheBuyButtonsStopAndNothingIsSold) {
  ToLevel();
  Energy()->SetCount(Energy()->Max());
  // More than the price, so only the full heart count can be the reason for refusing.
  game::UserData::SetCoin(1000);
  ASSERT_NO_FATAL_FAILURE(OpenFromTheCounter());
  engine::GameObject* popup = Hearts()->gameObject();
  EXPECT_FALSE(Hearts()->buyButtons[0]->IsInteractable());
  EXPECT_FALSE(Hearts()->buyButtons[1]->IsInteractable());
  EXPECT_TRUE(popup->Find("Panel/Full")->activeSelf());
  EXPECT_FALSE(popup->Find("Panel/Timer")->activeSelf());
  // Both ways in are tried, the tap on the stopped button and the direct call, and neither may
  // take coins.
  Tap(CenterOf(popup->Find("Panel/BuyCoinButton")));
  Hearts()->BuyCoin();
  EXPECT_EQ(game::UserData::Coin(), 1000) << "no coins for hearts the cap would drop";
  EXPECT_TRUE(HeartsShowing());
  ASSERT_NO_FATAL_FAILURE(Shot("get_more_heart_popup_full.png"));
}

TEST_F(GetMoreHeartsTest, TheCountFollowsEachRegeneratedHeart) {
  ToLevel();
  // Two below the maximum, so one regenerated heart still leaves room for another and the
  // countdown has a reason to go on.
  Energy()->SetCount(Energy()->Max() - 2);
  ASSERT_NO_FATAL_FAILURE(OpenFromTheCounter());
  const int32_t before = Energy()->Count();
  // The device clock passes the regeneration interval; the countdown is near its end.
  start_.ticks += int64_t(Energy()->TimeIncrease()) * game::TimeUtils::kTicksPerSecond;
  // Shortens the visible countdown to one second, so the 1.5 s run passes its end while the clock
  // moved above already makes one heart due.
  Hearts()->timeEnergyCountDown->SetUp(1);
  Run(1.5);
  EXPECT_EQ(Energy()->Count(), before + 1);
  EXPECT_EQ(TextOf(Hearts()->gameObject(), "Panel/Heart/Count"), std::to_string(before + 1));
  EXPECT_TRUE(Hearts()->timeEnergyCountDown->IsCounting()) << "below the maximum the countdown goes on";
}

}  // namespace

namespace {

using levelscreens::LevelScreensTest;

// The shipped gameplay scene's display follows the level: its clock, its points and its row.
TEST_F(LevelScreensTest, TheShippedHudFollowsTheLevel) {
  ToLevel();
  Run(3.0);
  engine::GameObject* hud = world().GetScene("gameplay")->Find("LevelHud");
  ASSERT_NE(hud, nullptr);
  const std::string clock = TextOf(hud, "Clock/Time");
  EXPECT_TRUE(clock == "57" || clock == "58") << clock;
  // The board's own matches may already have scored by now.
  const int32_t start = Level()->Points();
  // No frame runs from reading the points to the last points check, so board matches cannot score
  // in between. The label must therefore change within AddPoints itself: a start of 12 has to read
  // 52 at once.
  const std::string target = "/" + std::to_string(Level()->targetPoint);
  EXPECT_EQ(TextOf(hud, "Points/Text"), std::to_string(start) + target);
  Level()->AddPoints(40);
  EXPECT_EQ(TextOf(hud, "Points/Text"), std::to_string(start + 40) + target);
  EXPECT_EQ(TextOf(hud, "Row/Icon1/Label"), "1");
  EXPECT_EQ(TextOf(hud, "Row/Icon5/Label"), "5");
  Level()->AddTime(10);
  Run(0.2);
  game::MessengerText* added = hud->Find("Clock")->GetComponent<game::CharacterHealthUI>()->AddedTimeText();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->gameObject()->activeSelf()) << "the +10s rises on the clock";
  EXPECT_EQ(TextOf(added->gameObject(), "Label"), "+10s");
  ASSERT_NO_FATAL_FAILURE(Shot("level_hud.png"));
}

}  // namespace
