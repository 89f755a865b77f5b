/*
 * Holds at most one piece in a board slot and paints the slot's hover state. Place records the
 * piece, moves it under the slot's rectangle and fits its size; Remove lets it go. Both end in
 * RefreshVisual, which derives the colour from the base colour read by Capture, the hover flag and
 * the occupancy, so Capture has to run before the first repaint.
 */
#include "jigsaw/BoardSlot.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/JigsawCodecs.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/PiecePuzzle.h"

namespace game {

engine::RectTransform* BoardSlot::Rect() const {
  if (auto* r = rect.Get()) return r;
  return GetComponent<engine::RectTransform>();
}

bool BoardSlot::IsOccupied() const { return Occupant() != nullptr; }
PiecePuzzle* BoardSlot::Occupant() const { return occupant_.Get(); }

// Only a locked piece blocks the slot; a loose one does not. The answer is the same for whichever
// piece is passed.
bool BoardSlot::CanAccept(PiecePuzzle* piece) const {
  (void)piece;
  PiecePuzzle* o = Occupant();
  return !(o && o->IsLocked());
}

void BoardSlot::Place(PiecePuzzle* piece, bool setAnchored) {
  if (!piece) return;
  occupant_ = engine::Ref<PiecePuzzle>(piece);
  engine::RectTransform* target = Rect();
  engine::RectTransform* pr = piece->Rect();
  if (target && pr) {
    // Reparenting comes first because the anchored position set below is relative to the new
    // parent.
    jigsaw_ui::Reparent(piece->gameObject(), target->gameObject(), false);
    jigsaw_ui::Centre(pr);
    if (setAnchored) pr->SetAnchoredPosition({0, 0});
    const engine::RectTransform* scaleFrom = rect.Get() ? rect.Get() : target;
    const engine::Vec2 s = scaleFrom->gameObject()->transform().localScale();
    // The two scales multiply: a rectangle scale of 2 with a pieceScale of 0.5 gives the piece a
    // scale of 1.
    piece->gameObject()->transform().SetLocalScale({s.x * pieceScale, s.y * pieceScale});
    pr->SetSizeDelta({target->rect().w, target->rect().h});
  }
  piece->SetCurrentHolder(this);
  isHover_ = false;
  RefreshVisual();
}

void BoardSlot::Remove(PiecePuzzle* piece) {
  // Only the present occupant can free the slot, so a late call for an earlier piece leaves its
  // successor in place.
  if (!piece || Occupant() != piece) return;
  occupant_.Reset();
  RefreshVisual();
}

// Keeps the trailing digits as text, leading zeros included: "piece_012" gives "012", "a1b2" gives
// "2" and "abc" gives an empty string. The cast matters because std::isdigit is undefined for
// negative char values.
std::string BoardSlot::SlotNumberOf(const std::string& id) {
  if (id.empty()) return id;
  size_t start = id.size();
  while (start > 0 && std::isdigit(static_cast<unsigned char>(id[start - 1]))) --start;
  return id.substr(start);
}

void BoardSlot::InitId(const std::string& id) {
  SlotIdValue = SlotNumberOf(id);
  if (auto* t = slotId.Get()) t->SetText(SlotIdValue);
}

void BoardSlot::SetActiveBoardSlot(bool on) {
  if (auto* t = slotId.Get()) t->gameObject()->SetActive(on);
}

void BoardSlot::ShowAlert(bool on) {
  if (auto* a = alterWrongPos.Get()) a->gameObject()->SetActive(on);
}

void BoardSlot::SetHover(bool on) {
  isHover_ = on;
  RefreshVisual();
}

engine::Color BoardSlot::TintOf(engine::Color base, float amount, bool hovered, bool occupied) {
  if (!hovered || occupied) return base;
  // White with an amount of 0.25 becomes 0.75 in red, green and blue. Alpha moves towards 1 by the
  // same share.
  return engine::Color::Lerp(base, {0, 0, 0, 1}, std::clamp(amount, 0.f, 1.f));
}

void BoardSlot::RefreshVisual() {
  engine::Image* img = stateTarget.Get();
  if (!img) return;
  // Computed from the stored base and not from the present colour, so repeated hovers don't darken
  // the slot further.
  img->color = TintOf(baseColor_, hoverAmount, isHover_, IsOccupied());
}

void BoardSlot::Capture() {
  // A second capture could read a tinted colour and keep it as the base.
  if (inited_) return;
  if (engine::Image* img = stateTarget.Get()) {
    baseColor_ = img->color;
    img->raycastTarget = false;
  }
  inited_ = true;
}

void BoardSlot::Awake() { Capture(); }

void BoardSlot::OnEnable() {
  // Does nothing if Awake has already captured, and otherwise makes sure the base colour is known
  // before the repaint.
  Capture();
  isHover_ = false;
  RefreshVisual();
  // Listens only while enabled; a switch raised while the slot is disabled does not reach its
  // text.
  if (auto* e = activeSlotText.Get()) slotTextSub_ = e->Listen([this](const bool& on) { SetActiveBoardSlot(on); });
}

void BoardSlot::OnDisable() { slotTextSub_.Reset(); }

void BoardSlot::Reflect(engine::TypeBuilder<BoardSlot>& t) {
  t.Field("rect", &BoardSlot::rect)
      .Field("stateTarget", &BoardSlot::stateTarget)
      .Field("alterWrongPos", &BoardSlot::alterWrongPos)
      .Field("slotId", &BoardSlot::slotId)
      .Field("hoverAmount", &BoardSlot::hoverAmount)
      .Field("boardController", &BoardSlot::boardController)
      .Field("activeSlotText", &BoardSlot::activeSlotText)
      .Field("gridPos", &BoardSlot::gridPos)
      .Field("pieceScale", &BoardSlot::pieceScale);
}

}  // namespace game
