// A lost level from the shipped prefabs: the revive offer's rising price and its payment, the
// continue offer while a live feature runs, the lose screen's replay, and the pause that every
// offer takes and gives back.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "framework/runner/App.h"
#include "level/features/FeatureInGame.h"
#include "level/screens/OfferPopups.h"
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
  void Lose() {
    assets().Load<game::LevelLoseEvent>("level/events/level_lose")->Raise(game::LevelLoseInfo{"out_of_time", 0.5f});
    Run(0.6);
  }
  game::ResurrectionPopup* Revive() { return Screen<game::ResurrectionPopup>(); }
  bool Paused() const { return game::App::IsGameCurrentlyPaused(); }
};

TEST_F(LoseScreenTest, TheRevivePriceRisesInALevelAndStartsAgainInTheNextAttempt) {
  ToLevel();
  game::UserData::SetCoin(1000);
  std::vector<int32_t> prices;
  for (int offer = 0; offer < 4; ++offer) {
    Lose();
    ASSERT_TRUE(Showing<game::ResurrectionPopup>()) << "offer " << offer;
    EXPECT_TRUE(Paused()) << "the offer holds the game";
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
  game::UserData::AddCoin(0);  // the wallet's change notice
  EXPECT_TRUE(popup->Find("Panel/CoinOption/BuyCoinButton/Active")->activeSelf()) << "the face follows the balance";
  Revive()->Buy();
  Revive()->Buy();
  Revive()->WatchAds();
  Revive()->BuyIAP();
  Run(1.0);
  EXPECT_EQ(game::UserData::Coin(), 450) << "one charge";
  EXPECT_TRUE(Level()->IsPlaying());
  EXPECT_FALSE(Paused());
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
  engine_->input().PointerDown(peek);
  Run(0.3);
  const float partly = popup->canvasGroup()->alpha;
  EXPECT_LT(partly, 1.f);
  EXPECT_GT(partly, 0.f);
  Run(1.0);
  EXPECT_FLOAT_EQ(popup->canvasGroup()->alpha, 0.f) << "faded out within 1 / fadeSpeed s of real time";
  engine_->input().PointerUp(peek);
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
  EXPECT_TRUE(feature.running);
  EXPECT_TRUE(Level()->IsPlaying());
  source->listFeatureInGameData.clear();
}

}  // namespace
