#pragma once
// The booster lesson levels. Each hides its booster's button until the right moment, then shows it
// with its guided free use (BoosterLevelTutorial.ShowTutorial); a lesson is done once its level has
// been won. The bomb lesson starts when the first spawned object reaches a zone and marks the
// pieces to blow up; the shuffle lesson follows the board tutorial and swaps in a prepared board;
// the time lesson starts after a few seconds. SwapLevelTool swaps boards after the first shuffle.
#include <string>
#include <vector>

#include "board/tutorials/LevelTutorial.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "framework/entity/SceneEntity.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "gameplay/LevelBase.h"

namespace game {

class GameGrid;
class TriggerRelay;

class BoosterLevelTutorial : public SceneEntity {
 public:
  engine::AssetRef<LevelWinEvent> levelWinEvent;
  engine::AssetRef<GameEvent> showTutorialEvent;
  engine::AssetRef<BoolGameEvent> showButtonEvent;
  engine::AssetRef<BoolVariable> showTutorialComplete;
  float timeDelayShow = 0.5f;
  engine::Vec2 boradPosition{0, -125};
  engine::AssetRef<BoardPositionGameEvent> onChangeBoardPosition;

  bool IsDone() const { return showTutorialComplete && showTutorialComplete->GetValue(); }
  virtual void ShowTutorial();

  void Initialize() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BoosterLevelTutorial>& t);

 protected:
  engine::TweenHandle delay_;

 private:
  void OnLevelWin(const LevelWinInfo&);
  bool buttonHidden_ = false;
};

class BombLevelTutorial : public BoosterLevelTutorial {
 public:
  engine::ObjectRef<TriggerRelay> triggerZone;
  uint32_t targetLayer = 0xffffffffu;
  std::vector<engine::ObjectRef<GameGrid>> listGrid;
  engine::ObjectRef<GameGrid> grid;
  engine::ObjectRef<engine::GameObject> hand;
  std::vector<TutorialCell> listPiecePos;
  engine::AssetRef<PieceSelectEvent> pieceSelectEvent;

  /// The bomb's use started (bound to the bomb's start-of-use event).
  void OnBombUse();
  /// The bomb lesson waiting for a press on one of its marked pieces now, if any.
  static BombLevelTutorial* Showing();
  const std::vector<engine::Ref<GamePiece>>& MarkedPieces() const { return marked_; }
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<BombLevelTutorial>& t);

 private:
  void OnEnter(engine::Collider2D* other);
  void OnPieceSelect(GamePiece* const& piece);
  /// Shows the hand on the marked pieces and holds the game once every board has settled.
  void PointAtMarked();
  void PointAtMarkedSoon(float delay);
  /// The game goes on: the boards free, the hand hidden.
  void Release();
  std::vector<engine::Ref<GamePiece>> marked_;
  Subscription enter_;
  bool isUseFree_ = false;
  TutorialTimeHold hold_;
};

class SwapLevelTutorial : public BoosterLevelTutorial {
 public:
  engine::ObjectRef<LevelTutorial> tutorial;
  float timeSwap = 0.3f;
  engine::ObjectRef<GameGrid> grid;
  engine::ObjectRef<GameGrid> gridSwap;

  void OnSwapUsing();
  void Initialize() override;
  static void Reflect(engine::TypeBuilder<SwapLevelTutorial>& t);

 private:
  bool isUseFree_ = false;
};

class TimeLevelTutorial : public BoosterLevelTutorial {
 public:
  float timeShowWarring = 5;
  void DoEnable() override;
  void DoDisable() override;
  static void Reflect(engine::TypeBuilder<TimeLevelTutorial>& t);

 private:
  DelayHandle wait_;
};

class SwapLevelTool : public engine::Component {
 public:
  float timeSwap = 0.3f;
  std::vector<engine::ObjectRef<GameGrid>> grids;
  std::vector<engine::ObjectRef<GameGrid>> gridSwaps;

  void OnSwapUsing();
  static void Reflect(engine::TypeBuilder<SwapLevelTool>& t);

 private:
  bool isFirstUse_ = false;
};

}  // namespace game
