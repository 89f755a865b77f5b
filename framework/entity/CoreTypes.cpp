#include "engine/reflect/Registry.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"

namespace game {

void RegisterFrameworkCoreTypes(engine::Registry& r) {
  r.Component<SceneEntity>("SceneEntity");
  r.Asset<EntityAsset>("EntityAsset");
}

}  // namespace game
