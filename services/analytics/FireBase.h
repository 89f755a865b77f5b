#pragma once
// Start-up of the analytics backend. FireBaseService (a scene entity of the "services" scene) asks
// FireBaseApp to initialise: the backend checks its dependencies and answers later on the main
// thread; when it is available the ready flag `isFirebaseInitialized` turns true (the loading
// screen waits for it and the sink reads it), remote configuration starts and FireBaseAnalytics is
// marked ready. When it is not available the error is logged and the flag stays false.
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"

namespace game {

class FireBaseRemoteConfig;

class IFireBase {
 public:
  virtual ~IFireBase() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
};

class FireBaseAnalytics : public engine::Component, public IFireBase {
 public:
  void Initialize() override { isInitialized_ = true; }
  bool IsInitialized() const override { return isInitialized_; }
  void OnDestroy() override { isInitialized_ = false; }

 private:
  bool isInitialized_ = false;
};

class FireBaseApp : public engine::Component, public IFireBase {
 public:
  engine::AssetRef<BoolVariable> isFirebaseInitialized;
  engine::ObjectRef<FireBaseRemoteConfig> remoteConfig;
  engine::ObjectRef<FireBaseAnalytics> analytics;

  /// Starts the backend unless it is ready or a check is already running.
  void Initialize() override;
  bool IsInitialized() const override { return isInitialized_; }
  void OnInitializeComplete();
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<FireBaseApp>& t);

 private:
  bool isInitialized_ = false;
  bool checking_ = false;
};

class FireBaseService : public SceneEntity {
 public:
  engine::ObjectRef<FireBaseApp> fireBaseApp;

  void Initialize() override;

  static void Reflect(engine::TypeBuilder<FireBaseService>& t) { t.Field("fireBaseApp", &FireBaseService::fireBaseApp); }
};

}  // namespace game
