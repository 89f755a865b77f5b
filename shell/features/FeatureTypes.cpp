// Registers the periodic feature check.
#include "engine/reflect/Registry.h"
#include "shell/features/FeatureUpdate.h"

namespace game {

void RegisterShellFeatureTypes(engine::Registry& r) { r.Component<FeatureUpdate>("FeatureUpdate"); }

}  // namespace game
