#pragma once
// PuzzleGamePlay: the popup in which the player assembles one jigsaw board: the board above the
// piece tray, the progress bar with the milestone chests and the chapter title. It is shown on the
// "Menu" manager with the board's save handler (JigsawDataHandler*) as its data; on the way in it
// wires board, tray and handler together and starts the restore, on the way out it saves and
// reports the feature's use. While it shows a board it also saves that board when the application
// loses the focus or quits.
#include <cstdint>
#include <string>

#include "engine/reflect/FieldTypes.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "shell/popups/PopupBase.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class BoardController;
class FeatureCloseEvent;
class FloatVariable;
class IntVariable;
class JigsawDataHandler;
class LocalizedText;
class PuzzleBoardData;
class PuzzleBoardDataEvent;
class PuzzleGamePlayReward;
class ScrollViewSpawner;
class TrackingFeatureCloseAnalytics;

class PuzzleGamePlay : public PopupUI {
 public:
  engine::ObjectRef<ScrollViewSpawner> scrollViewSpawner;
  engine::ObjectRef<BoardController> boardController;
  engine::ObjectRef<engine::ScrollRect> scroll;
  engine::ObjectRef<PuzzleGamePlayReward> puzzleGamePlayReward;
  engine::AssetRef<IntVariable> piece;
  engine::AssetRef<IntVariable> totalPiece;
  engine::AssetRef<IntVariable> morePieces;
  engine::AssetRef<IntVariable> hint;
  engine::ObjectRef<engine::Text> hintQuantity;
  engine::ObjectRef<engine::Text> morePiecesQuantity;
  engine::ObjectRef<LocalizedText> titleChapter;
  engine::AssetRef<GameEvent> onActiveMorePiecesTool;
  engine::AssetRef<GameEvent> onActiveHintTool;
  engine::AssetRef<IntGameEvent> onAddQuantityTool;
  engine::AssetRef<PuzzleBoardDataEvent> onBoardSelectedEvent;
  engine::AssetRef<GameEvent> onUpdateTotalPieceNumber;
  engine::AssetRef<GameEvent> ClosePuzzleGamePopup;
  engine::AssetRef<IntGameEvent> onUpdateTotalPiece;
  engine::AssetRef<IntGameEvent> onResetCorrectCount;
  engine::AssetRef<GameEvent> UpdateUIChapterPage;
  engine::AssetRef<TrackingFeatureCloseAnalytics> trackingFeatureCloseAnalytics;
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  engine::AssetRef<FeatureCloseEvent> featureCloseEvent;
  engine::AssetRef<GameEvent> onHideBannerAdEvent;
  int hintAmount = 3;
  int morePuzzleAmount = 1;

  JigsawDataHandler* jigsawDataHandler() const;
  PuzzleBoardData* CurrentBoard() const;
  /// The chapter number a board asset's name gives ("ChapterSprite12_Board3" -> 12), 1 otherwise.
  static int ChapterNumberOf(const std::string& name);
  void SetChapterTitle(const PuzzleBoardData* board);
  void UpdateTextQuantity();
  void RequestLoadInt(IntVariable* v);
  /// A bought tool: 2 more pieces (used at once), 1 hints; stored at once.
  void HandleAddToolReward(int tool);
  /// Uses one more-pieces stock: 8 more pieces owned, dealt by the more-pieces tool.
  void AddPieceToUser();
  /// The five tool buttons: the full picture and the numbers are always bought; the hint and more
  /// pieces use their stock, and are bought when it is empty; the reset asks first.
  void OnBackgroundBtnClicked();
  void OnHintBtnClicked();
  void OnMorePieceBtnClicked();
  void OnDisplayNumberBtnClicked();
  void OnResetPieceBtnClicked();
  /// Saves, reports and closes (once per showing).
  void Close() override;
  /// The popup on show with a board, if any.
  static PuzzleGamePlay* Showing();

  static void Reflect(engine::TypeBuilder<PuzzleGamePlay>& t);

 protected:
  void Initialize() override;
  void ListenEvents() override;
  void StopListenEvents() override;
  void BeforeShow(const std::any& data) override;
  void AfterDismissed() override;
  void CleanUp() override;

 private:
  void SaveIfShowing();
  template <typename P>
  void ShowToolPopup(std::any data);
  engine::Ref<JigsawDataHandler> handler_;
  engine::AssetRef<PuzzleBoardData> currentBoard_;
  bool addingPieces_ = false;
  bool closing_ = false;
  bool showing_ = false;
  Subscription closeSub_, toolSub_, focusSub_, quitSub_;
};

}  // namespace game
