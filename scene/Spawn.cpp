/*
 * Limits a spawner's creation count to zero or more and publishes it: -3 reaches maxItem as 0.
 */
#include "scene/Spawn.h"

namespace game {

void Spawn::Awake() {
  SceneEntity::Awake();
  if (countCreateMax < 0) countCreateMax = 0;
  if (maxItem) maxItem->SetValue(countCreateMax);
}

void Spawn::Reflect(engine::TypeBuilder<Spawn>& t) {
  t.Base<SceneEntity>();
  t.Field("countCreateMax", &Spawn::countCreateMax).Field("maxItem", &Spawn::maxItem);
}

}  // namespace game
