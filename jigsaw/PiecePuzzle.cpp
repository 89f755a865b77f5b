/*
 * Lets a jigsaw piece be dragged between the tray and the board, and locks it once it lies on its
 * own cell. A press clears the gate, the start of a drag remembers the holder, parent and size and
 * lifts the piece onto the drag layer, moves pick the nearest cell within reach, and the release
 * places it, swaps it, sends it to the tray or puts it back. While the piece is alive, a finished
 * drag ends in SafeRestoreAfterDragOrReturn, which turns the tray's scrolling on again; OnDisable
 * does that for a drag cut short. Once locked_ is set, presses and drags are ignored.
 */
#include "jigsaw/PiecePuzzle.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/JigsawCodecs.h"
#include "jigsaw/JigsawUi.h"
#include "engine/render/Sprite.h"
#include "jigsaw/ScrollViewController.h"
#include "jigsaw/ScrollViewSlot.h"
#include "jigsaw/ScrollViewSpawner.h"
#include "shell/sound/SoundData.h"

namespace game {

using engine::Vec2;

// ---- holders ----

IHolder* PiecePuzzle::ResolveHolder(engine::Component* c) const { return c ? dynamic_cast<IHolder*>(c) : nullptr; }
engine::Component* PiecePuzzle::HolderComponent(IHolder* h) const { return h ? dynamic_cast<engine::Component*>(h) : nullptr; }
// The holder is stored as a component and cast to IHolder at each use, so a component without that
// interface, like a missing one, reads as no holder.
IHolder* PiecePuzzle::Holder() const { return ResolveHolder(holder_.Get()); }
void PiecePuzzle::SetCurrentHolder(IHolder* h) { holder_ = engine::Ref<engine::Component>(HolderComponent(h)); }
BoardSlot* PiecePuzzle::AsBoardSlot(IHolder* h) const { return dynamic_cast<BoardSlot*>(h); }
ScrollViewSlot* PiecePuzzle::AsTraySlot(IHolder* h) const { return dynamic_cast<ScrollViewSlot*>(h); }
bool PiecePuzzle::IsInScrollView() const { return AsTraySlot(Holder()) != nullptr; }
BoardSlot* PiecePuzzle::HoverSlot() const { return hoverSlot_.Get(); }
void PiecePuzzle::SetSpawner(ScrollViewSpawner* s) { scrollviewSpawner.Set(s); }

engine::RectTransform* PiecePuzzle::Rect() const {
  if (auto* r = rect.Get()) return r;
  return GetComponent<engine::RectTransform>();
}

// ---- looks ----

void PiecePuzzle::SetData(const PieceData& data) {
  pieceData = data;
  if (auto* img = image.Get()) img->sprite = data.sprite;
  if (auto* t = pieceID.Get()) {
    // The number its cell shows ("piece_031" -> "031"), so a piece and its cell read the same.
    const std::string number = BoardSlot::SlotNumberOf(data.id);
    t->SetText(number.empty() ? data.id : number);
  }
}

void PiecePuzzle::SetActivePieceID(bool on) {
  if (auto* t = pieceID.Get()) t->gameObject()->SetActive(on);
}

// The ring belongs to the piece and the alert to the cell under it. The cell is found through the
// current holder, so with none set, as during a drag, only the ring changes.
void PiecePuzzle::ShowWrongRing(bool on) {
  if (auto* r = wrongRing.Get()) r->SetActive(on);
  if (BoardSlot* s = AsBoardSlot(Holder())) s->ShowAlert(on);
}

bool PiecePuzzle::IsWrongRingShown() const {
  auto* r = wrongRing.Get();
  return r && r->activeSelf();
}

void PiecePuzzle::SetGroup(bool blocks, bool interactable) {
  engine::CanvasGroup* g = group.Get();
  if (!g) {
    g = GetComponent<engine::CanvasGroup>();
    if (!g) g = gameObject()->AddComponent<engine::CanvasGroup>();
    group.Set(g);
  }
  g->blocksRaycasts = blocks;
  g->interactable = interactable;
  g->alpha = 1;
}

void PiecePuzzle::SetLayoutParticipation(bool participates) {
  auto* le = GetComponent<engine::LayoutElement>();
  if (!le) le = gameObject()->AddComponent<engine::LayoutElement>();
  le->ignoreLayout = !participates;
  engine::UISystem::MarkLayoutDirty();
}

// Closes the piece to input in two places, the image's raycastTarget and the group, and ends a
// drag in progress. The flag is what the pointer handlers test.
void PiecePuzzle::Lock() {
  if (auto* b = border.Get()) b->SetActive(false);
  if (auto* img = image.Get()) {
    img->gameObject()->transform().SetLocalScale(scaleImageWhenCorrect);
    img->raycastTarget = false;
  }
  locked_ = true;
  dragging_ = false;
  SetGroup(false, false);
  ShowWrongRing(false);
  SetHoverSlot(nullptr);
}

void PiecePuzzle::Unlock() {
  locked_ = false;
  SetGroup(true, true);
  if (auto* img = image.Get()) img->raycastTarget = true;
}

void PiecePuzzle::ResetDraggable(bool showRing) {
  gameObject()->SetActive(true);
  Unlock();
  // Unlock has run SetGroup by now, so the group exists even on a piece that started without one.
  if (auto* g = group.Get()) g->ignoreParentGroups = true;
  ShowWrongRing(showRing);
  jigsaw_ui::SetLast(gameObject());
  SetLayoutParticipation(false);
}

void PiecePuzzle::ValidatePlacement(IHolder* h) {
  if (!h || !IsAlive()) return;
  BoardSlot* slot = AsBoardSlot(h);
  if (!slot) {
    ShowWrongRing(false);
    return;
  }
  // A piece is right when its grid position equals the cell's; one without an id counts as wrong
  // on any cell.
  if (pieceData.id.empty() || pieceData.gridPos != slot->GetGridPos()) {
    ShowWrongRing(true);
    slot->ShowAlert(true);
    return;
  }
  Lock();
  slot->ShowAlert(false);
  // The cell's own board comes first, then one found among its parents, then the piece's table;
  // with none of them the piece still locks but no board is notified.
  BoardController* board = slot->boardController.Get();
  if (!board) board = slot->gameObject()->GetComponentInParent<BoardController>();
  if (!board) board = table.Get();
  if (board) board->NotifyPieceCorrect(slot);
}

void PiecePuzzle::SetHoverSlot(BoardSlot* slot) {
  if (slot == hoverSlot_.Get()) return;
  if (BoardSlot* old = hoverSlot_.Get()) old->SetHover(false);
  hoverSlot_ = engine::Ref<BoardSlot>(slot);
  if (!slot || !IsAlive()) return;
  slot->SetHover(true);
  engine::RectTransform* sr = slot->Rect();
  engine::RectTransform* me = Rect();
  BoardController* board = table.Get();
  if (sr && me) {
    // The cell is measured in the table's scale and the piece is drawn in the layer's. With a
    // table at 0.5 and a layer at 1, k is 0.5 and a cell 200 wide makes the piece 100 wide, before
    // scaleWhenDrag.
    const float k = ScaleFactorToMatch(board ? board->tableRoot.Get() : nullptr, dragLayer.Get());
    me->SetSizeDelta({sr->rect().w * k, sr->rect().h * k});
    gameObject()->transform().SetLocalScale(scaleWhenDrag);
  }
}

float PiecePuzzle::ScaleFactorToMatch(const engine::RectTransform* from, const engine::RectTransform* to) {
  const float f = from ? jigsaw_ui::WorldScaleX(from->gameObject()) : 1.f;
  const float t = to ? jigsaw_ui::WorldScaleX(to->gameObject()) : 1.f;
  return std::max(f, 0.0001f) / std::max(t, 0.0001f);
}

// Subtracting the converted origin cancels the layer's position and leaves only direction and
// length. In an unrotated layer at world scale 0.5, an offset of (0, 100) becomes (0, -50), as
// screen y grows downward.
Vec2 PiecePuzzle::Offset_LocalDrag_to_Screen() const {
  const engine::RectTransform* layer = dragLayer.Get();
  if (!layer) return {};
  return layer->LocalToScreen(dragOffsetLocal) - layer->LocalToScreen({0, 0});
}

Vec2 PiecePuzzle::Offset_LocalDrag_to_LocalTable() const {
  const engine::RectTransform* layer = dragLayer.Get();
  const BoardController* board = table.Get();
  const engine::RectTransform* root = board ? board->tableRoot.Get() : nullptr;
  if (!layer || !root) return {};
  return jigsaw_ui::LocalToLocal(layer, dragOffsetLocal, root) - jigsaw_ui::LocalToLocal(layer, {0, 0}, root);
}

engine::ScrollRect* PiecePuzzle::TrayScroll() const {
  // During a drag the piece lies under the drag layer, where a search through its parents may no
  // longer meet the tray.
  if (auto* s = cachedScrollView_.Get()) return s;
  return gameObject()->GetComponentInParent<engine::ScrollRect>();
}

// ---- the gate ----

int PiecePuzzle::Gate(Vec2 d) const {
  // Returns -1 for a sideways swipe, 1 for a drag that may lift the piece and 0 for one that is
  // too short or at the wrong angle. Take a minimum distance of 20 and a bias of 1: a move of (60,
  // -20) is sideways, since 60 exceeds 20 * 1.2 = 24, while (10, -40) goes up over about 41 pixels
  // and gives 1.
  const float dx = d.x, dy = -d.y;  // dy > 0: up on the screen
  const float dist = std::sqrt(dx * dx + dy * dy);
  if (std::fabs(dx) > std::fabs(dy) * 1.2f && dist >= minDragStartDist) return -1;
  const bool allowed = dist >= minDragStartDist && std::fabs(dy) >= std::fabs(dx) * verticalBias && (dy > 0 || !requireUpward);
  return allowed ? 1 : 0;
}

bool PiecePuzzle::WantsDrag(const engine::PointerEventData& e) const {
  // A sideways swipe in the tray goes to the tray's scroll view; every other drag of this piece is
  // taken here (and refused below when the gate says so, so the tray does not scroll either).
  if (!IsInScrollView() || locked_) return true;
  return Gate(e.position - e.pressPosition) != -1;
}

// ---- pointer ----

void PiecePuzzle::OnPointerDown(const engine::PointerEventData& e) {
  if (locked_) return;
  // The verdict holds for one press; left standing, a refusal would also block the next drag out
  // of the tray.
  gateEvaluated_ = false;
  allowPieceDrag_ = false;
  pressScreenPos_ = e.position;
}

void PiecePuzzle::OnBeginDrag(const engine::PointerEventData& e) {
  if (locked_ || !IsAlive()) return;
  IHolder* h = Holder();
  // The start is noted before the holder is cleared below, because the release needs it for going
  // back or for a swap.
  dragStartHolder_ = engine::Ref<engine::Component>(HolderComponent(h));
  dragStartScrollSlot_ = engine::Ref<ScrollViewSlot>(AsTraySlot(h));
  dragStartBoardSlot_ = engine::Ref<BoardSlot>(AsBoardSlot(h));
  if (AsTraySlot(h)) {
    if (gateEvaluated_ && !allowPieceDrag_) {
      dragging_ = false;
      return;
    }
    gateEvaluated_ = true;
    allowPieceDrag_ = Gate(e.position - pressScreenPos_) == 1;
    if (!allowPieceDrag_) {
      dragging_ = false;
      return;
    }
  }
  if (auto* ev = playSoundEvent.Get(); ev && placePiece) ev->Raise(placePiece.Get());
  engine::RectTransform* me = Rect();
  prevParent_ = engine::Ref<engine::GameObject>(gameObject()->parent());
  prevAnchored_ = me ? me->anchoredPosition() : Vec2{};
  prevLocalScale_ = gameObject()->transform().localScale();
  prevSizeDelta_ = me ? me->sizeDelta() : Vec2{};
  if (h) h->Remove(this);
  holder_.Reset();
  engine::ScrollRect* scroll = gameObject()->GetComponentInParent<engine::ScrollRect>();
  cachedScrollView_ = engine::Ref<engine::ScrollRect>(scroll);
  cachedInventoryContent_ = engine::Ref<engine::RectTransform>(scroll ? scroll->content.Get() : nullptr);
  SetGroup(false, true);
  if (engine::RectTransform* layer = dragLayer.Get()) {
    jigsaw_ui::Reparent(gameObject(), layer->gameObject(), false);
    jigsaw_ui::SetLast(gameObject());
    jigsaw_ui::SetLast(layer->gameObject());
    gameObject()->transform().SetLocalScale({1, 1});
    Vec2 p;
    if (me && jigsaw_ui::ScreenToLocal(layer, e.position, p)) {
      jigsaw_ui::Centre(me);
      gameObject()->transform().SetLocalPosition(p + dragOffsetLocal);
    }
  }
  SetHoverSlot(nullptr);
  ShowWrongRing(false);
  SetLayoutParticipation(false);
  if (scroll) {
    scroll->StopMovement();
    // Stays off until SafeRestoreAfterDragOrReturn or OnDisable turns it on, so the tray does not
    // scroll along with the drag.
    scroll->SetEnabled(false);
  }
  dragging_ = true;
}

void PiecePuzzle::OnDrag(const engine::PointerEventData& e) {
  if (locked_ || !dragging_ || !IsAlive()) return;
  Vec2 p;
  if (engine::RectTransform* layer = dragLayer.Get(); layer && jigsaw_ui::ScreenToLocal(layer, e.position, p))
    gameObject()->transform().SetLocalPosition(p + dragOffsetLocal);
  BoardController* board = table.Get();
  engine::RectTransform* root = board ? board->tableRoot.Get() : nullptr;
  if (!board || !root || !jigsaw_ui::ScreenToLocal(root, e.position, p)) return SetHoverSlot(nullptr);
  // The piece is drawn away from the pointer by dragOffsetLocal, so the search uses the same
  // offset in table space and finds the cell under the piece.
  p = p + Offset_LocalDrag_to_LocalTable();
  float d = 0;
  BoardSlot* nearest = board->FindNearestSlotLocal(p, d);
  SetHoverSlot(nearest && board->WithinReach(d) ? nearest : nullptr);
}

void PiecePuzzle::OnEndDrag(const engine::PointerEventData& e) {
  if (!dragging_ || !IsAlive()) {
    dragging_ = false;
    return;
  }
  dragging_ = false;
  SetHoverSlot(nullptr);
  SetGroup(true, true);
  const Vec2 drop = e.position + Offset_LocalDrag_to_Screen();
  BoardController* board = table.Get();
  if (!board || !board->IsInsideTable(drop)) {
    // Off the table, a piece from the board moves to a new tray slot, while one from the tray goes
    // back where it was.
    if (dragStartBoardSlot_.Get() && scrollviewSpawner.Get()) {
      ReturnToInventoryNewSlot(e.position);
      SafeRestoreAfterDragOrReturn(false);
    } else {
      SafeRestoreAfterDragOrReturn(true);
    }
    return;
  }
  Vec2 local;
  if (!jigsaw_ui::ScreenToLocal(board->tableRoot.Get(), drop, local)) return SafeRestoreAfterDragOrReturn(true);
  float d = 0;
  BoardSlot* target = board->FindNearestSlotLocal(local, d);
  if (!target || !board->WithinReach(d) || !target->CanAccept(this) || (target->Occupant() && target->Occupant()->IsLocked()))
    return SafeRestoreAfterDragOrReturn(true);
  DropOn(target, e.position);
}

void PiecePuzzle::DropOn(BoardSlot* target, Vec2) {
  BoardSlot* startBoard = dragStartBoardSlot_.Get();
  if (PiecePuzzle* q = target->Occupant(); q && q != this) {
    // A swap: the wrong piece lying there goes where this one came from, or back to the tray.
    if (IHolder* qh = q->Holder()) qh->Remove(q);
    // Cleared before the other piece is validated there, which can light the alert again if that
    // piece is wrong on this cell too.
    if (startBoard && startBoard != target) startBoard->ShowAlert(false);
    target->Place(this, true);
    SetCurrentHolder(target);
    ValidatePlacement(target);
    // ValidatePlacement may run the board's handling of a correct piece, so the piece is checked
    // again before its members are used.
    if (!IsAlive()) return;
    IHolder* start = ResolveHolder(dragStartHolder_.Get());
    // Example: A leaves cell 3 for cell 7, where B lies. B is taken off 7, A is placed and checked
    // there, then B goes to 3 and is checked too, so one drop can lock both.
    if (start && start->CanAccept(q)) {
      start->Place(q, true);
      q->SetCurrentHolder(start);
      q->ValidatePlacement(start);
    } else {
      engine::GameObject* parent = cachedInventoryContent_.Get() ? cachedInventoryContent_.Get()->gameObject() : prevParent_.Get();
      if (!parent) parent = gameObject()->parent();
      jigsaw_ui::Reparent(q->gameObject(), parent, false);
      q->SetLayoutParticipation(true);
      q->SetGroup(true, true);
      q->dragging_ = false;
      q->holder_.Reset();
      q->ShowWrongRing(false);
      q->gameObject()->transform().SetLocalScale({1, 1});
      if (auto* qr = q->Rect()) qr->SetAnchoredPosition({0, 0});
      jigsaw_ui::SetLast(q->gameObject());
    }
    SafeRestoreAfterDragOrReturn(false);
    return;
  }
  target->Place(this, true);
  SetCurrentHolder(target);
  ValidatePlacement(target);
  if (!IsAlive()) return;
  if (startBoard && startBoard != target) startBoard->ShowAlert(false);
  dragStartBoardSlot_.Reset();
  // Only a move into a free cell tells the tray slot that it is empty; a swap offers that slot the
  // other piece instead.
  if (ScrollViewSlot* traySlot = dragStartScrollSlot_.Get()) traySlot->NotifySlotEmptied();
  SafeRestoreAfterDragOrReturn(false);
}

// Ends a drag. With returnToPrev the piece first goes back to its old parent, scale, size and
// holder; without it, only the input, layout, scrolling and hover are put right.
void PiecePuzzle::SafeRestoreAfterDragOrReturn(bool returnToPrev) {
  if (!IsAlive()) return;
  if (returnToPrev) {
    engine::RectTransform* me = Rect();
    if (engine::GameObject* parent = prevParent_.Get()) jigsaw_ui::Reparent(gameObject(), parent, true);
    gameObject()->transform().SetLocalScale(prevLocalScale_);
    if (me) {
      me->SetSizeDelta(prevSizeDelta_);
      me->SetAnchoredPosition(prevAnchored_);
    }
    if (IHolder* start = ResolveHolder(dragStartHolder_.Get())) {
      start->Place(this, false);
      SetCurrentHolder(start);
      ValidatePlacement(start);
    } else if (IHolder* h = Holder()) {
      h->Place(this, false);
      ValidatePlacement(h);
    } else {
      ShowWrongRing(false);
    }
    if (me && AsTraySlot(Holder())) me->SetAnchoredPosition({0, 0});
  }
  // ValidatePlacement may have locked the piece, and a locked one has to stay closed to input.
  SetGroup(!locked_, !locked_);
  SetLayoutParticipation(true);
  if (engine::ScrollRect* s = cachedScrollView_.Get()) s->SetEnabled(true);
  cachedScrollView_.Reset();
  SetHoverSlot(nullptr);
}

void PiecePuzzle::ReturnToInventoryNewSlot(Vec2 release) {
  ScrollViewSpawner* tray = scrollviewSpawner.Get();
  engine::RectTransform* content = tray ? tray->content.Get() : nullptr;
  engine::ScrollRect* scroll = content ? content->gameObject()->GetComponentInParent<engine::ScrollRect>() : nullptr;
  int index = 0;
  if (scroll && content && !content->gameObject()->children().empty()) {
    engine::RectTransform* viewport = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->GetComponent<engine::RectTransform>();
    if (viewport && viewport->ContainsScreenPoint(release)) {
      float best = 0;
      int bestIndex = -1;
      const auto& kids = content->gameObject()->children();
      for (size_t i = 0; i < kids.size(); ++i) {
        auto* r = kids[i]->GetComponent<engine::RectTransform>();
        if (!r || !kids[i]->activeInHierarchy() || !kids[i]->GetComponent<ScrollViewSlot>()) continue;
        const Vec2 c = jigsaw_ui::ScreenCentre(r);
        const float dx = c.x - release.x, dy = c.y - release.y, sq = dx * dx + dy * dy;
        if (bestIndex < 0 || sq < best) {
          best = sq;
          bestIndex = int(i);
        }
      }
      // The new slot goes right after the nearest one: nearest at sibling 4 gives 5. A release
      // outside the viewport keeps 0, the front of the tray.
      index = bestIndex < 0 ? 1 : bestIndex + 1;
    }
  }
  ScrollViewSlot* slot = tray ? tray->RequestFreeSlot() : nullptr;
  // Without a free slot the piece hangs directly under the tray's content and has no holder.
  if (!slot) {
    if (content) jigsaw_ui::Reparent(gameObject(), content->gameObject(), false);
    ShowWrongRing(false);
    holder_.Reset();
    return;
  }
  // Clamped with the child count as it is after the request: index 5 among five children becomes
  // 4.
  if (content) slot->gameObject()->SetSiblingIndex(std::clamp(index, 0, int(content->gameObject()->children().size()) - 1));
  slot->Place(this, true);
  SetCurrentHolder(slot);
  gameObject()->transform().SetLocalScale({1, 1});
  if (auto* me = Rect()) me->SetAnchoredPosition({0, 0});
  jigsaw_ui::SetLast(gameObject());
  SetGroup(true, true);
  ShowWrongRing(false);
  // The piece's holder is the tray slot now, so ShowWrongRing no longer reaches the old cell.
  if (BoardSlot* s = dragStartBoardSlot_.Get()) s->ShowAlert(false);
  dragStartBoardSlot_.Reset();
  dragStartHolder_.Reset();
  if (tray && tray->controller.Get()) tray->controller.Get()->RenumberSlots();
}

// ---- lifecycle ----

void PiecePuzzle::Awake() {
  if (!rect.Get()) rect.Set(GetComponent<engine::RectTransform>());
  if (!group.Get()) group.Set(GetComponent<engine::CanvasGroup>());
  // Without an assigned image the third child is taken, so the order of the children matters then.
  if (!image.Get() && gameObject()->children().size() > 2) image.Set(gameObject()->children()[2]->GetComponent<engine::Image>());
  if (!pieceData.id.empty()) SetData(pieceData);
}

void PiecePuzzle::OnDisable() {
  if (group.Get()) SetGroup(true, !locked_);
  // A drag cut short may never reach SafeRestoreAfterDragOrReturn, and the tray would stay unable
  // to scroll.
  if (engine::ScrollRect* s = cachedScrollView_.Get()) s->SetEnabled(true);
  cachedScrollView_.Reset();
  dragging_ = false;
  gateEvaluated_ = allowPieceDrag_ = false;
  SetHoverSlot(nullptr);
  if (auto* r = wrongRing.Get()) r->SetActive(false);
}

void PiecePuzzle::Reflect(engine::TypeBuilder<PiecePuzzle>& t) {
  // The holder, the lock and the drag state are not listed, so the registry does not see them. The
  // string "Rect" differs in case from the member rect.
  t.Field("pieceData", &PiecePuzzle::pieceData)
      .Field("playSoundEvent", &PiecePuzzle::playSoundEvent)
      .Field("placePiece", &PiecePuzzle::placePiece)
      .Field("image", &PiecePuzzle::image)
      .Field("scaleImageWhenCorrect", &PiecePuzzle::scaleImageWhenCorrect)
      .Field("border", &PiecePuzzle::border)
      .Field("table", &PiecePuzzle::table)
      .Field("scrollviewSpawner", &PiecePuzzle::scrollviewSpawner)
      .Field("dragLayer", &PiecePuzzle::dragLayer)
      .Field("wrongRing", &PiecePuzzle::wrongRing)
      .Field("pieceID", &PiecePuzzle::pieceID)
      .Field("Rect", &PiecePuzzle::rect)
      .Field("group", &PiecePuzzle::group)
      .Field("scaleWhenDrag", &PiecePuzzle::scaleWhenDrag)
      .Field("dragOffsetLocal", &PiecePuzzle::dragOffsetLocal)
      .Field("minDragStartDist", &PiecePuzzle::minDragStartDist)
      .Field("verticalBias", &PiecePuzzle::verticalBias)
      .Field("requireUpward", &PiecePuzzle::requireUpward);
}

}  // namespace game
