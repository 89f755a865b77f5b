/*
 * Returns the content path that GAME_CONTENT_DIR fixes at compile time.
 */
#include "engine/core/ContentDir.h"

namespace engine {

const char* ShippedContentDir() { return GAME_CONTENT_DIR; }

}  // namespace engine
