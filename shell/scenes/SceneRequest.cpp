/*
 * Passes scene names on to two event assets, so the caller needs no pointer to whatever does the
 * loading.
 */
#include "shell/scenes/SceneRequest.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"

namespace game {

void SceneRequest::Reflect(engine::TypeBuilder<SceneRequest>& t) {
  t.Field("loadSceneEvent", &SceneRequest::loadSceneEvent).Field("preLoadSceneEvent", &SceneRequest::preLoadSceneEvent);
  t.Method("SwitchTo", &SceneRequest::SwitchTo).Method("Preload", &SceneRequest::Preload);
}

void SceneRequest::SwitchTo(std::string sceneName) {
  // A missing switch event is logged because the request is lost; Preload below skips a missing
  // event silently.
  if (!loadSceneEvent) {
    spdlog::warn("[SceneRequest] no switch event is set; '{}' is not requested", sceneName);
    return;
  }
  loadSceneEvent->Raise(sceneName);
}

void SceneRequest::Preload(std::string sceneName) {
  if (preLoadSceneEvent) preLoadSceneEvent->Raise(sceneName);
}

}  // namespace game
