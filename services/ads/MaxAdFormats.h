#pragma once
// The mediation service's unit kinds. Each subscribes to the reports of its own unit id, logs
// every report with "[Max] ", passes it to its callback lists (other code adds to and removes from
// them) and then takes its own step (reload, the caller's callback). A report for another unit id
// is ignored, so two units of one format never hear each other.
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/runner/CallbackList.h"
#include "platform/ads/AdMediation.h"
#include "services/ads/AdFormat.h"

namespace game {

using AdInfoEvent = CallbackList<void(const std::string&, const platform::AdInfo&)>;
using AdErrorEvent = CallbackList<void(const std::string&, const platform::AdError&)>;
using AdDisplayErrorEvent = CallbackList<void(const std::string&, const platform::AdError&, const platform::AdInfo&)>;
using AdRewardEvent = CallbackList<void(const std::string&, const platform::AdReward&, const platform::AdInfo&)>;

/// How a unit names itself in its log lines ("[Max] <noun> <loaded> for ad unit ID: ...").
struct MaxLogNames {
  const char* noun;       ///< "Interstitial ad", "Banner ad", "Ad"
  const char* lowerNoun;  ///< in "Failed to load <lowerNoun> ..."
  const char* loaded;     ///< "loaded" or "loaded successfully"
  const char* displayed;  ///< "displayed" or "displayed successfully"
};

/// What banner and medium-rectangle units share: a view created once and shown, hidden, moved.
class MaxAdViewFormat : public MaxBannerAdAdaptiveFormat {
 public:
  bool isAdaptive = true;
  platform::AdViewPosition adPosition = platform::AdViewPosition::BottomCenter;
  engine::Color adBackGroundColor{0, 0, 0, 1};

  AdInfoEvent onAdLoadedEvent;
  AdErrorEvent onAdLoadFailedEvent;
  AdInfoEvent onAdClickedEvent;
  AdInfoEvent onAdRevenuePaidEvent;
  AdInfoEvent onAdExpandedEvent;
  AdInfoEvent onAdCollapsedEvent;

  void Initialize() override;
  void CleanUp() override;
  void Load() override;
  /// A view always answers ready: the service fills it by itself.
  bool IsReady() override { return true; }
  void Show() override;
  void Hide() override;
  void Destroy() override;
  void UpdatePosition(float x, float y) override;
  void StopAutoRefresh() override;
  void StartAutoRefresh() override;

  virtual void OnAdLoaded(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdLoadFailed(const std::string& id, const platform::AdError& error);
  virtual void OnAdClicked(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdRevenuePaid(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdExpanded(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdCollapsed(const std::string& id, const platform::AdInfo& info);

  static void Reflect(engine::TypeBuilder<MaxAdViewFormat>& t);

 protected:
  virtual platform::AdFormat ViewFormat() const = 0;
  virtual const MaxLogNames& LogNames() const = 0;
  void Subscribe();
  platform::AdSubscription subscription_;
};

class MaxBannerAdFormat : public MaxAdViewFormat {
 public:
  /// Creates the view and hides it: the banner starts hidden until its placement shows it.
  void Initialize() override;

 protected:
  platform::AdFormat ViewFormat() const override { return platform::AdFormat::Banner; }
  const MaxLogNames& LogNames() const override;
};

class MaxMRECAdFormat : public MaxAdViewFormat {
 public:
  MaxMRECAdFormat() {
    isAdaptive = false;
    adPosition = platform::AdViewPosition::Centered;
  }
  /// Keeps its subscription until the asset goes.
  void CleanUp() override {}

 protected:
  platform::AdFormat ViewFormat() const override { return platform::AdFormat::MRec; }
  const MaxLogNames& LogNames() const override;
};

/// What interstitial, rewarded and app-open units share over their core: the subscription, load,
/// readiness, show, and the reports. After a display failure or a hide the unit reloads (a rewarded
/// unit only when set to) and ends the show; a display failure ends a rewarded show as hidden, so
/// its caller's hidden callback runs without a reward and a screen waiting for the ad goes on.
template <class Core, platform::AdFormat kFormat>
class MaxFullScreenAdFormat : public Core {
 public:
  AdInfoEvent onAdLoadedEvent;
  AdErrorEvent onAdLoadFailedEvent;
  AdInfoEvent onAdDisplayedEvent;
  AdInfoEvent onAdClickedEvent;
  AdInfoEvent onAdHiddenEvent;
  AdInfoEvent onAdRevenuePaidEvent;

  /// Subscribes and starts a load.
  void Initialize() override;
  void CleanUp() override;
  void Load() override;
  bool IsReady() override;
  void Show() override;

  virtual void OnAdLoaded(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdLoadFailed(const std::string& id, const platform::AdError& error);
  virtual void OnAdDisplayed(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdDisplayFailed(const std::string& id, const platform::AdError& error, const platform::AdInfo& info);
  virtual void OnAdClicked(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdHidden(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdRevenuePaid(const std::string& id, const platform::AdInfo& info);

 protected:
  static constexpr bool kRewarded = kFormat == platform::AdFormat::Rewarded;
  virtual const MaxLogNames& LogNames() const = 0;
  virtual AdDisplayErrorEvent& DisplayFailedEvent() = 0;
  /// Adds what only this kind of unit listens to.
  virtual void AddListeners(platform::AdListener&) {}
  void Subscribe();
  platform::AdSubscription subscription_;
};

extern template class MaxFullScreenAdFormat<InterAdFormat, platform::AdFormat::Interstitial>;
extern template class MaxFullScreenAdFormat<RewardAdFormat, platform::AdFormat::Rewarded>;
extern template class MaxFullScreenAdFormat<AppOpenFormat, platform::AdFormat::AppOpen>;

class MaxInterAdFormat : public MaxFullScreenAdFormat<InterAdFormat, platform::AdFormat::Interstitial> {
 public:
  AdDisplayErrorEvent onAdFailedToDisplayEvent;

 protected:
  const MaxLogNames& LogNames() const override;
  AdDisplayErrorEvent& DisplayFailedEvent() override { return onAdFailedToDisplayEvent; }
};

class MaxRewardAdFormat : public MaxFullScreenAdFormat<RewardAdFormat, platform::AdFormat::Rewarded> {
 public:
  AdRewardEvent onAdReceivedRewardEvent;
  AdDisplayErrorEvent onAdFailedToDisplayEvent;

  virtual void OnAdReceivedReward(const std::string& id, const platform::AdReward& reward, const platform::AdInfo& info);

 protected:
  const MaxLogNames& LogNames() const override;
  AdDisplayErrorEvent& DisplayFailedEvent() override { return onAdFailedToDisplayEvent; }
  void AddListeners(platform::AdListener& l) override;
};

class MaxAppOpenAdFormat : public MaxFullScreenAdFormat<AppOpenFormat, platform::AdFormat::AppOpen> {
 public:
  AdDisplayErrorEvent onAdDisplayFailedEvent;

  /// Subscribes only: no load at start.
  void Initialize() override;
  /// Keeps its subscription until the asset goes.
  void CleanUp() override { AppOpenFormat::CleanUp(); }

 protected:
  const MaxLogNames& LogNames() const override;
  AdDisplayErrorEvent& DisplayFailedEvent() override { return onAdDisplayFailedEvent; }
};

}  // namespace game
