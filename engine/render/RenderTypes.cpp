#include "engine/reflect/Registry.h"

namespace engine {

void RegisterRenderTypes(Registry& r) { (void)r; }

}  // namespace engine
