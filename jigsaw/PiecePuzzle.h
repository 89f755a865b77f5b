#pragma once
// PiecePuzzle: one jigsaw piece on the play screen. It lies in a tray slot or on a board slot (both
// holders). A drag from the tray must pass a gate first: a mostly sideways swipe scrolls the tray
// instead, and a piece lifts only on a mostly upward drag. On release it snaps to the nearest board
// slot within reach, swaps with a wrong piece lying there, goes back where it came from, or, dragged
// off the board, returns to the tray. A piece whose grid cell is its slot's locks and is counted.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "engine/ui/PointerEvents.h"
#include "jigsaw/PuzzleBoardData.h"

namespace engine {
class CanvasGroup;
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace game {

class BoardController;
class BoardSlot;
class IHolder;
class PlaySoundEvent;
class ScrollViewSlot;
class ScrollViewSpawner;
class SoundData;

class PiecePuzzle : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IDragFilter {
 public:
  PieceData pieceData;
  engine::AssetRef<PlaySoundEvent> playSoundEvent;
  engine::AssetRef<SoundData> placePiece;
  engine::ObjectRef<engine::Image> image;
  engine::Vec2 scaleImageWhenCorrect{1, 1};
  engine::ObjectRef<engine::GameObject> border;
  engine::ObjectRef<BoardController> table;
  engine::ObjectRef<ScrollViewSpawner> scrollviewSpawner;
  engine::ObjectRef<engine::RectTransform> dragLayer;
  engine::ObjectRef<engine::GameObject> wrongRing;
  engine::ObjectRef<engine::Text> pieceID;
  engine::ObjectRef<engine::RectTransform> rect;
  engine::ObjectRef<engine::CanvasGroup> group;
  engine::Vec2 scaleWhenDrag{0.9f, 0.9f};
  engine::Vec2 dragOffsetLocal{0, 200};
  float minDragStartDist = 10;
  float verticalBias = 1.1f;
  bool requireUpward = true;

  void SetData(const PieceData& data);
  void Lock();
  void Unlock();
  bool IsLocked() const { return locked_; }
  bool IsDragging() const { return dragging_; }
  void ShowWrongRing(bool on);
  bool IsWrongRingShown() const;
  /// Decides correctness on a holder: on a board slot of the piece's own cell it locks and tells the
  /// board; on a wrong board slot it shows the ring and the slot's alert.
  void ValidatePlacement(IHolder* holder);
  void RevalidateOnHolder() { ValidatePlacement(Holder()); }
  void SetHoverSlot(BoardSlot* slot);
  BoardSlot* HoverSlot() const;
  void ReturnToInventoryNewSlot(engine::Vec2 releaseScreen);
  void SafeRestoreAfterDragOrReturn(bool returnToPrev);
  void SetActivePieceID(bool on);
  bool IsInScrollView() const;
  /// Makes a restored, unlocked piece draggable again.
  void ResetDraggable(bool showRing);
  /// The tray layout positions the piece (false while it is dragged).
  void SetLayoutParticipation(bool participates);

  IHolder* Holder() const;
  IHolder* CurrentHolder() const { return Holder(); }
  /// The parent and anchored position the piece had when its drag started.
  engine::GameObject* DefaultParent() const { return prevParent_.Get(); }
  engine::Vec2 DefaultAnchored() const { return prevAnchored_; }
  void SetCurrentHolder(IHolder* h);
  engine::RectTransform* Rect() const;
  void SetSpawner(ScrollViewSpawner* s);
  bool IsAlive() const { return !IsDestroyed() && !gameObject()->IsDestroyed(); }

  static float ScaleFactorToMatch(const engine::RectTransform* from, const engine::RectTransform* to);
  /// Where the displayed piece is relative to the finger, in screen pixels.
  engine::Vec2 Offset_LocalDrag_to_Screen() const;
  engine::Vec2 Offset_LocalDrag_to_LocalTable() const;

  /// The tray gate for a pointer travel `d` (screen pixels, y down): 1 piece drag, 0 refused,
  /// -1 a tray scroll.
  int Gate(engine::Vec2 d) const;

  bool WantsDrag(const engine::PointerEventData& e) const override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<PiecePuzzle>& t);

 private:
  void SetGroup(bool blocks, bool interactable);
  engine::ScrollRect* TrayScroll() const;
  BoardSlot* AsBoardSlot(IHolder* h) const;
  ScrollViewSlot* AsTraySlot(IHolder* h) const;
  IHolder* ResolveHolder(engine::Component* c) const;
  engine::Component* HolderComponent(IHolder* h) const;
  void DropOn(BoardSlot* target, engine::Vec2 dropScreen);

  engine::Ref<engine::Component> holder_;
  engine::Ref<engine::Component> dragStartHolder_;
  engine::Ref<ScrollViewSlot> dragStartScrollSlot_;
  engine::Ref<BoardSlot> dragStartBoardSlot_;
  engine::Ref<BoardSlot> hoverSlot_;
  engine::Ref<engine::ScrollRect> cachedScrollView_;
  engine::Ref<engine::RectTransform> cachedInventoryContent_;
  engine::Ref<engine::GameObject> prevParent_;
  engine::Vec2 prevAnchored_{};
  engine::Vec2 prevLocalScale_{1, 1};
  engine::Vec2 prevSizeDelta_{};
  engine::Vec2 pressScreenPos_{};
  bool locked_ = false;
  bool dragging_ = false;
  bool gateEvaluated_ = false;
  bool allowPieceDrag_ = false;
};

}  // namespace game
