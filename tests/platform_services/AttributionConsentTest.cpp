// Attribution recorder and the consent stand-in.
#include <limits>

#include "ServiceTestSupport.h"
#include "engine/core/Random.h"
#include "platform/attribution/LocalAttribution.h"
#include "platform/consent/LocalConsent.h"
#include "support/LogCheck.h"

using namespace platform;

namespace {
class AttributionTest : public ServiceTest {};
class ConsentTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    LocalConsent::ResetStoredConsent();
  }
};
}  // namespace

TEST_F(AttributionTest, RecordsWellFormedReportsAfterStartAndDropsTheRest) {
  testsupport::ExpectLoggedError("[Attribution] cannot start without an app token");
  LocalAttribution a;
  a.TrackEvent({"abc123", std::nullopt, ""});  // before start
  a.Start({"", AttributionEnvironment::Sandbox, AttributionLogLevel::Info});  // no token: refused
  EXPECT_FALSE(a.IsStarted());
  a.Start({"apptoken", AttributionEnvironment::Production, AttributionLogLevel::Warn});
  ASSERT_TRUE(a.IsStarted());

  a.TrackEvent({"abc123", 4.99, "EUR"});
  a.TrackEvent({"lvl005", std::nullopt, ""});
  a.TrackEvent({"", 1.0, "USD"});
  a.TrackEvent({"nan001", std::numeric_limits<double>::quiet_NaN(), "USD"});
  a.TrackAdRevenue({"local_mediation", 0.025, "USD", "LocalNetwork", "reward_1", "REWARDED"});
  a.TrackAdRevenue({"local_mediation", -0.1, "USD", "n", "u", "p"});
  a.TrackAdRevenue({"", 0.1, "USD", "n", "u", "p"});

  ASSERT_EQ(a.events().size(), 2u);
  EXPECT_EQ(a.events()[0].token, "abc123");
  EXPECT_DOUBLE_EQ(*a.events()[0].revenue, 4.99);
  EXPECT_EQ(a.events()[0].currency, "EUR");
  EXPECT_FALSE(a.events()[1].revenue);
  ASSERT_EQ(a.adRevenues().size(), 1u);
  EXPECT_EQ(a.adRevenues()[0].adUnit, "reward_1");
  EXPECT_EQ(a.adRevenues()[0].placement, "REWARDED");
  EXPECT_EQ(a.droppedCount(), 5u);
  EXPECT_EQ(a.config().environment, AttributionEnvironment::Production);
}

TEST_F(AttributionTest, IdAndAttributionAnswerLaterAndAreEmptyBeforeStart) {
  engine::Random::Seed(42);
  LocalAttribution a;
  std::optional<std::string> early;
  a.GetAdid([&](const std::string& id) { early = id; });
  a.Start({"apptoken"});
  std::optional<std::string> adid;
  std::optional<AttributionInfo> info;
  a.GetAdid([&](const std::string& id) { adid = id; });
  a.GetAttribution([&](const AttributionInfo& i) { info = i; });
  EXPECT_FALSE(adid) << "answered inside the call";
  Advance(1);
  ASSERT_TRUE(early && adid && info);
  EXPECT_EQ(*early, "");
  EXPECT_EQ(adid->size(), 32u);
  EXPECT_EQ(info->adid, *adid);
  EXPECT_EQ(info->trackerName, "Organic");

  engine::Random::Seed(42);
  LocalAttribution again;
  again.Start({"apptoken"});
  std::string second;
  again.GetAdid([&](const std::string& id) { second = id; });
  Advance(1);
  EXPECT_EQ(second, *adid) << "a seeded run repeats the id";
}

TEST_F(ConsentTest, FormOutcomesAreStoredInPreferencesAndSurviveARestart) {
  struct Case {
    ConsentFormOutcome outcome;
    bool set;
    bool granted;
    bool error;
  };
  for (Case c : {Case{ConsentFormOutcome::Accept, true, true, false}, Case{ConsentFormOutcome::Decline, true, false, false},
                 Case{ConsentFormOutcome::Error, false, false, true}}) {
    LocalConsent::ResetStoredConsent();
    LocalConsent consent;
    consent.SetScript({true, true, false, c.outcome, 0.2});
    std::optional<std::optional<std::string>> answer;
    consent.ShowConsentFlow([&](const std::optional<std::string>& e) { answer = e; });
    EXPECT_FALSE(answer);
    Advance(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->has_value(), c.error);
    engine::Preferences::Reload();  // as after a restart
    LocalConsent later;
    EXPECT_EQ(later.IsUserConsentSet(), c.set);
    EXPECT_EQ(later.HasUserConsent(), c.granted);
  }
}

TEST_F(ConsentTest, InfoAndFormFollowTheScript) {
  LocalConsent consent;
  std::vector<ConsentInfo> infos;
  auto keep = [&](const ConsentInfo& i) { infos.push_back(i); };
  consent.RequestConsentInfo(keep);
  consent.SetScript({true, false, false, ConsentFormOutcome::Accept, 0.2});
  consent.RequestConsentInfo(keep);
  consent.SetScript({true, true, true, ConsentFormOutcome::Accept, 0.2});
  consent.RequestConsentInfo(keep);
  Advance(1);
  ASSERT_EQ(infos.size(), 3u);
  EXPECT_EQ(infos[0].status, ConsentStatus::Required);
  EXPECT_EQ(infos[1].status, ConsentStatus::NotRequired);
  EXPECT_FALSE(infos[2].error.empty());

  // A second show while the form is open, and a device without a consent platform, fail.
  consent.SetScript({true, true, false, ConsentFormOutcome::Accept, 0.2});
  std::vector<bool> failed;
  consent.ShowConsentFlow([&](const std::optional<std::string>& e) { failed.push_back(e.has_value()); });
  consent.ShowConsentFlow([&](const std::optional<std::string>& e) { failed.push_back(e.has_value()); });
  Advance(1);
  EXPECT_EQ(failed, (std::vector<bool>{true, false}));
  EXPECT_EQ(consent.formShownCount(), 1);

  infos.clear();
  consent.RequestConsentInfo(keep);
  Advance(1);
  EXPECT_EQ(infos.at(0).status, ConsentStatus::Obtained);

  LocalConsent none;
  none.SetScript({false, true, false, ConsentFormOutcome::Accept, 0.2});
  EXPECT_FALSE(none.HasSupportedCmp());
  std::optional<std::string> err;
  none.ShowConsentFlow([&](const std::optional<std::string>& e) { err = e; });
  Advance(1);
  EXPECT_TRUE(err.has_value());
}
