// The level scene's types: layers, trigger relay, the stream (spawner, pool keeper, spawned object,
// return trigger, port), the goal gate and the rock zone.
#include "engine/reflect/Registry.h"
#include "scene/core/EffectAutoReturn.h"
#include "scene/core/SceneEvents.h"
#include "scene/core/SceneLayers.h"
#include "scene/core/TriggerRelay.h"
#include "scene/goal/Checker.h"
#include "scene/goal/RockZoneManager.h"
#include "scene/spawn/ObjectSpawn.h"
#include "scene/spawn/Port.h"
#include "scene/spawn/Spawn.h"
#include "scene/spawn/SpawnManager.h"

namespace game {

void RegisterSceneTypes(engine::Registry& r) {
  r.Asset<SceneObjectGameEvent>("SceneObjectGameEvent").Base<EntityAsset>();
  r.Asset<Vector2DGameEvent>("Vector2DGameEvent").Base<EntityAsset>();
  r.Component<SceneLayers>("SceneLayers");
  r.Component<EffectAutoReturn>("EffectAutoReturn");
  r.Component<TriggerRelay>("TriggerRelay");
  r.Component<Spawn>("Spawn");
  r.Component<SpawnManager>("SpawnManager");
  r.Component<ObjectSpawn>("ObjectSpawn");
  r.Component<ReturnSpawnObject>("ReturnSpawnObject");
  r.Component<Port>("Port");
  r.Component<Checker>("Checker");
  r.Component<RockZoneManager>("RockZoneManager");
}

}  // namespace game
