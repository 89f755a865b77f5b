#pragma once
// PuzzleData: the jigsaw's two piece counters: `total_piece` (owned, not yet placed correctly) and
// `piece` (the piece wallet, not yet dealt into the tray).
#include <cstdint>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "framework/variables/Variables.h"

namespace game {

class PuzzleData : public EntityAsset {
 public:
  engine::AssetRef<IntVariable> total_piece;
  engine::AssetRef<IntVariable> piece;

  /// Adds `amount` to both counters, whatever its sign.
  void AddPiece(int32_t amount);

  static void Reflect(engine::TypeBuilder<PuzzleData>& t);
};

}  // namespace game
