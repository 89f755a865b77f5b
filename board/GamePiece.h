#pragma once
// The scene side of board pieces: GamePiece (the pointer target, forwarding to its board),
// MovablePiece (the interpolated move toward a cell), ColorPiece (the colour's sprite),
// ClearablePiece (the break clip and its timing), and the multi-cell item with its movement.
#include <string>
#include <vector>

#include "board/BoardEvents.h"
#include "board/BoardTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/reflect/Registry.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "shell/input/InputPointerManager.h"

namespace engine {
class SpriteRenderer;
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class ElementPiece;
class GameGrid;
class MissionVariable;
class PlaySoundEvent;
class SoundData;

class MovablePiece;
class ColorPiece;
class ClearablePiece;

/// The colliders of a piece's object, found once and looked for again only when the object's
/// parts change (a piece switches them at every move and every landing).
class PieceColliders {
 public:
  const std::vector<engine::Collider2D*>& Of(engine::GameObject* o);
  void SetEnabled(engine::GameObject* o, bool on) {
    for (engine::Collider2D* c : Of(o)) SetEnabled(c, on);
  }
  /// The object's parts were given new ids (a kept view): the list is kept when its colliders are
  /// still the object's own.
  void Renamed(const engine::GameObject* o);

 private:
  static void SetEnabled(engine::Collider2D* c, bool on);
  std::vector<engine::Collider2D*> list_;
  std::vector<engine::ObjectId> ids_;
  size_t components_ = size_t(-1);
};

/// Every board piece's component: its cell and kind as the board model sees them.
class GamePiece final : public engine::Component, public IPointerInputHandler {
 public:
  /// Raised with the piece on every press, before the board decides whether it starts a drag.
  engine::AssetRef<PieceSelectEvent> onPieceSelect;
  /// On this event the piece looks for a blocker over it.
  engine::AssetRef<GameEvent> onCheckBlockEvent;
  /// Prefab key of the marker shown while the piece is pressed; empty: none.
  std::string selectTemplate;
  int score = 0;
  PieceType _type = PieceType::Normal;

  /// Finds the first blocker among the colliders at the piece's position and follows its break.
  void GetBlock();
  /// The blocker broke: with IsClearWhenBreak the piece is cleared and its cell emptied.
  void OnBlockBreak();
  /// The blocker over the piece, or null (also once the blocker is gone).
  IBlocker* Blocker() const;
  void OnEnable() override;
  void OnDisable() override;

  int X() const;
  int Y() const;
  PieceType Type() const { return _type; }
  GameGrid* GameGridRef() const { return grid_; }
  PieceHandle Handle() const { return handle_; }
  /// The element object the piece carries, or null.
  ElementPiece* Element() const;
  /// Takes the piece into the board; finds its movable, colour and clearable parts once.
  void Init(PieceHandle h, GameGrid* grid, PieceType type);
  MovablePiece* Movable() const { return movable_; }
  ColorPiece* Color() const { return color_; }
  ClearablePiece* Clearable() const { return clearable_; }
  /// Sets the alpha of the piece's sprites, keeping their colour.
  void SetPieceAlpha(float alpha);
  /// Lifts every sprite of the piece to the highlight layer's order; `HighlightOff` restores them.
  void HighlightOn(int highlightSortingOrder);
  void HighlightOff();
  /// Forgets the board, the cell and every state of play, for a view kept to be reused.
  void ResetForReuse();

  void OnPointerEnter(engine::Vec2 position) override;
  void OnPointerDown(engine::Vec2 position) override;
  void OnPointerDrag(engine::Vec2 position) override;
  void OnPointerUp(engine::Vec2 position) override;

  static void Reflect(engine::TypeBuilder<GamePiece>& t);

 private:
  PieceHandle handle_;
  GameGrid* grid_ = nullptr;
  MovablePiece* movable_ = nullptr;
  ColorPiece* color_ = nullptr;
  ClearablePiece* clearable_ = nullptr;
  bool isHighlighted_ = false;
  std::vector<int> originalLayers_;
  engine::Ref<engine::GameObject> selectInstance;
  engine::ObjectId blockerObject_;
  IBlocker* blocker_ = nullptr;
  Subscription blockerBreak_, checkBlock_;
};

/// Moves its object toward a target over a time, linearly; the collider is off while it moves and
/// comes on again where the piece lands. A brick that lands over objects of the scene (they fell
/// into the opened cell) does not close around them: until no dynamic body overlaps it, it stays
/// on `openLayer`, which the stream passes through (the scene's layer matrix says so), so they go
/// on falling instead of being wedged between two bricks; it can be pressed meanwhile.
class MovablePiece final : public engine::Component {
 public:
  /// The physics layer of a landed brick that objects still overlap; without such a layer the
  /// brick keeps its collider off until they have left.
  std::string openLayer = "BoardOpen";

  bool IsMoving() const { return isMoving_; }
  /// True while the piece has landed but waits for objects to leave its cell.
  bool IsWaitingToClose() const { return waitingToClose_; }
  /// Starts a move to `localTarget` (in the board's space) over `time` seconds.
  void MoveToLocal(engine::Vec2 localTarget, float time);
  /// Back to a piece at rest, for a view kept to be reused.
  void ResetForReuse();
  void Update() override;
  static void Reflect(engine::TypeBuilder<MovablePiece>& t);

 private:
  /// Switches the colliders on; while a dynamic body lies inside the piece's cell, on the open
  /// layer.
  void TryClose();
  void SetLayer(int layer);

  PieceColliders colliders_;
  bool isMoving_ = false;
  bool waitingToClose_ = false;
  int ownLayer_ = -1;  // the layer before the brick opened
  int openLayerIndex_ = -1;
  int waitFrames_ = 0;
  engine::Vec2 start_{}, end_{};
  float time_ = 0, t_ = 0;
};

/// Shows the piece's colour.
class ColorPiece final : public engine::Component {
 public:
  int _color = 0;
  void SetColor(int color);
  void SetNoColor();
  static void Reflect(engine::TypeBuilder<ColorPiece>& t);
};

/// The timing of a piece's break; the board reads it from the template. While breaking the piece
/// shrinks away over its clip.
class ClearablePiece final : public engine::Component {
 public:
  /// The piece's collider, switched off at the break; unset: every collider of the piece.
  engine::ObjectRef<engine::Collider2D> col2D;
  /// Where the break effect shows (unset: the piece itself).
  engine::ObjectRef<engine::GameObject> fxBreakTransform;
  float timeDelayClear = 0.5f;
  float clipLength = 0.8f;
  /// The break sound, played through `sfxPlayEvent` when the clear starts. A clear in a cascade
  /// (the board clearing again after its refill) plays the cascade's entry of `soundBreakCombo`
  /// instead, each a little higher, when the list has one.
  engine::AssetRef<PlaySoundEvent> sfxPlayEvent;
  engine::AssetRef<SoundData> soundBreak;
  std::vector<engine::AssetRef<SoundData>> soundBreakCombo;
  engine::AssetRef<MissionVariable> breakTotalBrickMission;
  engine::AssetRef<MissionVariable> breakRedBrickMission;
  engine::AssetRef<MissionVariable> breakGreenBrickMission;
  /// Raised per broken coloured piece with its position and colour.
  engine::AssetRef<OnPieceClearableEvent> onPieceClearableEvent;
  bool IsBeingCleared() const { return clearing_; }
  /// `cascade`: the board's clear passes before this one since its last move (0: the move's own).
  void StartClear(int cascade = 0);
  void OnBreak();
  /// Back to a piece not being cleared, for a view kept to be reused.
  void ResetForReuse();
  void Update() override;
  static void Reflect(engine::TypeBuilder<ClearablePiece>& t);

 private:
  void ShowBreakFx(int color);
  PieceColliders colliders_;
  bool clearing_ = false;
  float t_ = 0;
  engine::Vec2 baseScale_{1, 1};
};

/// A multi-cell item: its size and the template of its cell pieces. Its rigid body is kinematic
/// on the board and dynamic once the item has left it.
class GroupPiece : public engine::Component {
 public:
  int sizeX = 2, sizeY = 2;
  std::string _pieceTemplate;
  int SizeX() const { return sizeX; }
  int SizeY() const { return sizeY; }
  void Init(int item, GameGrid* grid);
  /// The item leaves the board: it is re-parented into the scene and falls.
  void OutGird();
  int Item() const { return item_; }
  static void Reflect(engine::TypeBuilder<GroupPiece>& t);

 private:
  int item_ = -1;
  GameGrid* grid_ = nullptr;
};

/// Moves an item toward its head cell over a time.
class MovableGroupPiece : public engine::Component {
 public:
  void MoveToLocal(engine::Vec2 localTarget, float time);
  void Stop() { moving_ = false; }
  void Update() override;
  static void Reflect(engine::TypeBuilder<MovableGroupPiece>&) {}

 private:
  bool moving_ = false;
  engine::Vec2 start_{}, end_{};
  float time_ = 0, t_ = 0;
};

}  // namespace game
