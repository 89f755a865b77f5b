#pragma once
// In-level guides. LevelTutorial freezes the board but for a few marked pieces, highlights them and
// shows a text until one is pressed; it shows until the level is won once, only once the board has
// settled, and never freezes a board without a marked piece. LevelTutorialUIManager is its text
// panel; BoosterTutorialManager the pointing hand of a booster's guided first use. While a guide is
// on screen game time stands still but pointer input goes on, so the guide can be dismissed.
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "engine/ui/Text.h"
#include "framework/runner/Subscription.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/DelayHandle.h"
#include "gameplay/LevelBase.h"

namespace game {

class GameGrid;
class GamePiece;
class LocalizedText;

/// A board position raised to the tutorials (its asset type is named "Vector2DGameEvent").
class BoardPositionGameEvent : public GameEventBase<engine::Vec2> {};

struct BoosterTutorialInfo {
  std::string desc;
  engine::Vec2 position{};
};
class BoosterTutorialStartEvent : public GameEventBase<BoosterTutorialInfo> {};

/// Game time stops while any guide is shown (nested guides count); pointer input still runs.
class TutorialTime {
 public:
  static void Hold();
  static void Release();
  static int Holds() { return holds_; }

 private:
  static inline int holds_ = 0;
  static inline float scale_ = 1;
};

/// One owner's share of the tutorial time hold: taken at most once, given back at most once.
class TutorialTimeHold {
 public:
  void Take() {
    if (held_) return;
    held_ = true;
    TutorialTime::Hold();
  }
  void Drop() {
    if (!held_) return;
    held_ = false;
    TutorialTime::Release();
  }
  bool Held() const { return held_; }

 private:
  bool held_ = false;
};

struct TutorialCell {
  int x = 0, y = 0;
};

class LevelTutorial : public SceneEntity {
 public:
  LevelTutorial() { tick = true; }

  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<GameGrid> gameGrid;
  std::vector<TutorialCell> listPiecePos;
  float timeDelayShow = 0.5f;
  std::string desc;
  engine::Vec2 boradPosition{0, -125};
  engine::AssetRef<StringGameEvent> onShowLevelTutorial;
  engine::AssetRef<GameEvent> onHideLevelTutorial;
  engine::AssetRef<BoolGameEvent> onChangeInputEvent;
  engine::AssetRef<BoardPositionGameEvent> onChangeBoardPosition;
  /// Every press on a board piece (the marked pieces dismiss the guide).
  engine::AssetRef<PieceSelectEvent> pieceSelectEvent;
  engine::AssetRef<LevelWinEvent> onLevelWin;
  /// Called when the player has pressed a marked piece.
  std::vector<std::function<void()>> OnHideTutorialEvent;

  bool IsShowed() const;
  bool IsShowing() const { return showing_; }
  /// The board tutorial on screen now, if any (automated play presses its first marked piece).
  static LevelTutorial* Showing();
  const std::vector<engine::Ref<GamePiece>>& MarkedPieces() const { return listPieces_; }
  void OnLevelWin();

  void Initialize() override;
  void Tick() override;
  void DoEnable() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<LevelTutorial>& t);

 private:
  void Show();
  void Hide();
  void OnPieceSelect(GamePiece* const& piece);
  void OnLevelWinEvent(const LevelWinInfo&) { OnLevelWin(); }
  DelayHandle delayShow_;
  std::vector<engine::Ref<GamePiece>> listPieces_;
  bool waiting_ = false;  // the delay ran out; showing once the board settles
  bool showing_ = false;
};

class LevelTutorialUIManager : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<engine::GameObject> bg;
  engine::ObjectRef<LocalizedText> txtDesc;
  engine::AssetRef<StringGameEvent> onShowLevelTutorial;
  engine::AssetRef<GameEvent> onHideLevelTutorial;
  engine::AssetRef<BoardPositionGameEvent> onChangeBoardPosition;

  void Awake() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<LevelTutorialUIManager>& t);

 private:
  void OnShow(const std::string& desc);
  void OnHide();
  void OnMove(const engine::Vec2& position);
  TutorialTimeHold hold_;
};

class BoosterTutorialManager : public SceneEntity {
 public:
  engine::ObjectRef<engine::GameObject> broad;
  engine::ObjectRef<engine::GameObject> broadDesc;
  engine::ObjectRef<engine::GameObject> hand;
  engine::ObjectRef<LocalizedText> txtDesc;
  engine::AssetRef<BoosterTutorialStartEvent> startEvent;
  engine::AssetRef<GameEvent> hideEvent;
  engine::AssetRef<BoardPositionGameEvent> onChangeBoardPosition;

  bool IsShowing() const { return hold_.Held(); }
  void Initialize() override;
  void CleanUp() override;
  static void Reflect(engine::TypeBuilder<BoosterTutorialManager>& t);

 private:
  void OnStart(const BoosterTutorialInfo& info);
  void OnHide();
  void OnMove(const engine::Vec2& position);
  TutorialTimeHold hold_;
};

}  // namespace game

#include "shell/services/RecordCodec.h"

namespace engine {
template <>
struct Codec<game::TutorialCell> : game::RecordCodec<game::TutorialCell, Codec<game::TutorialCell>> {
  using R = game::TutorialCell;
  static auto Fields() { return std::make_tuple(game::F("x", &R::x), game::F("y", &R::y)); }
};
}  // namespace engine
