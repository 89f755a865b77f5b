/*
 * Runs the start-up chain as a coroutine, one scene after the other, and separately starts the
 * online services. The second scene is requested only once the first has loaded; a failure there
 * ends the chain with an exit request, while a failure of the online services is only logged.
 */
#include "shell/startup/AppStart.h"

#include <spdlog/spdlog.h>

#include "services/analytics/AnalyticsPlatform.h"
#include "shell/assets/AssetPackManager.h"
#include "shell/startup/Constants.h"
#include "shell/startup/GameSettings.h"
#include "shell/startup/OnlineServices.h"

namespace game {

void AppStart::Start() { engine::StartRoutine(nullptr, StartGame()); }

engine::Routine AppStart::StartGame() {
  OperationResult<SceneInstance> services;
  // A load can fail by throwing or by returning a result without Succeeded; both paths log,
  // request exit code 1 and return before the loading scene is requested.
  try {
    services = co_await AssetPackManager::LoadSceneAsync(Constants::SCENE_SERVICES, engine::LoadSceneMode::Single, true, 100);
  } catch (const std::exception& e) {
    spdlog::error("[AppStart] loading \"{}\" failed: {}", Constants::SCENE_SERVICES, e.what());
    AppExit::Request(1, std::string("the game could not start: the \"") + Constants::SCENE_SERVICES + "\" scene failed to load (" +
                            e.what() + ")");
    co_return;
  }
  if (!services.Succeeded) {
    // Without the services nothing can run; staying on the first scene would leave a dead screen.
    spdlog::error("[AppStart] the \"{}\" scene could not be loaded; the game cannot start", Constants::SCENE_SERVICES);
    AppExit::Request(1, std::string("the game could not start: the \"") + Constants::SCENE_SERVICES + "\" scene failed to load (see the log)");
    co_return;
  }
  // Additive, since a Single load would replace the services scene just loaded.
  AssetPackManager::LoadScene(Constants::SCENE_LOADING, engine::LoadSceneMode::Additive, true, 100);
}

void ServicesBootstrap::Start() {
  // The analytics sink reports whether this is a debug build from the game settings.
  AnalyticsPlatform::SetDebugFlagSource([] { return GameSettingsStatic::IsDebug(); });
  OnlineServices::Get().Initialize([](const platform::ServiceResult& r) {
    if (!r.ok())
      spdlog::warn("[ServicesBootstrap] Online services failed to initialize: {}{}{}", platform::ServiceErrorName(r.error),
                   r.message.empty() ? "" : " - ", r.message);
  });
}

}  // namespace game
