/*
 * Carries the start-up across a check that may answer later. FireBaseService only triggers it;
 * FireBaseApp asks the backend, and the callback ends in OnInitializeComplete, which starts the
 * dependent services. checking_ marks the time while an answer is pending, isInitialized_ the time
 * after success.
 */
#include "services/analytics/FireBase.h"

#include <spdlog/spdlog.h>

#include "services/analytics/AnalyticsPlatform.h"
#include "services/remoteconfig/FireBaseRemoteConfig.h"

namespace game {

void FireBaseApp::Initialize() {
  // Neither a missing backend nor a failed check leaves one of these flags set, so a later call
  // tries again.
  if (isInitialized_ || checking_) return;
  if (isFirebaseInitialized) isFirebaseInitialized->SetValue(false);
  platform::IAnalyticsBackend* backend = AnalyticsPlatform::Backend();
  if (!backend) {
    spdlog::error("Could not resolve all Firebase dependencies: {}",
                  platform::ToString(platform::DependencyStatus::UnavailableMissing));
    return;
  }
  // Set before the call: if the backend answered within it, setting the flag afterwards would undo
  // the callback's reset and block another try after a failure.
  checking_ = true;
  engine::Ref<FireBaseApp> self(this);
  backend->CheckAndFixDependencies([self](platform::DependencyStatus status) {
    FireBaseApp* app = self.Get();
    if (!app) return;  // gone while the backend was checking
    app->checking_ = false;
    if (status != platform::DependencyStatus::Available) {
      spdlog::error("Could not resolve all Firebase dependencies: {}", platform::ToString(status));
      return;
    }
    app->OnInitializeComplete();
  });
}

void FireBaseApp::OnInitializeComplete() {
  isInitialized_ = true;
  if (isFirebaseInitialized) isFirebaseInitialized->SetValue(true);
  // Both ready flags are already true here, so code run by these two calls sees the app as
  // initialised.
  if (FireBaseRemoteConfig* rc = remoteConfig.Get()) rc->Initialize();
  if (FireBaseAnalytics* a = analytics.Get()) a->Initialize();
}

void FireBaseApp::OnDestroy() {
  isInitialized_ = false;
  // The flag is an asset outside this component, so it would go on reading true if it were not
  // lowered here.
  if (isFirebaseInitialized) isFirebaseInitialized->SetValue(false);
}

void FireBaseApp::Reflect(engine::TypeBuilder<FireBaseApp>& t) {
  t.Field("isFirebaseInitialized", &FireBaseApp::isFirebaseInitialized)
      .Field("remoteConfig", &FireBaseApp::remoteConfig)
      .Field("analytics", &FireBaseApp::analytics);
}

void FireBaseService::Initialize() {
  SceneEntity::Initialize();
  if (FireBaseApp* app = fireBaseApp.Get())
    app->Initialize();
  else
    spdlog::error("[FireBaseService] no backend start-up object is set");
}

}  // namespace game
