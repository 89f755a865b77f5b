#pragma once
// ScrollViewSlot: one slot of the piece tray, holding at most one piece. A slot emptied by a drag
// hides itself and asks the tray's controller to close the row up at the end of the frame.
#include "engine/core/Component.h"
#include "engine/reflect/FieldTypes.h"
#include "jigsaw/IHolder.h"

namespace game {

class ScrollViewController;

class ScrollViewSlot : public engine::Component, public IHolder {
 public:
  engine::ObjectRef<engine::RectTransform> rect;
  engine::ObjectRef<ScrollViewController> controller;
  float pieceScale = 1;
  int Index = 0;

  engine::RectTransform* Rect() const override;
  bool IsOccupied() const override { return Occupant() != nullptr; }
  PiecePuzzle* Occupant() const override;
  bool CanAccept(PiecePuzzle*) const override { return true; }
  void Place(PiecePuzzle* piece, bool resetPosition) override;
  void Remove(PiecePuzzle* piece) override;

  void NotifySlotEmptied();
  void DetachOccupant() { occupant_.Reset(); }
  void BindIndex(int i) { Index = i; }
  void BindController(ScrollViewController* c);

  static void Reflect(engine::TypeBuilder<ScrollViewSlot>& t);

 private:
  engine::Ref<PiecePuzzle> occupant_;
};

}  // namespace game
