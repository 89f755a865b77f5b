#pragma once
// PuzzleChapterData and PuzzleContainer: the jigsaw museum, a chain of chapters, each a chain of
// parts (one board each), in unlock order. The container is checked at load: board ids are unique,
// and the boards of one table (all of them: the play screen has one) share one cell layout; a board
// that breaks either is logged "[PuzzleContainer]" and left out of play.
//
// Unlock state lives in the store: a part's "PUZZLE_BOARD:{id}:unlock"/":complete", a chapter's
// "chapter:{id}:isUnlock", and one deferred chapter index "PUZZLE_CONTAINER_ChapterPrepareUnlockIndex"
// for a chapter that opened while it was still coming soon.
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/EntityAsset.h"

namespace game {

class PuzzleBoardData;

class PuzzleChapterData : public EntityAsset {
 public:
  std::vector<engine::AssetRef<PuzzleBoardData>> chapters;
  bool IsCommingSoon = false;

  std::string UnlockKey() const { return "chapter:" + id + ":isUnlock"; }
  bool IsUnlock() const;
  void SetUnlock(bool v) const;
  /// Every part is present and complete (false for an empty list).
  bool IsComplete() const;
  int TotalChapters() const { return int(chapters.size()); }
  /// Part n (1-based), or none.
  PuzzleBoardData* GetChapter(int n) const;
  /// The 1-based position of `board`; -1 and false when it is not listed.
  bool TryGetChapterIndexOf(const PuzzleBoardData* board, int& n) const;
  /// The leading complete parts, at least 1.
  int GetCurrentChapterComplete() const;
  /// Opens the first part when it is locked.
  void EnsureDefaultUnlock() const;
  /// Opens the part after `board`; whether it opened one.
  bool TryUnlockNextAfter(const PuzzleBoardData* board) const;
  /// Locks every unlocked part whose predecessor is not complete (the first part stays).
  void LockSubsequentBoards() const;

  static void Reflect(engine::TypeBuilder<PuzzleChapterData>& t);
};

class PuzzleContainer : public EntityAsset {
 public:
  static constexpr const char* kPrepareUnlockKey = "PUZZLE_CONTAINER_ChapterPrepareUnlockIndex";

  std::vector<engine::AssetRef<PuzzleChapterData>> listMuseumChapterData;

  /// Every board in play order, the playable ones only.
  const std::vector<PuzzleBoardData*>& AllBoards() const { return boards_; }
  /// The chapter whose parts list `board`, or none.
  PuzzleChapterData* ChapterOf(const PuzzleBoardData* board) const;
  int IndexOf(const PuzzleChapterData* chapter) const;

  int ChapterPrepareUnlockIndex() const;
  void SetChapterPrepareUnlockIndex(int index) const;
  /// The first present, unlocked, playable chapter not complete; else the first unlocked; else 0.
  int CurrentChapterIndex() const;
  /// Opens the first chapter and its first part, then a deferred chapter that is ready.
  void EnsureBootState() const;
  void ApplyPreparedUnlockIfReady() const;
  /// Opens the chapter after `completed` (or defers it while it is coming soon).
  void SetWhenCompleteUnlock(const PuzzleChapterData* completed) const;
  /// The completion chain of a board: marks it complete, opens the next part of the chapter that
  /// lists it, re-locks out-of-order parts, and opens the next chapter when that chapter is done.
  /// Returns the board's chapter (none for a board no chapter lists).
  PuzzleChapterData* CompletePart(const PuzzleBoardData* board) const;
  /// The index of the first incomplete part of `chapter` (unlocking it); 0 when there is none.
  static int GetFirstUncompletedPartIndex(const PuzzleChapterData* chapter);

  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<PuzzleContainer>& t);

 private:
  std::vector<PuzzleBoardData*> boards_;
};

}  // namespace game
