// The platform stand-ins' screens in the shipped game: the consent form drawn over the game at
// the first start, answered by a tap, stored and never asked again; the banner drawn at the bottom
// of the level while the mediation shows it, its impression paid only once it is on screen.
#include <gtest/gtest.h>

#include "LevelScreensSupport.h"
#include "platform/consent/LocalConsent.h"
#include "services/ads/AdBannerScreen.h"
#include "services/ads/AdService.h"
#include "services/consent/ConsentDialogScreen.h"
#include "services/consent/ConsentPlatform.h"

namespace {

using levelscreens::LevelScreensTest;

class PlatformScreensTest : public LevelScreensTest {
 protected:
  platform::LocalConsent& Consent() { return *game::ConsentPlatform::Local(); }
  game::AdBannerScreen* Banner() {
    for (const char* name : {"services", "DontDestroyOnLoad"}) {
      engine::Scene* scene = world().GetScene(name);
      if (!scene) continue;
      for (const auto& r : scene->roots())
        if (auto* b = r->GetComponentInChildren<game::AdBannerScreen>()) return b;
    }
    return nullptr;
  }
  game::GamePlayAds* LevelAds() {
    engine::GameObject* o = world().GetScene("gameplay")->Find("GamePlayAds");
    return o ? o->GetComponent<game::GamePlayAds>() : nullptr;
  }
};

TEST_F(PlatformScreensTest, TheFirstStartAsksForConsentOverTheGameOnceAndKeepsTheTappedAnswer) {
  bool first = true;
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accept" : "decline");
    if (!first) {
      TearDown();
      SetUp();
    }
    first = false;
    game::ConsentDialogScreen::SetAutomaticAnswer(std::nullopt);  // the player answers
    platform::LocalConsent::ResetStoredConsent();
    const int shownBefore = Consent().formShownCount();
    ASSERT_NO_FATAL_FAILURE(ToMenu());
    game::ConsentDialogScreen* form = game::ConsentDialogScreen::Showing();
    ASSERT_NE(form, nullptr) << "a new player is asked";
    EXPECT_EQ(Consent().formShownCount(), shownBefore + 1);
    // the form takes every touch: Play under it starts nothing
    engine::GameObject* play = world().GetScene("menu")->Find("Canvas/PlayButton");
    ASSERT_NE(play, nullptr);
    Tap(CenterOf(play));
    Run(1.0);
    EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
    EXPECT_FALSE(Consent().IsUserConsentSet());

    Tap(CenterOf(accept ? form->acceptButton() : form->declineButton()));
    Run(0.2);
    EXPECT_EQ(game::ConsentDialogScreen::Showing(), nullptr) << "the form closes on the answer";
    EXPECT_TRUE(Consent().IsUserConsentSet());
    EXPECT_EQ(Consent().HasUserConsent(), accept);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ(game::ConsentDialogScreen::Showing(), nullptr) << "an answered form is not asked again";
    EXPECT_EQ(Consent().formShownCount(), shownBefore + 1);
    EXPECT_EQ(Consent().HasUserConsent(), accept);
  }
}

TEST_F(PlatformScreensTest, TheLevelsBannerIsDrawnAtTheBottomAndPaysOnlyOnceOnScreen) {
  ASSERT_NO_FATAL_FAILURE(ToLevel());
  game::AdBannerScreen* screen = Banner();
  ASSERT_NE(screen, nullptr);
  const auto shown = mediation->ShownAdViews();
  ASSERT_EQ(shown.size(), 1u) << "the level shows its banner";
  int paid = 0;
  platform::AdListener listener;
  listener.onRevenuePaid = [&](const std::string&, const platform::AdInfo&) { ++paid; };
  const platform::AdSubscription sub = mediation->Subscribe(platform::AdFormat::Banner, shown[0].adUnitId, listener);

  ASSERT_TRUE(screen->IsShowingBanner());
  auto* rect = screen->bannerObject()->GetComponent<engine::RectTransform>();
  const engine::Vec2 bottom = CenterOf(screen->bannerObject());
  EXPECT_GT(bottom.y, engine::UISystem::ScreenHeight() - rect->rect().h) << "at the bottom edge";

  // hidden, then shown again while the strip cannot be drawn: nothing is paid until it is
  LevelAds()->HideBannerAd();
  Run(0.1);
  EXPECT_FALSE(screen->IsShowingBanner());
  screen->SetEnabled(false);
  LevelAds()->ShowBannerAd();
  Run(mediation->config().bannerRefreshSeconds + 1);  // a refresh loads a new ad meanwhile
  EXPECT_EQ(paid, 0) << "an ad view nobody sees earns nothing";
  screen->SetEnabled(true);
  Run(0.1);
  EXPECT_TRUE(screen->IsShowingBanner());
  EXPECT_EQ(paid, 1) << "paid once it is drawn";
  Run(1.0);
  EXPECT_EQ(paid, 1) << "once per loaded ad";
}

}  // namespace
