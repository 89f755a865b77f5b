/*
 * Drives the loading bar from a per-frame routine and raises onLoadingFinishEvent when the routine
 * ends or CompleteLoading cuts it short. Loading may be called again: it stops the old run and
 * starts from zero.
 */
#include "engine/reflect/Registry.h"
#include "shell/loading/LoadingUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace game {

void LoadingUI::Reflect(engine::TypeBuilder<LoadingUI>& t) {
  t.Base<SceneEntity>();
  t.Field("processValue", &LoadingUI::processValue)
      .Field("percentText", &LoadingUI::percentText)
      .Field("timeLoadMin", &LoadingUI::timeLoadMin)
      .Field("timeLoadMax", &LoadingUI::timeLoadMax)
      .Field("isFirebaseInitialized", &LoadingUI::isFirebaseInitialized)
      .Field("onLoadingFinishEvent", &LoadingUI::onLoadingFinishEvent);
  t.Method("Loading", &LoadingUI::Loading).Method("CompleteLoading", &LoadingUI::CompleteLoading);
}

void LoadingUI::Initialize() { Loading(); }

void LoadingUI::Loading() {
  run_.Stop();
  isLoading_ = true;
  run_ = engine::StartRoutine(this, Run());
}

void LoadingUI::CompleteLoading() {
  // Stopped first, so Run cannot raise the finish event again after this call.
  run_.Stop();
  isLoading_ = false;
  Show(1);
  onLoadingFinishEvent.Invoke();
}

void LoadingUI::Show(float fill) {
  if (processValue) processValue->fillAmount = fill;
  // The small addition hides float error: 28.99995 shows as 29%, not 28%.
  if (percentText) percentText->SetText(std::to_string(static_cast<int>(std::floor(fill * 100 + 1e-4f))) + "%");
}

engine::Routine LoadingUI::Run() {
  double elapsed = 0;
  const double minTime = std::max(0, timeLoadMin);
  // With a minimum of 2 and a maximum of 10, the bar is full at 2 s; a backend ready at 1 s ends
  // the run at 2 s, one ready at 5 s ends it then, and one never ready ends it at 10 s. A maximum
  // below the minimum is raised to it.
  const double maxWait = std::max(minTime, static_cast<double>(timeLoadMax));
  while (elapsed < maxWait) {
    elapsed += engine::Time::deltaTime();
    Show(minTime > 0 ? static_cast<float>(std::clamp(elapsed / minTime, 0.0, 1.0)) : 1.0f);
    // Ends the loop through its own condition, so the full bar still gets one frame before the
    // finish event.
    if (IsFirebaseInitialized() && elapsed >= minTime) elapsed = maxWait;
    co_await engine::NextFrame();
  }
  isLoading_ = false;
  Show(1);
  onLoadingFinishEvent.Invoke();
}

}  // namespace game
