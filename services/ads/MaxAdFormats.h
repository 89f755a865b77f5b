#pragma once
// The mediation service's unit kinds. Each subscribes to the reports of its own unit id, logs
// every report with "[Max] ", passes it to its callback lists (other code adds to and removes from
// them) and then takes its own step (reload, the caller's callback). A report for another unit id
// is ignored, so two units of one format never hear each other.
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"
#include "framework/runner/CallbackList.h"
#include "platform/ads/AdMediation.h"
#include "services/ads/AdFormat.h"

namespace game {

using AdInfoEvent = CallbackList<void(const std::string&, const platform::AdInfo&)>;
using AdErrorEvent = CallbackList<void(const std::string&, const platform::AdError&)>;
using AdDisplayErrorEvent = CallbackList<void(const std::string&, const platform::AdError&, const platform::AdInfo&)>;
using AdRewardEvent = CallbackList<void(const std::string&, const platform::AdReward&, const platform::AdInfo&)>;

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
  /// "Banner" or "MREC" in the log lines.
  virtual const char* KindText() const = 0;
  void Subscribe();
  platform::AdSubscription subscription_;
};

class MaxBannerAdFormat : public MaxAdViewFormat {
 public:
  /// Creates the view and hides it: the banner starts hidden until its placement shows it.
  void Initialize() override;

 protected:
  platform::AdFormat ViewFormat() const override { return platform::AdFormat::Banner; }
  const char* KindText() const override { return "Banner"; }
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
  const char* KindText() const override { return "MREC"; }
};

class MaxInterAdFormat : public InterAdFormat {
 public:
  AdInfoEvent onAdLoadedEvent;
  AdErrorEvent onAdLoadFailedEvent;
  AdInfoEvent onAdDisplayedEvent;
  AdInfoEvent onAdClickedEvent;
  AdInfoEvent onAdHiddenEvent;
  AdInfoEvent onAdRevenuePaidEvent;
  AdDisplayErrorEvent onAdFailedToDisplayEvent;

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

 private:
  platform::AdSubscription subscription_;
};

class MaxRewardAdFormat : public RewardAdFormat {
 public:
  AdInfoEvent onAdLoadedEvent;
  AdErrorEvent onAdLoadFailedEvent;
  AdInfoEvent onAdDisplayedEvent;
  AdInfoEvent onAdClickedEvent;
  AdInfoEvent onAdHiddenEvent;
  AdRewardEvent onAdReceivedRewardEvent;
  AdInfoEvent onAdRevenuePaidEvent;
  AdDisplayErrorEvent onAdFailedToDisplayEvent;

  void Initialize() override;
  void CleanUp() override;
  void Load() override;
  bool IsReady() override;
  void Show() override;

  virtual void OnAdLoaded(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdLoadFailed(const std::string& id, const platform::AdError& error);
  virtual void OnAdDisplayed(const std::string& id, const platform::AdInfo& info);
  /// Reloads (when set to) and ends the show: the caller's hidden callback runs without a reward,
  /// so a screen waiting for the ad goes on.
  virtual void OnAdDisplayFailed(const std::string& id, const platform::AdError& error, const platform::AdInfo& info);
  virtual void OnAdClicked(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdHidden(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdReceivedReward(const std::string& id, const platform::AdReward& reward, const platform::AdInfo& info);
  virtual void OnAdRevenuePaid(const std::string& id, const platform::AdInfo& info);

 private:
  platform::AdSubscription subscription_;
};

class MaxAppOpenAdFormat : public AppOpenFormat {
 public:
  AdInfoEvent onAdClickedEvent;
  AdInfoEvent onAdDisplayedEvent;
  AdDisplayErrorEvent onAdDisplayFailedEvent;
  AdInfoEvent onAdHiddenEvent;
  AdInfoEvent onAdLoadedEvent;
  AdErrorEvent onAdLoadFailedEvent;
  AdInfoEvent onAdRevenuePaidEvent;

  /// Subscribes only: no load at start.
  void Initialize() override;
  void Load() override;
  bool IsReady() override;
  void Show() override;

  virtual void OnAdClicked(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdDisplayed(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdDisplayFailed(const std::string& id, const platform::AdError& error, const platform::AdInfo& info);
  virtual void OnAdHidden(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdLoaded(const std::string& id, const platform::AdInfo& info);
  virtual void OnAdLoadFailed(const std::string& id, const platform::AdError& error);
  virtual void OnAdRevenuePaid(const std::string& id, const platform::AdInfo& info);

 private:
  platform::AdSubscription subscription_;
};

}  // namespace game
