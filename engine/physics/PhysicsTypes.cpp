#include "engine/reflect/Registry.h"

namespace engine {

void RegisterPhysicsTypes(Registry& r) { (void)r; }

}  // namespace engine
