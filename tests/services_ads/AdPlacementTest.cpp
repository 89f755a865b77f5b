// Ad placements over the local mediation: the rewarded order and delay, revenue bookkeeping and
// milestones, remove-ads, units of one format kept apart, callbacks tied to their show and owner.
#include <optional>

#include "AdsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "services/attribution/AdjustLog.h"

namespace adstest {
namespace {

using game::EPlacement;

// Groups a rewarded unit with the placement that shows it and the switch that turns ads off. Tests
// create units and placements, start the units so that ads load, initialize the placements, then
// call Show and let time run. What they compare afterwards is the order of the callbacks, the
// counters and the records kept by the mediation and attribution services.
struct RewardedSetup {
  game::MaxRewardAdFormat* unit;
  game::RewardAd* ad;
  game::BoolVariable* removeAds;
};

class RewardedTest : public AdsTest {
 protected:
  // The name becomes part of the asset keys, so it has to differ between setups in one test; the
  // id is what the mediation knows the unit by. The unit is not started and the placement not
  // initialized here: the caller does both, in that order.
  RewardedSetup MakeRewarded(const std::string& name, const std::string& id) {
    RewardedSetup s;
    s.unit = Unit<game::MaxRewardAdFormat>("test/unit_" + name, id);
    s.removeAds = Create<game::BoolVariable>("test/remove_ads_" + name);
    s.ad = Create<game::RewardAd>("test/" + name);
    s.ad->adFormat = s.unit;
    s.ad->isRemoveAd = s.removeAds;
    return s;
  }
};

TEST_F(RewardedTest, RewardComesAfterItsUnscaledDelayAndBeforeHiddenEvenWhilePaused) {
  struct Case {
    const char* name;
    bool removeAds;
  };
  // With remove-ads no ad is shown, yet the caller must see the same three callbacks in the same
  // order.
  for (Case c : {Case{"shown", false}, Case{"remove_ads", true}}) {
    SCOPED_TRACE(c.name);
    RewardedSetup s = MakeRewarded(c.name, std::string("reward_") + c.name);
    StartUnits({s.unit});
    s.ad->Initialize();
    s.removeAds->SetValue(c.removeAds);
    ASSERT_TRUE(s.ad->IsCanShow());

    // Empty until a report arrives, so a missing report is not mistaken for one at time 0.
    std::optional<double> reported;  // the service's reward report (or the show itself, with remove-ads)
    auto sub = s.unit->onAdReceivedRewardEvent.Connect(s.unit->Id(), [&](const std::string&, const platform::AdReward&,
                                                                        const platform::AdInfo&) { reported = Now(); });
    // At time scale 0 a delay counted in game time would not end, so the reward can arrive only if
    // the delay uses unscaled time.
    game::App::PauseGame();  // the offering screen stops play: time scale 0
    ASSERT_EQ(engine_->time().timeScale, 0.0f);

    std::vector<std::string> order;
    double rewardAt = 0;
    // No ad means no report from the service, so the delay is measured from the call of Show.
    if (c.removeAds) reported = Now();
    s.ad->Show(EPlacement::win_extra_reward, [&] { order.push_back("displayed"); },
               [&] {
                 order.push_back("reward");
                 rewardAt = Now();
               },
               [&] { order.push_back("hidden"); });
    // The show and the delayed reward have to finish inside this second, before play resumes.
    Run(1.0f);
    game::App::ResumeGame();

    EXPECT_EQ(order, (std::vector<std::string>{"displayed", "reward", "hidden"}));
    ASSERT_TRUE(reported);
    // Callbacks run on frames, so the measured delay can be off by about a frame.
    EXPECT_NEAR(rewardAt - *reported, game::RewardAd::kRewardDelay, 1.5 * kFrame);
    EXPECT_EQ(s.ad->Placement(), "win_extra_reward");
    sub.Reset();
  }
}

TEST_F(RewardedTest, DisplayFailureEndsTheShowWithHiddenAndNoReward) {
  RewardedSetup s = MakeRewarded("fails", "reward_fails");
  StartUnits({s.unit});
  s.ad->Initialize();
  // The outcome is set for this unit's id.
  mediation->SetOutcome("reward_fails", platform::AdOutcome::DisplayFailure);
  std::vector<std::string> order;
  s.ad->Show(EPlacement::reward_revive, [&] { order.push_back("displayed"); }, [&] { order.push_back("reward"); },
             [&] { order.push_back("hidden"); });
  Run(1.0f);
  // Hidden is the one callback a caller can rely on to go on after a failed show; displayed and
  // reward stay out.
  EXPECT_EQ(order, (std::vector<std::string>{"hidden"}));
  // The unused callbacks are dropped too, so a later show of the unit cannot run them.
  EXPECT_FALSE(s.unit->HasPendingCallbacks());
}

// The screen that asked is closed between the service's reward report and the delayed reward. Its
// callbacks point into it, so any call after it is gone would be a use after free.
TEST_F(RewardedTest, OwnerDestroyedBeforeTheDelayedRewardGetsNoCallback) {
  // Counts the calls that reach it; the callbacks below hold a plain pointer to it.
  struct Popup : engine::Component {
    int rewards = 0, hides = 0;
  };
  RewardedSetup s = MakeRewarded("owned", "reward_owned");
  StartUnits({s.unit});
  s.ad->Initialize();

  engine::Scene* scene = engine_->world().CreateScene("popup_scene");
  engine::GameObject* object = scene->CreateObject("RewardPopup");
  Popup* popup = object->AddComponent<Popup>();
  bool reported = false;
  auto sub = s.unit->onAdReceivedRewardEvent.Connect(
      s.unit->Id(), [&](const std::string&, const platform::AdReward&, const platform::AdInfo&) { reported = true; });

  // The last argument names the owner: the callbacks are dropped once the popup is destroyed.
  s.ad->Show(EPlacement::get_more_heart_popup, {}, [popup] { ++popup->rewards; }, [popup] { ++popup->hides; }, popup);
  // Kept because the pointer must not be used after the destruction, while an id can still be
  // looked up.
  const engine::ObjectId popupId = popup->Id();
  while (!reported) Run(kFrame);
  // Comes right after the report, when the reward is waiting out its delay; the second that
  // follows runs past that delay.
  engine::Destroy(object);
  Run(1.0f);
  ASSERT_EQ(engine::Object::Resolve(popupId), nullptr);
  EXPECT_FALSE(s.unit->HasPendingCallbacks());
  sub.Reset();

  // The placement still works for the next screen.
  int rewards = 0;
  // No owner is given here, and the reward still comes.
  s.ad->Show(EPlacement::get_more_heart_popup, {}, [&] { ++rewards; }, {});
  Run(1.0f);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsTest, TenthImpressionReportsTheMilestoneAndTotalsGrow) {
  auto* count = Create<game::IntVariable>("test/impressions");
  auto* total = Create<game::FloatVariable>("test/total_revenue");
  auto* tenth = Milestone("impression_10");
  auto* rewardedMilestone = Milestone("rewarded_impression");
  auto* banner = Unit<game::MaxBannerAdFormat>("test/banner_unit", "banner_1");
  auto* inter = Unit<game::MaxInterAdFormat>("test/inter_unit", "inter_1");
  auto* reward = Unit<game::MaxRewardAdFormat>("test/reward_unit", "reward_1");
  auto* bannerAd = Create<game::BannerAd>("test/banner");
  bannerAd->adFormat = banner;
  auto* interAd = Create<game::InterAd>("test/inter");
  interAd->adFormat = inter;
  auto* rewardAd = Create<game::RewardAd>("test/reward");
  rewardAd->adFormat = reward;
  rewardAd->rewardAdImpressionAnalytics = rewardedMilestone;
  // All three placements share one counter and one total, so the milestone counts impressions
  // across the formats.
  bannerAd->adImpressionCount = interAd->adImpressionCount = rewardAd->adImpressionCount = count;
  bannerAd->adTotalRevenue = interAd->adTotalRevenue = rewardAd->adTotalRevenue = total;
  bannerAd->adImpression10ReachedAnalytics = interAd->adImpression10ReachedAnalytics =
      rewardAd->adImpression10ReachedAnalytics = tenth;
  StartUnits({banner, inter, reward});
  bannerAd->Initialize();
  interAd->Initialize();
  rewardAd->Initialize();

  const platform::AdsConfig& cfg = mediation->config();
  struct Case {
    const char* kind;
    int before;
    bool fires;
  };
  // The milestone fires when the new count is a multiple of ten: 9 becomes 10 and 19 becomes 20,
  // while 8 to 9 and 10 to 11 stay quiet. The rows set the counter themselves, so they do not
  // build on each other.
  for (Case c : {Case{"inter", 8, false}, Case{"inter", 9, true}, Case{"inter", 10, false}, Case{"reward", 9, true},
                 Case{"reward", 10, false}, Case{"banner", 19, true}, Case{"banner", 8, false}}) {
    SCOPED_TRACE(std::string(c.kind) + " after " + std::to_string(c.before));
    count->SetValue(c.before);
    total->SetValue(1.0f);
    events.clear();
    // Records pile up over the rows, so each row checks that exactly one was added.
    const size_t records = attribution.adRevenues().size();
    std::string kind = c.kind;
    double revenue = 0;
    if (kind == "inter") {
      interAd->Show(EPlacement::inter_level_win, {}, {});
      revenue = cfg.revenueInterstitial;
    } else if (kind == "reward") {
      rewardAd->Show(EPlacement::win_extra_reward, {}, {}, {});
      revenue = cfg.revenueRewarded;
    } else {
      // The second of waiting lets the load be answered before the banner is shown.
      banner->Load();  // a banner pays once per loaded ad
      Run(1.0f);
      bannerAd->Show(EPlacement::gameplay);
      revenue = cfg.revenueBanner;
    }
    Run(1.0f);
    // The full-screen ads end by themselves; a banner stays until it is hidden.
    if (kind == "banner") bannerAd->Hide();
    Run(1.5f);  // the unit reloads after its show
    EXPECT_EQ(count->GetValue(), c.before + 1);
    // The total starts at 1 in each row, so the show must add to it and not replace it. The
    // tolerance covers the variable being a float.
    EXPECT_NEAR(total->GetValue(), 1.0 + revenue, 1e-5);
    EXPECT_EQ(Count("impression_10"), c.fires ? 1u : 0u);
    // Unlike the tenth-impression event, this one comes with each rewarded show, whatever the
    // count.
    EXPECT_EQ(Count("rewarded_impression"), kind == "reward" ? 1u : 0u);
    ASSERT_EQ(attribution.adRevenues().size(), records + 1);
    const platform::AdRevenueRecord& r = attribution.adRevenues().back();
    EXPECT_EQ(r.source, "applovin_max_sdk");
    EXPECT_EQ(r.revenue, revenue);
    // The record's placement is the name of the ad format, not the EPlacement given to Show.
    EXPECT_EQ(r.placement, platform::ToString(kind == "inter"    ? platform::AdFormat::Interstitial
                                              : kind == "reward" ? platform::AdFormat::Rewarded
                                                                 : platform::AdFormat::Banner));
  }
  EXPECT_EQ(interAd->AdShowType(), game::EAdShowType::success);
}

TEST_F(AdsTest, RemoveAdsBlocksBannersAndInterstitialsButNotRewarded) {
  auto* removeAds = Create<game::BoolVariable>("test/remove_ads");
  auto* banner = Unit<game::MaxBannerAdFormat>("test/banner_unit", "banner_1");
  auto* inter = Unit<game::MaxInterAdFormat>("test/inter_unit", "inter_1");
  auto* reward = Unit<game::MaxRewardAdFormat>("test/reward_unit", "reward_1");
  auto* bannerAd = Create<game::BannerAd>("test/banner");
  auto* interAd = Create<game::InterAd>("test/inter");
  auto* rewardAd = Create<game::RewardAd>("test/reward");
  bannerAd->adFormat = banner;
  interAd->adFormat = inter;
  rewardAd->adFormat = reward;
  // One switch for all three, so the differences below come from the placements themselves.
  bannerAd->isRemoveAd = interAd->isRemoveAd = rewardAd->isRemoveAd = removeAds;
  StartUnits({banner, inter, reward});
  bannerAd->Initialize();
  interAd->Initialize();
  rewardAd->Initialize();

  // Bought while the banner shows: the banner goes, and a later show shows nothing.
  bannerAd->Show(EPlacement::gameplay);
  Run(0.2f);
  ASSERT_TRUE(mediation->IsAdViewShowing(platform::AdFormat::Banner, "banner_1"));
  removeAds->SetValue(true);
  // No time passes between the switch and this check: the banner reacts to the change itself, not
  // on a later frame.
  EXPECT_FALSE(bannerAd->IsShowed());
  EXPECT_FALSE(mediation->IsAdViewShowing(platform::AdFormat::Banner, "banner_1"));
  bannerAd->Show(EPlacement::gameplay);
  Run(0.2f);
  EXPECT_FALSE(mediation->IsAdViewShowing(platform::AdFormat::Banner, "banner_1"));

  std::vector<std::string> inters;
  interAd->Show(EPlacement::inter_level_win, [&] { inters.push_back("failed"); }, [&] { inters.push_back("hidden"); });
  // Also checked without running time. The caller gets hidden and not failed, so the game goes on
  // as after a normal ad.
  EXPECT_EQ(inters, (std::vector<std::string>{"hidden"})) << "hidden at once, without an ad";
  EXPECT_TRUE(mediation->IsReady(platform::AdFormat::Interstitial, "inter_1")) << "the loaded ad was not used";

  int rewards = 0;
  rewardAd->Show(EPlacement::reward_revive, {}, [&] { ++rewards; }, {});
  Run(0.5f);
  EXPECT_EQ(rewards, 1) << "the reward still comes";
}

TEST_F(AdsTest, InterstitialWaitsForItsFirstLevel) {
  auto* inter = Unit<game::MaxInterAdFormat>("test/inter_unit", "inter_1");
  auto* levelCurrent = Create<game::IntVariable>("test/level_current");
  auto* levelShow = Create<game::IntVariable>("test/level_show");
  auto* interAd = Create<game::InterAd>("test/inter");
  interAd->adFormat = inter;
  interAd->levelCurrent = levelCurrent;
  interAd->levelShow = levelShow;
  levelShow->SetValue(5);
  StartUnits({inter});
  // The ad is ready before the loop, so a false answer below can come only from the level.
  ASSERT_TRUE(inter->IsReady());
  for (int level : {1, 4, 5, 6}) {
    levelCurrent->SetValue(level);
    // The first level is included: with 5 set, level 4 is refused and level 5 allowed.
    EXPECT_EQ(interAd->IsCanShow(), level >= 5) << level;
  }
}

TEST_F(AdsTest, UnitsOfOneFormatNeverHearEachOtherAndCallbacksRunOnce) {
  auto* a = Unit<game::MaxInterAdFormat>("test/inter_a", "inter_a");
  auto* b = Unit<game::MaxInterAdFormat>("test/inter_b", "inter_b");
  StartUnits({a, b});
  std::vector<std::string> heardByB;
  auto bHidden = b->onAdHiddenEvent.Connect(b->Id(), [&](const std::string& id, const platform::AdInfo&) {
    heardByB.push_back("hidden " + id);
  });
  auto bPaid = b->onAdRevenuePaidEvent.Connect(b->Id(), [&](const std::string& id, const platform::AdInfo&) {
    heardByB.push_back("paid " + id);
  });

  int aHidden = 0, bCallback = 0;
  // Going first leaves b with a finished show, whose callback a's reports could wrongly run a
  // second time.
  b->ShowAd({}, [&] { ++bCallback; });  // b's show is answered first ...
  Run(0.5f);
  EXPECT_EQ(bCallback, 1);
  // Gives b's own remaining reports time to arrive before the list is cleared.
  Run(1.0f);
  heardByB.clear();
  a->ShowAd({}, [&] { ++aHidden; });  // ... then a's must not reach b
  Run(0.5f);
  EXPECT_EQ(aHidden, 1);
  EXPECT_EQ(bCallback, 1);
  EXPECT_TRUE(heardByB.empty());

  // A late or repeated report re-runs nothing, and a report for another unit is ignored.
  platform::AdInfo info{"inter_a", "INTER", "LocalNetwork", "", 0.01};
  // The callback of a was used up by its show, so hearing of the same ad again leaves the count at
  // 1.
  a->OnAdHidden("inter_a", info);
  // Handed straight to b with a's id: b has to compare the id and pass nothing on to its
  // listeners.
  b->OnAdHidden("inter_a", info);
  EXPECT_EQ(aHidden, 1);
  EXPECT_TRUE(heardByB.empty());
}

TEST_F(AdsTest, BannerRefreshModeAndOwnReloadTimer) {
  auto* banner = Unit<game::MaxBannerAdFormat>("test/banner_unit", "banner_1");
  auto* refresh = Create<game::IntVariable>("test/time_refresh");
  auto* bannerAd = Create<game::BannerAd>("test/banner");
  bannerAd->adFormat = banner;
  bannerAd->timeRefresh = refresh;
  StartUnits({banner});

  int loads = 0;
  auto sub = banner->onAdLoadedEvent.Connect(banner->Id(), [&](const std::string&, const platform::AdInfo&) { ++loads; });
  // Zero leaves the refreshing to the ad service, so the placement's own timer stays off.
  refresh->SetValue(0);
  bannerAd->Initialize();
  EXPECT_TRUE(bannerAd->IsAutoRefresh());
  EXPECT_EQ(bannerAd->BannerRefreshType(), "auto_refresh");
  EXPECT_FALSE(bannerAd->IsRefreshRunning());
  // The mode is set up in Initialize, so the placement is cleaned up and initialized again to take
  // the new interval.
  bannerAd->CleanUp();

  refresh->SetValue(30);
  bannerAd->Initialize();
  EXPECT_EQ(bannerAd->BannerRefreshType(), "refresh_in_30_seconds");
  bannerAd->Show(EPlacement::gameplay);
  EXPECT_TRUE(bannerAd->IsRefreshRunning());
  Run(1.0f);  // the load of the show answers
  // Leaves out the load made by the show itself.
  loads = 0;
  // This runs to about 46 s after the show: the reload at 30 s falls inside and the one at 60 s
  // does not, so exactly one is counted.
  Run(45.0f);  // the next one 30 s of game time later
  EXPECT_EQ(loads, 1);
  bannerAd->Hide();
  EXPECT_FALSE(bannerAd->IsRefreshRunning());
  loads = 0;
  // Longer than two intervals, so a timer that outlived Hide would be noticed.
  Run(61.0f);
  EXPECT_EQ(loads, 0);
  bannerAd->CleanUp();
}

TEST(AdjustLogTest, AdRevenueSourceFollowsTheMediationName) {
  // Letter case does not matter, but the whole name has to match: "admob " with a trailing space
  // is not trimmed and gets the same source as "max" and the empty name.
  for (auto [name, source] : {std::pair{"admob", "admob_sdk"}, std::pair{"AdMob", "admob_sdk"},
                              std::pair{"ADMOB", "admob_sdk"}, std::pair{"max", "applovin_max_sdk"},
                              std::pair{"", "applovin_max_sdk"}, std::pair{"admob ", "applovin_max_sdk"}})
    EXPECT_EQ(game::AdjustLog::AdRevenueSource(name), source) << '"' << name << '"';
}

}  // namespace
}  // namespace adstest
