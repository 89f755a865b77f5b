// The win screen from the shipped prefab: what a win pays (paid when the win was decided), that a
// burst of taps or a late ad reward pays once, the interstitial gate, and the needle that picks the
// ad's multiplier.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "framework/data/Data.h"
#include "jigsaw/PuzzleData.h"
#include "level/screens/LuckySpin.h"
#include "level/screens/BonusScreens.h"
#include "level/screens/WinPopup.h"
#include "services/ads/AdPlacements.h"
#include "shell/buttons/ButtonBase.h"

namespace {

using levelscreens::LevelScreensTest;

TEST(WinPayout, MultipliersPayExactlyInTenths) {
  struct Case {
    float multiplier;
    int32_t coins;
    int32_t paid;
  };
  for (const Case& c : {Case{1.5f, 25, 37}, Case{2.3f, 30, 69}, Case{2.f, 20, 40}, Case{3.f, 30, 90}, Case{1.1f, 10, 11},
                        Case{0.f, 20, 0}}) {
    EXPECT_EQ(game::LuckySpin::Multiply(c.coins, game::LuckySpin::Tenths(c.multiplier)), c.paid)
        << c.multiplier << " x " << c.coins;
  }
}

class WinScreenTest : public LevelScreensTest {
 protected:
  game::WinPopup* Win() { return Screen<game::WinPopup>(); }
  engine::GameObject* WinObj() { return Win() ? Win()->gameObject() : nullptr; }
  void ToWinScreen() {
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    Run(0.2);
    PassTheSpecialScreen();  // a bonus level's chest or a pre-win level's prize comes first
    Run(1.4);
    ASSERT_TRUE(Showing<game::WinPopup>()) << "the win screen follows the win record's delay";
  }
};

TEST_F(WinScreenTest, TheScreenShowsTheWinPaidAtItsDecisionAndLeavingPaysNothingMore) {
  ToLevel();
  game::UserData::SetCoin(100);
  game::UserData::SetStar(4);
  auto* puzzle = assets().Load<game::PuzzleData>("rewards/owners/puzzle");
  const int32_t pieces = puzzle->piece->GetValue();
  ASSERT_NO_FATAL_FAILURE(ToWinScreen());
  EXPECT_EQ(puzzle->piece->GetValue(), pieces + 1) << "a normal level's piece";
  EXPECT_EQ(TextOf(WinObj(), "Panel/Rewards/Coin/Value"), "20");
  EXPECT_EQ(TextOf(WinObj(), "Panel/Rewards/Star/Value"), "1");
  EXPECT_EQ(TextOf(WinObj(), "Panel/Rewards/Piece/Value"), "1");
  EXPECT_EQ(game::UserData::Coin(), 120) << "paid when the win was decided";
  EXPECT_EQ(game::UserData::Star(), 5);
  Run(0.5);
  ASSERT_NO_FATAL_FAILURE(Shot("win_popup.png"));

  // A burst: the next button three times, then the ad button and home, all before anything ends.
  engine::Vec2 next = CenterOf(WinObj()->Find("Panel/Buttons/NextButton"));
  Tap(next);
  EXPECT_FALSE(Win()->btnWatchAd->IsInteractable()) << "both buttons stop at the first press";
  Tap(next);
  Tap(next);
  Win()->OnWatchAdClick();
  Win()->BackHome();
  EXPECT_EQ(game::UserData::Coin(), 120);
  EXPECT_EQ(game::UserData::Star(), 5);
  Run(0.6);
  ASSERT_NO_FATAL_FAILURE(Shot("win_popup_collect.png"));
  Run(2.0);
  EXPECT_EQ(game::UserData::Coin(), 120) << "paid once";
  EXPECT_EQ(TextOf(WinObj(), "CoinCounter/Amount"), "120") << "the counter shows the new balance";
  EXPECT_FALSE(Showing<game::WinPopup>());
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().event, "level_start");
  EXPECT_EQ(records.back().p["level"], "2") << "the next level started once";
}

TEST_F(WinScreenTest, TheAdPaysTheNeedleSlotOnceAndALateTapChangesNothing) {
  ToLevel();
  game::UserData::SetCoin(0);
  ASSERT_NO_FATAL_FAILURE(ToWinScreen());
  Run(0.7);
  game::LuckySpin* spin = Win()->luckySpin.Get();
  ASSERT_NE(spin, nullptr);
  EXPECT_TRUE(spin->IsRun()) << "the needle swings once the screen has appeared";
  Win()->OnWatchAdClick();
  Win()->OnNextLevelClick();  // during the wait before the ad: ignored
  EXPECT_EQ(game::UserData::Coin(), 20) << "the plain win, paid at its decision";
  Run(1.0);  // wait, ad shown, rewarded, hidden
  EXPECT_FALSE(spin->IsRun());
  const int32_t tenths = Win()->MultiplierTenths();
  ASSERT_NE(spin->Current(), nullptr);
  EXPECT_EQ(tenths, game::LuckySpin::Tenths(spin->Current()->Value())) << "the slot under the stopped needle";
  EXPECT_EQ(game::UserData::Coin(), game::LuckySpin::Multiply(20, tenths));
  Win()->OnNextLevelClick();
  Run(2.0);
  EXPECT_EQ(game::UserData::Coin(), game::LuckySpin::Multiply(20, tenths)) << "paid once";
}

TEST_F(WinScreenTest, TheInterstitialComesEveryThirdWinAndOnlyAfterItsTimeGap) {
  ToLevel();
  // Ten wins in a row: the hard levels' warnings would hold each of their starts for seconds.
  assets().Load<game::BoolVariable>("variables/hard_level_animation")->SetValue(false);
  auto* inter = assets().Load<game::InterAd>("ads/inter_ad");
  assets().Load<game::IntVariable>("level/win/time_next_show_inter")->SetValue(30);  // a shorter gap than shipped
  // The element pieces of levels 4 and 9 were introduced before, so no introduction holds the game.
  for (const char* kind : {"hidden", "sticky"})
    game::Data::Set(std::string("tutorial_element_") + kind + "_name_new_element_is_showed", true);
  std::vector<int32_t> shownAt;
  for (int win = 1; win <= 10; ++win) {
    if (win == 7 || win == 9) start_.ticks += 31 * game::TimeUtils::kTicksPerSecond;  // the device clock jumps past the gap
    ASSERT_NO_FATAL_FAILURE(ToWinScreen());
    Run(0.7);
    const int32_t before = Win()->WinsSinceInter();
    Win()->OnNextLevelClick();
    if (Win()->WinsSinceInter() == 0 && before != 0) shownAt.push_back(win);
    Run(2.5);
    ASSERT_NE(Level(), nullptr);
  }
  // Win 1 counts from the threshold but its level is below the interstitials' first level; win 2
  // shows one; wins 5 and 6 have the count but not the gap; win 7 has both; win 9 has the gap
  // but only two wins since; win 10 is the third.
  EXPECT_EQ(shownAt, (std::vector<int32_t>{2, 7, 10}));
  EXPECT_GE(inter->adImpressionCount->GetValue(), 3);
}

}  // namespace

namespace {

TEST_F(WinScreenTest, TheNeedleTurnsAtBothLimitsOnALongStepAndPicksTheSlotUnderIt) {
  ToLevel();
  ASSERT_NO_FATAL_FAILURE(ToWinScreen());
  Run(0.7);
  game::LuckySpin* spin = Win()->luckySpin.Get();
  ASSERT_NE(spin, nullptr);
  spin->Pause();
  bool called = false;
  spin->Pause([&](game::SpinItem*) { called = true; });
  EXPECT_FALSE(called) << "pausing a stopped needle calls nothing";

  std::vector<float> reported;
  auto keep = spin->ActionSelect;
  spin->ActionSelect = [&](float v) {
    reported.push_back(v);
    keep(v);
  };
  spin->anchor->transform().SetLocalRotation(100);
  spin->Reset();
  spin->Step(5.0f);  // 800 degrees in one frame, whichever way the needle was turning
  const float first = spin->Angle();
  ASSERT_TRUE(first == spin->maxAngleRotate || first == spin->minAngleRotate) << "held at a limit, got " << first;
  EXPECT_EQ(spin->IsLeft(), first == spin->maxAngleRotate) << "and turned back there";
  ASSERT_NE(spin->Current(), nullptr);
  EXPECT_FLOAT_EQ(spin->Current()->Value(), 1.5f) << "the slot that covers the limit";
  spin->Step(5.0f);
  EXPECT_FLOAT_EQ(spin->Angle(), first == spin->maxAngleRotate ? spin->minAngleRotate : spin->maxAngleRotate)
      << "and at the other limit on the next long step";
  if (spin->IsLeft()) spin->Step(5.0f);
  ASSERT_FLOAT_EQ(spin->Angle(), spin->minAngleRotate);
  spin->Step(60.f / spin->speed);  // 30 -> 90: the middle slot
  EXPECT_FLOAT_EQ(spin->Angle(), 90.f);
  EXPECT_FLOAT_EQ(spin->Current()->Value(), 3.f);
  ASSERT_GE(reported.size(), 3u);
  EXPECT_FLOAT_EQ(reported.back(), 3.f);
  EXPECT_FLOAT_EQ(reported[0], 1.5f) << "each slot entered is reported, the two X1.5 slots alike";
  EXPECT_FLOAT_EQ(reported[1], 1.5f);
  EXPECT_EQ(Win()->CoinWatchAd(), 60) << "the ad's coins follow the needle";
  EXPECT_EQ(TextOf(WinObj(), "Panel/Buttons/WatchAdButton/Amount"), "60");
  spin->ActionSelect = keep;
}

}  // namespace
