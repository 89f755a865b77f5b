#include "engine/reflect/Registry.h"
#include "framework/entity/EntityAsset.h"
#include "framework/entity/SceneEntity.h"

namespace game {

void RegisterEventTypes(engine::Registry& r);

// The entity bases first: the types registered after them name them as their base.
void RegisterFrameworkCoreTypes(engine::Registry& r) {
  r.Component<SceneEntity>("SceneEntity");
  r.Asset<EntityAsset>("EntityAsset");
  RegisterEventTypes(r);
}

}  // namespace game
