#pragma once
// RecycledList: a long list of equal rows on a ScrollRect that makes only the cells it shows. The
// content is sized for every row; cells (copies of a template object, children of the content)
// exist for the rows inside the viewport plus `extraCells` on each side, and as the list scrolls a
// cell that leaves is moved to a row that enters and filled again through `fillCell`. Rows run
// down from the top (vertical) or right from the left edge (horizontal), `cellSize` apart plus
// `spacing`, after `paddingStart`.
//
// A screen sets `fillCell` (called with the row index and the cell to show it in), then `SetCount`;
// after its data changes it calls `Refresh`. Cells are made while the list warms up; scrolling then
// allocates nothing of the list's own.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/FieldTypes.h"

namespace engine {

template <class T>
class TypeBuilder;
class GameObject;
class RectTransform;
class ScrollRect;

class RecycledList : public Component {
 public:
  static void Reflect(TypeBuilder<RecycledList>& t);

  /// The scroll view it lists in; the ScrollRect on this object when unset.
  ObjectRef<ScrollRect> scrollRect;
  /// Copied for each cell; hidden when the list starts.
  ObjectRef<RectTransform> cellTemplate;
  /// Rows side by side from the left instead of one under another from the top.
  bool horizontal = false;
  /// Each row's length along the list (0: the template's).
  float cellSize = 0;
  float spacing = 0;
  /// Space before the first row (top or left) and after the last.
  float paddingStart = 0;
  float paddingEnd = 0;
  /// Cells kept beyond each edge of the viewport, so a fast scroll shows no gap.
  int extraCells = 1;
  /// Shows row `index` in `cell` (a row enters the view, or the list was refreshed).
  std::function<void(int index, GameObject& cell)> fillCell;

  int Count() const { return count_; }
  /// Sets the number of rows, sizes the content and fills every cell shown again.
  void SetCount(int count);
  /// Fills every cell shown again (the rows' data changed).
  void Refresh();

  /// The list's normalised scroll position that puts row `index` at `align` of the viewport
  /// (0: its start edge at the viewport's start, 0.5: centred, 1: its end edge at the end), as
  /// far as the ends allow.
  float NormalizedPositionOf(int index, float align = 0) const;
  /// The position that brings row `index` fully into view with `margin` units to spare at the edge
  /// it came in from, never past an end; the current position when it is in view already.
  float NormalizedPositionToShow(int index, float margin = 0) const;
  /// Jumps to NormalizedPositionOf and stops any gliding.
  void ScrollTo(int index, float align = 0);
  /// Jumps to NormalizedPositionToShow and stops any gliding.
  void ScrollIntoView(int index, float margin = 0);

  /// The cell showing row `index`, or nullptr when that row has no cell.
  GameObject* CellFor(int index) const;
  /// Rows that have cells, first and last (last < first when none).
  int FirstShown() const { return first_; }
  int LastShown() const { return last_; }
  /// Cells made so far, shown or spare.
  int CellCount() const { return int(cells_.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  struct Cell {
    Ref<GameObject> object;
    Ref<RectTransform> rect;
    int index = -1;  // -1: spare
  };
  /// Where the list stands: how far the viewport's start edge is from the content's, in content units.
  struct Span {
    float scrolled = 0, view = 0, content = 0;
    bool ok = false;
  };

  ScrollRect* Scroll() const;
  RectTransform* Content() const;
  float RowSize() const;
  float Step() const { return RowSize() + spacing; }
  float RowStart(int index) const { return paddingStart + float(index) * Step(); }
  Span Measure() const;
  float NormalizedFor(const Span& s, float scrolled) const;
  void SizeContent();
  /// Gives every row in view (and the extra ones) a cell; `refillAll` fills the kept ones again too.
  void UpdateCells(bool refillAll);
  void ShowRows(bool refillAll);
  void Place(Cell& cell, int index);
  void Fill(Cell& cell);
  Cell* Spare();
  Cell* MakeCell();
  void SetScrollPosition(float normalized);

  int count_ = 0;
  int first_ = 0, last_ = -1;
  bool started_ = false;
  bool updating_ = false, again_ = false, refillAgain_ = false;
  bool warned_ = false;
  int listenerId_ = 0;
  Ref<ScrollRect> listening_;
  std::vector<Cell> cells_;
};

}  // namespace engine
