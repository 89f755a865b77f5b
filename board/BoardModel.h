#pragma once
// BoardModel: the match board as plain data. Cells hold pieces by generation handle; the swap
// input, the match search, the clears, the gravity fill, the multi-cell items and the shuffle all
// run here in steps on a clock the owner advances (Tick). The scene views (GameGrid and its piece
// objects) follow it through BoardListener callbacks and animate toward it. After Init the model
// allocates nothing: every list it keeps has its capacity reserved there.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Math.h"

namespace game {

/// What the templates of one piece kind can do (read from the kind's template by the owner).
struct PieceKindTraits {
  bool present = false;  // the board has a template for this kind
  bool movable = false;
  bool colored = false;
  bool clearable = false;
  float timeDelayClear = 0.5f;  // from the start of a clear to the break
  float clipLength = 0;         // break clip; the piece is gone after max(clip, delay)
};

/// A multi-cell item of the layout: head cell (bottom-left) and size.
struct BoardItemSpec {
  int x = 0, y = 0;
  int sizeX = 2, sizeY = 2;
  int templateIndex = 0;  // which item template the owner builds the views from
};

/// The layout a board is built from. Codes are row-major: index y * xDim + x.
struct BoardLayout {
  int xDim = 5, yDim = 5;
  std::vector<int> colors;    // ColorType codes
  std::vector<int> elements;  // ElementType codes, -1 none; may be empty
  std::vector<BoardItemSpec> items;
  std::vector<int> colorTypes;  // the colour set (ColorData's colours)
  float fillTime = 0.1f;
  int distanceItem = 5;
  bool isModeNoFill = false;
  bool isCreateNewPieceWhenFill = true;
  bool isMultiItem = false;
  bool isReverseGravity = false;
  bool isCheckSquad = false;
};

/// Callbacks the views receive; every one defaults to nothing.
class BoardListener {
 public:
  virtual ~BoardListener() = default;
  /// A piece was created at `from` (its own cell, or an entry position) and belongs to cell (x, y).
  virtual void OnPieceSpawned(PieceHandle, int /*fromX*/, int /*fromY*/) {}
  /// A piece's view should travel to cell (x, y) over `time` seconds (the cell may be a preview).
  virtual void OnPieceMove(PieceHandle, int /*x*/, int /*y*/, float /*time*/) {}
  virtual void OnPieceAlpha(PieceHandle, float /*alpha*/) {}
  /// The timed clear of a piece started (sound, clip).
  virtual void OnPieceClearStarted(PieceHandle) {}
  /// The piece broke: collider off, missions, clearable event, break effect.
  virtual void OnPieceBroken(PieceHandle) {}
  /// The piece is gone; its handle resolves to nothing after this call.
  virtual void OnPieceDestroyed(PieceHandle) {}
  virtual void OnElementCleared(PieceHandle, int /*elementType*/) {}
  /// A shuffle dealt the pieces anew and each element stayed on its cell: the element of piece
  /// from[i] now belongs to piece to[i] (every list entry at once).
  virtual void OnElementsHandedOver(const std::vector<PieceHandle>& /*from*/, const std::vector<PieceHandle>& /*to*/) {}
  virtual void OnBackgroundDestroyed(int /*x*/, int /*y*/) {}
  virtual void OnBackgroundMoved(int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/) {}
  /// A match was found, before any of its pieces is cleared (the list is the board's own).
  virtual void OnMatch(const std::vector<PieceHandle>& /*pieces*/) {}
  /// A board-wide clear removed pieces (once per pass).
  virtual void OnClearPass(int /*piecesCleared*/) {}
  virtual void OnItemSpawned(int /*item*/) {}
  virtual void OnItemMove(int /*item*/, float /*time*/) {}
  /// The item left the board: its views become a physics object of the scene.
  virtual void OnItemLeft(int /*item*/) {}
  /// The board settled and takes input again.
  virtual void OnIdle() {}
  virtual void OnSwapCommitted(PieceHandle, PieceHandle) {}
};

class BoardModel {
 public:
  struct Piece {
    uint32_t gen = 0;
    bool alive = false;
    bool inGrid = false;  // the cell (x, y) holds this piece
    bool beingCleared = false;
    bool isSelect = false;
    bool active = true;
    bool highlighted = false;
    bool blocked = false;  // an active blocker covers it (kept current by the owner)
    uint8_t breakStage = 0;
    PieceType type = PieceType::Empty;
    int color = int(ColorType::None);
    int clearColor = int(ColorType::Any);  // colour a Rainbow clears
    int x = 0, y = 0;
    int element = kNoElement;
    int item = -1;
    float breakTime = 0;
  };
  struct Item {
    uint32_t gen = 0;
    bool alive = false;
    bool onBoard = false;
    int x = 0, y = 0, sizeX = 2, sizeY = 2, templateIndex = 0;
    std::vector<PieceHandle> pieces;  // [i * sizeY + j] is cell (x + i, y - j)
  };

  BoardModel();

  /// Builds the board from `layout` (the previous board is dropped without callbacks).
  /// Layout faults are logged with [GameGrid] and mended: movable Empty/Block/Item kinds become
  /// fixed, items taller than a row under reverse gravity and items off the board are dropped.
  void Init(const BoardLayout& layout, const std::array<PieceKindTraits, kPieceTypeSlots>& traits, uint64_t seed);
  void SetListener(BoardListener* l) { listener_ = l ? l : &nullListener_; }
  /// Element kinds that keep a piece from being pressed (`isBlock`), by ElementType.
  void SetElementBlocks(int elementType, bool blocks);

  // ---- reading ----
  int xDim() const { return xDim_; }
  int yDim() const { return yDim_; }
  bool InBoard(int x, int y) const { return x >= 0 && y >= 0 && x < xDim_ && y < yDim_; }
  PieceHandle At(int x, int y) const { return InBoard(x, y) ? cells_[size_t(y * xDim_ + x)] : PieceHandle{}; }
  const Piece* Get(PieceHandle h) const;
  const Item* GetItem(int item) const;
  bool HasBackground(int x, int y) const { return InBoard(x, y) && bg_[size_t(y * xDim_ + x)] != 0; }
  int LayoutCode(int x, int y) const { return InBoard(x, y) ? layout_.colors[size_t(y * xDim_ + x)] : -1; }
  const BoardLayout& layout() const { return layout_; }
  const std::vector<int>& colorTypes() const { return colorTypes_; }
  const std::vector<int>& listItem() const { return listItem_; }
  int numTimeMoveItem() const { return numTimeMoveItem_; }
  GameState state() const { return state_; }
  bool IsFilling() const { return filling_; }
  /// Idle: no drag, no swap being checked, no fill, no shuffle.
  bool IsIdle() const { return state_ == GameState::None && !filling_ && shuffleTime_ <= 0 && bombTime_ <= 0; }
  int matchTotal() const { return matchTotal_; }
  int comboCount() const { return comboCount_; }
  int fillSteps() const { return fillSteps_; }
  float fillTime() const { return fillTime_; }
  bool inverse() const { return inverse_; }
  bool gameOver() const { return gameOver_; }

  // ---- piece predicates ----
  bool IsMovable(const Piece& p) const { return traits_[size_t(p.type)].movable; }
  bool IsColored(const Piece& p) const { return traits_[size_t(p.type)].colored; }
  bool IsClearable(const Piece& p) const { return traits_[size_t(p.type)].clearable; }
  bool IsBlocking(const Piece& p) const { return p.blocked; }
  bool IsAvailable(const Piece& p) const;
  bool IsCanClear(const Piece& p) const { return p.element != int(ElementType::Hidden) && !p.blocked; }

  // ---- match search ----
  /// The match `piece` would make standing at (newX, newY), in match order; null when none. The
  /// list is the model's own buffer, valid until the next search.
  const std::vector<PieceHandle>* GetMatch(PieceHandle piece, int newX, int newY);
  /// Whether (x, y) of `grid` (xDim * yDim handles, row-major) lies in a straight run of three of
  /// one colour.
  bool HasMatchAt(const std::vector<PieceHandle>& grid, int x, int y) const;

  // ---- clearing ----
  bool ClearAllValidMatches();
  bool ClearPiece(int x, int y);
  void ClearColor(int color);
  void ClearRow(int row);
  void ClearColumn(int column);
  /// The piece's own clear (`GamePiece.Clear`): nothing while blocked; elements other than
  /// Freeze break instead of the piece. The piece stays in its cell until replaced.
  void ClearGamePiece(PieceHandle h);
  void ClearElement(PieceHandle h);

  // ---- swap input (positions in cell units relative to the board, y up) ----
  void PressPiece(PieceHandle h, engine::Vec2 position);
  void DragPiece(engine::Vec2 position);
  void EnterPiece(PieceHandle h);
  void ReleasePiece();
  bool CheckValidSwap(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2);
  /// The first swap that makes a line, trying cells row by row from the top (or, with
  /// `fromExitRow`, from the row where pieces leave the board), left to right, each with its right
  /// then its lower neighbour; false when there is none.
  bool FindFirstValidSwap(int& x1, int& y1, int& x2, int& y2, bool fromExitRow = false);
  /// Checks and commits a swap at once, as a released drag does after its wait; false (and no
  /// change) when it makes no line or the board is busy.
  bool TrySwap(int x1, int y1, int x2, int y2);
  void SetNotDrag();
  void SetCanDrag();
  void GameOver() { gameOver_ = true; }
  bool IsAdjacent(PieceHandle a, PieceHandle b) const;
  bool IsMoveBack() const { return isMoveBack_; }
  bool IsPreviewing() const { return isPreviewing_; }
  PieceHandle pressedPiece() const { return pressed_; }
  PieceHandle enteredPiece() const { return entered_; }
  bool CanDrag() const { return isCanDrag_; }

  // ---- fill ----
  /// Starts the fill routine (first step after one fillTime).
  void StartFill();
  /// Stops the fill, the swap check, a preview, a shuffle's wait and a bomb's wait; the cells stay
  /// as they are (every step leaves them whole) and the board is idle.
  void StopAllAction();
  /// One step of the fill routine; false once the board has settled (or the step cap was hit).
  bool FillAdvance();
  bool FillStep();
  /// Runs the fill routine to its end without waiting (tests, benches, the bomb's refill).
  void Settle();
  int GetSmartRandomColor(int x, int y, const std::vector<int>& available);
  /// Advances the board's clock: pending previews, swap checks, breaks, fill steps, shuffles.
  void Tick(float dt);

  // ---- shuffle, bomb and utilities ----
  /// Deals the Normal pieces to new cells avoiding lines; waits until the board is idle.
  void ShufflePieces(float moveTime);
  /// The bomb: clears the piece, and after `delay` removes its background and refills; waits
  /// until the board is idle.
  void Bomb(PieceHandle h, float delay = 0.5f);
  /// A fresh Empty piece takes the piece's cell and the cell's background goes.
  void DestroyBgPiece(PieceHandle h);
  void DestroyPiece(PieceHandle h);
  /// Refills through the fill routine (unless the board never fills).
  void RefreshFill();
  /// A refill through the fill routine, now when the board is idle, else once it is.
  void RequestRefill();
  void ActiveAll(bool active);
  void SetActive(PieceHandle h, bool active);
  void SetBlocked(PieceHandle h, bool blocked);
  void SetHighlighted(PieceHandle h, bool on);
  /// Places a piece of `type` at the cell (replacing what is there); bounds-checked.
  PieceHandle SpawnNewPiece(int x, int y, PieceType type, int fromX, int fromY);
  PieceHandle SpawnNewPiece(int x, int y, PieceType type) { return SpawnNewPiece(x, y, type, x, y); }
  void SetColor(PieceHandle h, int color);
  void SetElement(PieceHandle h, int element);
  void SetClearColor(PieceHandle h, int color);
  /// Pieces of a kind, columns outer and rows inner.
  void GetPiecesOfType(PieceType type, std::vector<PieceHandle>& out) const;
  int BreakingCount() const { return int(breaking_.size()); }
  int LivePieceCount() const { return livePieces_; }

 private:
  static constexpr int kMaxColors = 16;
  struct Pending {
    enum Kind : uint8_t { Shuffle, Bomb, Refill } kind;
    PieceHandle piece;
    float value;
  };

  Piece* P(PieceHandle h);
  const Piece* P(PieceHandle h) const { return Get(h); }
  PieceHandle Alloc(PieceType type, int x, int y);
  void Free(PieceHandle h, bool notify);
  void Place(int x, int y, PieceHandle h);  // records h at the cell; an Empty it replaces goes
  PieceHandle SpawnEmpty(int x, int y) { return SpawnNewPiece(x, y, PieceType::Empty); }
  bool Matches(int x, int y, int color) const;
  bool CellIsEmpty(int x, int y) const;
  bool CellMovable(int x, int y) const;
  void ClearableClear(PieceHandle h);
  void DestroyElementsNeighbors(int x, int y);
  void ClearObstacles(int x, int y);
  void DestroyPieceAt(PieceHandle h, int x, int y);
  void AddUnique(std::vector<PieceHandle>& v, PieceHandle h) const;

  void CancelPreview();
  void PreviewSwap(PieceHandle press, PieceHandle enter);
  void SwapPiecesVisual(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2, float time);
  void DoValidSwap(PieceHandle a, PieceHandle b, int x1, int y1, int x2, int y2);
  void ResetDrag();

  int CreateItem(const BoardItemSpec& spec, int x, int y);
  void RegisterItem(int item);
  bool ItemFits(const Item& g) const { return g.x + g.sizeX <= xDim_; }
  bool AheadAllEmpty(int x, int aheadY, int w) const;
  void ItemLeaves(int item);
  void RemoveFromList(int item);

  void DoShuffle(float moveTime);
  void DoBomb(PieceHandle h, float delay);
  void BecameIdle();
  void TickBreaks(float dt);
  int RandomIndex(int n);

  BoardListener nullListener_;
  BoardListener* listener_ = &nullListener_;
  BoardLayout layout_;
  std::array<PieceKindTraits, kPieceTypeSlots> traits_{};
  std::array<bool, 4> elementBlocks_{true, true, true, false};
  int xDim_ = 0, yDim_ = 0;
  float fillTime_ = 0.1f;
  std::vector<Piece> pieces_;
  std::vector<uint32_t> freeSlots_;
  std::vector<PieceHandle> cells_;
  std::vector<uint8_t> bg_;
  std::vector<Item> items_;
  std::vector<int> freeItems_;
  std::vector<int> listItem_;
  std::vector<int> colorTypes_;
  std::vector<PieceHandle> breaking_;
  std::vector<Pending> pending_;
  int livePieces_ = 0;
  std::mt19937_64 rng_;

  // match search buffers
  std::vector<PieceHandle> run_, perp_, result_, streak_;
  // shuffle buffers
  std::vector<PieceHandle> shufflePieces_, shuffleTrial_, shuffleBest_, shuffleRemaining_;
  std::vector<std::pair<uint64_t, int>> shuffleCells_;
  std::vector<int> shuffleElements_;
  std::vector<PieceHandle> shuffleElementFrom_, shuffleElementTo_;

  // counters and flags
  int matchTotal_ = 0, comboCount_ = 0;
  int numTimeMoveItem_ = 0;
  bool inverse_ = false;
  bool filling_ = false;
  float fillTimer_ = 0;
  int fillSteps_ = 0;
  int fillStepCap_ = 0;
  GameState state_ = GameState::None;
  bool gameOver_ = false;

  // drag bookkeeping
  PieceHandle pressed_, entered_;
  int pressedX_ = -1, pressedY_ = -1, enteredX_ = -1, enteredY_ = -1;
  int lastPreviewX_ = -1, lastPreviewY_ = -1;
  engine::Vec2 pressPosition_{};
  bool isPreviewing_ = false;
  bool previewPending_ = false;
  PieceHandle previewPress_, previewEnter_;
  bool isMoveBack_ = false;
  float moveBackTime_ = 0;
  bool isCanDrag_ = true;
  float canDragTime_ = 0;
  // swap check
  bool validating_ = false;
  float validateTime_ = 0;
  bool rollingBack_ = false;
  PieceHandle swapA_, swapB_;
  int swapX1_ = 0, swapY1_ = 0, swapX2_ = 0, swapY2_ = 0;
  // shuffle and bomb in progress
  float shuffleTime_ = 0;
  float bombTime_ = 0;
  int deadShuffles_ = 0;
  PieceHandle bombPiece_;
  int bombX_ = 0, bombY_ = 0;
  bool bombBroke_ = false;
};

}  // namespace game
