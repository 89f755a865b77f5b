#pragma once
// What a match board is built from (its layout and the traits of its piece kinds), the records of
// its pieces and multi-cell items, and the callbacks its views receive.
#include <cstdint>
#include <vector>

#include "board/BoardTypes.h"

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

/// One piece of the board, in its slot.
struct BoardPiece {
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

/// A multi-cell item: its head cell, size and the pieces that fill its cells.
struct BoardItem {
  uint32_t gen = 0;
  bool alive = false;
  bool onBoard = false;
  int x = 0, y = 0, sizeX = 2, sizeY = 2, templateIndex = 0;
  std::vector<PieceHandle> pieces;  // [i * sizeY + j] is cell (x + i, y - j)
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

}  // namespace game
