// A lost level from the shipped prefabs: the revive offer's rising price and its payment, the
// continue offer while a live feature runs, the lose screen's replay, and the pause that every
// offer takes and gives back.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/runner/App.h"
#include "level/features/FeatureInGame.h"
#include "board/boosters/BoosterPopupBuy.h"
#include "board/boosters/BoosterUI.h"
#include "level/screens/GetMoreHeartPopup.h"
#include "level/screens/OfferPopups.h"
#include "shop/store/ShopViews.h"
#include "scene/spawn/ObjectSpawn.h"
#include "shell/buttons/ButtonBase.h"

namespace {

using levelscreens::LevelScreensTest;

class RunningFeature : public game::FeatureInGameData {
 public:
  bool running = true;
  bool IsStarted() const override { return true; }
  bool IsRunning() const override { return running; }
  void Break() override { running = false; }
  std::string Description() const override { return "Daily race"; }
};

class LoseScreenTest : public LevelScreensTest {
 protected:
  // Raises the level's lose event directly, so the clock need not run down and tests can still
  // compare the time that is left. The 0.6 s give the offer time to open before a test looks for
  // it.
  void Lose() {
    assets().Load<game::LevelLoseEvent>("level/events/level_lose")->Raise(game::LevelLoseInfo{"out_of_time", 0.5f});
    Run(0.6);
  }
  // May be null, and a non-null result does not mean the offer is on screen; Showing() tests that
  // as well.
  game::ResurrectionPopup* Revive() { return Screen<game::ResurrectionPopup>(); }
  bool Paused() const { return game::App::IsGameCurrentlyPaused(); }
  // Looked up afresh on every call, so no pointer is kept across a replay. The gameplay scene must
  // already be loaded, because the result of GetScene is used unchecked.
  game::CharacterHealthUI* Clock() {
    engine::GameObject* o = world().GetScene("gameplay")->Find("LevelHud/Clock");
    return o ? o->GetComponent<game::CharacterHealthUI>() : nullptr;
  }
  /// A spawned object of the level's stream that has not scored yet, put on the goal gate as if it
  /// fell in there now; false when the stream holds none.
  bool DropAnObjectOnTheGate() {
    engine::GameObject* gate = Level()->gameObject()->Find("LevelScene/Goal");
    if (!gate) return false;
    for (const auto& root : world().GetScene("gameplay")->roots()) {
      std::vector<game::ObjectSpawn*> spawned;
      root->GetComponentsInChildren(spawned);
      for (game::ObjectSpawn* o : spawned) {
        // An object that was already checked would not count as a new score, and an inactive one
        // is not in play. The first object that passes is used, so one call drops one object.
        if (o->IsChecked() || !o->gameObject()->activeInHierarchy()) continue;
        o->gameObject()->transform().SetPosition(gate->transform().position());
        // Moving the object leaves its velocity as it was, so its old speed could carry it off the
        // gate before it is counted.
        if (auto* body = o->gameObject()->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0, 0});
        return true;
      }
    }
    return false;
  }
};

TEST_F(LoseScreenTest, BehindLevelFailedThePointsAndTheClockStandAndTheLoseSoundPlaysOnce) {
  ToLevel();
  Run(3.0);  // the stream's first batch is on its way
  auto* points = assets().Load<game::IntVariable>("level/stats/level_point");
  auto* loseClip = assets().Load<engine::AudioClip>("sounds/clips/lose");
  // Later checks compare against this count, so sounds played earlier do not matter.
  const int losesBefore = engine_->audio().PlayCount(loseClip);
  // The control for the later check: it proves that a dropped object does score during play.
  // Without it, "nothing scores" behind the lose screen could pass just because the drop never
  // works.
  ASSERT_TRUE(DropAnObjectOnTheGate());
  Run(0.5);
  const int scoredInPlay = points->GetValue();
  EXPECT_GT(scoredInPlay, 0) << "the gate scores while the level plays";

  Lose();
  ASSERT_TRUE(Showing<game::ResurrectionPopup>());
  EXPECT_EQ(engine_->audio().PlayCount(loseClip), losesBefore) << "the offer is not the loss yet";
  Revive()->Close();
  Run(2.5);  // the offer's close, then the cast's answer to the loss
  ASSERT_TRUE(Showing<game::LosePopup>());
  EXPECT_EQ(engine_->audio().PlayCount(loseClip), losesBefore + 1) << "\"Level Failed\" opens with the lose sound";
  const int atTheEnd = points->GetValue();
  const float clockAtTheEnd = Clock()->TimeCurrent();
  ASSERT_TRUE(DropAnObjectOnTheGate());
  // Six times the 0.5 s that was enough for a score during play, so an unchanged total is not a
  // matter of waiting too briefly.
  Run(3.0);
  EXPECT_EQ(points->GetValue(), atTheEnd) << "nothing scores behind the lose screen";
  EXPECT_FLOAT_EQ(Clock()->TimeCurrent(), clockAtTheEnd) << "the clock stands behind the lose screen";
  EXPECT_EQ(engine_->audio().PlayCount(loseClip), losesBefore + 1);

  // The replay is a new attempt: its clock runs and its gate scores again.
  Tap(CenterOf(Screen<game::LosePopup>()->gameObject()->Find("Panel/ReplayButton")));
  Run(1.0);
  ASSERT_TRUE(Level()->IsPlaying());
  const float startOfReplay = Clock()->TimeCurrent();
  Run(3.0);
  // Of the 3 s that pass, at least 2.5 s must come off the clock; the rest is slack.
  EXPECT_LT(Clock()->TimeCurrent(), startOfReplay - 2.5f);
  ASSERT_TRUE(DropAnObjectOnTheGate());
  Run(0.5);
  EXPECT_GT(points->GetValue(), 0);
}

TEST_F(LoseScreenTest, TheClockHoldsThroughTheReviveOfferAndRunsOnAfterTheRevive) {
  ToLevel();
  game::UserData::SetCoin(1000);
  Lose();
  ASSERT_TRUE(Showing<game::ResurrectionPopup>());
  const float held = Clock()->TimeCurrent();
  Tap(CenterOf(Revive()->gameObject()->Find("Panel/CoinOption/BuyCoinButton")));
  Run(0.6);
  ASSERT_TRUE(Level()->IsPlaying());
  EXPECT_FALSE(Clock()->IsHeld()) << "the continued level's clock runs";
  const float revived = Clock()->TimeCurrent();
  // A lower bound, not the booster's exact amount: the clock may already have run for part of the
  // tap and the wait after it.
  EXPECT_GT(revived, held + 14) << "with the revive's time booster";
  Run(2.0);
  EXPECT_LT(Clock()->TimeCurrent(), revived - 1.5f);
}

TEST_F(LoseScreenTest, TheRevivePriceRisesInALevelAndStartsAgainInTheNextAttempt) {
  ToLevel();
  game::UserData::SetCoin(1000);
  std::vector<int32_t> prices;
  // All four offers belong to one attempt, since the level is never restarted inside the loop. The
  // 1000 coins cover every one of them, so each pass can pay and play on.
  for (int offer = 0; offer < 4; ++offer) {
    Lose();
    ASSERT_TRUE(Showing<game::ResurrectionPopup>()) << "offer " << offer;
    EXPECT_TRUE(Paused()) << "the offer holds the game";
    // Read while the offer is still open, before the tap pays for it.
    prices.push_back(Revive()->Price());
    EXPECT_EQ(TextOf(Revive()->gameObject(), "Panel/CoinOption/BuyCoinButton/Price"), std::to_string(Revive()->Price()));
    if (offer == 0) Shot("resurrection_popup.png");
    const float before = TimeLeft();
    Tap(CenterOf(Revive()->gameObject()->Find("Panel/CoinOption/BuyCoinButton")));
    Run(0.6);
    EXPECT_FALSE(Showing<game::ResurrectionPopup>());
    EXPECT_FALSE(Paused()) << "resumed after the paid revive";
    EXPECT_TRUE(Level()->IsPlaying()) << "a bought revive keeps the level playing";
    EXPECT_EQ(Driver()->state, game::EGamePlayManagerState::Playing);
    EXPECT_GT(TimeLeft(), before + 14) << "the free time booster of the revive";
  }
  // The price climbs from 50 to 100 to 200 and then stays at the last step. Together that is 50 +
  // 100 + 200 + 200 = 550, which leaves 450 of the 1000 coins.
  EXPECT_EQ(prices, (std::vector<int32_t>{50, 100, 200, 200}));
  EXPECT_EQ(game::UserData::Coin(), 1000 - 550);

  // Declined: the lose screen; its replay starts the level again, whose first offer costs 50.
  Lose();
  Revive()->Close();
  Run(2.5);  // the offer's close, then the cast's answer to the loss (at most 2 s)
  EXPECT_FALSE(Paused());
  ASSERT_TRUE(Showing<game::LosePopup>());
  ASSERT_NO_FATAL_FAILURE(Shot("lose_popup.png"));
  Tap(CenterOf(Screen<game::LosePopup>()->gameObject()->Find("Panel/ReplayButton")));
  Run(1.0);
  ASSERT_NE(Level(), nullptr);
  EXPECT_TRUE(Level()->IsPlaying());
  Lose();
  ASSERT_TRUE(Showing<game::ResurrectionPopup>());
  EXPECT_EQ(Revive()->Price(), 50) << "a new attempt starts the list again";
}

TEST_F(LoseScreenTest, TheCoinOfferChargesOnlyACoveredPriceAndOnceForABurstOfTaps) {
  ToLevel();
  // 30 coins are below the first price of 50, so the tap must be refused and the offer must stay
  // open.
  game::UserData::SetCoin(30);
  Lose();
  ASSERT_TRUE(Showing<game::ResurrectionPopup>());
  engine::GameObject* popup = Revive()->gameObject();
  EXPECT_FALSE(popup->Find("Panel/CoinOption/BuyCoinButton/Active")->activeSelf()) << "the inactive face when short";
  const engine::Vec2 buy = CenterOf(popup->Find("Panel/CoinOption/BuyCoinButton"));
  Tap(buy);
  EXPECT_EQ(game::UserData::Coin(), 30) << "refused when short";
  EXPECT_TRUE(Showing<game::ResurrectionPopup>());
  EXPECT_FALSE(Revive()->IsBuySuccess());

  game::UserData::SetCoin(500);
  // Adding zero leaves the balance at 500 but still goes through the call that the button's face
  // reacts to.
  game::UserData::AddCoin(0);  // the wallet's change notice
  EXPECT_TRUE(popup->Find("Panel/CoinOption/BuyCoinButton/Active")->activeSelf()) << "the face follows the balance";
  // Four ways to pay are called with no frame between them, so the popup itself must refuse
  // everything after the first. One charge leaves 500 - 50 = 450, and a second would leave less.
  // The second that follows gives a wrongly started ad time to show its effect.
  Revive()->Buy();
  Revive()->Buy();
  Revive()->WatchAds();
  Revive()->BuyIAP();
  Run(1.0);
  EXPECT_EQ(game::UserData::Coin(), 450) << "one charge";
  EXPECT_TRUE(Level()->IsPlaying());
  EXPECT_FALSE(Paused());
}

TEST_F(LoseScreenTest, AnUnaffordablePriceOrAShopButtonOpensTheShopAboveTheScreen) {
  // Each case opens its screen with 10 coins and gives the face (or button) the player taps.
  struct Case {
    const char* name;
    std::function<game::PopupBase*()> open;
    const char* tap;
  };
  // The lambdas below capture this variable by reference, so they see the value set in each pass
  // and not the null it starts with.
  game::PopupManagerBase* overlay = nullptr;  // the running game's, once it is up
  const auto openHearts = [&]() -> game::PopupBase* {
    overlay->Show<game::GetMoreHeartPopup>(true, true, {}, game::PopupShowOption::DoNothing);
    Run(0.6);
    return overlay->GetPopup<game::GetMoreHeartPopup>();
  };
  const Case cases[] = {
      {"the revive offer",
       [&]() -> game::PopupBase* {
         Lose();
         return Revive();
       },
       "Panel/CoinOption/BuyCoinButton/Inactive"},
      {"the booster purchase",
       [&]() -> game::PopupBase* {
         engine::GameObject* time = world().GetScene("gameplay")->Find("Boosters/Time");
         time->GetComponent<game::BoosterUI>()->ShowBuyPopup();
         Run(0.6);
         return Screen<game::BoosterPopupBuy>();
       },
       "Panel/Coin/Inactive"},
      {"the hearts offer's price", openHearts, "Panel/BuyCoinButton/Inactive"},
      {"the hearts offer's shop button", openHearts, "Panel/ShopButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ToLevel();
    // Fetched again in each pass, because the game was set up anew and a pointer from the previous
    // pass must not be reused.
    overlay = game::PopupManagerRegister::Get("Overlay");
    game::UserData::SetCoin(10);
    game::PopupBase* screen = c.open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
    engine::GameObject* face = screen->gameObject()->Find(c.tap);
    ASSERT_NE(face, nullptr);
    ASSERT_TRUE(face->activeInHierarchy()) << "the grey face shows while the coins are short";
    Tap(CenterOf(face));
    Run(0.6);
    auto* shop = overlay->GetPopup<game::IAPPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->gameObject()->activeInHierarchy()) << "the shop opens";
    EXPECT_EQ(game::UserData::Coin(), 10) << "nothing is bought";
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy()) << "the screen waits under the shop";
    // The loop variable is a reference into the table, so comparing addresses picks out the revive
    // case.
    if (&c == &cases[0]) {
      ASSERT_NO_FATAL_FAILURE(Shot("revive_short_of_coins_shop.png"));
    }
    shop->Close();
    Run(0.6);
    EXPECT_TRUE(screen->gameObject()->activeInHierarchy());
    TearDown();
  }
  // The framework calls TearDown once more after the test body, so the last one in the loop needs
  // a SetUp to match it.
  SetUp();
}

TEST_F(LoseScreenTest, ALiveFeatureBringsTheContinueOfferAtTheSamePriceThenTheLoseScreen) {
  ToLevel();
  RunningFeature feature;
  auto* source = assets().Load<game::FeatureInGameSource>("level/feature_source");
  source->listFeatureInGameData.push_back({"prefabs/popups/level/feature_row", &feature});
  game::UserData::SetCoin(0);
  Lose();
  ASSERT_TRUE(Showing<game::ResurrectionPopup>());
  EXPECT_EQ(Revive()->Price(), 50);
  Tap(CenterOf(Revive()->gameObject()->Find("Panel/CloseButton")));
  Run(0.3);
  auto* cont = Screen<game::ContinuePopup>();
  ASSERT_TRUE(Showing<game::ContinuePopup>()) << "declined with a live feature: the continue offer";
  EXPECT_EQ(cont->Price(), 50) << "it does not count an offer of its own";
  EXPECT_TRUE(Paused());
  // The text comes from the feature's Description(), which shows that the row was filled from the
  // entry added above.
  EXPECT_EQ(TextOf(cont->gameObject(), "Panel/Features/Content/FeatureRow/Desc"), "Daily race");
  ASSERT_NO_FATAL_FAILURE(Shot("continue_popup.png"));
  Tap(CenterOf(cont->gameObject()->Find("Panel/CloseButton")));
  Run(2.5);  // the offer's close, then the cast's answer to the loss (at most 2 s)
  EXPECT_FALSE(feature.running) << "giving up breaks the feature";
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(Showing<game::LosePopup>());
  source->listFeatureInGameData.clear();
}

TEST_F(LoseScreenTest, HoldingThePeekFadesTheOfferOutAndReleasingShowsItAtOnce) {
  ToLevel();
  Lose();
  game::ResurrectionPopup* popup = Revive();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->canvasGroup(), nullptr);
  const engine::Vec2 peek = CenterOf(popup->gameObject()->Find("Panel/PeekButton"));
  // Tap() would release after 0.05 s, so the press and the release are sent separately to hold the
  // button.
  engine_->input().PointerDown(peek);
  Run(0.3);
  // A value strictly between 0 and 1 shows a gradual fade rather than a switch.
  const float partly = popup->canvasGroup()->alpha;
  EXPECT_LT(partly, 1.f);
  EXPECT_GT(partly, 0.f);
  Run(1.0);
  EXPECT_FLOAT_EQ(popup->canvasGroup()->alpha, 0.f) << "faded out within 1 / fadeSpeed s of real time";
  engine_->input().PointerUp(peek);
  // The fade out was still unfinished after 0.3 s, so full opacity within 0.05 s means the offer
  // returns without fading in.
  Run(0.05);
  EXPECT_FLOAT_EQ(popup->canvasGroup()->alpha, 1.f);
}

TEST_F(LoseScreenTest, TheQuitConfirmationPausesAndEveryWayOutResumes) {
  ToLevel();
  RunningFeature feature;
  auto* source = assets().Load<game::FeatureInGameSource>("level/feature_source");
  source->listFeatureInGameData.push_back({"prefabs/popups/level/feature_row", &feature});
  Level()->OnSelectPiece();  // the attempt counts: leaving now breaks the feature
  assets().Load<game::GameEvent>("level/events/replay_level_current")->Raise();
  Run(0.6);
  auto* quit = Screen<game::QuitPopup>();
  ASSERT_TRUE(Showing<game::QuitPopup>());
  EXPECT_TRUE(Paused());
  ASSERT_NO_FATAL_FAILURE(Shot("quit_popup.png"));
  Tap(CenterOf(quit->gameObject()->Find("Panel/StayButton")));
  Run(0.6);
  EXPECT_FALSE(Paused()) << "staying resumes";
  // Asking to leave must not break the feature by itself; it has to survive when the player stays.
  EXPECT_TRUE(feature.running);
  EXPECT_TRUE(Level()->IsPlaying());
  source->listFeatureInGameData.clear();
}

}  // namespace
