#pragma once
// PuzzleChapterData and PuzzleContainer: the game's jigsaw boards, chapter by chapter, in play
// order. The container is checked at load: board ids are unique, and the boards of one table (all
// of them: the play screen has one) share one cell layout; a board that breaks either is logged
// "[PuzzleContainer]" and left out of play.
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"

namespace game {

class PuzzleBoardData;

class PuzzleChapterData : public EntityAsset {
 public:
  std::vector<engine::AssetRef<PuzzleBoardData>> boards;
  static void Reflect(engine::TypeBuilder<PuzzleChapterData>& t);
};

class PuzzleContainer : public EntityAsset {
 public:
  std::vector<engine::AssetRef<PuzzleChapterData>> chapters;

  /// Every board in play order, the playable ones only.
  const std::vector<PuzzleBoardData*>& AllBoards() const { return boards_; }
  /// The board after `b` in play order, or none.
  PuzzleBoardData* Next(const PuzzleBoardData* b) const;
  /// The first board is unlocked from the start.
  void EnsureFirstUnlocked() const;

  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<PuzzleContainer>& t);

 private:
  std::vector<PuzzleBoardData*> boards_;
};

}  // namespace game
