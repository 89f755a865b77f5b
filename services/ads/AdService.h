#pragma once
// AdService starts and stops the ad placements with the "services" scene; GamePlayAds shows the
// banner while a level plays.
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "services/ads/Ad.h"
#include "services/ads/AdPlacements.h"

namespace game {

class AdService : public SceneEntity {
 public:
  std::vector<engine::AssetRef<Ad>> ads;

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<AdService>& t);

 private:
  bool started_ = false;
};

class GamePlayAds : public SceneEntity {
 public:
  engine::AssetRef<BannerAd> bannerAd;
  engine::AssetRef<GameEvent> onHideBannerAd;
  engine::AssetRef<GameEvent> onShowBannerAd;

  void Initialize() override;
  void CleanUp() override;
  void ShowBannerAd();
  void HideBannerAd();
  void OnBackHome();

  static void Reflect(engine::TypeBuilder<GamePlayAds>& t);

 private:
  Subscription hideBannerSubscription_;
  Subscription showBannerSubscription_;
};

}  // namespace game
