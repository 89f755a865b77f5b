// The home start over the shipped game: the start button's hearts table, one start at a time, the
// one-time grants of starting coins and jigsaw pieces, the way back from a daily level, the start
// button's look and the community button.
#include <gtest/gtest.h>

#include "HomeSupport.h"
#include "framework/data/Data.h"
#include "home/start/FaceBook.h"
#include "home/start/GameMenuManager.h"
#include "home/start/HomeWidgets.h"
#include "level/modes/GameMode.h"
#include "level/screens/GetMoreHeartPopup.h"
#include "platform/device/Device.h"
#include "services/analytics/TrackingData.h"
#include "ui/wallet/UserData.h"

namespace {

using game::UserData;
using hometest::HomeTest;

// Plays the home start over the shipped game: a test sets hearts, coins, level or mode, presses a
// button by tap or direct call, runs the clock and judges the result by the live scenes, the
// wallet and the stored variables. Every test but the first-visit one begins with ToHome, so the
// home start has already run and paid its grants before the test's own steps. State in the store
// outlives Restart, which is what the once-only checks rely on.
class HomeStartTest : public HomeTest {
 protected:
  game::GameMenuManager* Manager() { return At("GameMenuManager")->GetComponent<game::GameMenuManager>(); }
  // Null when the Overlay layer is not registered, so HeartsShowing tests the pointer before
  // asking whether the popup is active.
  game::GetMoreHeartPopup* Hearts() {
    auto* overlay = game::PopupManagerRegister::Get("Overlay");
    return overlay ? overlay->GetPopup<game::GetMoreHeartPopup>() : nullptr;
  }
  bool HeartsShowing() { return Hearts() && Hearts()->gameObject()->activeInHierarchy(); }
  // The whole current count comes off first, so a call with 14 ends at 14 whatever the start-up or
  // an earlier case left.
  void SetHearts(int n) {
    Energy()->Minus(Energy()->Count());
    Energy()->Add(n);
  }
  /// The earn reports of the analytics sink.
  void ListenEarns() {
    // The handle is kept in the fixture because the listener writes into the fixture's own list.
    earnSub = assets().Load<game::TrackingEvent>("analytics/tracking_event")->Listen([this](const game::TrackingData& d) {
      if (d.eventName != "resource_earn") return;
      std::string line;
      // Each parameter becomes "name=value " in one string, so the test can search for a pair
      // whatever their order. Strings and numbers are kept, and a value of another type is
      // skipped.
      for (const auto& p : d.parameters)
        std::visit([&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) line += p.Name() + "=" + v + " ";
          else if constexpr (std::is_arithmetic_v<V>) line += p.Name() + "=" + std::to_string(v) + " ";
        }, p.Value());
      earns.push_back(line);
    });
  }
  game::Subscription earnSub;
  // One entry for each resource_earn event, so the size is the number of grants reported.
  std::vector<std::string> earns;
};

TEST_F(HomeStartTest, StartChecksTheHeartsOnceATap) {
  // 15 and 14 pin both sides of the price of a play, and the third case shows that unlimited
  // hearts start a level even with a count of 0. `offer` tells whether the tap ends at the hearts
  // popup or in gameplay.
  struct Case {
    const char* what;
    int hearts;
    bool unlimited;
    bool offer;
  } cases[] = {
      {"exactly a play's worth", 15, false, false},
      {"one fewer", 14, false, true},
      {"unlimited at none", 0, true, false},
  };
  ToHome();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case uses the home screen ToHome has just opened. The later ones restart, because
    // the case before them ended in gameplay or with the offer open. Comparing addresses works
    // only while `c` is a reference into the array.
    if (&c != &cases[0]) {
      Restart();  // a fresh run of the game over the same store, on its home screen
      engine_->SetRenderer(&renderer);
      engine_->drawFrames = false;
    }
    SetHearts(c.hearts);
    if (c.unlimited) Energy()->SetImmortal(600);
    // Blanked so that "home" read after the tap must come from this start and not from an earlier
    // case.
    assets().Load<game::StringVariable>("analytics/play_type")->SetValue("");
    TapAt("Canvas/PlayButton");
    Run(1.5);
    if (c.offer) {
      EXPECT_TRUE(HeartsShowing());
      EXPECT_EQ(Hearts()->OpenerPlacement(), "start_button_in_menu");
      EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
    } else {
      EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
      EXPECT_EQ(assets().Load<game::StringVariable>("analytics/play_type")->GetValue(), "home");
    }
  }
}

TEST_F(HomeStartTest, TheOfferDecidesOnceItClosesAndTapsMeanwhileAreIgnored) {
  ToHome();
  // Below the 15 a play takes, so the offer opens, and near enough that a single purchase of 10
  // reaches exactly 15.
  SetHearts(5);
  UserData::SetCoin(600);
  Manager()->OnClickStart();
  Manager()->OnClickStart();  // a second tap while the offer opens
  Run(0.6);
  ASSERT_TRUE(HeartsShowing());
  // The start stays pending for as long as the offer is up, not just during the click.
  EXPECT_TRUE(Manager()->IsStarting());
  Hearts()->Close();  // closed without buying: the player stays home
  Run(1.0);
  EXPECT_FALSE(Manager()->IsStarting());
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));

  Manager()->OnClickStart();
  Run(0.6);
  ASSERT_TRUE(HeartsShowing());
  Manager()->OnClickStart();
  TapOn(Hearts()->gameObject()->Find("Panel/BuyCoinButton"));  // 10 more: 15 cover a play
  // Nobody presses start again: the pending start goes on by itself once the hearts are bought.
  Run(1.5);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
  // The scene list would look the same if gameplay had been loaded twice over, so the activations
  // are counted too.
  EXPECT_EQ(Activations("gameplay"), 1) << "one level load";
}

TEST_F(HomeStartTest, TheFirstVisitGrantsCoinsAndCatchUpPiecesOnce) {
  // ToHome is not used here: the listener and the level must be in place before the menu first
  // opens, since that visit pays the grants.
  UseGameContent();
  StartEngine();
  ListenEarns();
  ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
  RunUntil(0.5);  // the store is up with the services
  assets().Load<game::IntVariable>("variables/level_current")->SetValue(12);
  auto* pieces = assets().Load<game::IntVariable>("rewards/owners/total_piece");
  const int before = pieces->GetValue();
  assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
  RunUntil(16);
  ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  EXPECT_EQ(UserData::Coin(), 300);
  EXPECT_EQ(pieces->GetValue(), before + 11) << "one piece for each of the 11 levels passed";
  // Checked before earns[0] is read. A count of one also shows that the pieces are granted without
  // an earn report of their own.
  ASSERT_EQ(earns.size(), 1u);
  EXPECT_NE(earns[0].find("resource_name=coin"), std::string::npos) << earns[0];
  EXPECT_NE(earns[0].find("reason=default_value"), std::string::npos) << earns[0];
  EXPECT_NE(earns[0].find("placement=tut_coin"), std::string::npos) << earns[0];
  EXPECT_NE(earns[0].find("resource_amount=300"), std::string::npos) << earns[0];
  // Dropped before the restart, so from here on the balances alone show that nothing was paid
  // again.
  earnSub.Reset();

  Restart();
  EXPECT_EQ(UserData::Coin(), 300) << "the second visit grants nothing";
  // Loaded afresh, because `pieces` was obtained before the restart.
  EXPECT_EQ(assets().Load<game::IntVariable>("rewards/owners/total_piece")->GetValue(), before + 11);
}

TEST_F(HomeStartTest, ANewPlayerAtLevelOneGetsNoCatchUpPieces) {
  ToHome();
  EXPECT_TRUE(assets().Load<game::BoolVariable>("home/variables/is_first_jigsaw_play")->GetValue());
  // Level 1 has no passed levels behind it: 1 - 1 = 0 pieces.
  EXPECT_EQ(assets().Load<game::IntVariable>("rewards/owners/total_piece")->GetValue(), 0);
}

TEST_F(HomeStartTest, BackFromADailyLevelTheFlagIsSpentAndTheModeIsNormalAgain) {
  ToHome();
  auto* setup = assets().Load<game::GameModeSetup>("level/modes/game_mode_setup");
  // Loads the menu anew even when it is already showing, so the home start runs again. The ASSERT
  // inside leaves only this lambda, not the test.
  auto backHome = [&] {
    assets().Load<game::StringGameEvent>("events/load_scene")->Raise("menu");
    Run(3.0);
    ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
  };
  // The normal mode with the flag set: the flag stays for a daily level to use.
  game::GamePlayRuntimeData::autoShowCalendarPopup = true;
  backHome();
  EXPECT_TRUE(game::GamePlayRuntimeData::autoShowCalendarPopup);
  EXPECT_TRUE(setup->IsNormalMode());
  // Home from a daily level: the calendar's turn (no calendar screen yet: the start goes on), the
  // flag spent and the normal mode back.
  auto* daily = assets().Create<game::GameModeData>("test/daily_mode");
  daily->modeType = game::GameModeType::DailyChallenge;
  daily->modeName = "daily";
  daily->settings = setup->normal->settings;  // the normal levels stand in for the daily ones
  // The calendar flag is still true from the first half, so this return has something to spend.
  setup->SetMode(daily);
  ASSERT_TRUE(setup->IsDailyMode());
  backHome();
  EXPECT_FALSE(game::GamePlayRuntimeData::autoShowCalendarPopup);
  EXPECT_TRUE(setup->IsNormalMode());
}

TEST_F(HomeStartTest, TheStartButtonShowsTheLevelAndItsDifficulty) {
  ToHome();
  EXPECT_EQ(TextOf(At("Canvas/PlayButton"), "Normal/Level"), "Level 1");
  EXPECT_TRUE(Active("Canvas/PlayButton/Normal"));
  auto* start = At("Canvas/PlayButton")->GetComponent<game::StartButton>();
  auto* info = assets().Load<game::LevelInfoData>("level/level_info");
  auto* level = assets().Load<game::IntVariable>("variables/level_current");
  // The first level that is not normal is looked up in the shipped list, so the test does not
  // depend on a fixed number. 0 means none was found.
  int hard = 0;
  for (const auto& i : info->ListLevelInfo())
    if (i.type != game::ELevelType::normal) {
      hard = i.level;
      break;
    }
  ASSERT_GT(hard, 0);
  level->SetValue(hard);
  start->Initialize();
  EXPECT_EQ(start->ShownType(), info->GetData(hard)->type);
  EXPECT_FALSE(Active("Canvas/PlayButton/Normal"));
  Shot("home_start_hard.png");
  level->SetValue(999999);  // no entry: the normal look
  start->Initialize();
  EXPECT_EQ(start->ShownType(), game::ELevelType::normal);
  EXPECT_TRUE(Active("Canvas/PlayButton/Normal"));
}

TEST_F(HomeStartTest, TheCommunityButtonOpensTheGroupAndPaysItsBonusOnce) {
  std::vector<std::vector<std::string>> opened;
  // Stands in for the real opener, so no browser starts. It records the command and reports
  // success.
  platform::LinkOpener::SetOpener([&](const std::vector<std::string>& argv) {
    opened.push_back(argv);
    return true;
  });
  ToHome();
  // Read after the home start has paid its starting coins, so the difference below is the bonus
  // alone.
  const int coins = UserData::Coin();
  EXPECT_TRUE(Active("Canvas/CommunityButton/Badge"));
  EXPECT_EQ(TextOf(At("Canvas/CommunityButton"), "Badge/Coins"), "+50");
  Shot("home_community.png");
  TapAt("Canvas/CommunityButton");
  Run(1.5);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].back(), "https://www.facebook.com/groups/brickpuzzlegame");
  EXPECT_EQ(UserData::Coin(), coins + 50);
  EXPECT_TRUE(game::Data::Get<bool>("community_is_joined", false));
  EXPECT_FALSE(Active("Canvas/CommunityButton/Badge"));
  TapAt("Canvas/CommunityButton");
  Run(1.0);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(UserData::Coin(), coins + 50) << "later taps only open the link";
  // The opener is static state holding a reference to the local `opened`, so it must be taken off
  // before the test returns.
  platform::LinkOpener::SetOpener(nullptr);
}

}  // namespace
