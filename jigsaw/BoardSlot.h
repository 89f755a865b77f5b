#pragma once
// BoardSlot: one cell of the jigsaw board. It holds at most one piece; it refuses a piece only
// while a locked (correct) piece sits on it, so a wrong piece can be swapped out. Its tint image
// darkens while a dragged piece hovers over it empty; its alert shows while a wrong piece sits here;
// its number label (the trailing digits of the slot id) shows while the numbers tool is on.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "jigsaw/IHolder.h"
#include "jigsaw/JigsawGrid.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BoardController;

class BoardSlot : public engine::Component, public IHolder {
 public:
  engine::ObjectRef<engine::RectTransform> rect;
  engine::ObjectRef<engine::Image> stateTarget;
  engine::ObjectRef<engine::Image> alterWrongPos;
  engine::ObjectRef<engine::Text> slotId;
  float hoverAmount = 0.35f;
  engine::ObjectRef<BoardController> boardController;
  engine::AssetRef<BoolGameEvent> activeSlotText;
  GridPos gridPos;
  std::string SlotIdValue;
  float pieceScale = 1;

  // IHolder
  engine::RectTransform* Rect() const override;
  bool IsOccupied() const override;
  PiecePuzzle* Occupant() const override;
  bool CanAccept(PiecePuzzle* piece) const override;
  void Place(PiecePuzzle* piece, bool setAnchored) override;
  void Remove(PiecePuzzle* piece) override;

  game::GridPos GetGridPos() const { return gridPos; }
  void SetGridPos(game::GridPos g) { gridPos = g; }
  void InitId(const std::string& id);
  void SetActiveBoardSlot(bool on);
  void ShowAlert(bool on);
  void SetHover(bool on);
  bool IsHover() const { return isHover_; }
  void RefreshVisual();

  /// The slot number of a slot id: its trailing decimal digits ("" when it ends otherwise); an empty
  /// id is kept as it is.
  static std::string SlotNumberOf(const std::string& id);
  /// The tint of a slot: `base` moved towards opaque black by `amount` (clamped to 0..1) while
  /// hovered and empty, else `base`.
  static engine::Color TintOf(engine::Color base, float amount, bool hovered, bool occupied);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<BoardSlot>& t);

 private:
  void Capture();
  engine::Ref<PiecePuzzle> occupant_;
  bool isHover_ = false;
  engine::Color baseColor_ = engine::Color::White();
  bool inited_ = false;
  Subscription slotTextSub_;
};

}  // namespace game
