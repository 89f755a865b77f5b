#pragma once
// Ad units: one data asset per unit id of the mediation service. A unit loads, reports readiness,
// shows, and turns the service's reports into its own callback lists plus the one-shot callbacks
// of the caller that asked for the show. A caller's callbacks belong to one show: each runs at most
// once and all are dropped when the show ends (hidden or failed to display).
#include <functional>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"

namespace game {

/// A callback of a caller of a show; takes nothing.
using AdCallback = std::function<void()>;

class IAdFormat {
 public:
  virtual ~IAdFormat() = default;
  virtual const std::string& AdUnitID() const = 0;
  virtual void Initialize() = 0;
  virtual bool IsReady() = 0;
  virtual void Show() = 0;
};

class AdFormat : public EntityAsset, public IAdFormat {
 public:
  std::string adUnitId;

  const std::string& AdUnitID() const override { return adUnitId; }
  void Initialize() override {}
  virtual void Load() = 0;
  bool IsReady() override = 0;
  void Show() override = 0;
  /// A show was asked while nothing is loaded: start a load.
  virtual void OnAdNotReady();

  static void Reflect(engine::TypeBuilder<AdFormat>& t);
};

class BannerAdFormat : public AdFormat {
 public:
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual void UpdatePosition(float x, float y) = 0;
  virtual void ShowAd();
};

class InterAdFormat : public AdFormat {
 public:
  /// Runs and drops the caller's display-failed callback (the show is over).
  virtual void AdDisplayFailed();
  /// Runs and drops the caller's hidden callback (the show is over).
  virtual void AdHidden();
  /// Keeps the callbacks for this show and shows; when nothing is loaded it logs, starts a load
  /// and still asks the service, which then reports the display failure.
  virtual void ShowAd(AdCallback adDisplayFailed, AdCallback adHidden);
  bool HasPendingCallbacks() const { return onAdDisplayFailed_ || onAdHidden_; }

 protected:
  void DropCallbacks();
  AdCallback onAdDisplayFailed_;
  AdCallback onAdHidden_;
};

class RewardAdFormat : public AdFormat {
 public:
  bool isLoadAdWhenFailed = true;
  bool isLoadAdWhenHidden = true;

  virtual void AdLoadFailed();
  virtual void AdDisplayed();
  virtual void AdReceivedReward();
  /// Runs the caller's hidden callback and drops every callback of the show (a reward that has not
  /// come by now never comes for it).
  virtual void AdHidden();
  /// When an ad is loaded keeps the callbacks for this show and shows; otherwise logs, starts a
  /// load and keeps nothing.
  virtual void ShowAd(AdCallback adDisplayed, AdCallback adReceivedReward, AdCallback adHidden);
  bool HasPendingCallbacks() const { return onAdDisplayed_ || onAdReceived_ || onAdHidden_; }

  static void Reflect(engine::TypeBuilder<RewardAdFormat>& t);

 protected:
  AdCallback onAdLoadFailed_;
  AdCallback onAdDisplayed_;
  AdCallback onAdReceived_;
  AdCallback onAdHidden_;
};

class AppOpenFormat : public AdFormat {
 public:
  virtual void AdDisplayFailed();
  virtual void AdHidden();
  virtual void ShowAd(AdCallback adDisplayFailed, AdCallback adHidden);

 protected:
  AdCallback onAdDisplayFailed_;
  AdCallback onAdHidden_;
};

class MaxBannerAdAdaptiveFormat : public BannerAdFormat {
 public:
  virtual void StopAutoRefresh() = 0;
  virtual void StartAutoRefresh() = 0;
};

}  // namespace game
