/*
 * Forwards a scene entity's start and stop to a list of ads, and lets a second entity drive one
 * banner for the gameplay placement. That entity shows the banner as it starts, then follows a
 * hide event and a show event until its clean-up drops both listeners. Null references are skipped
 * throughout.
 */
#include "services/ads/AdService.h"

namespace game {

namespace {
using Call = Delegate<void()>;
}

void AdService::Reflect(engine::TypeBuilder<AdService>& t) {
  t.Base<SceneEntity>();
  t.Field("ads", &AdService::ads);
}

void AdService::Initialize() {
  SceneEntity::Initialize();
  started_ = true;
  for (auto& ad : ads)
    if (ad) ad->Initialize();
}

void AdService::CleanUp() {
  SceneEntity::CleanUp();
  // Clean-up without a prior Initialize, or a second one in a row, leaves the ads alone.
  if (!started_) return;
  started_ = false;
  for (auto& ad : ads)
    if (ad) ad->CleanUp();
}

void GamePlayAds::Reflect(engine::TypeBuilder<GamePlayAds>& t) {
  t.Base<SceneEntity>();
  t.Field("bannerAd", &GamePlayAds::bannerAd);
  t.Field("onHideBannerAd", &GamePlayAds::onHideBannerAd);
  t.Field("onShowBannerAd", &GamePlayAds::onShowBannerAd);
  t.Method("ShowBannerAd", &GamePlayAds::ShowBannerAd);
  t.Method("HideBannerAd", &GamePlayAds::HideBannerAd);
  t.Method("OnBackHome", &GamePlayAds::OnBackHome);
}

void GamePlayAds::Initialize() {
  SceneEntity::Initialize();
  ShowBannerAd();
  if (onHideBannerAd) hideBannerSubscription_ = onHideBannerAd->AddListener(Call::Bind<&GamePlayAds::HideBannerAd>(this));
  if (onShowBannerAd) showBannerSubscription_ = onShowBannerAd->AddListener(Call::Bind<&GamePlayAds::ShowBannerAd>(this));
}

void GamePlayAds::CleanUp() {
  SceneEntity::CleanUp();
  // The resets end the link to the events without hiding the banner; OnBackHome or HideBannerAd
  // does that.
  hideBannerSubscription_.Reset();
  showBannerSubscription_.Reset();
}

void GamePlayAds::ShowBannerAd() {
  if (bannerAd) bannerAd->Show(EPlacement::gameplay);
}

void GamePlayAds::HideBannerAd() {
  if (bannerAd) bannerAd->Hide();
}

void GamePlayAds::OnBackHome() { HideBannerAd(); }

}  // namespace game
