/*
 * Works from an index of the board's usable pieces, a list of tray slots and a set of held piece
 * ids. Selecting a board runs Init, which builds the index and reports ready; dealing and
 * rebuilding need that index and stop without it. SpawnFromWalletCap picks ids at random, finds
 * slots, creates the pieces and charges the wallet for what was placed, while RebuildFromIds fills
 * the tray from given ids and leaves the wallet alone. Slot references can die between calls, so
 * they are checked or pruned before use.
 */
#include "jigsaw/ScrollViewSpawner.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/data/SaturatingMath.h"
#include "framework/variables/Variables.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/InfiniteLoop.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/JigsawDataHandler.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleBoardDataEvent.h"
#include "jigsaw/ScrollViewController.h"
#include "jigsaw/ScrollViewSlot.h"

namespace game {

engine::RectTransform* ScrollViewSpawner::Content() const { return content.Get(); }

void ScrollViewSpawner::Initialize() {
  // A controller set through the reflected field wins; otherwise the one on the same object is
  // used.
  if (!controller.Get()) controller.Set(GetComponent<ScrollViewController>());
}

void ScrollViewSpawner::DoEnable() { isShowPieceID = false; }

void ScrollViewSpawner::ListenEvents() {
  // The callbacks capture this, so each subscription is stored for StopListenEvents to drop.
  if (auto* e = onBoardSelectedEvent.Get()) selectSub_ = e->Listen([this](PuzzleBoardData* const& b) { HandleSelect(b); });
  if (auto* e = onCompletePuzzleChapter.Get())
    completeSub_ = e->Listen([this] {
      ClearAllSlotsAndPieces();
      ClearOwnedCount();
    });
  if (auto* e = onShowPieceID.Get()) showIdSub_ = e->Listen([this](const bool& on) { HandleShowPieceID(on); });
}

void ScrollViewSpawner::StopListenEvents() {
  selectSub_.Reset();
  completeSub_.Reset();
  showIdSub_.Reset();
  isShowPieceID = false;
}

// Can run many times: after each successful Init and whenever a complete board makes a call stop
// early. An OnReady handler therefore has to cope with repeated calls.
void ScrollViewSpawner::MarkReady() {
  IsReady = true;
  if (OnReady) OnReady(this);
}

// Returns true when the caller should stop. A complete board still reports ready, so whoever waits
// on OnReady is not left hanging. A null board returns false, which leaves the null check to the
// caller.
bool ScrollViewSpawner::SkipIfComplete() {
  PuzzleBoardData* b = boardData.Get();
  if (!b || !b->IsComplete()) return false;
  spdlog::info("[Scrollview]SKIP VÌ ĐÃ COMPLETE");
  MarkReady();
  return true;
}

void ScrollViewSpawner::HandleSelect(PuzzleBoardData* board) {
  boardData = board;
  Init();
}

void ScrollViewSpawner::Init() {
  spdlog::info("[ScrollViewSpawner] Run");
  PuzzleBoardData* b = boardData.Get();
  if (!b) return (void)spdlog::warn("[ScrollViewSpawner] Board null.");
  if (SkipIfComplete()) return;
  if (b->pieces.empty()) return (void)spdlog::warn("[ScrollViewSpawner] Board hoặc pieces rỗng.");
  if (!content.Get() || !slotTemplate.Get() || !pieceTemplate.Get())
    return (void)spdlog::error("[ScrollViewSpawner] content, slotTemplate and pieceTemplate must all be set");
  idIndex_.clear();
  idOrder_.clear();
  for (size_t i = 0; i < b->pieces.size(); ++i) {
    const PieceData& p = b->pieces[i];
    // Pieces without an id or a sprite never enter the index, so they can be neither dealt nor
    // rebuilt.
    if (p.id.empty() || !p.sprite) continue;
    // A repeated id keeps its first place in idOrder_ but points to its last entry: ids a, b, a
    // give the order a, b with a at position 2. Both containers hold the same ids, so a lookup of
    // an id taken from idOrder_ always succeeds.
    auto [it, fresh] = idIndex_.emplace(p.id, i);
    if (fresh) idOrder_.push_back(p.id);
    else it->second = i;
  }
  if (idOrder_.empty()) return (void)spdlog::warn("[ScrollViewSpawner] Không có piece hợp lệ.");
  MarkReady();
  spdlog::info("[ScrollViewSpawner] DoneIsReady->{}", IsReady);
}

void ScrollViewSpawner::BuildSlots(int count) {
  engine::RectTransform* c = content.Get();
  engine::GameObject* tmpl = slotTemplate.Get();
  if (!c || !tmpl || count <= 0) return;
  spdlog::debug("SVS build {} new slots.", count);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* obj = engine::SceneLoader::Clone(*tmpl, c->gameObject());
    if (!obj) continue;
    obj->SetActive(true);
    auto* slot = obj->GetComponent<ScrollViewSlot>();
    if (!slot) {
      engine::Destroy(obj);
      continue;
    }
    slot->BindController(controller.Get());
    // Uses the list size rather than i, so a clone that was skipped leaves no gap in the numbers.
    slot->BindIndex(int(slots_.size()));
    slots_.emplace_back(slot);
  }
  // Only marks the layout; the new slots get their positions when the next layout runs.
  engine::UISystem::MarkLayoutDirty();
}

void ScrollViewSpawner::SpawnEmptySlots(int count) {
  if (count <= 0) return;
  BuildSlots(count);
  spdlog::info("[Spawner] Đã spawn {} ScrollViewSlots mới.", count);
}

// Returns the first free slot in list order, building one only when there is none. The result is
// null if building fails or if the new slot is not active in the hierarchy, as under a hidden
// content.
ScrollViewSlot* ScrollViewSpawner::GetOrCreateFreeSlot() {
  // Has to run first, because the loop below uses each reference without a null check.
  std::erase_if(slots_, [](const engine::Ref<ScrollViewSlot>& s) { return !s.Get() || s.Get()->gameObject()->IsDestroyed(); });
  for (auto& s : slots_)
    if (ScrollViewSlot* slot = s.Get(); slot->gameObject()->activeInHierarchy() && !slot->IsOccupied()) return slot;
  BuildSlots(1);
  // Searched from the back, since a slot just built is the last in the list.
  for (size_t i = slots_.size(); i-- > 0;)
    if (ScrollViewSlot* slot = slots_[i].Get(); slot && slot->gameObject()->activeInHierarchy() && !slot->IsOccupied()) return slot;
  return nullptr;
}

int ScrollViewSpawner::CountFreeUsableSlots() const {
  int n = 0;
  for (auto& s : slots_)
    if (ScrollViewSlot* slot = s.Get(); slot && slot->gameObject()->activeInHierarchy() && !slot->IsOccupied()) ++n;
  return n;
}

// Ignores whether a slot is active, unlike CountFreeUsableSlots, so pieces in a hidden tray still
// count as held.
int ScrollViewSpawner::PiecesInTray() const {
  int n = 0;
  for (auto& s : slots_)
    if (ScrollViewSlot* slot = s.Get(); slot && slot->IsOccupied()) ++n;
  return n;
}

void ScrollViewSpawner::EnsureFreeSlotsUsable(int need) {
  if (need <= 0) return;
  // Builds just the shortfall: with need 5 and 2 free slots, 3 are added.
  const int free = CountFreeUsableSlots();
  if (need - free > 0) {
    BuildSlots(need - free);
    spdlog::debug("[SVS.Wallet] EnsureFreeSlots: free={}, need={}, built={}", free, need, need - free);
  }
}

// An index out of range or a dead slot counts as empty, so a false result also proves that the
// slot can be used. MoveItem relies on this for its source.
bool ScrollViewSpawner::IsEmpty(int index) const {
  if (index < 0 || index >= int(slots_.size())) return true;
  ScrollViewSlot* s = slots_[size_t(index)].Get();
  return !s || !s->IsOccupied();
}

bool ScrollViewSpawner::ContainsSlot(const ScrollViewSlot* s) const {
  for (auto& r : slots_)
    if (r.Get() == s) return true;
  return false;
}

// The set answers lookups and the vector keeps the order of arrival; adding to the vector only on
// a fresh insert keeps them free of duplicates and in step.
void ScrollViewSpawner::AddOwned(const std::string& id) {
  if (owned_.insert(id).second) ownedOrder_.push_back(id);
}

void ScrollViewSpawner::RebuildOwnedSnapshot() {
  owned_.clear();
  ownedOrder_.clear();
  for (auto& s : slots_)
    if (ScrollViewSlot* slot = s.Get(); slot && slot->Occupant()) AddOwned(slot->Occupant()->pieceData.id);
  // Pieces that left the tray are in this list too, so one lying on the board counts towards the
  // cap while it is alive. An id already found in a slot is not counted twice.
  for (auto& p : piecesInInventory_)
    if (PiecePuzzle* piece = p.Get(); piece && piece->IsAlive()) AddOwned(piece->pieceData.id);
}

// The returned reference is to a cache that the next call overwrites, and its pointers lead into
// the board's piece list, so neither should be kept. Held ids that the current board does not
// index are left out.
const std::vector<const PieceData*>& ScrollViewSpawner::OwnedData() {
  ownedDataCache_.clear();
  PuzzleBoardData* b = boardData.Get();
  if (!b) return ownedDataCache_;
  for (const std::string& id : ownedOrder_)
    if (auto it = idIndex_.find(id); it != idIndex_.end()) ownedDataCache_.push_back(&b->pieces[it->second]);
  return ownedDataCache_;
}

PiecePuzzle* ScrollViewSpawner::CreatePiece(const PieceData& data, ScrollViewSlot* slot) {
  engine::GameObject* tmpl = pieceTemplate.Get();
  if (!tmpl || !slot) return nullptr;
  engine::GameObject* obj = engine::SceneLoader::Clone(*tmpl, slot->gameObject());
  if (!obj) return nullptr;
  obj->SetName("Piece_" + data.id);
  obj->SetActive(true);
  auto* piece = obj->GetComponent<PiecePuzzle>();
  if (!piece) {
    engine::Destroy(obj);
    return nullptr;
  }
  piece->table = table;
  piece->dragLayer = dragLayer;
  piece->SetData(data);
  piece->SetSpawner(this);
  slot->Place(piece, true);
  // Must follow Place, which sets the scale to the slot's own pieceScale.
  obj->transform().SetLocalScale(inventoryPieceScale);
  return piece;
}

int ScrollViewSpawner::SpawnFromWalletCap() {
  // A call made while a deal is running, for example by a listener of the refresh event raised
  // below, is only noted. Several such calls collapse into one further run.
  if (isTopUpRunning_) {
    pendingTopUp_ = true;
    spdlog::debug("[SVS.Wallet] running, queue pending");
    return 0;
  }
  isTopUpRunning_ = true;
  int placed = 0;
  // Runs on every way out of the function, early returns included. The running flag drops before
  // the queued deal starts, or that deal would just queue itself again. What the queued deal
  // places is not part of the outer call's return value.
  struct Release {
    ScrollViewSpawner* s;
    ~Release() {
      s->isTopUpRunning_ = false;
      if (s->pendingTopUp_) {
        s->pendingTopUp_ = false;
        spdlog::debug("[SVS.Wallet] drain pending top-up");
        s->SpawnFromWalletCap();
      }
    }
  } release{this};
  PuzzleBoardData* b = boardData.Get();
  if (b && b->IsComplete()) {
    spdlog::info("[SVS.Wallet] board complete, skip board name {}", b->key());
    MarkReady();
    return 0;
  }
  // The comma expression logs the reason and returns 0.
  if (idOrder_.empty() || !b) return (void)spdlog::debug("[SVS.Wallet] missing _idIndex"), 0;
  RebuildOwnedSnapshot();
  const int owned = int(owned_.size());
  const int wallet = jigsaw_counters::Value(piece.Get());
  if (INVENTORY_CAP - owned <= 0) return (void)spdlog::debug("[SVS.Wallet] inventory already owns max capacity ({})", INVENTORY_CAP), 0;
  if (wallet <= 0) return (void)spdlog::debug("[SVS.Wallet] no wallet pieces to top-up"), 0;
  // Limited by the room left and by the wallet: with 100 held and 8 in the wallet, min(105 - 100,
  // 8) plans 5.
  const int plan = std::min(INVENTORY_CAP - owned, wallet);
  // Slots are usable only when active in the hierarchy, so under a hidden content no free slot
  // would be found.
  if (engine::RectTransform* c = content.Get(); c && !c->gameObject()->activeSelf()) c->gameObject()->SetActive(true);
  // Placed ids are barred from the draw but are not added to owned_, so on their own they take up
  // none of the cap.
  std::unordered_set<std::string> banned = owned_;
  if (BoardController* t = table.Get())
    for (const std::string& id : t->GetPlacedIds()) banned.insert(id);
  std::vector<std::string> candidates;
  for (const std::string& id : idOrder_)
    if (!banned.count(id)) candidates.push_back(id);
  // Shuffles from the back, with i going 3, 2, 1 for four candidates. The cut to plan comes
  // afterwards, so that the draw covers all candidates and not just the first ones in board order.
  for (size_t i = candidates.size(); i-- > 1;) std::swap(candidates[i], candidates[size_t(engine::Random::Range(0, int(i) + 1))]);
  if (candidates.size() > size_t(plan)) candidates.resize(size_t(plan));
  if (candidates.empty()) return (void)spdlog::debug("[SVS.Wallet] no candidates for picking"), 0;
  // Builds the missing slots in one go, so that the loop normally finds them ready.
  EnsureFreeSlotsUsable(int(candidates.size()));
  for (const std::string& id : candidates) {
    const PieceData& data = b->pieces[idIndex_[id]];
    if (!data.sprite) continue;
    ScrollViewSlot* slot = GetOrCreateFreeSlot();
    if (!slot) {
      spdlog::warn("[SVS.Wallet] no free slot at spawn-time");
      break;
    }
    PiecePuzzle* p = CreatePiece(data, slot);
    if (!p) continue;
    p->SetActivePieceID(isShowPieceID);
    piecesInInventory_.emplace_back(p);
    AddOwned(id);
    ++placed;
  }
  // Charges only for pieces really created; a candidate that was skipped or failed stays in the
  // wallet.
  if (placed > 0) jigsaw_counters::Add(piece.Get(), -placed);
  if (auto* e = refreshFromContentAndRebuild.Get()) e->Raise();
  spdlog::info("[SVS.Wallet] plan={}, placed={}, owned={}, wallet={}", plan, placed, owned_.size(), jigsaw_counters::Value(piece.Get()));
  return placed;
}

void ScrollViewSpawner::OnCheckValidOwned() {
  // What the player owns and has not placed correctly (`total_piece`) lies in the wallet, in a tray
  // or loose on a board. Only a shortfall is made good in the wallet; a surplus is logged, as
  // nothing the player holds is taken away.
  const int inTray = PiecesInTray();
  const int looseHere = Jigdata ? Jigdata->LoosePiecesOnBoard() : 0;
  const int looseElsewhere = Jigdata ? Jigdata->LoosePiecesOfOtherBoards() : 0;
  const int wallet = jigsaw_counters::Value(piece.Get());
  const int total = jigsaw_counters::Value(totalPiece.Get());
  const int held = wallet + inTray + looseHere + looseElsewhere;
  spdlog::info("[SVS.CheckValidOwned] total_piece={}, wallet={}, tray={}, loose on this board={}, loose elsewhere={}", total, wallet,
               inTray, looseHere, looseElsewhere);
  if (total > held) {
    // With a total of 50, a wallet of 20, 10 in the tray, 5 loose here and 3 elsewhere, 38 are
    // held and 12 go into the wallet. The deal that follows moves pieces from wallet to tray,
    // which leaves the held sum unchanged.
    jigsaw_counters::Add(piece.Get(), total - held);
    SpawnFromWalletCap();
  } else if (total < held) {
    spdlog::warn("[SVS.CheckValidOwned] the player holds {} pieces more than total_piece ({}); nothing is removed", held - total, total);
  }
}

// Leaves the owned ids alone, since RebuildFromIds fills them before calling this and reads them
// afterwards; ClearAllSlots clears both.
void ScrollViewSpawner::ClearAllSlotsAndPieces() {
  for (auto& s : slots_)
    if (ScrollViewSlot* slot = s.Get()) {
      // Hidden at once because destruction waits until the end of the frame.
      slot->gameObject()->SetActive(false);
      engine::Destroy(slot->gameObject());
    }
  slots_.clear();
  piecesInInventory_.clear();
  // The endless row's copies show the slots just removed: they go at once too, so no copy is left
  // on screen while the popup fades out.
  if (engine::RectTransform* c = content.Get()) {
    // Copies are collected first, so the child list is not walked while they are being hidden and
    // destroyed.
    std::vector<engine::GameObject*> copies;
    for (auto& child : c->gameObject()->children())
      if (!child->IsDestroyed() && InfiniteLoop::IsCopy(child.get())) copies.push_back(child.get());
    for (engine::GameObject* copy : copies) {
      copy->SetActive(false);
      engine::Destroy(copy);
    }
  }
  engine::UISystem::MarkLayoutDirty();
}

void ScrollViewSpawner::ClearAllSlots() {
  if (!content.Get()) return;
  ClearAllSlotsAndPieces();
  ClearOwnedCount();
}

// Replaces the whole tray. Ids that are empty, repeated or not in the index are dropped, and a
// null list leaves the tray empty. A complete board or a missing index returns before anything is
// cleared.
void ScrollViewSpawner::RebuildFromIds(const std::vector<std::string>* ids) {
  if (SkipIfComplete()) return;
  PuzzleBoardData* b = boardData.Get();
  if (idOrder_.empty() || !b) return (void)spdlog::warn("[ScrollViewSpawner] RebuildFromIds quá sớm.");
  ClearOwnedCount();
  if (ids)
    for (const std::string& id : *ids)
      if (!id.empty() && idIndex_.count(id)) AddOwned(id);
  ClearAllSlotsAndPieces();
  BuildSlots(int(ownedOrder_.size()));
  size_t k = 0;
  for (const std::string& id : ownedOrder_) {
    const PieceData& data = b->pieces[idIndex_[id]];
    if (!data.sprite) {
      spdlog::warn("[ScrollViewSpawner] Piece '{}' không hợp lệ.", id);
      continue;
    }
    if (k >= slots_.size()) break;
    if (PiecePuzzle* p = CreatePiece(data, slots_[k].Get())) {
      piecesInInventory_.emplace_back(p);
      // Advances only when a piece was created, so a failure leaves its spare slot at the end of
      // the row and not in the middle.
      ++k;
    }
  }
}

void ScrollViewSpawner::FilterToIds(const std::vector<std::string>* ids) {
  if (SkipIfComplete()) return;
  static const std::vector<std::string> kNone;
  RebuildFromIds(ids ? ids : &kNone);
}

// Follows the slot list, which SortSlotsByIndex keeps in row order, so passing the result to
// RebuildFromIds restores the same sequence.
std::vector<std::string> ScrollViewSpawner::GetBagIdsInOrder() const {
  std::vector<std::string> out;
  for (auto& s : slots_)
    if (ScrollViewSlot* slot = s.Get(); slot && slot->Occupant() && !slot->Occupant()->pieceData.id.empty())
      out.push_back(slot->Occupant()->pieceData.id);
  return out;
}

PiecePuzzle* ScrollViewSpawner::FindPieceById(const std::string& id) const {
  engine::RectTransform* c = content.Get();
  if (id.empty() || !c) return nullptr;
  std::vector<PiecePuzzle*> all;
  c->gameObject()->GetComponentsInChildren(all, true);
  // Searches everything under the content, not just slots_, so the endless row's copies have to be
  // passed over to reach the real piece.
  for (PiecePuzzle* p : all)
    if (p->pieceData.id == id && !InfiniteLoop::IsCopy(p->gameObject())) return p;
  return nullptr;
}

ScrollViewSlot* ScrollViewSpawner::FindSlotOfPiece(const PiecePuzzle* p) const {
  for (auto& s : slots_)
    if (ScrollViewSlot* slot = s.Get(); slot && slot->Occupant() == p) return slot;
  return nullptr;
}

void ScrollViewSpawner::MoveItem(int from, int to) {
  if (IsEmpty(from) || to < 0 || to >= int(slots_.size())) return;
  ScrollViewSlot* a = slots_[size_t(from)].Get();
  ScrollViewSlot* b = slots_[size_t(to)].Get();
  if (!b) return;
  PiecePuzzle* p = a->Occupant();
  a->Remove(p);
  b->Place(p, true);
}

void ScrollViewSpawner::SortSlotsByIndex() {
  // Pruning comes first because the comparison below uses both references unchecked. It also drops
  // slots that a compaction has hidden but that live on until the end of the frame.
  std::erase_if(slots_, [](const engine::Ref<ScrollViewSlot>& s) {
    return !s.Get() || s.Get()->gameObject()->IsDestroyed() || !s.Get()->gameObject()->activeSelf();
  });
  std::stable_sort(slots_.begin(), slots_.end(), [](const auto& a, const auto& b) { return a.Get()->Index < b.Get()->Index; });
}

void ScrollViewSpawner::Reflect(engine::TypeBuilder<ScrollViewSpawner>& t) {
  t.Base<SceneEntity>();
  t.Field("onBoardSelectedEvent", &ScrollViewSpawner::onBoardSelectedEvent)
      .Field("onCompletePuzzleChapter", &ScrollViewSpawner::onCompletePuzzleChapter)
      .Field("refreshFromContentAndRebuild", &ScrollViewSpawner::refreshFromContentAndRebuild)
      .Field("onShowPieceID", &ScrollViewSpawner::onShowPieceID)
      .Field("piece", &ScrollViewSpawner::piece)
      .Field("totalPiece", &ScrollViewSpawner::totalPiece)
      .Field("content", &ScrollViewSpawner::content)
      .Field("slotTemplate", &ScrollViewSpawner::slotTemplate)
      .Field("pieceTemplate", &ScrollViewSpawner::pieceTemplate)
      .Field("table", &ScrollViewSpawner::table)
      .Field("dragLayer", &ScrollViewSpawner::dragLayer)
      .Field("inventoryPieceScale", &ScrollViewSpawner::inventoryPieceScale)
      .Field("controller", &ScrollViewSpawner::controller);
}

}  // namespace game
