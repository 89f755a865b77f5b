/*
 * Links a tray slot and its piece from both sides: Place records the occupant, fits the piece
 * under the slot's rect and then tells the piece who holds it. Remove drops only the slot's side
 * of the link. An emptied slot requests a compaction and hides itself, and being hidden is enough
 * for the controller to remove it in that pass.
 */
#include "jigsaw/ScrollViewSlot.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/ScrollViewController.h"

namespace game {

engine::RectTransform* ScrollViewSlot::Rect() const {
  if (auto* r = rect.Get()) return r;
  return GetComponent<engine::RectTransform>();
}

PiecePuzzle* ScrollViewSlot::Occupant() const { return occupant_.Get(); }

void ScrollViewSlot::Place(PiecePuzzle* piece, bool resetPosition) {
  if (!piece) return;
  occupant_ = engine::Ref<PiecePuzzle>(piece);
  // A slot hidden by NotifySlotEmptied must be shown again, or the pending compaction would remove
  // it with its new piece.
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (engine::RectTransform* target = Rect(); target && piece->Rect()) {
    jigsaw_ui::Reparent(piece->gameObject(), target->gameObject(), false);
    piece->gameObject()->transform().SetLocalRotation(0);
    piece->gameObject()->transform().SetLocalScale({pieceScale, pieceScale});
    jigsaw_ui::Centre(piece->Rect());
    if (resetPosition) piece->Rect()->SetAnchoredPosition({0, 0});
  }
  spdlog::debug("[Inventory] Place piece into slot #{}", Index);
  piece->SetCurrentHolder(this);
  piece->ShowWrongRing(false);
}

void ScrollViewSlot::Remove(PiecePuzzle* piece) {
  // The comparison keeps a late Remove for a former occupant from emptying a slot that has since
  // been refilled.
  if (piece && Occupant() == piece) occupant_.Reset();
}

void ScrollViewSlot::BindController(ScrollViewController* c) { controller.Set(c); }

void ScrollViewSlot::NotifySlotEmptied() {
  // A running compaction already removes and renumbers slots, so none is requested from inside it.
  if (ScrollViewController::IsCompacting()) return;
  if (auto* c = controller.Get()) c->RequestCompact();
  gameObject()->SetActive(false);
}

void ScrollViewSlot::Reflect(engine::TypeBuilder<ScrollViewSlot>& t) {
  t.Field("rect", &ScrollViewSlot::rect)
      .Field("controller", &ScrollViewSlot::controller)
      .Field("pieceScale", &ScrollViewSlot::pieceScale);
}

}  // namespace game
