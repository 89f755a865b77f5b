#include "engine/reflect/Registry.h"
#include "scene/spawn/ObjectSpawn.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"

namespace game {

void ObjectSpawn::Reflect(engine::TypeBuilder<ObjectSpawn>& t) {
  t.Base<SceneEntity>();
  t.Field("rig", &ObjectSpawn::rig)
      .Field("force", &ObjectSpawn::force)
      .Field("model", &ObjectSpawn::model)
      .Field("onReturnRequest", &ObjectSpawn::onReturnRequest);
  t.Method("Return", &ObjectSpawn::Return);
}

void ObjectSpawn::Awake() {
  SceneEntity::Awake();
  if (!rig) rig.Set(GetComponent<engine::Rigidbody2D>());
  if (engine::GameObject* m = model.Get()) modelLayerIndex_ = m->layer;
}

void ObjectSpawn::DoEnable() {
  if (engine::GameObject* m = model.Get(); m && modelLayerIndex_ >= 0 && m->layer != modelLayerIndex_) {
    m->layer = modelLayerIndex_;
    // Colliders read their layer when built: the body is being made again now, but a collider
    // enabled before this component keeps its old filter until rebuilt.
    std::vector<engine::Collider2D*> cols;
    m->GetComponents(cols);
    for (engine::Collider2D* c : cols)
      if (c->IsActiveAndEnabled()) c->Rebuild();
  }
  isChecked_ = false;
  isTeleported_ = false;
  if (engine::Rigidbody2D* rb = rig.Get(); rb && rb->body()) {
    const float a = engine::Random::Range(0.5f, 1.0f);
    const float b = engine::Random::Range(0.5f, 1.0f);
    rb->AddForce({a * force, b * force});
  }
}

void ObjectSpawn::Return() {
  if (onReturnRequest) onReturnRequest->Raise(gameObject());
}

}  // namespace game
