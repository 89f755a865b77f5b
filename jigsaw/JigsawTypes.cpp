// Registers the jigsaw's piece counter.
#include "engine/reflect/Registry.h"
#include "jigsaw/PuzzleData.h"

namespace game {

void RegisterJigsawTypes(engine::Registry& r) { r.Asset<PuzzleData>("PuzzleData"); }

}  // namespace game
