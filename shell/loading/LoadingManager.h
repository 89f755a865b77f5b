#pragma once
// The loading screen's logic. LoadingManagerBase sets the frame rate, starts the asset catalogue and
// asks scene switching to preload the next scene once remote configuration has been fetched;
// LoadingManager chooses that scene (a new player may go straight into level 1), waits for the
// analytics backend (at most timeCheckLoadFail seconds) and reports the loading's start and its one
// finish. When the loading bar completes (its finish calls OnLoadingUIComplete) it asks for the
// switch and unloads the loading scene.
#include <cstdint>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "services/analytics/TrackingAnalyticsAssets.h"

namespace game {

class LoadingManagerBase : public SceneEntity {
 public:
  engine::AssetRef<BoolVariable> isFetchDataComplete;
  engine::AssetRef<StringGameEvent> preLoadSceneEvent;
  engine::AssetRef<StringGameEvent> loadSceneEvent;

  virtual std::string SceneLoadName() { return "menu"; }
  /// Raises the preload request for SceneLoadName.
  void PreloadScene();
  /// The loading bar's finish: report, switch, unload the loading scene.
  void OnLoadingUIComplete();

  void Initialize() override;
  void CleanUp() override;

  static void Reflect(engine::TypeBuilder<LoadingManagerBase>& t);

 protected:
  virtual void OnLoadingComplete();
  /// Unloads the loading scene (owned by nothing: this component goes with the scene).
  static engine::Routine UnloadLoadingScene();
  bool preloadRequested_ = false;

 private:
  static engine::Routine InitializeCatalogue();
  Subscription fetchSub_;
};

class LoadingManager : public LoadingManagerBase {
 public:
  engine::AssetRef<BoolVariable> isPlayGameWhenFirstOpen;
  engine::AssetRef<IntVariable> levelCurrent;
  std::string placement = "loading";
  engine::AssetRef<BoolVariable> isFirebaseInitialized;
  engine::AssetRef<TrackingLoadingStartAnalytics> trackingLoadingStartAnalytics;
  engine::AssetRef<TrackingLoadingFinishAnalytics> trackingLoadingFinishAnalytics;
  float timeCheckLoadFail = 15;

  std::string SceneLoadName() override;
  void Initialize() override;
  void CleanUp() override;

  bool FinishReported() const { return finishReported_; }
  static void Reflect(engine::TypeBuilder<LoadingManager>& t);

 protected:
  void OnLoadingComplete() override;

 private:
  engine::Routine WaitBackendReady();
  void OnLoadFail();
  void ReportFinish(int success);
  bool BackendReady();
  double timeLoadStart_ = 0;  // unscaled seconds of the game clock
  DelayHandle delayHandleTimeCheckLoadFail_;
  engine::RoutineHandle backendWait_;
  bool finishReported_ = false;
};

}  // namespace game
