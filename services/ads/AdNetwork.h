#pragma once
// The scene component that starts the mediation service and, once it is up, every ad unit.
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "platform/ads/AdMediation.h"
#include "services/ads/AdFormat.h"

namespace game {

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  virtual void Initialize() = 0;
};

class AdNetwork : public SceneEntity, public IAdNetwork {
 public:
  std::vector<engine::AssetRef<AdFormat>> adFormats;

  void Initialize() override {}
  /// Starts every unit, in list order.
  virtual void OnInitialized();
  /// Stops every unit, in list order.
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<AdNetwork>& t);

 protected:
  bool unitsStarted_ = false;
};

class MaxNetwork : public AdNetwork {
 public:
  bool isShowMediationDebugger = false;
  bool isShowCreativeDebugger = false;
  bool isTestDevice = false;

  /// Starts the service; OnSdkInitialized follows once it is up (not if this object is gone by then).
  void Initialize() override;
  virtual void OnSdkInitialized(const platform::AdSdkConfiguration& configuration);

  static void Reflect(engine::TypeBuilder<MaxNetwork>& t);
};

/// This install's identifier: the device's one identifier, the same that analytics sends.
std::string DeviceUniqueIdentifier();

}  // namespace game
