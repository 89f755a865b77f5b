#pragma once
// The play popup's board tools. Each is an entity on the popup that waits for its own activation
// event: the full picture behind the board, a hint that puts one piece where it belongs, eight more
// pieces, the piece numbers for a while, and a reset that takes every piece off the board. The
// buttons, the stocks and the purchase live on the play popup and the tool popups; the tools only
// act. Every tool also keeps the board last selected.
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ButtonBase;
class BoardController;
class BoardSlot;
class IntVariable;
class PiecePuzzle;
class PuzzleBoardData;
class PuzzleBoardDataEvent;
class ScrollViewSlot;
class ScrollViewSpawner;

class ToolPuzzle : public SceneEntity {
 public:
  engine::ObjectRef<engine::RectTransform> tableRoot;
  engine::ObjectRef<engine::RectTransform> scrollViewContent;
  engine::AssetRef<PuzzleBoardDataEvent> onBoardSelectedEvent;
  engine::AssetRef<PuzzleBoardData> boardData;

  void HandleSelectedBoardData(PuzzleBoardData* board);
  static void Reflect(engine::TypeBuilder<ToolPuzzle>& t);

 protected:
  void ListenEvents() override;
  void StopListenEvents() override;
  /// Subscribes the tool's own activation event.
  virtual void ListenActivation() {}
  Subscription selectSub_, activeSub_;
};

class ToolShowBackGround : public ToolPuzzle {
 public:
  engine::AssetRef<GameEvent> onActiveShowBGTool;
  engine::AssetRef<GameEvent> onLoadBackGroundImage;

  void ActiveShowBackGroundTool();
  static void Reflect(engine::TypeBuilder<ToolShowBackGround>& t);

 protected:
  void ListenActivation() override;
};

class ToolHint : public ToolPuzzle {
 public:
  engine::AssetRef<GameEvent> onActiveHintTool;
  engine::AssetRef<IntVariable> hint;

  /// Puts one loose piece (a wrong one on the board first, else one of the tray) on its own cell and
  /// takes one hint from the stock; a hint that places nothing costs nothing. Returns whether it placed.
  bool ActiveHintTool();
  static void Reflect(engine::TypeBuilder<ToolHint>& t);

 protected:
  void ListenActivation() override;
};

class ToolMorePieces : public ToolPuzzle {
 public:
  engine::AssetRef<GameEvent> onActiveToolMorePieces;
  engine::AssetRef<IntVariable> piece;

  /// Eight more pieces in the wallet, dealt into the tray at once.
  void ActiveToolMorePieces();
  static void Reflect(engine::TypeBuilder<ToolMorePieces>& t);

 protected:
  void Initialize() override;
  void ListenActivation() override;

 private:
  engine::Ref<ScrollViewSpawner> tray_;
};

class ToolDisplayNumber : public ToolPuzzle {
 public:
  static constexpr float DURATION = 30;
  ToolDisplayNumber() { tick = true; }

  engine::AssetRef<BoolGameEvent> onActiveDisplayNumberTool;
  engine::AssetRef<BoolGameEvent> onShowPieceID;
  engine::ObjectRef<engine::Text> displayNumberTimerText;
  engine::ObjectRef<ButtonBase> button;

  /// Shows the numbers and (re)starts the countdown of DURATION seconds on unscaled time.
  void HandleActiveToolDisplay();
  /// Shows or hides the numbers of every board slot and piece.
  void ActiveToolDisplayNumber(bool on);
  bool IsCounting() const { return counting_; }
  /// "30s" for 29.2 seconds left: whole seconds rounded up.
  static std::string TimerText(double remaining);

  void Tick() override;
  static void Reflect(engine::TypeBuilder<ToolDisplayNumber>& t);

 protected:
  void Initialize() override;
  void ListenActivation() override;
  void DoDisable() override;

 private:
  void StopCountdown();
  engine::Ref<ScrollViewSpawner> tray_;
  engine::Ref<BoardController> board_;
  bool counting_ = false;
  double endTime_ = 0;
};

struct ResetCandidate {
  engine::Ref<PiecePuzzle> piece;
  engine::Ref<BoardSlot> prevSlot;
  bool wasLocked = false;
};

class ToolResetPieces : public ToolPuzzle {
 public:
  engine::AssetRef<GameEvent> onActiveResetPiecesTool;
  engine::AssetRef<IntVariable> total_piece;
  engine::AssetRef<IntGameEvent> onUpdateCorrectPiece;
  engine::AssetRef<IntGameEvent> on_reset_correct_piece;
  engine::AssetRef<GameEvent> on_update_total_piece_number;

  /// Takes every piece off the board into new tray slots; the correctly placed ones go back to
  /// `total_piece`. Returns how many pieces found a tray slot.
  int ActiveToolResetPieces();
  static void Reflect(engine::TypeBuilder<ToolResetPieces>& t);

 protected:
  void ListenActivation() override;

 private:
  engine::Ref<ScrollViewSpawner> tray_;
};

}  // namespace game
