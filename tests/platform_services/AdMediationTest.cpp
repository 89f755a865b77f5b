// Local ad mediation: per-unit callbacks, scripted outcomes, the full-screen sequence, the
// overlay model, banners and the configured revenue.
#include <algorithm>
#include <limits>

#include "ServiceTestSupport.h"
#include "platform/ads/LocalAdMediation.h"

using namespace platform;

namespace {
// Records every callback of one unit as "<event>:<unit id>" plus the last error and info.
struct Recorder {
  // Entries stay in arrival order, so comparing the whole log checks order, count and the absence
  // of other events at once.
  std::vector<std::string> log;
  AdError lastError;
  AdInfo lastInfo;
  AdSubscription sub;

  // The callbacks capture this, so a Recorder must stay at its address and must not be copied or
  // moved while subscribed. Attaching again replaces the earlier subscription held in sub.
  void Attach(IAdMediation& ads, AdFormat format, const std::string& unit) {
    AdListener l;
    // Builds one callback per event name. The inner lambda copies the pointer in what, which stays
    // valid because the callers pass string literals. Only these events update lastInfo; failures
    // and rewards leave it as it was.
    auto note = [this](const char* what) {
      return [this, what](const std::string& id, const AdInfo& info) {
        log.push_back(std::string(what) + ":" + id);
        lastInfo = info;
      };
    };
    l.onLoaded = note("loaded");
    l.onDisplayed = note("displayed");
    l.onClicked = note("clicked");
    l.onHidden = note("hidden");
    l.onRevenuePaid = note("revenue");
    l.onExpanded = note("expanded");
    l.onCollapsed = note("collapsed");
    l.onLoadFailed = [this](const std::string& id, const AdError& e) {
      log.push_back("load_failed:" + id);
      lastError = e;
    };
    l.onDisplayFailed = [this](const std::string& id, const AdError& e, const AdInfo&) {
      log.push_back("display_failed:" + id);
      lastError = e;
    };
    l.onRewardReceived = [this](const std::string& id, const AdReward&, const AdInfo&) { log.push_back("reward:" + id); };
    sub = ads.Subscribe(format, unit, std::move(l));
  }
  using Log = std::vector<std::string>;
};

class AdMediationTest : public ServiceTest {
 protected:
  void SetUp() override {
    // The base is set up before the mediation is created and torn down after it is destroyed, so
    // the service never outlives the support it runs on.
    ServiceTest::SetUp();
    ads_ = std::make_unique<LocalAdMediation>(AdsConfig{});
    ads_->Initialize(nullptr);
    Advance(1);
  }
  void TearDown() override {
    ads_.reset();
    ServiceTest::TearDown();
  }
  std::unique_ptr<LocalAdMediation> ads_;
};
}  // namespace

TEST_F(AdMediationTest, TwoUnitsOfOneFormatNeverCrossFireAndEachRequestAnswersOnce) {
  Recorder a, b;
  a.Attach(*ads_, AdFormat::Interstitial, "inter_a");
  b.Attach(*ads_, AdFormat::Interstitial, "inter_b");
  ads_->SetOutcome("inter_b", AdOutcome::NoFill);
  ads_->Load(AdFormat::Interstitial, "inter_a");
  ads_->Load(AdFormat::Interstitial, "inter_a");  // joins the request in flight
  ads_->Load(AdFormat::Interstitial, "inter_b");
  Advance(5, 10);
  EXPECT_EQ(a.log, (Recorder::Log{"loaded:inter_a"}));
  EXPECT_EQ(b.log, (Recorder::Log{"load_failed:inter_b"}));
  EXPECT_EQ(b.lastError.code, AdErrorCode::NoFill);

  ads_->ShowFullScreen(AdFormat::Interstitial, "inter_a", "inter_level_win");
  Advance(5, 10);
  // The second Load added no second entry: both requests were answered by one loaded event. The
  // order also shows that revenue is reported on display, before the ad is hidden.
  EXPECT_EQ(a.log, (Recorder::Log{"loaded:inter_a", "displayed:inter_a", "revenue:inter_a", "hidden:inter_a"}));
  EXPECT_EQ(b.log.size(), 1u);
  EXPECT_EQ(a.lastInfo.placement, "inter_level_win");
  EXPECT_FALSE(ads_->IsReady(AdFormat::Interstitial, "inter_a")) << "a shown ad is consumed";

  // A rewarded unit with the same id is another unit.
  Recorder r;
  r.Attach(*ads_, AdFormat::Rewarded, "inter_a");
  ads_->Load(AdFormat::Interstitial, "inter_a");
  Advance(5, 10);
  // Listeners are matched by format and id together, so loading the interstitial reaches nothing
  // subscribed to the rewarded unit of the same name.
  EXPECT_TRUE(r.log.empty());
}

TEST_F(AdMediationTest, HeadlessRewardedRunsDisplayedRewardHiddenInOrderOnLaterTicks) {
  Recorder r;
  r.Attach(*ads_, AdFormat::Rewarded, "reward_1");
  ads_->Load(AdFormat::Rewarded, "reward_1");
  Advance(1);
  r.log.clear();
  ads_->ShowFullScreen(AdFormat::Rewarded, "reward_1", "win_extra_reward");
  EXPECT_TRUE(r.log.empty()) << "nothing is answered inside the request";
  // Zero-length ticks are enough to move the sequence on, so a headless ad does not wait for the
  // countdown. The first tick reports the display and its revenue, and the next two bring the
  // reward and the close.
  Dispatch::Tick(0);
  EXPECT_EQ(r.log, (Recorder::Log{"displayed:reward_1", "revenue:reward_1"}));
  Dispatch::Tick(0);
  Dispatch::Tick(0);
  EXPECT_EQ(r.log, (Recorder::Log{"displayed:reward_1", "revenue:reward_1", "reward:reward_1", "hidden:reward_1"}));
  EXPECT_FALSE(ads_->Overlay().visible) << "headless ads draw nothing";
  EXPECT_DOUBLE_EQ(r.lastInfo.revenue, AdsConfig{}.revenueRewarded);
  Advance(60, 20);
  EXPECT_EQ(r.log.size(), 4u);
}

TEST_F(AdMediationTest, ScriptedLoadOutcomesAnswerOnceAfterTheirDelay) {
  struct Case {
    AdOutcome outcome;
    double answersAfter;
    const char* event;
    // Zero marks a load that succeeds. It then stands for two expectations below: no error code to
    // compare, and a unit that is ready.
    int code;
  };
  AdsConfig cfg;
  // DisplayFailure loads like Ready, because its failure appears only when the ad is shown. The
  // three failing outcomes each have their own error code, and Timeout and Offline also have their
  // own delay.
  const Case cases[] = {
      {AdOutcome::Ready, cfg.loadDelaySeconds, "loaded", 0},
      {AdOutcome::DisplayFailure, cfg.loadDelaySeconds, "loaded", 0},
      {AdOutcome::NoFill, cfg.loadDelaySeconds, "load_failed", AdErrorCode::NoFill},
      {AdOutcome::Timeout, cfg.loadTimeoutSeconds, "load_failed", AdErrorCode::Timeout},
      {AdOutcome::Offline, cfg.offlineDelaySeconds, "load_failed", AdErrorCode::NoNetwork},
  };
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
    for (const Case& c : cases) {
      // The mediation is shared by all 15 combinations, so format and outcome go into the id to
      // give each one a unit with no earlier state.
      std::string unit = std::string(ToString(format)) + "_" + std::to_string(static_cast<int>(c.outcome));
      ads_->SetOutcome(format, c.outcome);
      Recorder rec;
      rec.Attach(*ads_, format, unit);
      ads_->Load(format, unit);
      Advance(c.answersAfter * 0.9);
      EXPECT_TRUE(rec.log.empty()) << unit;
      // The two waits add up to the full delay plus a millisecond, which absorbs rounding in 0.9 +
      // 0.1. The long wait after them would expose a second answer.
      Advance(c.answersAfter * 0.1 + 0.001);
      Advance(30, 10);
      EXPECT_EQ(rec.log, (Recorder::Log{std::string(c.event) + ":" + unit})) << unit;
      if (c.code) {
        EXPECT_EQ(rec.lastError.code, c.code) << unit;
      }
      EXPECT_EQ(ads_->IsReady(format, unit), c.code == 0) << unit;
    }
  }
}

TEST_F(AdMediationTest, FailedShowsReportDisplayFailedOnlyAndNeverHidden) {
  Recorder rec;
  rec.Attach(*ads_, AdFormat::Rewarded, "r");
  // Not loaded yet.
  ads_->ShowFullScreen(AdFormat::Rewarded, "r");
  Advance(1);
  EXPECT_EQ(rec.log, (Recorder::Log{"display_failed:r"}));
  EXPECT_EQ(rec.lastError.code, AdErrorCode::NotReady);

  // Loaded, but the display fails: the ad is used up.
  ads_->SetOutcome("r", AdOutcome::DisplayFailure);
  ads_->Load(AdFormat::Rewarded, "r");
  Advance(1);
  rec.log.clear();
  ads_->ShowFullScreen(AdFormat::Rewarded, "r");
  Advance(5, 10);
  // One entry proves two things: displayed was not reported before the failure, and no hidden
  // followed it. Code that waits for hidden to resume the game must therefore handle this event as
  // well.
  EXPECT_EQ(rec.log, (Recorder::Log{"display_failed:r"}));
  EXPECT_EQ(rec.lastError.code, AdErrorCode::DisplayFailed);
  EXPECT_FALSE(ads_->IsReady(AdFormat::Rewarded, "r"));
}

TEST_F(AdMediationTest, OverlayCountsDownThenRewardsAndClosesOnlyWhenAllowed) {
  ads_->SetPresentation(AdPresentation::Overlay);
  Recorder rec, other;
  rec.Attach(*ads_, AdFormat::Rewarded, "r");
  other.Attach(*ads_, AdFormat::Interstitial, "i");
  ads_->Load(AdFormat::Rewarded, "r");
  ads_->Load(AdFormat::Interstitial, "i");
  Advance(1);
  rec.log.clear();
  other.log.clear();
  ads_->ShowFullScreen(AdFormat::Rewarded, "r", "reward_revive");
  Dispatch::Tick(0);

  // Overlay() is copied into o here, so these checks describe one moment; later checks call it
  // again to see the countdown move.
  AdOverlay o = ads_->Overlay();
  ASSERT_TRUE(o.visible);
  EXPECT_EQ(o.adUnitId, "r");
  EXPECT_EQ(o.format, AdFormat::Rewarded);
  EXPECT_EQ(o.placement, "reward_revive");
  EXPECT_DOUBLE_EQ(o.secondsLeft, AdsConfig{}.countdownRewarded);
  EXPECT_FALSE(o.canClose);
  EXPECT_FALSE(ads_->CloseOverlay());

  // A second full-screen ad cannot open over the first.
  ads_->ShowFullScreen(AdFormat::Interstitial, "i");
  Advance(0.5, 2);
  EXPECT_EQ(other.log, (Recorder::Log{"display_failed:i"}));
  EXPECT_EQ(other.lastError.code, AdErrorCode::AnotherAdShowing);
  EXPECT_TRUE(ads_->IsReady(AdFormat::Interstitial, "i")) << "the refused ad stays loaded";

  ads_->ClickOverlay();
  Advance(10, 10);
  // By now 0.5 + 10 seconds have passed since the ad opened and the overlay reads 5, with no
  // reward yet. The next 5 seconds finish the countdown.
  EXPECT_DOUBLE_EQ(ads_->Overlay().secondsLeft, 5);
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "reward:r"), 0);
  Advance(5, 5);
  EXPECT_TRUE(ads_->Overlay().canClose);
  // The reward comes when the countdown ends, not when the player closes the ad, so it is already
  // in the log while the overlay is still open.
  EXPECT_EQ(rec.log, (Recorder::Log{"displayed:r", "revenue:r", "clicked:r", "reward:r"}));
  Advance(30, 5);
  EXPECT_TRUE(ads_->Overlay().visible) << "stays until the player closes it";
  EXPECT_TRUE(ads_->CloseOverlay());
  EXPECT_FALSE(ads_->CloseOverlay()) << "one close per ad";
  Dispatch::Tick(0);
  EXPECT_EQ(rec.log.back(), "hidden:r");
  EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "hidden:r"), 1);
  EXPECT_FALSE(ads_->Overlay().visible);
}

TEST_F(AdMediationTest, BannerPaysPerImpressionRefreshesWhileShownAndStopsWhenHiddenOrDestroyed) {
  AdsConfig cfg;
  Recorder rec;
  rec.Attach(*ads_, AdFormat::Banner, "banner");
  ads_->CreateAdView(AdFormat::Banner, "banner", AdViewPosition::BottomCenter, true);
  Advance(1);
  EXPECT_EQ(rec.log, (Recorder::Log{"loaded:banner"})) << "created hidden: loaded, nothing paid";
  EXPECT_FALSE(ads_->IsAdViewShowing(AdFormat::Banner, "banner"));

  ads_->ShowAdView(AdFormat::Banner, "banner", "gameplay");
  // Showing a banner that is already shown is not a new impression: the two calls give one revenue
  // entry.
  ads_->ShowAdView(AdFormat::Banner, "banner", "gameplay");
  Dispatch::Tick(0);
  EXPECT_EQ(rec.log, (Recorder::Log{"loaded:banner", "revenue:banner"}));
  EXPECT_EQ(rec.lastInfo.placement, "gameplay");
  EXPECT_DOUBLE_EQ(rec.lastInfo.revenue, cfg.revenueBanner);
  EXPECT_EQ(rec.lastInfo.adFormat, "BANNER");

  // A refresh starts after the refresh interval and its load answers after the load delay, so the
  // wait covers both plus a second to spare. The new creative is paid as another impression.
  Advance(cfg.bannerRefreshSeconds + cfg.loadDelaySeconds + 1, 100);
  EXPECT_EQ(rec.log, (Recorder::Log{"loaded:banner", "revenue:banner", "loaded:banner", "revenue:banner"}));

  ads_->HideAdView(AdFormat::Banner, "banner");
  Advance(cfg.bannerRefreshSeconds * 3, 30);
  EXPECT_EQ(rec.log.size(), 4u) << "no refresh while hidden";

  ads_->ShowAdView(AdFormat::Banner, "banner");
  Advance(cfg.bannerRefreshSeconds + 0.1, 100);  // a refresh load is now in flight
  // Taken after the banner was shown again, so the check below compares against whatever that
  // added and depends only on what follows the destroy.
  size_t before = rec.log.size();
  ads_->DestroyAdView(AdFormat::Banner, "banner");
  Advance(60, 20);
  EXPECT_EQ(rec.log.size(), before) << "a destroyed banner reports nothing more";
}

TEST_F(AdMediationTest, DroppedSubscriptionsAndAnUninitialisedServiceBehave) {
  Recorder rec;
  rec.Attach(*ads_, AdFormat::Interstitial, "i");
  ads_->Load(AdFormat::Interstitial, "i");
  // Dropping the subscription silences the listener but does not cancel the load: the show further
  // down succeeds for another subscriber without a new Load.
  rec.sub.Reset();
  Advance(1);
  EXPECT_TRUE(rec.log.empty());

  // Unsubscribing from inside a callback is safe and stops later callbacks.
  Recorder self;
  AdListener l;
  l.onDisplayed = [&](const std::string& id, const AdInfo&) {
    self.log.push_back("displayed:" + id);
    self.sub.Reset();
  };
  l.onHidden = [&](const std::string& id, const AdInfo&) { self.log.push_back("hidden:" + id); };
  // The callback resets self.sub, which is assigned only when Subscribe returns. This relies on no
  // callback being run from inside Subscribe.
  self.sub = ads_->Subscribe(AdFormat::Interstitial, "i", l);
  ads_->ShowFullScreen(AdFormat::Interstitial, "i");
  Advance(1, 5);
  EXPECT_EQ(self.log, (Recorder::Log{"displayed:i"}));

  LocalAdMediation cold{AdsConfig{}};
  Recorder c;
  c.Attach(cold, AdFormat::Rewarded, "r");
  cold.Load(AdFormat::Rewarded, "r");
  Advance(1);
  // Initialize was not called on cold, yet the request is still answered, so a caller waiting for
  // a result is not left hanging.
  EXPECT_EQ(c.log, (Recorder::Log{"load_failed:r"}));
  EXPECT_EQ(c.lastError.code, AdErrorCode::NotInitialized);
}

TEST_F(AdMediationTest, ConfigReadsRevenueAndKeepsDefaultsForBadFields) {
  AdsConfig d;
  // Fields are judged one by one. The negative banner price, the text for interstitial and the 1e9
  // countdown fall back to their defaults, while the valid values beside them are kept.
  AdsConfig c = AdsConfig::Parse(R"({"network_name": "Tester", "revenue_usd": {"rewarded": 0.5, "banner": -1,
      "interstitial": "lots"}, "countdown_seconds": {"rewarded": 1e9}, "load_delay_seconds": 2})", "test");
  EXPECT_EQ(c.networkName, "Tester");
  EXPECT_DOUBLE_EQ(c.revenueRewarded, 0.5);
  EXPECT_DOUBLE_EQ(c.revenueBanner, d.revenueBanner);
  EXPECT_DOUBLE_EQ(c.revenueInterstitial, d.revenueInterstitial);
  EXPECT_DOUBLE_EQ(c.countdownRewarded, d.countdownRewarded);
  EXPECT_DOUBLE_EQ(c.loadDelaySeconds, 2);
  // Covers empty and truncated text, a wrong top-level type, a number where an object belongs, and
  // null. Parse must return defaults for these and not throw.
  for (const char* bad : {"", "{", "[]", "{\"revenue_usd\": 3}", "null"}) {
    AdsConfig b = AdsConfig::Parse(bad, "bad");
    EXPECT_DOUBLE_EQ(b.revenueRewarded, d.revenueRewarded) << bad;
  }
  // The shipped file loads and is what the mediation pays.
  AdsConfig shipped = AdsConfig::Load();
  EXPECT_GT(shipped.revenueRewarded, 0);
  LocalAdMediation ads(c);
  ads.Initialize(nullptr);
  Advance(1);
  Recorder r;
  r.Attach(ads, AdFormat::Rewarded, "r");
  ads.Load(AdFormat::Rewarded, "r");
  // This config sets a load delay of 2 seconds, so the single second used by other tests would be
  // too short before the show.
  Advance(3);
  ads.ShowFullScreen(AdFormat::Rewarded, "r");
  Advance(1, 4);
  EXPECT_DOUBLE_EQ(r.lastInfo.revenue, 0.5);
  EXPECT_EQ(r.lastInfo.networkName, "Tester");
}
