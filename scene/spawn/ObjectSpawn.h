#pragma once
// ObjectSpawn: the spawned object's own component. On every rent it restores its model's layer,
// clears its scored and teleported flags and gives its body one push up and to the right.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Codec.h"
#include "framework/entity/SceneEntity.h"
#include "scene/core/SceneEvents.h"
#include "gameplay/ICheck.h"

namespace game {

class ObjectSpawn : public SceneEntity, public ICheck, public ITeleporter {
 public:
  engine::ObjectRef<engine::Rigidbody2D> rig;
  /// Strength of the push, in kg·px/s² (one fixed step long).
  float force = 15000;
  engine::ObjectRef<engine::GameObject> model;
  engine::AssetRef<SceneObjectGameEvent> onReturnRequest;

  // ICheck
  bool IsChecked() const override { return isChecked_; }
  void SetIsChecked(bool value) override { isChecked_ = value; }
  /// Raises the return request with this object (nothing when the event is not set).
  void Return() override;
  engine::Transform& Placement() override { return transform(); }

  // ITeleporter
  void SetIsTeleported(bool value) override { isTeleported_ = value; }
  bool IsTeleported() const override { return isTeleported_; }
  engine::GameObject* GameObj() override { return gameObject(); }
  engine::Rigidbody2D* Rig() override { return rig.Get(); }

  void Awake() override;
  void DoEnable() override;

  static void Reflect(engine::TypeBuilder<ObjectSpawn>& t);

 private:
  bool isChecked_ = false;
  bool isTeleported_ = false;
  int32_t modelLayerIndex_ = -1;
};

}  // namespace game
