#pragma once
// TriggerRelay: forwards the trigger notifications of the colliders on its object to three callback
// lists. Enter and exit come from the engine's dispatch after the physics step (so listeners may
// move, disable or return bodies); "stay" is built from the set of colliders inside, once per fixed
// step, for every collider still alive and active. Nothing is forwarded while the relay is disabled.
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/CallbackList.h"

namespace game {

class TriggerRelay : public SceneEntity {
 public:
  using Callbacks = CallbackList<void(engine::Collider2D*)>;

  Callbacks OnEnter2DEvent;
  Callbacks OnStay2DEvent;
  Callbacks OnExit2DEvent;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void FixedUpdate() override;
  void DoDisable() override;

  /// Colliders inside now (alive, active), in order of entry.
  size_t InsideCount() const;

  static void Reflect(engine::TypeBuilder<TriggerRelay>& t);

 private:
  bool Live() const;
  std::vector<engine::Ref<engine::Collider2D>> inside_;
};

}  // namespace game
