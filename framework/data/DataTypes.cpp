#include "engine/reflect/Registry.h"
#include "framework/data/LocalStorageSettings.h"

namespace game {

void RegisterFrameworkDataTypes(engine::Registry& r) { r.Asset<LocalStorageSettings>("LocalStorageSettings"); }

}  // namespace game
