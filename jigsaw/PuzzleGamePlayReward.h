#pragma once
// PuzzleGamePlayReward: the board's progress bar ("{count}/105" and a fill) with its three
// milestone chests, and the owned-piece counter (`total_piece`) when it belongs to the play popup.
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ChestMilestone;
class IntVariable;
class JigsawDataHandler;
class PuzzleBoardData;

class PuzzleGamePlayReward : public SceneEntity {
 public:
  static constexpr int TOTAL_PIECES = 105;

  engine::ObjectRef<engine::GameObject> progressBar;
  engine::ObjectRef<engine::Image> loadingProgress;
  engine::ObjectRef<engine::Text> percentText;
  engine::ObjectRef<engine::Text> puzzlePieceOwnedText;
  engine::AssetRef<IntVariable> TotalPiece;
  engine::ObjectRef<engine::GameObject> OwnedPuzzleUI;
  engine::ObjectRef<JigsawDataHandler> jigsawDataHandler;
  std::vector<engine::ObjectRef<ChestMilestone>> chests;
  engine::AssetRef<GameEvent> onUpdateTotalPieceNumber;
  engine::AssetRef<IntGameEvent> onUpdateCorrectPiece;
  engine::AssetRef<BoolGameEvent> onConfigProgressBar;
  int correctPiece = 0;
  bool isGamePlay = false;

  void HandleUpdateProgressBar(int n);
  void HandleUpdateByData(int n) { HandleUpdateProgressBar(n); }
  void HandleConfigProgressBar(bool on);
  void HandleUpdateTotalPieceQuantity() { UpdateText(); }
  void UpdateText();
  /// Loads a board's saved count into the chests and the bar.
  void ConfigureForNewBoard(const PuzzleBoardData* board);
  /// The chest of a milestone, if the bar has one.
  ChestMilestone* ChestAt(int atPoint) const;

  static void Reflect(engine::TypeBuilder<PuzzleGamePlayReward>& t);

 protected:
  void DoEnable() override;
  void ListenEvents() override;
  void StopListenEvents() override;

 private:
  Subscription totalSub_, countSub_, configSub_;
};

}  // namespace game
