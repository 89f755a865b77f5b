// Registers the jigsaw's piece counter, and the piece and hint-tool rewards.
#include "engine/reflect/Registry.h"
#include "jigsaw/PuzzleData.h"

namespace game {

void RegisterPuzzleRewards(engine::Registry& r);

void RegisterJigsawTypes(engine::Registry& r) {
  r.Asset<PuzzleData>("PuzzleData");
  RegisterPuzzleRewards(r);
}

}  // namespace game
