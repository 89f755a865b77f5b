// The consent request: when it asks, and the answer kept across a restart.
#include "AdsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "services/consent/AttPermissionRequest.h"
#include "support/LogCheck.h"

namespace adstest {
namespace {

class ConsentRequestTest : public AdsTest {
 protected:
  game::AttPermissionRequest* Spawn(game::BoolVariable* flag) {
    // The running number gives each request a scene of its own, so one test can spawn several,
    // even on the same flag.
    engine::Scene* scene = engine_->world().CreateScene("services_" + std::to_string(++spawned_));
    auto* request = scene->CreateObject("Consent")->AddComponent<game::AttPermissionRequest>();
    request->isShowAttPermission = flag;
    Run(kFrame);  // Start runs Initialize
    return request;
  }
  int spawned_ = 0;
};

TEST_F(ConsentRequestTest, AsksOnceAtStartWhenAllowedElseOnEachChangeToTrue) {
  testsupport::ExpectLoggedError("CMP dialog failed to show: the consent form failed to load");
  consent.SetScript({true, true, false, platform::ConsentFormOutcome::Error, 0.2});  // an error leaves it unanswered
  auto* allowed = Create<game::BoolVariable>("test/allowed");
  allowed->SetValue(true);
  Spawn(allowed);
  Run(0.5f);
  EXPECT_EQ(consent.formShownCount(), 1);
  // Going through false makes the second SetValue a real change, which a listening request would
  // answer with another form.
  allowed->SetValue(false);
  allowed->SetValue(true);
  Run(0.5f);
  EXPECT_EQ(consent.formShownCount(), 1) << "no listener when it asked at start";

  auto* later = Create<game::BoolVariable>("test/later");
  auto* request = Spawn(later);
  Run(0.5f);
  EXPECT_EQ(consent.formShownCount(), 1);
  // Each round asks once on the change to true, and the return to false arms the next one: 1 form
  // from the first request plus 2 makes 3. The scripted error stores no answer, so the later asks
  // still show the form.
  for (int i = 0; i < 2; ++i) {
    later->SetValue(true);
    Run(0.5f);
    later->SetValue(false);
  }
  EXPECT_EQ(consent.formShownCount(), 3);
  request->CleanUp();
  later->SetValue(true);
  Run(0.5f);
  EXPECT_EQ(consent.formShownCount(), 3) << "stopped listening";
}

TEST_F(ConsentRequestTest, TheAnswerIsKeptAcrossARestart) {
  for (auto outcome : {platform::ConsentFormOutcome::Accept, platform::ConsentFormOutcome::Decline}) {
    platform::LocalConsent::ResetStoredConsent();
    consent.SetScript({true, true, false, outcome, 0.2});
    auto* flag = Create<game::BoolVariable>("test/flag_" + std::to_string(int(outcome)));
    flag->SetValue(true);
    Spawn(flag);
    Run(0.5f);
    // The same consent object serves both rounds and its counter runs on, hence 1 after Accept and
    // 2 after Decline.
    ASSERT_EQ(consent.formShownCount(), outcome == platform::ConsentFormOutcome::Accept ? 1 : 2);

    engine::Preferences::Save();
    // Saving and reloading leaves only what reached the disk, and the new LocalConsent below has
    // no other source for the answer.
    engine::Preferences::Reload();  // as after a restart
    platform::LocalConsent restarted;
    game::ConsentPlatform::SetService(&restarted);
    Spawn(flag);
    Run(0.5f);
    EXPECT_EQ(restarted.formShownCount(), 0) << "not asked again";
    EXPECT_TRUE(restarted.IsUserConsentSet());
    EXPECT_EQ(restarted.HasUserConsent(), outcome == platform::ConsentFormOutcome::Accept);
    // restarted ends with this loop round, so the holder must point back at the fixture's member
    // before then.
    game::ConsentPlatform::SetService(&consent);
  }
}

}  // namespace
}  // namespace adstest
