#pragma once
// Objects that exist for developers only.
// DebugUIShow activates its list of debug objects in debug builds (the settings' debug flag) and
// deactivates them in every other build. DebugUI shows or hides a debug overlay through its canvas
// group's opacity, following a shared switch. Extensions::Clear empties a container object.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/Canvas.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"

namespace game {

class DebugUIShow : public SceneEntity {
 public:
  /// Whether the objects may show on a device at all (with the debug flag on).
  bool activeInDevide = true;
  std::vector<engine::ObjectRef<engine::GameObject>> listDebugUIs;

  void DoEnable() override;

  static void Reflect(engine::TypeBuilder<DebugUIShow>& t);
};

class DebugUI : public engine::Component {
 public:
  engine::AssetRef<BoolVariable> opacityVariable;

  engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<DebugUI>& t);

 private:
  void Apply(bool visible);
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  Subscription listening_;
};

struct Extensions {
  /// Destroys the object of every child of `transform`, from the last child to the first.
  static void Clear(engine::Transform& transform);
};

}  // namespace game
