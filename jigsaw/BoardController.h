#pragma once
// BoardController: the board of the jigsaw play screen. It shows the board picture, keeps the list
// of the board's slots, finds the slot nearest to a dragged piece (slot centres cached in table
// space and refreshed when the UI is laid out again), counts the correctly placed pieces and
// completes the board once per showing, when every slot holds a locked piece.
//
// Completion: the finished picture, the play popup closes (and saves), the part is announced to the
// museum (`notifyCompletePart`), then the board is cleared and the tray empties itself; the board's
// clip plays in the video popup and the completion popup follows when it closes.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/routine/Routine.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "jigsaw/JigsawGrid.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class BoardSlot;
class BoardSlotSpawner;
class IntVariable;
class MissionVariable;
class PlaySoundEvent;
class PuzzleBoardData;
class PuzzleBoardDataEvent;
class SoundData;

class BoardController : public SceneEntity {
 public:
  static constexpr int kBoardSize = 105;
  static constexpr float kBackgroundSeconds = 60;

  engine::AssetRef<PuzzleBoardData> boardData;
  engine::AssetRef<IntVariable> TotalPiece;
  engine::ObjectRef<BoardSlotSpawner> boardSlotSpawner;
  engine::AssetRef<PuzzleBoardDataEvent> onBoardSelectedEvent;
  engine::AssetRef<GameEvent> ClosePuzzleGamePopup;
  engine::AssetRef<PuzzleBoardDataEvent> notifyCompletePart;
  engine::AssetRef<IntGameEvent> updateProgressBar;
  engine::AssetRef<GameEvent> onLoadBackGroundImage;
  engine::AssetRef<GameEvent> sOLoadData;
  engine::AssetRef<IntGameEvent> onUpdateCorrectPiece;
  engine::AssetRef<GameEvent> onUpdateTotalPieceNumber;
  engine::AssetRef<GameEvent> onCompletePuzzleChapter;
  engine::AssetRef<IntGameEvent> on_reset_correct_piece;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> rightPlace;
  engine::ObjectRef<engine::RectTransform> tableRoot;
  engine::ObjectRef<engine::Text> backgroundTimerText;
  engine::ObjectRef<engine::Button> backgroundButton;
  engine::ObjectRef<engine::GameObject> slotsContainer;
  engine::AssetRef<MissionVariable> completeJigsawMission;
  engine::ObjectRef<engine::Image> tableImage;
  engine::ObjectRef<engine::Image> backGroundImage;
  float snapMaxDistance = 60;
  /// After a completion: the completion popup on the "Menu" manager.
  bool showCompletePopup = true;
  int CorrectCount = 0;

  void HandleSelect(PuzzleBoardData* board);
  void Init();
  void ResetCorrectPiece(int n) { CorrectCount = n; }
  void RebuildSlots();
  /// The slot whose centre is nearest to `p` (table-local), and its distance; none (and the largest
  /// float) without slots. The earlier slot wins a tie.
  BoardSlot* FindNearestSlotLocal(engine::Vec2 p, float& distance);
  /// Whether a drop `distance` table units from a slot centre is within reach.
  bool WithinReach(float distance) const;
  bool IsInsideTable(engine::Vec2 screen) const;
  void NotifyPieceCorrect(BoardSlot* slot);
  void RecountAndCheckComplete();
  void ApplyCompletedVisual();
  /// The completion sequence; runs once per showing of a board.
  void OnBoardCompleted();
  void ClearAllPiecesOnBoard();
  void ShowCompletion(PuzzleBoardData* board);
  void HandleActiveBackGroundImage();

  int SlotCount() const { return int(slots_.size()); }
  const std::vector<engine::Ref<BoardSlot>>& SlotsReadonly() const { return slots_; }
  std::unordered_set<std::string> GetPlacedIds() const;
  BoardSlot* GetSlotByGrid(GridPos g) const;
  bool TryGetPieceAtGrid(GridPos g, std::string& id) const;
  /// Every slot of the list holds a locked piece (and there is at least one slot).
  bool AllSlotsLocked() const;
  /// The board's name in headless report lines.
  std::string ReportName() const;
  /// The board controller of the play screen on show, if any (developer panel, autoplay).
  static BoardController* Current();

  void Tick() override;
  static void Reflect(engine::TypeBuilder<BoardController>& t);

 protected:
  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void DoDisable() override;
  void CleanUp() override;

 private:
  engine::Routine BackgroundCountdown(float seconds);
  void RefreshCentres();
  std::vector<engine::Ref<BoardSlot>> slots_;
  std::vector<engine::Vec2> centres_;  // slot centres in table space, by list index
  int centresLayoutRun_ = -1;
  bool completedThisShowing_ = false;
  engine::RoutineHandle backgroundRoutine_;
  Subscription selectSub_, backgroundSub_, resetSub_;
};

}  // namespace game
