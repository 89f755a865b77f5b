// The full-screen ad overlay drawn in the window: countdown, then the close button; closing it ends
// the show. Saves <tmp>/ad_overlay_countdown.png and <tmp>/ad_overlay_close.png to look at.
#include <filesystem>

#include "AdsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/SurfaceRenderer.h"
#include "services/ads/AdOverlayScreen.h"
#include "support/ShotFolder.h"

namespace adstest {
namespace {

TEST_F(AdsTest, OverlayShowsTheCountdownThenCloses) {
  engine::SurfaceRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.ok());
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;  // only the frames kept are drawn
  mediation->SetPresentation(platform::AdPresentation::Overlay);
  auto* unit = Unit<game::MaxRewardAdFormat>("test/reward_unit", "reward_1");
  auto* ad = Create<game::RewardAd>("test/reward");
  ad->adFormat = unit;
  StartUnits({unit});
  engine::Scene* scene = engine_->world().CreateScene("overlay");
  auto* screen = scene->CreateObject("AdOverlayScreen")->AddComponent<game::AdOverlayScreen>();
  Run(kFrame);
  EXPECT_FALSE(screen->IsShowing());

  std::vector<std::string> order;
  ad->Show(game::EPlacement::win_extra_reward, [&] { order.push_back("displayed"); },
           [&] { order.push_back("reward"); }, [&] { order.push_back("hidden"); });
  Run(3.0f);
  ASSERT_TRUE(screen->IsShowing());
  screen->OnClose();  // too early: nothing happens
  Run(0.5f);
  EXPECT_TRUE(screen->IsShowing());
  engine_->Render();
  const testsupport::ShotFolder shots;
  ASSERT_TRUE(shots.Save(renderer, "ad_overlay_countdown.png"));

  Run(mediation->config().countdownRewarded);
  engine_->Render();
  ASSERT_TRUE(shots.Save(renderer, "ad_overlay_close.png"));
  EXPECT_EQ(order, (std::vector<std::string>{"displayed", "reward"}));
  screen->OnClose();
  Run(0.5f);
  EXPECT_FALSE(screen->IsShowing());
  EXPECT_EQ(order, (std::vector<std::string>{"displayed", "reward", "hidden"}));
  engine_->SetRenderer(nullptr);
}

}  // namespace
}  // namespace adstest
