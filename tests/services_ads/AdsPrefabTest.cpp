// The services prefab of the ads as shipped: it starts the mediation and the placements and asks
// for consent, and a rewarded ad through the shipped placement pays, counts (impressions and the
// watch-ad mission) and reports; the interstitial's first level is the remote value.
#include "AdsTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "framework/data/Data.h"
#include "framework/data/FileDataService.h"
#include "framework/data/LocalStorageSettings.h"
#include "services/remoteconfig/FireBaseRemoteConfig.h"
#include "framework/variables/MissionVariable.h"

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
  auto* watched = engine_->assets().Load<game::MissionVariable>("missions/watch_ad");
  ASSERT_NE(watched, nullptr);
  EXPECT_EQ(watched->Count(), 1) << "the watch-ad mission counts the watched ad";
  EXPECT_EQ(consent.formShownCount(), 1) << "the consent form was asked for at start";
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

namespace adstest {
namespace {

TEST_F(AdsTest, TheShippedInterstitialReadsTheRemoteFirstLevel) {
  // Remote configuration writes the first interstitial level where the interstitial reads it.
  auto* remote = engine_->assets().Load<game::FireBaseRemoteConfigIntVariable>("remoteconfig/level_show_inter");
  auto* inter = engine_->assets().Load<game::InterAd>("ads/inter_ad");
  ASSERT_TRUE(remote && inter);
  ASSERT_NE(inter->levelShow.Get(), nullptr);
  EXPECT_EQ(remote->variable.Get(), inter->levelShow.Get());
  EXPECT_EQ(inter->levelShow->GetValue(), 3);
}

}  // namespace
}  // namespace adstest
