#include "engine/reflect/Registry.h"

namespace game {

void RegisterShellButtonTypes(engine::Registry&) {}

}  // namespace game
