#pragma once
// Local ad mediation: fills every request itself after the configured delays, pays the configured
// revenue per impression and shows full-screen ads as an `AdOverlay` that the window draws.
// Headless (the default presentation) a full-screen ad completes by itself on the stand-in
// clock: displayed and revenue paid on the next tick, then the reward (rewarded) on the one after,
// then hidden. In the overlay presentation the countdown runs on the stand-in clock; the reward
// comes when it ends, and hidden when the player closes the overlay.
// Banner and MREC views pay their impression once loaded and visible; with a view presenter
// attached (the game's banner screen), only once the presenter reports the view drawn.
// Tests choose outcomes per format or per unit: Ready, NoFill, DisplayFailure, Timeout, Offline.
// Main thread only; answers never outlive the object (pending ones are dropped with it).
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/ads/AdsConfig.h"

namespace platform {

enum class AdOutcome { Ready, NoFill, DisplayFailure, Timeout, Offline };
enum class AdPresentation { Instant, Overlay };

class LocalAdMediation : public IAdMediation {
 public:
  explicit LocalAdMediation(AdsConfig config = AdsConfig::Load());
  ~LocalAdMediation() override;

  /// Outcome of later requests of a format, or of one unit (the unit's choice wins).
  void SetOutcome(AdFormat format, AdOutcome outcome);
  void SetOutcome(const std::string& adUnitId, AdOutcome outcome);
  void SetPresentation(AdPresentation presentation) { presentation_ = presentation; }
  const AdsConfig& config() const { return config_; }

  void Initialize(std::function<void(const AdSdkConfiguration&)> done) override;
  bool IsInitialized() const override { return initialized_; }
  AdSubscription Subscribe(AdFormat format, const std::string& adUnitId, AdListener listener) override;

  void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position, bool adaptive) override;
  void ShowAdView(AdFormat format, const std::string& adUnitId, const std::string& placement = "") override;
  void HideAdView(AdFormat format, const std::string& adUnitId) override;
  void DestroyAdView(AdFormat format, const std::string& adUnitId) override;
  void StartAutoRefresh(AdFormat format, const std::string& adUnitId) override;
  void StopAutoRefresh(AdFormat format, const std::string& adUnitId) override;
  void UpdateAdViewPosition(AdFormat format, const std::string& adUnitId, float x, float y) override;
  void SetAdViewBackgroundColor(AdFormat format, const std::string& adUnitId, float r, float g, float b, float a) override;
  bool IsAdViewShowing(AdFormat format, const std::string& adUnitId) const override;

  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void ShowFullScreen(AdFormat format, const std::string& adUnitId, const std::string& placement = "") override;

  AdOverlay Overlay() const override;
  bool CloseOverlay() override;
  void ClickOverlay() override;

  void ShowMediationDebugger() override;
  void SetCreativeDebuggerEnabled(bool enabled) override { creativeDebugger_ = enabled; }
  void SetExtraParameter(const std::string& key, const std::string& value) override;

  /// Extra parameters set so far (tests).
  const std::map<std::string, std::string>& extraParameters() const { return extras_; }
  /// A tap on a banner or MREC: clicked, expanded, then collapsed on the next tick.
  void ClickAdView(AdFormat format, const std::string& adUnitId);

  /// A banner or MREC the presenter is to draw: visible and loaded.
  struct ShownAdView {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdViewPosition position = AdViewPosition::BottomCenter;
  };
  std::vector<ShownAdView> ShownAdViews() const;
  /// With a presenter, a view's impression waits until `AdViewDrawn` says it is on screen.
  void SetAdViewPresenter(bool attached) { presenter_ = attached; }
  /// The presenter drew the view this frame: its impression is paid once per load.
  void AdViewDrawn(AdFormat format, const std::string& adUnitId);

 private:
  struct Unit {
    bool created = false;   // banner / MREC views only
    bool loading = false;
    bool loaded = false;
    bool visible = false;   // banner / MREC on screen
    bool impressionPaid = false;
    bool autoRefresh = true;
    uint64_t pendingLoad = 0;
    uint64_t refreshTimer = 0;
    std::string placement;
    AdViewPosition position = AdViewPosition::BottomCenter;
    float x = 0, y = 0;
  };
  struct Listeners;
  using Key = std::pair<AdFormat, std::string>;

  Unit& UnitOf(AdFormat format, const std::string& id) { return units_[{format, id}]; }
  AdOutcome OutcomeFor(AdFormat format, const std::string& id) const;
  AdInfo InfoOf(AdFormat format, const std::string& id, const std::string& placement) const;
  /// Calls `call(listener)` on every listener of the unit, tolerating (un)subscription inside.
  template <class F>
  void Emit(AdFormat format, const std::string& id, F call);
  /// Schedules `task` on the stand-in clock, dropped if this mediation is gone by then.
  uint64_t Later(double seconds, std::function<void()> task);
  void PayAdViewImpression(AdFormat format, const std::string& id);
  void ScheduleRefresh(AdFormat format, const std::string& id);
  void FinishFullScreen();

  AdsConfig config_;
  AdPresentation presentation_ = AdPresentation::Instant;
  bool presenter_ = false;
  bool initialized_ = false;
  bool initializing_ = false;
  bool creativeDebugger_ = false;
  std::map<AdFormat, AdOutcome> formatOutcomes_;
  std::map<std::string, AdOutcome> unitOutcomes_;
  std::map<Key, Unit> units_;
  std::map<std::string, std::string> extras_;
  std::shared_ptr<Listeners> listeners_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);

  struct Showing {
    bool active = false;
    AdFormat format = AdFormat::Interstitial;
    std::string id;
    std::string placement;
    double endsAt = 0;
    bool canClose = false;
    bool closed = false;
  } showing_;
};

}  // namespace platform
