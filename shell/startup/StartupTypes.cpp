#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "shell/assets/AssetPackManager.h"
#include "shell/assets/AssetCatalogue.h"
#include "shell/loading/LoadingManager.h"
#include "shell/loading/LoadingUI.h"
#include "shell/popups/PopupManager.h"
#include "shell/scenes/SceneRequest.h"
#include "shell/scenes/SceneService.h"
#include "shell/startup/AppStart.h"
#include "shell/startup/GameSettings.h"

namespace game {

// The start-up chain, scene switching, the loading screen and the asset catalogue.
void RegisterShellStartupTypes(engine::Registry& r) {
  r.Asset<PrefabTemplate>("PrefabTemplate");
  r.Asset<GameSettings>("GameSettings");
  r.Asset<LoadSceneEvent>("LoadSceneEvent").Base<EntityAsset>();
  r.Enum<SceneLoadMode>({{"BuiltIn", SceneLoadMode::BuiltIn}, {"AssetPack", SceneLoadMode::AssetPack}});
  r.Component<AppStart>("AppStart");
  r.Component<ServicesBootstrap>("ServicesBootstrap");
  r.Component<SceneService>("SceneService");
  r.Component<SceneRequest>("SceneRequest");
  r.Component<LoadingManagerBase>("LoadingManagerBase");
  r.Component<LoadingManager>("LoadingManager");
  r.Component<LoadingUI>("LoadingUI");

  // Popup managers in AssetPack mode take their templates from the catalogue, by the popup's type name.
  PopupManagerBase::SetAssetPackLoader([](const std::string& key, PopupManagerBase::TemplateDelivery deliver) {
    AssetPackManager::LoadAssetAsync<PrefabTemplate>(
        key, [deliver](PrefabTemplate* t) { deliver(engine::SceneLoader::BuildPrefab(t->prefabKey)); },
        [deliver](const std::string&) { deliver(nullptr); });
  });
}

}  // namespace game
