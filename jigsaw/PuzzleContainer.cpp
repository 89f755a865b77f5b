/*
 * Drives the unlock chain of chapters and parts from flags in the store, and builds the list of
 * boards that can be played. Loading filters the boards in chapter order. EnsureBootState opens
 * the start of the chain, and CompletePart moves it on by opening the next part or, once a chapter
 * is complete, the next chapter. A next chapter that is still coming soon is remembered by its
 * index and opened by a later EnsureBootState. Progress is not held in these objects, which is why
 * the methods that change it can be const.
 */
#include "jigsaw/PuzzleContainer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <set>

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "jigsaw/PuzzleBoardData.h"

namespace game {

namespace {
// Compares slot by slot in list order, so the same cells listed in another order count as a
// different layout.
bool SameLayout(const PuzzleBoardData& a, const PuzzleBoardData& b) {
  if (a.slots.size() != b.slots.size() || a.hexRadius != b.hexRadius) return false;
  for (size_t i = 0; i < a.slots.size(); ++i)
    if (a.slots[i].gridPos != b.slots[i].gridPos || !(a.slots[i].tablePos == b.slots[i].tablePos)) return false;
  return true;
}
}  // namespace

// ---- a chapter ----

bool PuzzleChapterData::IsUnlock() const { return Data::IsInitialized() && Data::Get<bool>(UnlockKey(), false); }

void PuzzleChapterData::SetUnlock(bool v) const {
  if (Data::IsInitialized()) Data::Set(UnlockKey(), v);
}

// The empty test is needed because all_of is true for an empty range. An unset reference counts as
// not complete, so it keeps the whole chapter open.
bool PuzzleChapterData::IsComplete() const {
  if (chapters.empty()) return false;
  return std::all_of(chapters.begin(), chapters.end(), [](const auto& b) { return b && b->IsComplete(); });
}

PuzzleBoardData* PuzzleChapterData::GetChapter(int n) const {
  return n >= 1 && n <= int(chapters.size()) ? chapters[size_t(n - 1)].Get() : nullptr;
}

// Overwrites `n` even on failure, so a caller cannot keep an earlier value in it.
bool PuzzleChapterData::TryGetChapterIndexOf(const PuzzleBoardData* board, int& n) const {
  n = -1;
  if (!board) return false;
  for (size_t i = 0; i < chapters.size(); ++i)
    if (chapters[i].Get() == board) {
      n = int(i) + 1;
      return true;
    }
  return false;
}

// Counts the unbroken run from the start: complete, complete, incomplete, complete gives 2. With
// nothing complete the run is 0 and the result is 1.
int PuzzleChapterData::GetCurrentChapterComplete() const {
  int n = 0;
  while (n < int(chapters.size()) && chapters[size_t(n)] && chapters[size_t(n)]->IsComplete()) ++n;
  return std::max(n, 1);
}

void PuzzleChapterData::EnsureDefaultUnlock() const {
  if (PuzzleBoardData* first = GetChapter(1); first && !first->IsUnlock()) first->SetUnlock(true);
}

bool PuzzleChapterData::TryUnlockNextAfter(const PuzzleBoardData* board) const {
  int n = -1;
  // `n` is 1-based, so n == size is the last part. Of three parts, finishing the second opens the
  // third, and finishing the third returns false.
  if (!TryGetChapterIndexOf(board, n) || n >= int(chapters.size())) return false;
  PuzzleBoardData* next = GetChapter(n + 1);
  if (!next || next->IsUnlock()) return false;
  next->SetUnlock(true);
  return true;
}

// Tests whether the predecessor is complete, not whether it is unlocked, so one pass is enough and
// its order does not matter. For parts that are complete, open and open, only the third is locked.
void PuzzleChapterData::LockSubsequentBoards() const {
  for (size_t i = 1; i < chapters.size(); ++i) {
    PuzzleBoardData* prev = chapters[i - 1].Get();
    PuzzleBoardData* part = chapters[i].Get();
    if (prev && part && !prev->IsComplete() && part->IsUnlock()) part->SetUnlock(false);
  }
}

void PuzzleChapterData::Reflect(engine::TypeBuilder<PuzzleChapterData>& t) {
  t.Base<EntityAsset>();
  t.Field("chapters", &PuzzleChapterData::chapters).Field("IsCommingSoon", &PuzzleChapterData::IsCommingSoon);
}

// ---- the museum ----

void PuzzleContainer::OnLoaded() {
  EntityAsset::OnLoaded();
  // Emptied first so that loading again does not list the boards twice.
  boards_.clear();
  std::set<std::string> ids;
  const PuzzleBoardData* layout = nullptr;
  for (auto& c : listMuseumChapterData) {
    if (!c) continue;
    for (auto& ref : c->chapters) {
      PuzzleBoardData* b = ref.Get();
      if (!b || !b->IsPlayable()) continue;
      // Boards with the same id would share their stored flags, so only the first one in play
      // order is kept.
      if (!ids.insert(b->persistentId).second) {
        spdlog::error("[PuzzleContainer] {}: board id {} is used twice; the board is not playable", b->key(), b->persistentId);
        continue;
      }
      if (layout && !SameLayout(*layout, *b)) {
        spdlog::error("[PuzzleContainer] {}: its cells differ from the table's layout; the board is not playable", b->key());
        continue;
      }
      // The first accepted board sets the layout that every later one must match.
      if (!layout) layout = b;
      boards_.push_back(b);
    }
  }
}

PuzzleChapterData* PuzzleContainer::ChapterOf(const PuzzleBoardData* board) const {
  int n = -1;
  for (auto& c : listMuseumChapterData)
    if (c && c->TryGetChapterIndexOf(board, n)) return c.Get();
  return nullptr;
}

int PuzzleContainer::IndexOf(const PuzzleChapterData* chapter) const {
  // A null chapter skips the loop; otherwise it would match an unset list entry.
  for (size_t i = 0; chapter && i < listMuseumChapterData.size(); ++i)
    if (listMuseumChapterData[i].Get() == chapter) return int(i);
  return -1;
}

// 0 also stands for "nothing deferred". That is unambiguous because the first chapter is opened by
// EnsureBootState and is never the successor of another.
int PuzzleContainer::ChapterPrepareUnlockIndex() const { return Data::IsInitialized() ? Data::Get<int32_t>(kPrepareUnlockKey, 0) : 0; }

void PuzzleContainer::SetChapterPrepareUnlockIndex(int index) const {
  if (Data::IsInitialized()) Data::Set<int32_t>(kPrepareUnlockKey, index);
}

// The second pass matters when every unlocked chapter is complete or coming soon: it then gives
// the first unlocked one instead of failing.
int PuzzleContainer::CurrentChapterIndex() const {
  for (size_t i = 0; i < listMuseumChapterData.size(); ++i)
    if (const PuzzleChapterData* c = listMuseumChapterData[i].Get(); c && c->IsUnlock() && !c->IsCommingSoon && !c->IsComplete())
      return int(i);
  for (size_t i = 0; i < listMuseumChapterData.size(); ++i)
    if (const PuzzleChapterData* c = listMuseumChapterData[i].Get(); c && c->IsUnlock()) return int(i);
  return 0;
}

void PuzzleContainer::EnsureBootState() const {
  if (!listMuseumChapterData.empty())
    if (const PuzzleChapterData* first = listMuseumChapterData.front().Get()) {
      if (!first->IsUnlock()) first->SetUnlock(true);
      first->EnsureDefaultUnlock();
    }
  ApplyPreparedUnlockIfReady();
}

void PuzzleContainer::ApplyPreparedUnlockIfReady() const {
  const int index = ChapterPrepareUnlockIndex();
  if (index <= 0 || index >= int(listMuseumChapterData.size())) return;
  const PuzzleChapterData* c = listMuseumChapterData[size_t(index)].Get();
  // Returning before the index is cleared keeps the deferral, so the next call tries the chapter
  // again.
  if (!c || c->IsCommingSoon) return;
  if (!c->IsUnlock()) c->SetUnlock(true);
  c->EnsureDefaultUnlock();
  // Cleared only once the chapter and its first part are open, so stopping in between leaves a
  // deferral that can be repeated.
  SetChapterPrepareUnlockIndex(0);
}

void PuzzleContainer::SetWhenCompleteUnlock(const PuzzleChapterData* completed) const {
  const int at = IndexOf(completed);
  // The last chapter has no successor, and a chapter not in the list gives -1; neither opens
  // anything.
  if (at < 0 || at + 1 >= int(listMuseumChapterData.size())) return;
  const PuzzleChapterData* next = listMuseumChapterData[size_t(at + 1)].Get();
  if (!next) return;
  if (next->IsCommingSoon) {
    SetChapterPrepareUnlockIndex(at + 1);
    return;
  }
  if (!next->IsUnlock()) next->SetUnlock(true);
  next->EnsureDefaultUnlock();
}

PuzzleChapterData* PuzzleContainer::CompletePart(const PuzzleBoardData* board) const {
  if (!board) return nullptr;
  // The flag must be written first because the steps below read it back. Without it
  // LockSubsequentBoards would lock the part just opened, and IsComplete would miss the chapter's
  // last part.
  board->SetComplete(true);
  PuzzleChapterData* chapter = ChapterOf(board);
  if (!chapter) {
    spdlog::warn("[PuzzleContainer] completed board {} is in no chapter; nothing opens", board->key());
    return nullptr;
  }
  chapter->TryUnlockNextAfter(board);
  chapter->LockSubsequentBoards();
  if (chapter->IsComplete()) SetWhenCompleteUnlock(chapter);
  return chapter;
}

// Not a pure query: it may write an unlock flag. A result of 0 can mean the first part or no
// incomplete part at all, so it does not show that the chapter is unfinished.
int PuzzleContainer::GetFirstUncompletedPartIndex(const PuzzleChapterData* chapter) {
  if (!chapter) return 0;
  for (size_t i = 0; i < chapter->chapters.size(); ++i) {
    PuzzleBoardData* b = chapter->chapters[i].Get();
    if (!b || b->IsComplete()) continue;
    if (!b->IsUnlock()) b->SetUnlock(true);
    return int(i);
  }
  return 0;
}

void PuzzleContainer::Reflect(engine::TypeBuilder<PuzzleContainer>& t) {
  t.Base<EntityAsset>();
  t.Field("listMuseumChapterData", &PuzzleContainer::listMuseumChapterData);
}

}  // namespace game
