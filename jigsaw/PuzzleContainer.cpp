#include "jigsaw/PuzzleContainer.h"

#include <spdlog/spdlog.h>

#include <set>

#include "engine/reflect/Registry.h"
#include "jigsaw/PuzzleBoardData.h"

namespace game {

namespace {
bool SameLayout(const PuzzleBoardData& a, const PuzzleBoardData& b) {
  if (a.slots.size() != b.slots.size() || a.hexRadius != b.hexRadius) return false;
  for (size_t i = 0; i < a.slots.size(); ++i)
    if (a.slots[i].gridPos != b.slots[i].gridPos || !(a.slots[i].tablePos == b.slots[i].tablePos)) return false;
  return true;
}
}  // namespace

void PuzzleContainer::OnLoaded() {
  EntityAsset::OnLoaded();
  boards_.clear();
  std::set<std::string> ids;
  const PuzzleBoardData* layout = nullptr;
  for (auto& c : chapters) {
    if (!c) continue;
    for (auto& ref : c->boards) {
      PuzzleBoardData* b = ref.Get();
      if (!b || !b->IsPlayable()) continue;
      if (!ids.insert(b->persistentId).second) {
        spdlog::error("[PuzzleContainer] {}: board id {} is used twice; the board is not playable", b->key(), b->persistentId);
        continue;
      }
      if (layout && !SameLayout(*layout, *b)) {
        spdlog::error("[PuzzleContainer] {}: its cells differ from the table's layout; the board is not playable", b->key());
        continue;
      }
      if (!layout) layout = b;
      boards_.push_back(b);
    }
  }
}

PuzzleBoardData* PuzzleContainer::Next(const PuzzleBoardData* b) const {
  for (size_t i = 0; i + 1 < boards_.size(); ++i)
    if (boards_[i] == b) return boards_[i + 1];
  return nullptr;
}

void PuzzleContainer::EnsureFirstUnlocked() const {
  if (!boards_.empty() && !boards_.front()->IsUnlock()) boards_.front()->SetUnlock(true);
}

void PuzzleChapterData::Reflect(engine::TypeBuilder<PuzzleChapterData>& t) {
  t.Base<EntityAsset>();
  t.Field("boards", &PuzzleChapterData::boards);
}

void PuzzleContainer::Reflect(engine::TypeBuilder<PuzzleContainer>& t) {
  t.Base<EntityAsset>();
  t.Field("chapters", &PuzzleContainer::chapters);
}

}  // namespace game
