#pragma once
// PuzzleBoardData: one jigsaw board: a picture cut into hexagon pieces that lie on a grid of cells.
// `pieces` are the cut pictures with the grid cell each belongs to; `slots` are the cells with
// their centres on the board picture (pixels from its lower-left corner, y up). A piece is correct
// on a slot when the two grid cells are equal; the pixel positions only lay the slots out.
//
// The board's two stored flags ("PUZZLE_BOARD:<persistentId>:unlock" / ":complete") are read from
// the store on every access. A board is checked when it loads (Validate): one that fails is logged
// "[PuzzleBoardData]" and is not playable.
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"
#include "jigsaw/JigsawGrid.h"

namespace engine {
class Sprite;
class VideoClip;
}

namespace game {

struct PieceData {
  std::string id;
  engine::AssetRef<engine::Sprite> sprite;
  GridPos gridPos;
  engine::Vec2 tablePos{};
};

struct SlotData {
  GridPos gridPos;
  engine::Vec2 tablePos{};
  std::string id;
};

class PuzzleBoardData : public EntityAsset {
 public:
  /// The pieces of a full board.
  static constexpr int kPieceCount = 105;

  std::string persistentId;
  std::string chapterName;
  /// Played when the board is completed (and replayed from the museum); none: no clip.
  engine::AssetRef<engine::VideoClip> VideoClip;
  engine::AssetRef<engine::Sprite> tableSprite;
  engine::AssetRef<engine::Sprite> tableFullSprite;
  engine::AssetRef<engine::Sprite> mosaicSprite;
  float hexRadius = 0;
  std::vector<PieceData> pieces;
  std::vector<SlotData> slots;

  const std::string& StableId() const { return persistentId; }
  const std::string& ChapterName() const { return chapterName; }
  std::string KeyUnlock() const { return "PUZZLE_BOARD:" + persistentId + ":unlock"; }
  std::string KeyComplete() const { return "PUZZLE_BOARD:" + persistentId + ":complete"; }
  bool IsUnlock() const;
  void SetUnlock(bool v) const;
  bool IsComplete() const;
  void SetComplete(bool v) const;
  /// Writes false to both flags.
  void ResetProgress() const;
  /// Gives the board a new 32-digit id when it has none.
  void CreateNewID();
  std::vector<std::string> GetAllPieceIds() const;
  std::vector<std::string> GetAllBoardSlotIds() const;

  /// The load check: every problem found, empty for a playable board.
  std::vector<std::string> Validate() const;
  /// The board passed its load check.
  bool IsPlayable() const { return playable_; }

  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<PuzzleBoardData>& t);

 private:
  bool playable_ = false;
};

/// A new random id: 32 lower-case hexadecimal digits.
std::string NewHexId();

}  // namespace game
