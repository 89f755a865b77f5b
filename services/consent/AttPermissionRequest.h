#pragma once
// Shows the consent form to a player who has not answered it, once the game says it may
// (`isShowAttPermission`): at start when already true, else on each change to true.
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/variables/Variables.h"

namespace game {

class AttPermissionRequest : public SceneEntity {
 public:
  engine::AssetRef<BoolVariable> isShowAttPermission;

  void Initialize() override;
  void CleanUp() override;
  void OnAttPermissionValueChanged(const bool& value);
  void RequestTrackingAuthorization();

  static void Reflect(engine::TypeBuilder<AttPermissionRequest>& t);

 private:
  Subscription subscription_;
};

}  // namespace game
