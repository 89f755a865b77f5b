#pragma once
// JigsawDataHandler: builds a board's record (JigsawSave) from the play screen, writes it, reads it
// back and restores the screen from it when the board is opened. Only the current board's own
// record is ever applied; without one the board starts empty and the tray is dealt from the wallet.
// The restore trusts the store over the record: the board's flags and the chests' claims are the
// store's, the correct count is the number of locked pieces restored, and a piece locks only on
// its own cell.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "jigsaw/JigsawSave.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class BoardController;
class PiecePuzzle;
class PuzzleBoardData;
class PuzzleContainer;
class PuzzleGamePlayReward;
class ScrollViewSpawner;

class JigsawDataHandler : public SceneEntity {
 public:
  engine::AssetRef<PuzzleBoardData> BoardData;
  engine::ObjectRef<BoardController> boardController;
  engine::ObjectRef<ScrollViewSpawner> Inventory;
  engine::ObjectRef<PuzzleGamePlayReward> puzzleGamePlayReward;
  engine::ObjectRef<engine::ScrollRect> scroll;
  engine::AssetRef<GameEvent> onUpdatePieceQuantity;
  engine::AssetRef<IntGameEvent> onUpdateCorrectPiece;
  /// Every board of the game, for the pieces left loose on the other boards.
  engine::AssetRef<PuzzleContainer> puzzleContainer;
  bool isLoaded = false;

  void SetBoardDataAndLoadNow(PuzzleBoardData* board);
  void LoadNow();
  void GetLoadSave();
  void ApplyLoadedSaveVisuals();
  void ApplySave(const JigsawSave& s);
  void SaveNow();
  JigsawSave BuildSave() const;
  /// Whether a restore is under way (its routine waiting or applying).
  bool IsRestoring() const { return isRestoring_ || applySaveRoutine_.IsRunning(); }

  static int GetSavedPieceQuantity(const std::string& boardId);
  static int GetPieceLockInTable(const PuzzleBoardData* board);
  /// The board's stored record, when there is one of this board that parses.
  static std::optional<JigsawSave> ReadRecord(const std::string& boardId, bool quiet = false);
  int GetPieceInBoard() const;
  int GetPieceInInventory() const;
  /// Unlocked pieces lying on the shown board's slots.
  int LoosePiecesOnBoard() const;
  /// Pieces in the trays or loose on the slots of every other board, from their records.
  int LoosePiecesOfOtherBoards() const;

  /// Makes a restored, unlocked piece draggable again, its wrong ring shown by `showRing`.
  static void ResetDraggableAsFloating(PiecePuzzle* piece, bool showRing);

  static float GetScrollNormalized(const engine::ScrollRect* view);
  static void SetScrollNormalized(engine::ScrollRect* view, float v);
  static engine::Vec2 LocalToNormalized(const engine::RectTransform* child, const engine::RectTransform* parent);
  static engine::Vec2 NormalizedToLocal(const engine::RectTransform* parent, engine::Vec2 n);

  const std::optional<JigsawSave>& LoadedSave() const { return loadedSave_; }
  std::string FullKey() const;
  PuzzleBoardData* GetCurrentBoardData() const { return BoardData.Get(); }
  void ResetLoadFlag() { isLoaded = false; }

  static void Reflect(engine::TypeBuilder<JigsawDataHandler>& t);

 protected:
  void StopListenEvents() override;

 private:
  engine::Routine ApplyAfterFrame();
  engine::Routine ApplySaveThenTopUp(JigsawSave s);
  void StartEmpty();
  void RaiseCount(int n);

  std::optional<JigsawSave> loadedSave_;
  bool isRestoring_ = false;
  engine::RoutineHandle applySaveRoutine_;
  engine::RoutineHandle delayRoutine_;
};

}  // namespace game
