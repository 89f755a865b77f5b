/*
 * Decides when a player is asked for consent and guards the request itself. Initialize either asks
 * at once or listens to the variable, and both ways end in RequestTrackingAuthorization, which
 * stops early when no form is supported or an answer is already set. CleanUp ends the listening.
 */
#include "services/consent/AttPermissionRequest.h"

#include <spdlog/spdlog.h>

#include "services/consent/ConsentPlatform.h"

namespace game {

namespace {
using ValueCallback = BaseVariable<bool>::ValueCallback;
}

void AttPermissionRequest::Reflect(engine::TypeBuilder<AttPermissionRequest>& t) {
  t.Base<SceneEntity>();
  t.Field("isShowAttPermission", &AttPermissionRequest::isShowAttPermission);
}

void AttPermissionRequest::Initialize() {
  SceneEntity::Initialize();
  if (!isShowAttPermission) return;
  if (isShowAttPermission->GetValue()) {
    RequestTrackingAuthorization();
    // No listener is added on this path, so a later change to false and back to true does not ask
    // again.
    return;
  }
  subscription_ = isShowAttPermission->AddListener(ValueCallback::Bind<&AttPermissionRequest::OnAttPermissionValueChanged>(this));
}

void AttPermissionRequest::CleanUp() {
  SceneEntity::CleanUp();
  subscription_.Reset();
}

void AttPermissionRequest::OnAttPermissionValueChanged(const bool& value) {
  if (value) RequestTrackingAuthorization();
}

void AttPermissionRequest::RequestTrackingAuthorization() {
  platform::IConsent& consent = ConsentPlatform::Service();
  if (!consent.HasSupportedCmp()) {
    spdlog::info("No supported CMP detected on device.");
    return;
  }
  // Each change to true comes through here, so a player whose answer is already set is turned away
  // without a form.
  if (consent.IsUserConsentSet()) {
    spdlog::info("CMP not shown: user consent already set.");
    return;
  }
  // The answer only logs, so it needs nothing of this object.
  consent.ShowConsentFlow([](const std::optional<std::string>& error) {
    if (error)
      spdlog::error("CMP dialog failed to show: {}", *error);
    else
      spdlog::info("CMP dialog shown successfully");
  });
}

}  // namespace game
