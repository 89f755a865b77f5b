#pragma once
// JigsawTabView: the home screen's jigsaw tab. It lists the game's boards in play order (each with
// its picture, its progress and whether it is locked, being played or complete); an unlocked,
// unfinished board opens in the play popup. It also keeps the unlock chain: the first board is
// unlocked from the start, and a completed part is marked complete and unlocks the next one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class FeatureOpenEvent;
class FloatVariable;
class IntVariable;
class JigsawDataHandler;
class LocalizedText;
class PuzzleBoardData;
class PuzzleBoardDataEvent;
class PuzzleContainer;
class TrackingFeatureOpenAnalytics;

/// One row of the tab: a board's picture, name, progress and play button.
class JigsawBoardRow : public engine::Component {
 public:
  engine::ObjectRef<engine::Image> picture;
  engine::ObjectRef<LocalizedText> title;
  engine::ObjectRef<engine::Text> progress;
  engine::ObjectRef<engine::GameObject> lockedMark;
  engine::ObjectRef<engine::GameObject> completeMark;
  engine::ObjectRef<engine::Button> playButton;

  void Show(const PuzzleBoardData* board, int chapter, int part, int correct);
  static void Reflect(engine::TypeBuilder<JigsawBoardRow>& t);
};

class JigsawTabView : public engine::Component {
 public:
  engine::AssetRef<PuzzleContainer> container;
  engine::ObjectRef<JigsawDataHandler> dataHandler;
  engine::ObjectRef<engine::GameObject> rowTemplate;
  engine::ObjectRef<engine::GameObject> rowsParent;
  engine::AssetRef<PuzzleBoardDataEvent> notifyCompletePart;
  engine::AssetRef<GameEvent> updateUIChapterPage;
  engine::AssetRef<GameEvent> onNextChapter;
  engine::AssetRef<FeatureOpenEvent> featureOpenEvent;
  engine::AssetRef<TrackingFeatureOpenAnalytics> trackingFeatureOpenAnalytics;
  engine::AssetRef<IntVariable> featureOpenIndex;
  engine::AssetRef<FloatVariable> featureDurationPlay;
  std::string placement = "menu";

  /// Rebuilds the rows from the boards' stored state.
  void Refresh();
  /// Opens the board at `index` of the play order when it is unlocked and not complete.
  bool Play(int index);
  /// A part was completed: the container's completion chain for the chapter that lists it.
  void HandleOnCompletePart(PuzzleBoardData* board);
  /// Opens the first unlocked, incomplete board (the completion popup's Next).
  bool PlayNext();
  /// The row objects, in play order.
  const std::vector<engine::Ref<JigsawBoardRow>>& Rows() const { return rows_; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(engine::TypeBuilder<JigsawTabView>& t);

 private:
  std::vector<engine::Ref<JigsawBoardRow>> rows_;
  std::vector<int> clickIds_;
  Subscription completeSub_, refreshSub_, nextSub_;
};

}  // namespace game
