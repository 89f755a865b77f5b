#include "engine/reflect/Registry.h"
#include "shell/assets/AssetCatalogue.h"

namespace game {

// The start-up chain, scene switching, the loading screen and the asset catalogue.
void RegisterShellStartupTypes(engine::Registry& r) {
  r.Asset<PrefabTemplate>("PrefabTemplate");
}

}  // namespace game
