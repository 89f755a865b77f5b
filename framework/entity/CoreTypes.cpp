#include "engine/reflect/Registry.h"

namespace game {

void RegisterFrameworkCoreTypes(engine::Registry& r) { (void)r; }

}  // namespace game
