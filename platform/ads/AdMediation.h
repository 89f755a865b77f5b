#pragma once
// Ad mediation as the game sees it: initialise once, then per unit id load, ask readiness and show
// banner, MREC, interstitial, rewarded and app-open units. Every step of an ad's life is reported
// to the listeners of that one unit (a listener never hears another unit, even of the same
// format), on the main thread and never inside the request. Each load request is answered once
// (loaded or load failed); each show is answered once: display failed, or displayed -> revenue
// paid -> (reward received, rewarded only) -> hidden.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
/// Where a banner or MREC sits on screen.
enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

/// The format's text in ad records: "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN".
const char* ToString(AdFormat format);
bool IsFullScreen(AdFormat format);

/// What the mediation knows of one ad: unit, format text, winning network, placement, revenue.
struct AdInfo {
  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // US dollars for this impression
};

struct AdError {
  int code = 0;
  std::string message;
};

/// Error codes the stand-in reports.
namespace AdErrorCode {
constexpr int NotInitialized = -1;
constexpr int NoFill = 204;
constexpr int Timeout = -1001;
constexpr int NoNetwork = -1009;
constexpr int AnotherAdShowing = -23;
constexpr int NotReady = -24;
constexpr int DisplayFailed = -4205;
}  // namespace AdErrorCode

struct AdReward {
  std::string label;
  int amount = 0;
};

struct AdSdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;
};

/// Callbacks of one unit; any may be empty. The unit id comes first in each.
struct AdListener {
  std::function<void(const std::string&, const AdInfo&)> onLoaded;
  std::function<void(const std::string&, const AdError&)> onLoadFailed;
  std::function<void(const std::string&, const AdInfo&)> onDisplayed;
  std::function<void(const std::string&, const AdError&, const AdInfo&)> onDisplayFailed;
  std::function<void(const std::string&, const AdInfo&)> onClicked;
  std::function<void(const std::string&, const AdInfo&)> onHidden;
  std::function<void(const std::string&, const AdReward&, const AdInfo&)> onRewardReceived;
  std::function<void(const std::string&, const AdInfo&)> onRevenuePaid;
  std::function<void(const std::string&, const AdInfo&)> onExpanded;
  std::function<void(const std::string&, const AdInfo&)> onCollapsed;
};

/// Keeps a listener subscribed; dropping or resetting it unsubscribes (safe after the mediation is gone).
class AdSubscription {
 public:
  AdSubscription() = default;
  AdSubscription(std::function<void()> undo) : undo_(std::move(undo)) {}
  AdSubscription(AdSubscription&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
  AdSubscription& operator=(AdSubscription&& o) noexcept {
    if (this != &o) {
      Reset();
      undo_ = std::move(o.undo_);
      o.undo_ = nullptr;
    }
    return *this;
  }
  AdSubscription(const AdSubscription&) = delete;
  AdSubscription& operator=(const AdSubscription&) = delete;
  ~AdSubscription() { Reset(); }
  void Reset() {
    if (undo_) undo_();
    undo_ = nullptr;
  }
  explicit operator bool() const { return static_cast<bool>(undo_); }

 private:
  std::function<void()> undo_;
};

/// The full-screen ad currently on screen, for the window to draw: a countdown and a close button
/// that works once `canClose` is true. Not visible when headless ads complete by themselves.
struct AdOverlay {
  bool visible = false;
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string placement;
  std::string networkName;
  double secondsLeft = 0;  // whole countdown left on the stand-in clock
  bool canClose = false;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;
  /// Starts the service; `done` runs later on the main thread. Loads before that fail.
  virtual void Initialize(std::function<void(const AdSdkConfiguration&)> done) = 0;
  virtual bool IsInitialized() const = 0;
  /// Subscribes `listener` to the unit `adUnitId` of `format`.
  virtual AdSubscription Subscribe(AdFormat format, const std::string& adUnitId, AdListener listener) = 0;

  /// Banner and MREC: create (starts the first load), show, hide, destroy, refresh and position.
  virtual void CreateAdView(AdFormat format, const std::string& adUnitId, AdViewPosition position, bool adaptive) = 0;
  virtual void ShowAdView(AdFormat format, const std::string& adUnitId, const std::string& placement = "") = 0;
  virtual void HideAdView(AdFormat format, const std::string& adUnitId) = 0;
  virtual void DestroyAdView(AdFormat format, const std::string& adUnitId) = 0;
  virtual void StartAutoRefresh(AdFormat format, const std::string& adUnitId) = 0;
  virtual void StopAutoRefresh(AdFormat format, const std::string& adUnitId) = 0;
  virtual void UpdateAdViewPosition(AdFormat format, const std::string& adUnitId, float x, float y) = 0;
  virtual void SetAdViewBackgroundColor(AdFormat format, const std::string& adUnitId, float r, float g, float b, float a) = 0;
  /// True while the banner or MREC is on screen.
  virtual bool IsAdViewShowing(AdFormat format, const std::string& adUnitId) const = 0;

  /// Any format: asks for an ad; answered once with loaded or load failed.
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  /// A loaded, not yet shown ad is waiting for this unit.
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  /// Interstitial, rewarded, app-open: shows the loaded ad (consuming it).
  virtual void ShowFullScreen(AdFormat format, const std::string& adUnitId, const std::string& placement = "") = 0;

  /// The full-screen ad on screen, if any.
  virtual AdOverlay Overlay() const = 0;
  /// The player pressed close; false (nothing happens) before the countdown allows it.
  virtual bool CloseOverlay() = 0;
  /// The player tapped the ad on screen.
  virtual void ClickOverlay() = 0;

  virtual void ShowMediationDebugger() = 0;
  virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
  virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
};

}  // namespace platform
