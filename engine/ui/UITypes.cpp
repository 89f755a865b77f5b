#include "engine/reflect/Registry.h"

namespace engine {

void RegisterUITypes(Registry& r) { (void)r; }

}  // namespace engine
