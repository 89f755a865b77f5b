// The traps' types (registered with the level scene's).
#include "engine/reflect/Registry.h"
#include "scene/traps/Traps.h"

namespace game {

void RegisterSceneTrapTypes(engine::Registry& r) {
  r.Component<SpineTrap>("SpineTrap");
  r.Component<CharacterTrap>("CharacterTrap");
  r.Component<PoliceC1>("PoliceC1");
  r.Component<TrapAttackMove>("TrapAttackMove");
  r.Component<PigTrap>("PigTrap");
  r.Component<TrainTrap>("TrainTrap");
  r.Component<PoliceCharacterMover>("PoliceCharacterMover");
  r.Component<DogTakeDame>("DogTakeDame");
}

}  // namespace game
