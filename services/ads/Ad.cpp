/*
 * Decides whether a request to show an ad goes on to the ad unit. A Show asks the remove-ads flag
 * first and IsCanShow second, and then hands the request to adFormat. The full-screen kinds answer
 * their caller themselves when remove-ads is owned, so the game's flow goes on as if the ad had
 * been closed. IsCanShow is virtual, so a derived placement can add conditions of its own.
 */
#include "services/ads/Ad.h"

#include <utility>

namespace game {

void Ad::Reflect(engine::TypeBuilder<Ad>& t) {
  t.Base<EntityAsset>();
  t.Field("isRemoveAd", &Ad::isRemoveAd);
}

void BannerAdCore::Reflect(engine::TypeBuilder<BannerAdCore>& t) {
  t.Base<Ad>();
  t.Field("adFormat", &BannerAdCore::adFormat);
}

void BannerAdCore::Show() {
  if (IsRemoveAd()) return;
  // IsCanShow is false when adFormat is missing, which is why the calls below need no null check.
  if (!IsCanShow()) return;
  adFormat->ShowAd();
  isShowed_ = true;
}

void BannerAdCore::Hide() {
  // Hiding asks neither the flag nor readiness, so a banner can still be taken down after
  // remove-ads was bought.
  if (adFormat) adFormat->Hide();
  isShowed_ = false;
}

void BannerAdCore::Destroy() {
  if (adFormat) adFormat->Destroy();
  isShowed_ = false;
}

void BannerAdCore::UpdatePosition(float x, float y) {
  if (adFormat) adFormat->UpdatePosition(x, y);
}

void InterAdCore::Reflect(engine::TypeBuilder<InterAdCore>& t) {
  t.Base<Ad>();
  t.Field("adFormat", &InterAdCore::adFormat);
}

void InterAdCore::Show(AdCallback onAdDisplayFailed, AdCallback onAdHidden) {
  if (IsRemoveAd()) {
    if (onAdHidden) onAdHidden();
    return;
  }
  // If the ad cannot show, neither callback runs, so a caller that waits for one has to ask
  // IsCanShow beforehand.
  if (IsCanShow()) adFormat->ShowAd(std::move(onAdDisplayFailed), std::move(onAdHidden));
}

void RewardAdCore::Reflect(engine::TypeBuilder<RewardAdCore>& t) {
  t.Base<Ad>();
  t.Field("adFormat", &RewardAdCore::adFormat);
}

void RewardAdCore::Show(AdCallback onAdDisplayed, AdCallback onAdReceivedReward, AdCallback onAdHidden) {
  if (IsRemoveAd()) {
    if (onAdDisplayed) onAdDisplayed();
    if (onAdReceivedReward) onAdReceivedReward();
    if (onAdHidden) onAdHidden();
    return;
  }
  if (IsCanShow()) adFormat->ShowAd(std::move(onAdDisplayed), std::move(onAdReceivedReward), std::move(onAdHidden));
}

void AppOpenAd::Reflect(engine::TypeBuilder<AppOpenAd>& t) {
  t.Base<Ad>();
  t.Field("adFormat", &AppOpenAd::adFormat);
}

void AppOpenAd::Show(AdCallback onAdDisplayFailed, AdCallback onAdHidden) {
  if (IsRemoveAd()) {
    if (onAdHidden) onAdHidden();
    return;
  }
  if (IsCanShow()) adFormat->ShowAd(std::move(onAdDisplayFailed), std::move(onAdHidden));
}

}  // namespace game
