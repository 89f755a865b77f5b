/*
 * Makes the object that stands for the attribution service, keeps it across scenes, and then
 * starts the service from the settings asset. The object comes first and does not depend on the
 * service: it exists even when the service is already running or has no settings.
 */
#include "services/attribution/AdjustManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "services/attribution/AttributionPlatform.h"

namespace game {

void AdjustSettings::Reflect(engine::TypeBuilder<AdjustSettings>& t) {
  t.Field("appToken", &AdjustSettings::appToken);
  t.Field("environment", &AdjustSettings::environment);
  t.Field("logLevel", &AdjustSettings::logLevel);
}

void AdjustManager::Reflect(engine::TypeBuilder<AdjustManager>& t) {
  t.Field("adjust", &AdjustManager::adjust);
  t.Field("configs", &AdjustManager::configs);
}

engine::GameObject* AdjustManager::Live() const { return adjust_.Get(); }

void AdjustManager::Start() {
  engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
  engine::World* world = engine::World::Current();
  // Without a scene or a current world nothing is made and the service is not started either.
  if (!scene || !world) return;
  engine::GameObject* host = nullptr;
  if (!adjust.empty()) host = engine::SceneLoader::Instantiate(adjust, scene);
  if (!host) {
    if (!adjust.empty()) spdlog::warn("[Adjust] the service prefab \"{}\" could not be made; using a plain object", adjust);
    host = scene->CreateObject("Adjust");
    // Only the plain object is given the marker here; an instantiated prefab is used as it comes.
    host->AddComponent<AttributionHost>();
  }
  world->KeepAcrossScenes(host);
  adjust_ = host;

  platform::IAttribution& service = AttributionPlatform::Service();
  // A running service keeps its configuration; this component's `configs` is then not read.
  if (service.IsStarted()) return;
  if (!configs) {
    spdlog::warn("[Adjust] no settings asset; the attribution service is not started");
    return;
  }
  platform::AttributionConfig config;
  config.appToken = configs->AppToken();
  config.environment = configs->Environment();
  config.logLevel = configs->LogLevel();
  service.Start(config);
}

}  // namespace game
