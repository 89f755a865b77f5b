/*
 * Carries a caller's callbacks through one show of an ad unit. ShowAd stores them and starts the
 * show; the unit's reports then come in through methods such as AdDisplayed and AdHidden, which
 * run the matching callback. A callback is taken out of its member and the members are cleared
 * before it is called, because it may start the next show on the same unit.
 */
#include "services/ads/AdFormat.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "engine/reflect/Registry.h"

namespace game {

namespace {
// Takes a callback out of its slot before running it, so it runs once even when it starts a new show.
void RunOnce(AdCallback& slot) {
  AdCallback cb = std::move(slot);
  // A moved-from std::function is left in an unspecified state, so the slot has to be emptied
  // explicitly.
  slot = nullptr;
  if (cb) cb();
}
}  // namespace

void AdFormat::OnAdNotReady() { Load(); }

void AdFormat::Reflect(engine::TypeBuilder<AdFormat>& t) {
  t.Base<EntityAsset>();
  t.Field("adUnitId", &AdFormat::adUnitId);
}

void BannerAdFormat::ShowAd() { Show(); }

void InterAdFormat::DropCallbacks() {
  onAdDisplayFailed_ = nullptr;
  onAdHidden_ = nullptr;
}

void InterAdFormat::AdDisplayFailed() {
  AdCallback cb = std::move(onAdDisplayFailed_);
  // Must come before the call: if cb shows another ad, clearing afterwards would wipe the
  // callbacks of that new show.
  DropCallbacks();
  if (cb) cb();
}

void InterAdFormat::AdHidden() {
  AdCallback cb = std::move(onAdHidden_);
  DropCallbacks();
  if (cb) cb();
}

void InterAdFormat::ShowAd(AdCallback adDisplayFailed, AdCallback adHidden) {
  if (!IsReady()) {
    spdlog::info("[Max] Interstitial ad is not ready to be shown for ad unit ID: {}", adUnitId);
    OnAdNotReady();
  }
  onAdDisplayFailed_ = std::move(adDisplayFailed);
  onAdHidden_ = std::move(adHidden);
  // Comes after the callbacks are stored, so a report that arrives during this call already finds
  // them.
  Show();
}

void RewardAdFormat::AdLoadFailed() { RunOnce(onAdLoadFailed_); }
// Leaves the other slots alone, since the reward and the hidden report may still follow.
void RewardAdFormat::AdDisplayed() { RunOnce(onAdDisplayed_); }
void RewardAdFormat::AdReceivedReward() { RunOnce(onAdReceived_); }

void RewardAdFormat::AdHidden() {
  AdCallback cb = std::move(onAdHidden_);
  onAdHidden_ = nullptr;
  onAdDisplayed_ = nullptr;
  onAdReceived_ = nullptr;
  if (cb) cb();
}

void RewardAdFormat::ShowAd(AdCallback adDisplayed, AdCallback adReceivedReward, AdCallback adHidden) {
  // Checked before the slots are written, so a refused request does not replace callbacks kept for
  // an earlier show.
  if (!IsReady()) {
    spdlog::info("[Max] Reward ad is not ready to be shown for ad unit ID: {}", adUnitId);
    OnAdNotReady();
    return;
  }
  onAdDisplayed_ = std::move(adDisplayed);
  onAdReceived_ = std::move(adReceivedReward);
  onAdHidden_ = std::move(adHidden);
  Show();
}

void RewardAdFormat::Reflect(engine::TypeBuilder<RewardAdFormat>& t) {
  t.Base<AdFormat>();
  t.Field("isLoadAdWhenFailed", &RewardAdFormat::isLoadAdWhenFailed);
  t.Field("isLoadAdWhenHidden", &RewardAdFormat::isLoadAdWhenHidden);
}

void AppOpenFormat::AdDisplayFailed() {
  AdCallback cb = std::move(onAdDisplayFailed_);
  // A failed display ends the show, so the hidden callback goes too and cannot run for a later
  // one.
  onAdDisplayFailed_ = nullptr;
  onAdHidden_ = nullptr;
  if (cb) cb();
}

void AppOpenFormat::AdHidden() {
  AdCallback cb = std::move(onAdHidden_);
  onAdDisplayFailed_ = nullptr;
  onAdHidden_ = nullptr;
  if (cb) cb();
}

void AppOpenFormat::ShowAd(AdCallback adDisplayFailed, AdCallback adHidden) {
  if (!IsReady()) {
    spdlog::info("[Max] App Open ad is not ready for ad unit ID: {}", adUnitId);
    OnAdNotReady();
    return;
  }
  onAdDisplayFailed_ = std::move(adDisplayFailed);
  onAdHidden_ = std::move(adHidden);
  Show();
}

}  // namespace game
