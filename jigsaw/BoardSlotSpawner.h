#pragma once
// BoardSlotSpawner: lays a board's slots out over its picture. The table root's first child is the
// picture's rectangle; every slot record becomes a copy of the slot template at the record's
// picture position, a square sized from the board's hexagon radius. Slots are laid out once per
// table and kept for every later board opened on it (boards of one table share one cell layout).
#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class BoardController;
class PuzzleBoardData;

class BoardSlotSpawner : public engine::Component {
 public:
  static constexpr float INSCRIBED_SQUARE_FACTOR = 0.7320508f;
  static constexpr float PIECE_SCALE_IN_BOARD_SLOT = 0.9f;
  static constexpr float MARGIN = 0.96f;

  engine::AssetRef<PuzzleBoardData> Board;
  engine::ObjectRef<engine::RectTransform> tableRoot;
  engine::ObjectRef<engine::GameObject> tableSlot;
  bool drawDebugMarkers = false;
  engine::ObjectRef<BoardController> boardController;
  bool skipIfAlreadySpawned = true;

  /// Creates the board's slots under the table root (logged and skipped when already there).
  void SpawnSlots();
  bool HasAnySpawnedSlots() const;
  /// Stores the board and checks that the table has been laid out; spawns nothing.
  void HandleSelect(PuzzleBoardData* board);
  void Init() {}

  /// The drawn picture inside a rectangle of size `rectSize` for a sprite of `spriteSize`: its
  /// lower-left corner relative to the rectangle's centre and its pixel scale.
  struct Fit {
    engine::Vec2 origin;
    engine::Vec2 pixelScale;
  };
  static Fit FitPicture(engine::Vec2 rectSize, engine::Vec2 spriteSize, bool preserveAspect);

  static void Reflect(engine::TypeBuilder<BoardSlotSpawner>& t);

 private:
  bool hasSpawnedOnce_ = false;
};

}  // namespace game
