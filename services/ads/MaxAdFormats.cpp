#include "services/ads/MaxAdFormats.h"

#include <spdlog/spdlog.h>

#include "services/ads/AdsPlatform.h"

namespace game {

namespace {
using platform::AdError;
using platform::AdInfo;
using platform::AdReward;

struct ListError {
  const std::string* unit;
  void operator()(const char* what) const { spdlog::error("[Max] a subscriber of ad unit {} threw: {}", *unit, what); }
};

platform::IAdMediation& Ads() { return AdsPlatform::Mediation(); }
}  // namespace

// ---- banner and medium rectangle ----

void MaxAdViewFormat::Reflect(engine::TypeBuilder<MaxAdViewFormat>& t) {
  t.Base<MaxBannerAdAdaptiveFormat>();
  t.Field("isAdaptive", &MaxAdViewFormat::isAdaptive);
  t.Field("adPosition", &MaxAdViewFormat::adPosition);
  t.Field("adBackGroundColor", &MaxAdViewFormat::adBackGroundColor);
}

void MaxAdViewFormat::Subscribe() {
  platform::AdListener l;
  l.onLoaded = [this](const std::string& id, const AdInfo& info) { OnAdLoaded(id, info); };
  l.onLoadFailed = [this](const std::string& id, const AdError& e) { OnAdLoadFailed(id, e); };
  l.onClicked = [this](const std::string& id, const AdInfo& info) { OnAdClicked(id, info); };
  l.onRevenuePaid = [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); };
  l.onExpanded = [this](const std::string& id, const AdInfo& info) { OnAdExpanded(id, info); };
  l.onCollapsed = [this](const std::string& id, const AdInfo& info) { OnAdCollapsed(id, info); };
  subscription_ = Ads().Subscribe(ViewFormat(), adUnitId, std::move(l));
}

void MaxAdViewFormat::Initialize() {
  AdFormat::Initialize();
  Ads().CreateAdView(ViewFormat(), adUnitId, adPosition, isAdaptive);
  Ads().SetAdViewBackgroundColor(ViewFormat(), adUnitId, adBackGroundColor.r, adBackGroundColor.g, adBackGroundColor.b,
                                 adBackGroundColor.a);
  Subscribe();
}

void MaxAdViewFormat::CleanUp() {
  AdFormat::CleanUp();
  subscription_.Reset();
}

void MaxAdViewFormat::Load() { Ads().Load(ViewFormat(), adUnitId); }
void MaxAdViewFormat::Show() { Ads().ShowAdView(ViewFormat(), adUnitId); }
void MaxAdViewFormat::Hide() { Ads().HideAdView(ViewFormat(), adUnitId); }
void MaxAdViewFormat::Destroy() { Ads().DestroyAdView(ViewFormat(), adUnitId); }
void MaxAdViewFormat::UpdatePosition(float x, float y) { Ads().UpdateAdViewPosition(ViewFormat(), adUnitId, x, y); }
void MaxAdViewFormat::StopAutoRefresh() { Ads().StopAutoRefresh(ViewFormat(), adUnitId); }
void MaxAdViewFormat::StartAutoRefresh() { Ads().StartAutoRefresh(ViewFormat(), adUnitId); }

void MaxAdViewFormat::OnAdLoaded(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] {} ad loaded for ad unit ID: {}", KindText(), id);
  onAdLoadedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxAdViewFormat::OnAdLoadFailed(const std::string& id, const AdError& e) {
  if (id != adUnitId) return;
  spdlog::warn("[Max] Failed to load {} ad for ad unit ID: {}. Error: {} (Code: {})",
               ViewFormat() == platform::AdFormat::Banner ? "banner" : "MREC", id, e.message, e.code);
  onAdLoadFailedEvent.ForEach(false, ListError{&adUnitId}, id, e);
}
void MaxAdViewFormat::OnAdClicked(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] {} ad clicked for ad unit ID: {}", KindText(), id);
  onAdClickedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxAdViewFormat::OnAdRevenuePaid(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] {} ad revenue paid for ad unit ID: {}. Revenue: {} USD", KindText(), id, info.revenue);
  onAdRevenuePaidEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxAdViewFormat::OnAdExpanded(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] {} ad expanded for ad unit ID: {}", KindText(), id);
  onAdExpandedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxAdViewFormat::OnAdCollapsed(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] {} ad collapsed for ad unit ID: {}", KindText(), id);
  onAdCollapsedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}

void MaxBannerAdFormat::Initialize() {
  MaxAdViewFormat::Initialize();
  Hide();
}

// ---- interstitial ----

void MaxInterAdFormat::Initialize() {
  InterAdFormat::Initialize();
  platform::AdListener l;
  l.onLoaded = [this](const std::string& id, const AdInfo& info) { OnAdLoaded(id, info); };
  l.onLoadFailed = [this](const std::string& id, const AdError& e) { OnAdLoadFailed(id, e); };
  l.onDisplayed = [this](const std::string& id, const AdInfo& info) { OnAdDisplayed(id, info); };
  l.onClicked = [this](const std::string& id, const AdInfo& info) { OnAdClicked(id, info); };
  l.onRevenuePaid = [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); };
  l.onHidden = [this](const std::string& id, const AdInfo& info) { OnAdHidden(id, info); };
  l.onDisplayFailed = [this](const std::string& id, const AdError& e, const AdInfo& info) { OnAdDisplayFailed(id, e, info); };
  subscription_ = Ads().Subscribe(platform::AdFormat::Interstitial, adUnitId, std::move(l));
  Load();
}

void MaxInterAdFormat::CleanUp() {
  InterAdFormat::CleanUp();
  subscription_.Reset();
}

void MaxInterAdFormat::Load() { Ads().Load(platform::AdFormat::Interstitial, adUnitId); }
bool MaxInterAdFormat::IsReady() { return Ads().IsReady(platform::AdFormat::Interstitial, adUnitId); }
void MaxInterAdFormat::Show() { Ads().ShowFullScreen(platform::AdFormat::Interstitial, adUnitId); }

void MaxInterAdFormat::OnAdLoaded(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Interstitial ad loaded successfully for ad unit ID: {}", id);
  onAdLoadedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxInterAdFormat::OnAdLoadFailed(const std::string& id, const AdError& e) {
  if (id != adUnitId) return;
  spdlog::warn("[Max] Failed to load interstitial ad for ad unit ID: {}. Error: {} (Code: {})", id, e.message, e.code);
  onAdLoadFailedEvent.ForEach(false, ListError{&adUnitId}, id, e);
}
void MaxInterAdFormat::OnAdDisplayed(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Interstitial ad displayed for ad unit ID: {}", id);
  onAdDisplayedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxInterAdFormat::OnAdDisplayFailed(const std::string& id, const AdError& e, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::warn("[Max] Failed to display interstitial ad for ad unit ID: {}. Error: {} (Code: {})", id, e.message, e.code);
  Load();
  onAdFailedToDisplayEvent.ForEach(false, ListError{&adUnitId}, id, e, info);
  AdDisplayFailed();
}
void MaxInterAdFormat::OnAdClicked(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Interstitial ad clicked for ad unit ID: {}", id);
  onAdClickedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxInterAdFormat::OnAdHidden(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Interstitial ad hidden for ad unit ID: {}", id);
  Load();
  onAdHiddenEvent.ForEach(false, ListError{&adUnitId}, id, info);
  AdHidden();
}
void MaxInterAdFormat::OnAdRevenuePaid(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Interstitial ad revenue paid for ad unit ID: {}. Revenue: {} USD", id, info.revenue);
  onAdRevenuePaidEvent.ForEach(false, ListError{&adUnitId}, id, info);
}

// ---- rewarded ----

void MaxRewardAdFormat::Initialize() {
  RewardAdFormat::Initialize();
  platform::AdListener l;
  l.onLoaded = [this](const std::string& id, const AdInfo& info) { OnAdLoaded(id, info); };
  l.onLoadFailed = [this](const std::string& id, const AdError& e) { OnAdLoadFailed(id, e); };
  l.onDisplayed = [this](const std::string& id, const AdInfo& info) { OnAdDisplayed(id, info); };
  l.onClicked = [this](const std::string& id, const AdInfo& info) { OnAdClicked(id, info); };
  l.onRevenuePaid = [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); };
  l.onHidden = [this](const std::string& id, const AdInfo& info) { OnAdHidden(id, info); };
  l.onDisplayFailed = [this](const std::string& id, const AdError& e, const AdInfo& info) { OnAdDisplayFailed(id, e, info); };
  l.onRewardReceived = [this](const std::string& id, const AdReward& r, const AdInfo& info) { OnAdReceivedReward(id, r, info); };
  subscription_ = Ads().Subscribe(platform::AdFormat::Rewarded, adUnitId, std::move(l));
  Load();
}

void MaxRewardAdFormat::CleanUp() {
  RewardAdFormat::CleanUp();
  subscription_.Reset();
}

void MaxRewardAdFormat::Load() { Ads().Load(platform::AdFormat::Rewarded, adUnitId); }
bool MaxRewardAdFormat::IsReady() { return Ads().IsReady(platform::AdFormat::Rewarded, adUnitId); }
void MaxRewardAdFormat::Show() { Ads().ShowFullScreen(platform::AdFormat::Rewarded, adUnitId); }

void MaxRewardAdFormat::OnAdLoaded(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad loaded successfully for ad unit ID: {}", id);
  onAdLoadedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxRewardAdFormat::OnAdLoadFailed(const std::string& id, const AdError& e) {
  if (id != adUnitId) return;
  spdlog::warn("[Max] Failed to load ad for ad unit ID: {}. Error: {} (Code: {})", id, e.message, e.code);
  onAdLoadFailedEvent.ForEach(false, ListError{&adUnitId}, id, e);
  AdLoadFailed();
}
void MaxRewardAdFormat::OnAdDisplayed(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad displayed successfully for ad unit ID: {}", id);
  onAdDisplayedEvent.ForEach(false, ListError{&adUnitId}, id, info);
  AdDisplayed();
}
void MaxRewardAdFormat::OnAdDisplayFailed(const std::string& id, const AdError& e, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::warn("[Max] Failed to display ad for ad unit ID: {}. Error: {} (Code: {})", id, e.message, e.code);
  if (isLoadAdWhenFailed) Load();
  onAdFailedToDisplayEvent.ForEach(false, ListError{&adUnitId}, id, e, info);
  AdHidden();
}
void MaxRewardAdFormat::OnAdClicked(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad clicked for ad unit ID: {}", id);
  onAdClickedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxRewardAdFormat::OnAdHidden(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad hidden for ad unit ID: {}", id);
  if (isLoadAdWhenHidden) Load();
  onAdHiddenEvent.ForEach(false, ListError{&adUnitId}, id, info);
  AdHidden();
}
void MaxRewardAdFormat::OnAdReceivedReward(const std::string& id, const AdReward& r, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad received reward: {} ({}) for ad unit ID: {}", r.label, r.amount, id);
  onAdReceivedRewardEvent.ForEach(false, ListError{&adUnitId}, id, r, info);
  AdReceivedReward();
}
void MaxRewardAdFormat::OnAdRevenuePaid(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad revenue paid for ad unit ID: {}. Revenue: {} USD", id, info.revenue);
  onAdRevenuePaidEvent.ForEach(false, ListError{&adUnitId}, id, info);
}

// ---- app open ----

void MaxAppOpenAdFormat::Initialize() {
  platform::AdListener l;
  l.onClicked = [this](const std::string& id, const AdInfo& info) { OnAdClicked(id, info); };
  l.onDisplayed = [this](const std::string& id, const AdInfo& info) { OnAdDisplayed(id, info); };
  l.onDisplayFailed = [this](const std::string& id, const AdError& e, const AdInfo& info) { OnAdDisplayFailed(id, e, info); };
  l.onHidden = [this](const std::string& id, const AdInfo& info) { OnAdHidden(id, info); };
  l.onLoaded = [this](const std::string& id, const AdInfo& info) { OnAdLoaded(id, info); };
  l.onLoadFailed = [this](const std::string& id, const AdError& e) { OnAdLoadFailed(id, e); };
  l.onRevenuePaid = [this](const std::string& id, const AdInfo& info) { OnAdRevenuePaid(id, info); };
  subscription_ = Ads().Subscribe(platform::AdFormat::AppOpen, adUnitId, std::move(l));
}

void MaxAppOpenAdFormat::Load() { Ads().Load(platform::AdFormat::AppOpen, adUnitId); }
bool MaxAppOpenAdFormat::IsReady() { return Ads().IsReady(platform::AdFormat::AppOpen, adUnitId); }
void MaxAppOpenAdFormat::Show() { Ads().ShowFullScreen(platform::AdFormat::AppOpen, adUnitId); }

void MaxAppOpenAdFormat::OnAdClicked(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad clicked for ad unit ID: {}", id);
  onAdClickedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxAppOpenAdFormat::OnAdDisplayed(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad displayed for ad unit ID: {}", id);
  onAdDisplayedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxAppOpenAdFormat::OnAdDisplayFailed(const std::string& id, const AdError& e, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::warn("[Max] Failed to display ad for ad unit ID: {}. Error: {} (Code: {})", id, e.message, e.code);
  Load();
  onAdDisplayFailedEvent.ForEach(false, ListError{&adUnitId}, id, e, info);
  AdDisplayFailed();
}
void MaxAppOpenAdFormat::OnAdHidden(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad hidden for ad unit ID: {}", id);
  Load();
  onAdHiddenEvent.ForEach(false, ListError{&adUnitId}, id, info);
  AdHidden();
}
void MaxAppOpenAdFormat::OnAdLoaded(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad loaded for ad unit ID: {}", id);
  onAdLoadedEvent.ForEach(false, ListError{&adUnitId}, id, info);
}
void MaxAppOpenAdFormat::OnAdLoadFailed(const std::string& id, const AdError& e) {
  if (id != adUnitId) return;
  spdlog::warn("[Max] Failed to load ad for ad unit ID: {}. Error: {} (Code: {})", id, e.message, e.code);
  onAdLoadFailedEvent.ForEach(false, ListError{&adUnitId}, id, e);
}
void MaxAppOpenAdFormat::OnAdRevenuePaid(const std::string& id, const AdInfo& info) {
  if (id != adUnitId) return;
  spdlog::info("[Max] Ad revenue paid for ad unit ID: {}. Revenue: {} USD", id, info.revenue);
  onAdRevenuePaidEvent.ForEach(false, ListError{&adUnitId}, id, info);
}

}  // namespace game
