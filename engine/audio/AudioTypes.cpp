#include "engine/reflect/Registry.h"

namespace engine {

void RegisterAudioTypes(Registry& r) { (void)r; }

}  // namespace engine
