#pragma once
// SceneLayers: names the physics layers a level scene uses and the layer pairs that do not collide,
// applied when the scene object awakes (before the scene's bodies and gates read them).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace game {

class SceneLayers : public engine::Component {
 public:
  /// Layer names by index (index 0 stays "Default" when left empty).
  std::vector<std::string> layers;
  /// Pairs "A/B" of layer names whose colliders pass through each other.
  std::vector<std::string> ignoreCollision;
  /// False switches the physics world's continuous collision off (the sweep of fast bodies against
  /// static ones); true leaves the world as it is.
  /// A level's stream is small, slow objects piled on bricks much thicker than a step's travel: the
  /// sweep of hundreds of resting objects would cost more than the whole step.
  bool continuousPhysics = true;

  void Awake() override;
  /// Applies the names and the pairs to the running physics (done at Awake).
  void Apply() const;

  static void Reflect(engine::TypeBuilder<SceneLayers>& t);
};

}  // namespace game
