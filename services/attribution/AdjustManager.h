#pragma once
// Starts the attribution service once per process from its settings asset, with the service's
// object kept across scenes.
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/FieldTypes.h"
#include "platform/attribution/Attribution.h"

namespace game {

class AdjustSettings : public engine::Asset {
 public:
  std::string appToken;
  platform::AttributionEnvironment environment = platform::AttributionEnvironment::Sandbox;
  platform::AttributionLogLevel logLevel = platform::AttributionLogLevel::Info;

  const std::string& AppToken() const { return appToken; }
  platform::AttributionEnvironment Environment() const { return environment; }
  platform::AttributionLogLevel LogLevel() const { return logLevel; }

  static void Reflect(engine::TypeBuilder<AdjustSettings>& t);
};

/// Marks the attribution service's presence in the world (kept across scenes).
class AttributionHost : public engine::Component {};

class AdjustManager : public engine::Component {
 public:
  /// Prefab key of the service's object; empty: a plain object with an AttributionHost.
  std::string adjust;
  engine::AssetRef<AdjustSettings> configs;

  void Start() override;
  engine::GameObject* Live() const;

  static void Reflect(engine::TypeBuilder<AdjustManager>& t);

 private:
  engine::Ref<engine::GameObject> adjust_;
};

}  // namespace game
