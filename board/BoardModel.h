#pragma once
// BoardModel: the match board as plain data, on a clock the owner advances (Tick). It coordinates
// parts with one job each (board/model/): BoardCells holds the cells, pieces and items; FindMatch
// is the match rule; BoardClears takes pieces off and breaks them; GravityFill runs the fill;
// BoardShuffler deals the pieces anew; SwapInput is the swap input. The model itself sequences
// them: a committed swap's clears and fill, the board settling, effects asked for while it was
// busy (a shuffle, a bomb, a refill) and the deal that keeps a move open. The scene views
// (GameGrid and its piece objects) follow it through BoardListener callbacks and animate toward
// it. After Init the model allocates nothing: every list it keeps has its capacity reserved there.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/BoardTypes.h"
#include "board/model/BoardCells.h"
#include "board/model/BoardClears.h"
#include "board/model/BoardLayout.h"
#include "board/model/BoardShuffler.h"
#include "board/model/GravityFill.h"
#include "board/model/MatchFinder.h"
#include "board/model/SwapInput.h"
#include "engine/core/Math.h"

namespace game {

class BoardModel final : private SwapInput::Host, private BoardClears::Host {
 public:
  using Piece = BoardPiece;
  using Item = BoardItem;

  BoardModel();
  BoardModel(const BoardModel&) = delete;
  BoardModel& operator=(const BoardModel&) = delete;

  /// Builds the board from `layout` (the previous board is dropped without callbacks).
  /// Layout faults are logged with [GameGrid] and mended: movable Empty/Block/Item kinds become
  /// fixed, items taller than a row under reverse gravity and items off the board are dropped.
  void Init(const BoardLayout& layout, const std::array<PieceKindTraits, kPieceTypeSlots>& traits, uint64_t seed);
  void SetListener(BoardListener* l) { cells_.SetListener(l); }
  /// Element kinds that keep a piece from being pressed (`isBlock`), by ElementType.
  void SetElementBlocks(int elementType, bool blocks) { cells_.SetElementBlocks(elementType, blocks); }

  // ---- reading ----
  int xDim() const { return cells_.xDim(); }
  int yDim() const { return cells_.yDim(); }
  bool InBoard(int x, int y) const { return cells_.InBoard(x, y); }
  PieceHandle At(int x, int y) const { return cells_.At(x, y); }
  const Piece* Get(PieceHandle h) const { return cells_.Get(h); }
  const Item* GetItem(int item) const { return cells_.GetItem(item); }
  bool HasBackground(int x, int y) const { return cells_.HasBackground(x, y); }
  int LayoutCode(int x, int y) const { return InBoard(x, y) ? layout_.colors[cells_.Index(x, y)] : -1; }
  const BoardLayout& layout() const { return layout_; }
  const std::vector<int>& colorTypes() const { return fill_.colorTypes(); }
  const std::vector<int>& listItem() const { return cells_.listItem(); }
  int numTimeMoveItem() const { return fill_.numTimeMoveItem(); }
  GameState state() const { return state_; }
  bool IsFilling() const { return fill_.filling(); }
  /// Idle: no drag, no swap being checked, no fill, no shuffle.
  bool IsIdle() const { return state_ == GameState::None && !fill_.filling() && shuffleTime_ <= 0 && bombTime_ <= 0; }
  int matchTotal() const { return clears_.matchTotal(); }
  int comboCount() const { return clears_.comboCount(); }
  int fillSteps() const { return fill_.steps(); }
  float fillTime() const { return fill_.fillTime(); }
  bool inverse() const { return fill_.inverse(); }
  bool gameOver() const { return gameOver_; }

  // ---- piece predicates ----
  bool IsMovable(const Piece& p) const { return cells_.IsMovable(p); }
  bool IsColored(const Piece& p) const { return cells_.IsColored(p); }
  bool IsClearable(const Piece& p) const { return cells_.IsClearable(p); }
  bool IsBlocking(const Piece& p) const { return p.blocked; }
  bool IsAvailable(const Piece& p) const { return cells_.IsAvailable(p); }
  bool IsCanClear(const Piece& p) const { return cells_.IsCanClear(p); }

  // ---- match search ----
  /// The match `piece` would make standing at (newX, newY), in match order; null when none. The
  /// list is the model's own buffer, valid until the next search.
  const std::vector<PieceHandle>* GetMatch(PieceHandle piece, int newX, int newY) {
    return FindMatch(cells_, piece, newX, newY, layout_.isCheckSquad, scratch_);
  }
  /// Whether (x, y) of `grid` (xDim * yDim handles, row-major) lies in a straight run of three of
  /// one colour.
  bool HasMatchAt(const std::vector<PieceHandle>& grid, int x, int y) const { return HasLineAt(cells_, grid, x, y); }

  // ---- clearing ----
  bool ClearAllValidMatches() { return clears_.ClearAllValidMatches(); }
  bool ClearPiece(int x, int y) { return clears_.ClearPiece(x, y); }
  void ClearColor(int color) { clears_.ClearColor(color); }
  void ClearRow(int row) { clears_.ClearRow(row); }
  void ClearColumn(int column) { clears_.ClearColumn(column); }
  /// The piece's own clear (`GamePiece.Clear`): nothing while blocked; elements other than
  /// Freeze break instead of the piece. The piece stays in its cell until replaced.
  void ClearGamePiece(PieceHandle h) { clears_.ClearGamePiece(h); }
  void ClearElement(PieceHandle h) { clears_.ClearElement(h); }

  // ---- swap input (positions in cell units relative to the board, y up) ----
  void PressPiece(PieceHandle h, engine::Vec2 position) { swap_.PressPiece(h, position); }
  void DragPiece(engine::Vec2 position) { swap_.DragPiece(position); }
  void EnterPiece(PieceHandle h) { swap_.EnterPiece(h); }
  void ReleasePiece() { swap_.ReleasePiece(); }
  bool CheckValidSwap(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2);
  /// The first swap that makes a line, trying cells row by row from the top (or, with
  /// `fromExitRow`, from the row where pieces leave the board), left to right, each with its right
  /// then its lower neighbour; false when there is none.
  bool FindFirstValidSwap(int& x1, int& y1, int& x2, int& y2, bool fromExitRow = false);
  /// Checks and commits a swap at once, as a released drag does after its wait; false (and no
  /// change) when it makes no line or the board is busy.
  bool TrySwap(int x1, int y1, int x2, int y2);
  void SetNotDrag() { swap_.SetNotDrag(); }
  void SetCanDrag() { swap_.SetCanDrag(); }
  void GameOver() { gameOver_ = true; }
  bool IsAdjacent(PieceHandle a, PieceHandle b) const;
  bool IsMoveBack() const { return swap_.IsMoveBack(); }
  bool IsPreviewing() const { return swap_.IsPreviewing(); }
  PieceHandle pressedPiece() const { return swap_.pressedPiece(); }
  PieceHandle enteredPiece() const { return swap_.enteredPiece(); }
  bool CanDrag() const { return swap_.CanDrag(); }

  // ---- fill ----
  /// Starts the fill routine (first step after one fillTime).
  void StartFill();
  /// Stops the fill, the swap check, a preview, a shuffle's wait and a bomb's wait; the cells stay
  /// as they are (every step leaves them whole) and the board is idle.
  void StopAllAction();
  /// One step of the fill routine; false once the board has settled (or the step cap was hit).
  bool FillAdvance();
  bool FillStep() { return fill_.Step(); }
  /// Runs the fill routine to its end without waiting (tests, benches, the bomb's refill).
  void Settle();
  int GetSmartRandomColor(int x, int y, const std::vector<int>& available) {
    return fill_.GetSmartRandomColor(x, y, available);
  }
  /// Advances the board's clock: pending previews, swap checks, breaks, fill steps, shuffles.
  void Tick(float dt);

  // ---- shuffle, bomb and utilities ----
  /// Deals the Normal pieces to new cells avoiding lines; waits until the board is idle.
  void ShufflePieces(float moveTime);
  /// The bomb: clears the piece, and after `delay` removes its background and refills; waits
  /// until the board is idle.
  void Bomb(PieceHandle h, float delay = 0.5f);
  /// A fresh Empty piece takes the piece's cell and the cell's background goes.
  void DestroyBgPiece(PieceHandle h) { cells_.DestroyBgPiece(h); }
  void DestroyPiece(PieceHandle h);
  /// Refills through the fill routine (unless the board never fills).
  void RefreshFill();
  /// A refill through the fill routine, now when the board is idle, else once it is.
  void RequestRefill();
  void ActiveAll(bool active) { cells_.ActiveAll(active); }
  void SetActive(PieceHandle h, bool active) { cells_.SetActive(h, active); }
  void SetBlocked(PieceHandle h, bool blocked);
  void SetHighlighted(PieceHandle h, bool on);
  /// Places a piece of `type` at the cell (replacing what is there); bounds-checked.
  PieceHandle SpawnNewPiece(int x, int y, PieceType type, int fromX, int fromY) {
    return cells_.Spawn(x, y, type, fromX, fromY);
  }
  PieceHandle SpawnNewPiece(int x, int y, PieceType type) { return SpawnNewPiece(x, y, type, x, y); }
  void SetColor(PieceHandle h, int color);
  void SetElement(PieceHandle h, int element);
  void SetClearColor(PieceHandle h, int color);
  /// Pieces of a kind, columns outer and rows inner.
  void GetPiecesOfType(PieceType type, std::vector<PieceHandle>& out) const { cells_.GetPiecesOfType(type, out); }
  int BreakingCount() const { return clears_.breakingCount(); }
  int LivePieceCount() const { return cells_.livePieces(); }

 private:
  /// An effect asked for while the board was busy; it runs once the board is idle.
  struct Pending {
    enum Kind : uint8_t { Shuffle, Bomb, Refill } kind;
    PieceHandle piece;
    float value;
  };

  // SwapInput::Host
  GameState InputState() const override { return state_; }
  void SetInputState(GameState s) override { state_ = s; }
  bool Busy() const override { return fill_.filling() || shuffleTime_ > 0 || bombTime_ > 0; }
  bool SwapMakesLine(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2) override {
    return CheckValidSwap(a, b, x1, y1, x2, y2);
  }
  void DoValidSwap(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2) override;
  void InputEnded() override { BecameIdle(); }
  float StepTime() const override { return fill_.fillTime(); }
  // BoardClears::Host
  void CellLeftEmpty() override;

  /// Takes the layout with its faults mended (logged) and the kinds' traits made safe.
  void MendLayout(const BoardLayout& layout, std::array<PieceKindTraits, kPieceTypeSlots>& kinds);
  /// Backgrounds, pieces, items and Empty pieces as the layout has them.
  void PlaceLayout();
  bool HasPendingRefill() const;
  void DoShuffle(float moveTime);
  void DoBomb(PieceHandle h, float delay);
  void TickBomb(float dt);
  void BecameIdle();

  BoardLayout layout_;
  std::mt19937_64 rng_;
  BoardCells cells_;
  MatchScratch scratch_;
  BoardClears clears_;
  GravityFill fill_;
  BoardShuffler shuffler_;
  SwapInput swap_;
  std::vector<Pending> pending_;
  GameState state_ = GameState::None;
  bool gameOver_ = false;
  // a shuffle's and a bomb's wait
  float shuffleTime_ = 0;
  float bombTime_ = 0;
  int deadShuffles_ = 0;
  PieceHandle bombPiece_;
  int bombX_ = 0, bombY_ = 0;
  bool bombBroke_ = false;
};

}  // namespace game
