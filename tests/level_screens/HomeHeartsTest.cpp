// The home screen's heart counter over the shipped menu scene and the real hearts: the count, Full
// or the next heart's countdown on the device clock, unlimited time; its "+" and a Play without
// enough hearts open the get-more-hearts offer, whose coins and ad fill the real hearts.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "engine/ui/Graphic.h"
#include "home/start/GameMenuManager.h"
#include "level/screens/GetMoreHeartPopup.h"
#include "ui/timer/TimerUI.h"

namespace {

using levelscreens::LevelScreensTest;

class HomeHeartsTest : public LevelScreensTest {
 protected:
  void ToHome() {
    ToMenu();
    engine_->SetRenderer(&renderer);
    engine_->drawFrames = false;  // only the frames looked at
    Run(0.5);
  }
  engine::GameObject* Counter() { return world().GetScene("menu")->Find("Canvas/HeartCounter"); }
  bool Shown(const char* child) { return Counter()->Find(child)->activeInHierarchy(); }
  std::string Timer() { return TextOf(Counter(), "Timer"); }
  game::PopupManagerBase* Overlay() { return game::PopupManagerRegister::Get("Overlay"); }
  game::GetMoreHeartPopup* Hearts() { return Overlay()->GetPopup<game::GetMoreHeartPopup>(); }
  bool HeartsShowing() { return Hearts() && Hearts()->gameObject()->activeInHierarchy(); }
  /// Taps the middle of `obj` as laid out in the frame drawn now.
  void TapOn(engine::GameObject* obj) {
    engine_->Render();
    Tap(CenterOf(obj));
  }
  void TapPlay() { TapOn(world().GetScene("menu")->Find("Canvas/PlayButton")); }
  /// Moves the device clock on by `seconds` without running game time.
  void ClockForward(int64_t seconds) { start_.ticks += seconds * game::DateTime::kTicksPerSecond; }
  static std::string MinutesSeconds(int32_t s) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
  }
};

TEST_F(HomeHeartsTest, TheCounterShowsTheHeartsFullOrTheNextHeartAndUnlimitedTime) {
  ToHome();
  ASSERT_NE(Counter(), nullptr);
  EXPECT_EQ(TextOf(Counter(), "Count"), "120");
  EXPECT_TRUE(Shown("Full"));
  EXPECT_FALSE(Shown("Timer"));
  EXPECT_FALSE(Shown("Plus")) << "nothing to buy when full";
  ASSERT_NO_FATAL_FAILURE(Shot("home_hearts_full.png"));

  // A play's worth spent: the counter follows the count and the manager's next cycle starts the clock.
  Energy()->Minus(15);
  Run(0.3);
  EXPECT_EQ(TextOf(Counter(), "Count"), "105");
  EXPECT_FALSE(Shown("Full"));
  EXPECT_TRUE(Shown("Timer"));
  EXPECT_TRUE(Shown("Plus"));
  EXPECT_EQ(Timer(), MinutesSeconds(Energy()->TimeRemainingToIncrease()));
  const int32_t before = Energy()->TimeRemainingToIncrease();
  Run(25);
  EXPECT_EQ(Energy()->TimeRemainingToIncrease(), before - 25) << "the device clock runs with game time";
  EXPECT_EQ(Timer(), MinutesSeconds(before - 25)) << "the countdown follows it";
  ASSERT_NO_FATAL_FAILURE(Shot("home_hearts_countdown.png"));

  // The interval passes: one heart more and the next interval counts down from the start.
  ClockForward(Energy()->TimeRemainingToIncrease());
  Run(0.3);
  EXPECT_EQ(TextOf(Counter(), "Count"), "106");
  EXPECT_EQ(Timer(), MinutesSeconds(Energy()->TimeIncrease()));

  // Unlimited hearts: the unlimited icon and its time, no count, no plus, no Full.
  Energy()->SetImmortal(3600);
  Run(1.05);
  auto* icon = Counter()->Find("Icon")->GetComponent<engine::Image>();
  EXPECT_EQ(icon->sprite.Get(), assets().Load<engine::Sprite>("sprites/rewards/heart_immortal"));
  EXPECT_FALSE(Shown("Count"));
  EXPECT_FALSE(Shown("Plus"));
  EXPECT_FALSE(Shown("Full"));
  EXPECT_FALSE(Shown("Timer"));
  ASSERT_TRUE(Shown("ImmortalTimer"));
  EXPECT_EQ(TextOf(Counter(), "ImmortalTimer"), "59m 59s");
  ASSERT_NO_FATAL_FAILURE(Shot("home_hearts_unlimited.png"));
  ClockForward(3600);
  Run(0.3);
  EXPECT_FALSE(Energy()->IsImmortal());
  EXPECT_TRUE(Shown("Count")) << "the period over, the count is back";
  EXPECT_FALSE(Shown("ImmortalTimer"));
  EXPECT_EQ(icon->sprite.Get(), assets().Load<engine::Sprite>("sprites/rewards/heart"));
}

TEST_F(HomeHeartsTest, ThePlusOpensTheOfferAndItsAdAddsARealHeart) {
  ToHome();
  Energy()->Minus(50);
  Run(0.3);
  ASSERT_TRUE(Shown("Plus"));
  TapOn(Counter()->Find("Plus"));
  Run(0.6);
  ASSERT_TRUE(HeartsShowing());
  EXPECT_EQ(Hearts()->OpenerPlacement(), "plus_heart_button");
  EXPECT_EQ(TextOf(Hearts()->gameObject(), "Panel/Heart/Count"), "70");
  TapOn(Hearts()->gameObject()->Find("Panel/WatchAdButton"));
  Run(1.0);
  EXPECT_EQ(Energy()->Count(), 71);
  EXPECT_FALSE(HeartsShowing());
  EXPECT_EQ(TextOf(Counter(), "Count"), "71");
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"})) << "the plus never starts a level";
}

TEST_F(HomeHeartsTest, PlayWithoutEnoughHeartsOpensTheOfferAndStartsOnceTheyCoverAPlay) {
  ToHome();
  Energy()->Minus(Energy()->Count());
  game::UserData::SetCoin(600);
  Run(0.3);
  EXPECT_EQ(TextOf(Counter(), "Count"), "0");
  ASSERT_NO_FATAL_FAILURE(Shot("home_hearts_zero.png"));

  TapPlay();
  Run(0.6);
  ASSERT_TRUE(HeartsShowing()) << "no hearts: the offer instead of the level";
  EXPECT_EQ(Hearts()->OpenerPlacement(), "start_button_in_menu");
  ASSERT_NO_FATAL_FAILURE(Shot("home_get_more_hearts.png"));
  TapOn(Hearts()->gameObject()->Find("Panel/BuyCoinButton"));
  Run(1.0);
  EXPECT_EQ(game::UserData::Coin(), 300);
  EXPECT_EQ(Energy()->Count(), 10);
  EXPECT_FALSE(HeartsShowing());
  Run(1.0);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"})) << "10 hearts do not cover a play of 15";

  TapPlay();
  Run(0.6);
  ASSERT_TRUE(HeartsShowing());
  TapOn(Hearts()->gameObject()->Find("Panel/BuyCoinButton"));
  Run(1.5);
  EXPECT_EQ(game::UserData::Coin(), 0);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"})) << "20 hearts: the level starts";
}

TEST_F(HomeHeartsTest, PlayWithUnlimitedHeartsStartsAtZero) {
  ToHome();
  Energy()->Minus(Energy()->Count());
  Energy()->SetImmortal(600);
  Run(0.3);
  TapPlay();
  Run(1.5);
  EXPECT_FALSE(HeartsShowing());
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
}

}  // namespace
