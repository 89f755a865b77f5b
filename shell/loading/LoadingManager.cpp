/*
 * Carries the loading screen from its first frame to the scene switch. The base class preloads and
 * switches through string events that carry SceneLoadName(), while the derived class picks that
 * name and adds the analytics reports. Initialize sets the fetch subscription, the time limit and
 * the backend wait going side by side. The bar's end arrives through OnLoadingUIComplete, which
 * reports, raises the switch and starts the unload. The time limit and the bar's end share
 * finishReported_, so whichever comes first gives the only finish report.
 */
#include "engine/reflect/Registry.h"
#include "shell/loading/LoadingManager.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "framework/runner/App.h"
#include "shell/assets/AssetPackManager.h"
#include "shell/startup/Constants.h"
#include "shell/startup/GameSettings.h"

namespace game {

void LoadingManagerBase::Reflect(engine::TypeBuilder<LoadingManagerBase>& t) {
  t.Base<SceneEntity>();
  t.Field("isFetchDataComplete", &LoadingManagerBase::isFetchDataComplete)
      .Field("preLoadSceneEvent", &LoadingManagerBase::preLoadSceneEvent)
      .Field("loadSceneEvent", &LoadingManagerBase::loadSceneEvent);
  t.Method("OnLoadingUIComplete", &LoadingManagerBase::OnLoadingUIComplete);
}

void LoadingManagerBase::PreloadScene() {
  preloadRequested_ = true;
  if (preLoadSceneEvent) preLoadSceneEvent->Raise(SceneLoadName());
}

void LoadingManagerBase::OnLoadingUIComplete() { OnLoadingComplete(); }

void LoadingManagerBase::Initialize() {
  FrameRate::SetTarget(GameSettingsStatic::TargetFramerate());
  if (isFetchDataComplete) {
    fetchSub_ = isFetchDataComplete->Listen([this] { PreloadScene(); });
    // Remote configuration may have arrived before this screen: a change would never come then.
    if (isFetchDataComplete->GetValue()) PreloadScene();
  }
  // Started without an owner and using no member, so the routine does not depend on this component
  // staying alive.
  engine::StartRoutine(nullptr, InitializeCatalogue());
}

engine::Routine LoadingManagerBase::InitializeCatalogue() {
  auto r = co_await AssetPackManager::InitializeAsync(true);
  if (!r.Succeeded) spdlog::warn("[LoadingManager] the asset catalogue failed to initialize; local loading is used instead");
}

// The subscription's callback holds a raw this, so it is dropped before the component goes.
void LoadingManagerBase::CleanUp() { fetchSub_ = {}; }

void LoadingManagerBase::OnLoadingComplete() {
  if (loadSceneEvent) loadSceneEvent->Raise(SceneLoadName());
  engine::StartRoutine(nullptr, UnloadLoadingScene());
}

engine::Routine LoadingManagerBase::UnloadLoadingScene() {
  // The routine is started and left alone, so an exception is caught and logged here instead of
  // reaching a caller.
  try {
    auto r = co_await AssetPackManager::UnloadSceneAsync(Constants::SCENE_LOADING, true);
    if (!r.Succeeded) spdlog::warn("[LoadingManager] Unload loading scene failed");
  } catch (const std::exception& e) {
    spdlog::error("[LoadingManager] Unload loading scene exception: {}", e.what());
  }
}

void LoadingManager::Reflect(engine::TypeBuilder<LoadingManager>& t) {
  t.Base<LoadingManagerBase>();
  t.Field("isPlayGameWhenFirstOpen", &LoadingManager::isPlayGameWhenFirstOpen)
      .Field("levelCurrent", &LoadingManager::levelCurrent)
      .Field("placement", &LoadingManager::placement)
      .Field("isFirebaseInitialized", &LoadingManager::isFirebaseInitialized)
      .Field("trackingLoadingStartAnalytics", &LoadingManager::trackingLoadingStartAnalytics)
      .Field("trackingLoadingFinishAnalytics", &LoadingManager::trackingLoadingFinishAnalytics)
      .Field("timeCheckLoadFail", &LoadingManager::timeCheckLoadFail);
}

// Gameplay needs both conditions: level 1 with the flag on gives the gameplay scene, while level
// 2, the flag off or either variable unassigned gives the menu.
std::string LoadingManager::SceneLoadName() {
  const bool firstOpen = levelCurrent && levelCurrent->GetValue() == 1;
  const bool playAtOnce = isPlayGameWhenFirstOpen && isPlayGameWhenFirstOpen->GetValue();
  return firstOpen && playAtOnce ? Constants::SCENE_GAMEPLAY : Constants::SCENE_GAMEMENU;
}

// An unassigned variable counts as ready, so a setup without a backend does not wait and its
// loading can report success.
bool LoadingManager::BackendReady() { return !isFirebaseInitialized || isFirebaseInitialized->GetValue(); }

void LoadingManager::Initialize() {
  LoadingManagerBase::Initialize();
  timeLoadStart_ = engine::Time::unscaledTime();
  // Rejects negatives and NaN through the negated comparison, and infinity through isfinite; zero
  // is allowed. It must come before the delay and the backend wait below, which both use the
  // value.
  if (!(timeCheckLoadFail >= 0) || !std::isfinite(timeCheckLoadFail)) {
    spdlog::warn("[LoadingManager] timeCheckLoadFail {} is not a duration; using 15 s", timeCheckLoadFail);
    timeCheckLoadFail = 15;
  }
  delayHandleTimeCheckLoadFail_ = App::Delay(timeCheckLoadFail, [this] { OnLoadFail(); });
  backendWait_ = engine::StartRoutine(this, WaitBackendReady());
}

engine::Routine LoadingManager::WaitBackendReady() {
  const double until = engine::Time::time() + timeCheckLoadFail;
  // Ends with the first of: the backend is ready, the limit has passed. Destroying this component
  // (the loading scene going away) stops the wait; that is the normal end, not an error.
  co_await engine::WaitUntil([this, until] { return BackendReady() || engine::Time::time() >= until; });
  // Asked again because the wait ends on either condition. After a timeout no start report is
  // sent, even if the backend becomes ready later.
  if (BackendReady()) {
    if (trackingLoadingStartAnalytics) trackingLoadingStartAnalytics->TrackEvent(placement);
  } else {
    spdlog::warn("[LoadingManager] the analytics backend did not initialize within {} s; loading continues", timeCheckLoadFail);
  }
}

void LoadingManager::ReportFinish(int success) {
  if (finishReported_) return;  // one finish report per loading
  finishReported_ = true;
  delayHandleTimeCheckLoadFail_.Cancel();
  // The small addition keeps rounding error from costing a millisecond: 289.9999999 becomes 290,
  // while 1234.5 still becomes 1234.
  const int64_t ms = static_cast<int64_t>(std::floor((engine::Time::unscaledTime() - timeLoadStart_) * 1000.0 + 1e-6));
  if (trackingLoadingFinishAnalytics) trackingLoadingFinishAnalytics->TrackEvent(placement, success, static_cast<int32_t>(ms));
}

// Passing the limit only reports; it does not end the loading. With a limit of 15 s and a bar that
// finishes at 18 s, success 0 is sent here, and OnLoadingComplete later sends no second report but
// still switches the scene.
void LoadingManager::OnLoadFail() {
  if (!gameObject() || !gameObject()->scene()) return;
  ReportFinish(0);
}

void LoadingManager::OnLoadingComplete() {
  // A loading that ends without the backend is the timed-out case: it reports as a failure.
  ReportFinish(BackendReady() ? 1 : 0);
  // Comes after the report because the base call starts unloading the scene this component lives
  // in.
  LoadingManagerBase::OnLoadingComplete();
}

void LoadingManager::CleanUp() {
  // The delayed callback also captures this, so it must not fire after clean-up.
  delayHandleTimeCheckLoadFail_.Cancel();
  backendWait_.Stop();
  LoadingManagerBase::CleanUp();
}

}  // namespace game
