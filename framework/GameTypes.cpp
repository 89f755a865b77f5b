#include "engine/reflect/Registry.h"

namespace game {

// The one list of the game's own component, asset and enum types, registered after the engine's.
void RegisterGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterEngineTypes();
}

}  // namespace game
