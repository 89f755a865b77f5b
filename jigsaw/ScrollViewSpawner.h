#pragma once
// ScrollViewSpawner: the piece tray under the board. It indexes the shown board's usable pieces,
// deals wallet pieces into free tray slots (picked at random among the board's pieces the player
// does not hold yet, on the game's seeded random source), rebuilds the tray from saved piece ids,
// and reconciles `total_piece` with what the player holds after a save was applied.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "jigsaw/PuzzleBoardData.h"

namespace engine {
class RectTransform;
}

namespace game {

class BoardController;
class IntVariable;
class JigsawDataHandler;
class PiecePuzzle;
class PuzzleBoardDataEvent;
class ScrollViewController;
class ScrollViewSlot;

class ScrollViewSpawner : public SceneEntity {
 public:
  static constexpr int INVENTORY_CAP = 105;

  bool IsReady = false;
  std::function<void(ScrollViewSpawner*)> OnReady;
  engine::AssetRef<PuzzleBoardDataEvent> onBoardSelectedEvent;
  engine::AssetRef<GameEvent> onCompletePuzzleChapter;
  engine::AssetRef<GameEvent> refreshFromContentAndRebuild;
  engine::AssetRef<BoolGameEvent> onShowPieceID;
  engine::AssetRef<IntVariable> piece;
  engine::AssetRef<IntVariable> totalPiece;
  engine::AssetRef<PuzzleBoardData> boardData;
  engine::ObjectRef<engine::RectTransform> content;
  engine::ObjectRef<engine::GameObject> slotTemplate;
  engine::ObjectRef<engine::GameObject> pieceTemplate;
  engine::ObjectRef<BoardController> table;
  engine::ObjectRef<engine::RectTransform> dragLayer;
  engine::Vec2 inventoryPieceScale{1, 1};
  engine::ObjectRef<ScrollViewController> controller;
  bool isShowPieceID = false;
  JigsawDataHandler* Jigdata = nullptr;  // set by the play popup for the board on show

  void HandleSelect(PuzzleBoardData* board);
  void Init();
  void HandleShowPieceID(bool on) { isShowPieceID = on; }
  void SetBoolShowPieceID(bool on) { isShowPieceID = on; }
  /// Deals wallet pieces into the tray; returns how many were placed.
  int SpawnFromWalletCap();
  /// Tops the wallet up with what the player owns but holds nowhere (`total_piece` over tray and
  /// board pieces), then deals.
  void OnCheckValidOwned();
  void RebuildFromIds(const std::vector<std::string>* ids);
  void FilterToIds(const std::vector<std::string>* ids);
  void ClearAllSlotsAndPieces();
  void ClearAllSlots();
  void ClearOwnedCount() { owned_.clear(); ownedOrder_.clear(); }
  std::vector<std::string> GetBagIdsInOrder() const;
  PiecePuzzle* FindPieceById(const std::string& id) const;
  ScrollViewSlot* FindSlotOfPiece(const PiecePuzzle* p) const;
  ScrollViewSlot* RequestFreeSlot() { return GetOrCreateFreeSlot(); }
  ScrollViewSlot* GetOrCreateFreeSlot();
  void EnsureFreeSlotsUsable(int need);
  void EnsureFreeSlots(int need) { EnsureFreeSlotsUsable(need); }
  void SpawnEmptySlots(int count);
  void BuildSlots(int count);
  int CountFreeUsableSlots() const;
  /// Tray slots that hold a piece.
  int PiecesInTray() const;
  int SlotsCount() const { return int(slots_.size()); }
  const std::vector<engine::Ref<ScrollViewSlot>>& Slots() const { return slots_; }
  engine::RectTransform* Content() const;
  bool IsEmpty(int index) const;
  bool ContainsSlot(const ScrollViewSlot* s) const;
  const std::vector<const PieceData*>& OwnedData();
  void MoveItem(int from, int to);
  /// Keeps the slot list in the slots' Index order (after a compaction or an insertion).
  void SortSlotsByIndex();
  bool HasIndex() const { return !idOrder_.empty(); }

  static void Reflect(engine::TypeBuilder<ScrollViewSpawner>& t);

 protected:
  void Initialize() override;
  void DoEnable() override;
  void ListenEvents() override;
  void StopListenEvents() override;

 private:
  void MarkReady();
  bool SkipIfComplete();
  void RebuildOwnedSnapshot();
  PiecePuzzle* CreatePiece(const PieceData& data, ScrollViewSlot* slot);
  void AddOwned(const std::string& id);

  std::vector<engine::Ref<ScrollViewSlot>> slots_;
  std::vector<engine::Ref<PiecePuzzle>> piecesInInventory_;
  std::unordered_set<std::string> owned_;
  std::vector<std::string> ownedOrder_;
  std::unordered_map<std::string, size_t> idIndex_;  // id -> position in the board's pieces
  std::vector<std::string> idOrder_;
  std::vector<const PieceData*> ownedDataCache_;
  bool isTopUpRunning_ = false;
  bool pendingTopUp_ = false;
  Subscription selectSub_, completeSub_, showIdSub_;
};

}  // namespace game
