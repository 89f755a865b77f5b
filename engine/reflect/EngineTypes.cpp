/*
 * The first call passes the shared registry to each folder's function in turn; later calls return
 * at once.
 */
#include "engine/reflect/Registry.h"

namespace engine {

// Each engine folder lists its own types.
void RegisterPhysicsTypes(Registry& r);
void RegisterRenderTypes(Registry& r);
void RegisterUITypes(Registry& r);
void RegisterAudioTypes(Registry& r);
void RegisterAnimTypes(Registry& r);
void RegisterVideoTypes(Registry& r);

void RegisterEngineTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::Get();
  // A base type must be registered before the types that name it, or `Base` logs an error.
  RegisterRenderTypes(r);
  RegisterPhysicsTypes(r);
  RegisterUITypes(r);
  RegisterAudioTypes(r);
  RegisterAnimTypes(r);
  RegisterVideoTypes(r);
}

}  // namespace engine
