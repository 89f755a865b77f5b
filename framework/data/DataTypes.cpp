#include "engine/reflect/Registry.h"

namespace game {

void RegisterFrameworkDataTypes(engine::Registry& r) { (void)r; }

}  // namespace game
