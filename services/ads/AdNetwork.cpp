/*
 * Brings up the mediation service and starts the ad units after it has reported that it is ready.
 * unitsStarted_ links the two ends: OnInitialized sets it, a second ready report is ignored while
 * it is set, and CleanUp stops the units only if it is set.
 */
#include "services/ads/AdNetwork.h"

#include <spdlog/spdlog.h>

#include "engine/core/Object.h"
#include "platform/device/Device.h"
#include "engine/reflect/Registry.h"
#include "services/ads/AdsPlatform.h"

namespace game {

void AdNetwork::Reflect(engine::TypeBuilder<AdNetwork>& t) {
  t.Base<SceneEntity>();
  t.Field("adFormats", &AdNetwork::adFormats);
}

void AdNetwork::OnInitialized() {
  // Set before the loop, so a ready report that arrives while a unit is starting does not start
  // the list again.
  unitsStarted_ = true;
  for (auto& unit : adFormats)
    if (unit) unit->Initialize();
}

void AdNetwork::CleanUp() {
  SceneEntity::CleanUp();
  // Cleanup can come before the service is up; units that were not started from here are then left
  // alone.
  if (!unitsStarted_) return;
  unitsStarted_ = false;
  for (auto& unit : adFormats)
    if (unit) unit->CleanUp();
}

void MaxNetwork::Reflect(engine::TypeBuilder<MaxNetwork>& t) {
  t.Base<AdNetwork>();
  t.Field("isShowMediationDebugger", &MaxNetwork::isShowMediationDebugger);
  t.Field("isShowCreativeDebugger", &MaxNetwork::isShowCreativeDebugger);
  t.Field("isTestDevice", &MaxNetwork::isTestDevice);
}

void MaxNetwork::Initialize() {
  AdNetwork::Initialize();
  // The service may answer after this component is destroyed, so the callback holds a reference
  // that it can test instead of a bare this.
  engine::Ref<MaxNetwork> self(this);
  AdsPlatform::Mediation().Initialize([self](const platform::AdSdkConfiguration& configuration) {
    if (MaxNetwork* network = self.Get()) network->OnSdkInitialized(configuration);
  });
}

void MaxNetwork::OnSdkInitialized(const platform::AdSdkConfiguration&) {
  if (unitsStarted_) return;  // the service reports once per start; units start once
  OnInitialized();
  platform::IAdMediation& ads = AdsPlatform::Mediation();
  if (isShowMediationDebugger) ads.ShowMediationDebugger();
  ads.SetCreativeDebuggerEnabled(isShowCreativeDebugger);
  if (isTestDevice) ads.SetExtraParameter("google_test_device_hashed_id", DeviceUniqueIdentifier());
}

std::string DeviceUniqueIdentifier() { return platform::DeviceId::Get(); }

}  // namespace game
