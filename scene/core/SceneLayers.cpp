#include "scene/core/SceneLayers.h"

#include <spdlog/spdlog.h>

#include "engine/physics/Physics2D.h"
#include "engine/reflect/Registry.h"

namespace game {

void SceneLayers::Reflect(engine::TypeBuilder<SceneLayers>& t) {
  t.Field("layers", &SceneLayers::layers)
      .Field("ignoreCollision", &SceneLayers::ignoreCollision)
      .Field("continuousPhysics", &SceneLayers::continuousPhysics);
}

void SceneLayers::Awake() { Apply(); }

void SceneLayers::Apply() const {
  engine::Physics2D* p = engine::Physics2D::Current();
  if (!p) return;
  // Only a scene that asks switches the sweep off (others, such as a character's own layer names,
  // leave the world as it is).
  if (!continuousPhysics) p->SetContinuousPhysics(false);
  for (size_t i = 0; i < layers.size() && i < size_t(engine::Physics2D::kLayerCount); ++i)
    if (!layers[i].empty()) p->SetLayerName(int(i), layers[i]);
  for (const std::string& pair : ignoreCollision) {
    const size_t slash = pair.find('/');
    const int a = slash == std::string::npos ? -1 : p->NameToLayer(pair.substr(0, slash));
    const int b = slash == std::string::npos ? -1 : p->NameToLayer(pair.substr(slash + 1));
    if (a < 0 || b < 0) {
      spdlog::warn("[SceneLayers] ignored pair '{}': expected two known layer names as \"A/B\"", pair);
      continue;
    }
    p->SetLayerCollision(a, b, false);
  }
}

}  // namespace game
