/*
 * RequestCompact only raises a flag; LateUpdate does the work by removing holes, renumbering the
 * survivors, re-sorting the spawner's slot list and laying the content out. Numbering reads the
 * content's child order, so it has to follow the removal. The static isCompacting_ flag is up
 * during that work, so slots can tell a compaction from a drag.
 */
#include "jigsaw/ScrollViewController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "jigsaw/ScrollViewSlot.h"
#include "jigsaw/ScrollViewSpawner.h"

namespace game {

void ScrollViewController::RequestCompact() { pending_ = true; }

engine::RectTransform* ScrollViewController::Content() const {
  engine::ScrollRect* s = scrollRect.Get();
  return s ? s->content.Get() : nullptr;
}

void ScrollViewController::RebuildContent() {
  engine::UISystem::MarkLayoutDirty();
  if (auto* ui = engine::UISystem::Current()) ui->Layout();
}

void ScrollViewController::LateUpdate() {
  if (!pending_) return;
  if (compactMode == CompactMode::RemoveHoles) RemoveHoles();
  RebuildContent();
  // Cleared last, so a request raised while the pass runs is absorbed by it.
  pending_ = false;
}

void ScrollViewController::RemoveHoles() {
  engine::RectTransform* content = Content();
  if (!content) return;
  isCompacting_ = true;
  ++compactions;
  const auto& kids = content->gameObject()->children();
  for (size_t i = kids.size(); i-- > 0;) {
    engine::GameObject* child = kids[i].get();
    auto* slot = child->GetComponent<ScrollViewSlot>();
    // A hidden slot goes even if it still has an occupant; children without a slot component stay.
    if (!slot || (child->activeSelf() && slot->IsOccupied())) continue;
    child->SetActive(false);  // out of the layout now; destroyed at the end of the frame
    engine::Destroy(child);
  }
  RenumberSlots();
  isCompacting_ = false;
}

void ScrollViewController::RenumberSlots() {
  engine::RectTransform* content = Content();
  if (!content) return;
  int n = 0;
  // Slots removed in this frame are still children, hence the active and destroyed tests: with
  // slots 0 to 3 and slot 1 just hidden, the others become 0, 1, 2.
  for (auto& child : content->gameObject()->children())
    if (auto* slot = child->GetComponent<ScrollViewSlot>(); slot && !child->IsDestroyed() && child->activeSelf()) slot->BindIndex(n++);
  if (auto* spawner = GetComponent<ScrollViewSpawner>()) spawner->SortSlotsByIndex();
}

void ScrollViewController::Reflect(engine::TypeBuilder<ScrollViewController>& t) {
  t.Field("scrollRect", &ScrollViewController::scrollRect).Field("compactMode", &ScrollViewController::compactMode);
}

}  // namespace game
