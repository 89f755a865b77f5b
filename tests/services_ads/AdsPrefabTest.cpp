// The services prefab of the ads as shipped: it starts the mediation and the placements, and a
// rewarded ad through the shipped placement pays, counts and reports.
#include "AdsTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"

namespace adstest {
namespace {

TEST_F(AdsTest, ShippedPrefabStartsTheAdsAndARewardedAdPaysAndReports) {
  game::LocalStorageSettings settings;
  settings.aesKey = "unit_test_key";
  settings.aesIV = "unit_iv";
  game::Data::Initialize(std::make_shared<game::FileDataService>(settings));
  platform::LocalAttribution fresh;  // started by the prefab's settings
  game::AttributionPlatform::SetService(&fresh);

  engine::Scene* scene = engine_->world().CreateScene("services");
  ASSERT_NE(engine::SceneLoader::Instantiate("prefabs/services/ads", scene), nullptr);
  auto* tracking = engine_->assets().Load<game::TrackingEvent>("analytics/tracking_event");
  ASSERT_NE(tracking, nullptr);
  std::vector<std::string> sent;
  auto sub = tracking->Listen([&](const game::TrackingData& d) { sent.push_back(d.eventName); });
  Run(2.0f);
  EXPECT_TRUE(fresh.IsStarted());

  auto* reward = engine_->assets().Load<game::RewardAd>("ads/reward_ad");
  auto* count = engine_->assets().Load<game::IntVariable>("ads/variables/ad_impression_count");
  ASSERT_TRUE(reward && count);
  ASSERT_TRUE(reward->IsCanShow());
  int rewards = 0;
  reward->Show(game::EPlacement::win_extra_reward, {}, [&] { ++rewards; }, {});
  Run(1.0f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(count->GetValue(), 1);
  EXPECT_EQ(sent, (std::vector<std::string>{"reward_ad_impression", "ad_impression"}));
  ASSERT_EQ(fresh.adRevenues().size(), 1u);
  EXPECT_EQ(fresh.adRevenues()[0].adUnit, "reward_main");

  sub.Reset();
  engine_.reset();  // the placements stop with the scene
  game::Data::Initialize(nullptr);
  game::AttributionPlatform::SetService(&attribution);
}

}  // namespace
}  // namespace adstest
