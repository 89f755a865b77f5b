#include "jigsaw/PuzzleData.h"

#include "framework/data/SaturatingMath.h"

namespace game {

void PuzzleData::AddPiece(int32_t amount) {
  if (total_piece) total_piece->SetValue(SaturatingAdd(total_piece->GetValue(), amount));
  if (piece) piece->SetValue(SaturatingAdd(piece->GetValue(), amount));
}

void PuzzleData::Reflect(engine::TypeBuilder<PuzzleData>& t) {
  t.Base<EntityAsset>();
  t.Field("total_piece", &PuzzleData::total_piece).Field("piece", &PuzzleData::piece);
}

}  // namespace game
