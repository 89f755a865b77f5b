/*
 * Checks a jigsaw board's authored data when it loads, and reads and writes its two progress flags
 * in the store. Loading runs the check once and keeps only the verdict, so later callers ask
 * IsPlayable instead of checking again. The flags are not cached in the board: they are filed
 * under keys built from persistentId, so changing that id cuts a board off from its saved
 * progress. While the store is not initialized, reads give false and writes are dropped.
 */
#include "jigsaw/PuzzleBoardData.h"

#include "engine/video/VideoClip.h"

#include <spdlog/spdlog.h>

#include <random>
#include <set>

#include "engine/core/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "framework/data/Data.h"
#include "jigsaw/JigsawCodecs.h"

namespace game {

std::string NewHexId() {
  // Ids are made once per board and kept, so they come from the device, not the seeded game source.
  static std::random_device device;
  static const char* digits = "0123456789abcdef";
  std::string out(32, '0');
  // The mask keeps the low four bits, so the index stays within the 16 digits: a draw of 43 gives
  // 11, which is 'b'.
  for (char& c : out) c = digits[device() & 15u];
  return out;
}

bool PuzzleBoardData::IsUnlock() const { return Data::IsInitialized() && Data::Get<bool>(KeyUnlock(), false); }
void PuzzleBoardData::SetUnlock(bool v) const {
  if (Data::IsInitialized()) Data::Set(KeyUnlock(), v);
}
bool PuzzleBoardData::IsComplete() const { return Data::IsInitialized() && Data::Get<bool>(KeyComplete(), false); }
void PuzzleBoardData::SetComplete(bool v) const {
  if (Data::IsInitialized()) Data::Set(KeyComplete(), v);
}
void PuzzleBoardData::ResetProgress() const {
  SetUnlock(false);
  SetComplete(false);
}

// An existing id is kept, because the stored flags are filed under it.
void PuzzleBoardData::CreateNewID() {
  if (persistentId.empty()) persistentId = NewHexId();
}

// Pieces without an id are skipped, so a position in the result need not match the position in
// `pieces`.
std::vector<std::string> PuzzleBoardData::GetAllPieceIds() const {
  std::vector<std::string> out;
  for (const PieceData& p : pieces)
    if (!p.id.empty()) out.push_back(p.id);
  return out;
}

std::vector<std::string> PuzzleBoardData::GetAllBoardSlotIds() const {
  std::vector<std::string> out;
  for (const SlotData& s : slots)
    if (!s.id.empty()) out.push_back(s.id);
  return out;
}

std::vector<std::string> PuzzleBoardData::Validate() const {
  std::vector<std::string> problems;
  if (persistentId.size() != 32 || persistentId.find_first_not_of("0123456789abcdef") != std::string::npos)
    problems.push_back("persistentId is not 32 lower-case hexadecimal digits");
  if (!tableSprite || !tableFullSprite) problems.push_back("tableSprite or tableFullSprite is missing");
  // Written as a negation so that NaN is reported too; `hexRadius <= 0` would let it through.
  if (!(hexRadius > 0)) problems.push_back("hexRadius is not above 0");
  if (int(pieces.size()) != kPieceCount)
    problems.push_back("has " + std::to_string(pieces.size()) + " pieces, not " + std::to_string(kPieceCount));
  std::set<std::string> ids;
  std::set<GridPos> pieceCells, slotCells;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const PieceData& p = pieces[i];
    // insert().second is false for a value already in the set, so a repeat is reported at its
    // later position: equal ids at 3 and 7 name pieces[7].
    if (p.id.empty() || !ids.insert(p.id).second) problems.push_back("pieces[" + std::to_string(i) + "] has an empty or repeated id");
    if (!p.sprite) problems.push_back("pieces[" + std::to_string(i) + "] has no sprite");
    if (!pieceCells.insert(p.gridPos).second) problems.push_back("pieces[" + std::to_string(i) + "] repeats a grid cell");
  }
  for (size_t i = 0; i < slots.size(); ++i)
    if (!slotCells.insert(slots[i].gridPos).second) problems.push_back("slots[" + std::to_string(i) + "] repeats a grid cell");
  // Sets ignore order, so slots may be listed differently from pieces; a cell found on one side
  // only fails the board.
  if (pieceCells != slotCells) problems.push_back("the slots' cells are not the pieces' cells (one slot per piece cell)");
  return problems;
}

void PuzzleBoardData::OnLoaded() {
  EntityAsset::OnLoaded();
  const auto problems = Validate();
  playable_ = problems.empty();
  for (const std::string& p : problems) spdlog::error("[PuzzleBoardData] {}: {}; the board is not playable", key(), p);
}

void PuzzleBoardData::Reflect(engine::TypeBuilder<PuzzleBoardData>& t) {
  t.Base<EntityAsset>();
  t.Field("persistentId", &PuzzleBoardData::persistentId)
      .Field("chapterName", &PuzzleBoardData::chapterName)
      .Field("VideoClip", &PuzzleBoardData::VideoClip)
      .Field("tableSprite", &PuzzleBoardData::tableSprite)
      .Field("tableFullSprite", &PuzzleBoardData::tableFullSprite)
      .Field("mosaicSprite", &PuzzleBoardData::mosaicSprite)
      .Field("hexRadius", &PuzzleBoardData::hexRadius)
      .Field("pieces", &PuzzleBoardData::pieces)
      .Field("slots", &PuzzleBoardData::slots);
}

}  // namespace game
