/*
 * Changes the two piece counters together by the same amount through the shared counter helpers,
 * and registers both for reflection.
 */
#include "jigsaw/PuzzleData.h"

#include "jigsaw/JigsawCounters.h"

namespace game {

void PuzzleData::AddPiece(int32_t amount) {
  jigsaw_counters::Add(total_piece.Get(), amount);
  jigsaw_counters::Add(piece.Get(), amount);
}

void PuzzleData::Reflect(engine::TypeBuilder<PuzzleData>& t) {
  t.Base<EntityAsset>();
  t.Field("total_piece", &PuzzleData::total_piece).Field("piece", &PuzzleData::piece);
}

}  // namespace game
