#include "board/model/MatchFinder.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

// A search scans a run along one axis and its crossings along the other. Cells are named (u, v):
// u along the run, v across it; the row axis runs along x, the column axis along y.
enum class Axis { Row, Column };

template <Axis A>
struct Frame {
  static int X(int u, int v) { return A == Axis::Row ? u : v; }
  static int Y(int u, int v) { return A == Axis::Row ? v : u; }
  static int U(int x, int y) { return A == Axis::Row ? x : y; }
  static int V(int x, int y) { return A == Axis::Row ? y : x; }
};

// How many pieces in a line beside a run join it as a square. Beside a row a pair is enough: it
// closes a 2x2 block with two run pieces. Beside a column a pair is not taken, only a whole
// parallel line of three. This is the game's rule and the levels were balanced with it: making the
// axes alike would change how much every vertical move clears on a square-checking board.
constexpr size_t kRowSquareStreak = 2;
constexpr size_t kColumnSquareStreak = 3;

struct Search {
  const BoardCells& cells;
  PieceHandle piece;
  int newX, newY;
  int color;
  MatchScratch& s;
};

bool Matches(const BoardCells& cells, int x, int y, int color) {
  const BoardPiece* p = cells.Get(cells.At(x, y));
  return p && cells.IsColored(*p) && cells.IsCanClear(*p) && p->color == color;
}

void AddUnique(std::vector<PieceHandle>& v, PieceHandle h) {
  if (std::find(v.begin(), v.end(), h) == v.end()) v.push_back(h);
}

// The run through the searched cell along axis A; when it holds three or more, it goes into the
// result with its crossings and (with `checkSquares`) its squares, and the search is over.
template <Axis A>
bool ScanAxis(const Search& q, bool checkSquares, size_t squareStreak) {
  using F = Frame<A>;
  const BoardCells& cells = q.cells;
  const int u0 = F::U(q.newX, q.newY), v0 = F::V(q.newX, q.newY);
  const int lenU = F::U(cells.xDim(), cells.yDim()), lenV = F::V(cells.xDim(), cells.yDim());
  auto match = [&](int u, int v) { return Matches(cells, F::X(u, v), F::Y(u, v), q.color); };
  auto at = [&](int u, int v) { return cells.At(F::X(u, v), F::Y(u, v)); };
  // The searched piece may not stand at (newX, newY) yet: its place is the searched one.
  auto uOf = [&](PieceHandle h) {
    if (h == q.piece) return u0;
    const BoardPiece* p = cells.Get(h);
    return F::U(p->x, p->y);
  };
  std::vector<PieceHandle>& run = q.s.run;
  std::vector<PieceHandle>& perp = q.s.perp;
  std::vector<PieceHandle>& result = q.s.result;

  // The run: the piece, then the cells before it nearest first, then those after it.
  run.clear();
  run.push_back(q.piece);
  for (int u = u0 - 1; u >= 0 && match(u, v0); --u) run.push_back(at(u, v0));
  for (int u = u0 + 1; u < lenU && match(u, v0); ++u) run.push_back(at(u, v0));
  if (run.size() < 3) return false;
  for (PieceHandle h : run) AddUnique(result, h);

  // Crossings (L and T shapes): two or more matching cells across any run piece join with it.
  for (PieceHandle r : run) {
    const int ru = uOf(r);
    perp.clear();
    for (int v = v0 - 1; v >= 0 && match(ru, v); --v) perp.push_back(at(ru, v));
    for (int v = v0 + 1; v < lenV && match(ru, v); ++v) perp.push_back(at(ru, v));
    if (perp.size() >= 2) {
      AddUnique(result, r);
      for (PieceHandle h : perp) AddUnique(result, h);
    }
  }

  // Squares: the line before the run, then the one after it, walked along the run; none at all
  // when the line before is off the board.
  if (checkSquares) {
    std::vector<PieceHandle>& streak = q.s.streak;
    std::sort(run.begin(), run.end(), [&](PieceHandle a, PieceHandle b) { return uOf(a) < uOf(b); });
    for (int line : {v0 - 1, v0 + 1}) {
      if (line < 0 || line >= lenV) break;
      streak.clear();
      for (PieceHandle r : run) {
        const int ru = uOf(r);
        if (match(ru, line)) {
          streak.push_back(at(ru, line));
        } else {
          streak.clear();
        }
        if (streak.size() >= squareStreak)
          for (PieceHandle h : streak) AddUnique(result, h);
      }
    }
  }
  return true;
}

// Cells of one colour in a straight line through (x, y) of `grid` along axis A.
template <Axis A>
int LineLength(const BoardCells& cells, const std::vector<PieceHandle>& grid, int x, int y, int color) {
  using F = Frame<A>;
  auto colorAt = [&](int u, int v) -> int {
    const int cx = F::X(u, v), cy = F::Y(u, v);
    if (!cells.InBoard(cx, cy)) return INT_MIN;
    const BoardPiece* p = cells.Get(grid[cells.Index(cx, cy)]);
    return p ? p->color : INT_MIN;
  };
  const int u0 = F::U(x, y), v0 = F::V(x, y);
  int count = 1;
  for (int u = u0 + 1; colorAt(u, v0) == color; ++u) ++count;
  for (int u = u0 - 1; colorAt(u, v0) == color; --u) ++count;
  return count;
}

}  // namespace

void MatchScratch::Reserve(size_t n) {
  for (auto* v : {&run, &perp, &result, &streak}) {
    v->clear();
    v->reserve(n);
  }
}

const std::vector<PieceHandle>* FindMatch(const BoardCells& cells, PieceHandle piece, int newX, int newY,
                                          bool checkSquares, MatchScratch& scratch) {
  const BoardPiece* sp = cells.Get(piece);
  if (!sp || !cells.IsColored(*sp) || !cells.IsCanClear(*sp) || cells.grid().empty()) return nullptr;
  scratch.result.clear();
  const Search q{cells, piece, newX, newY, sp->color, scratch};
  // The column is searched only when the row makes no run.
  if (ScanAxis<Axis::Row>(q, checkSquares, kRowSquareStreak)) return &scratch.result;
  if (ScanAxis<Axis::Column>(q, checkSquares, kColumnSquareStreak)) return &scratch.result;
  return nullptr;
}

bool HasLineAt(const BoardCells& cells, const std::vector<PieceHandle>& grid, int x, int y) {
  if (!cells.InBoard(x, y) || grid.size() != cells.grid().size()) return false;
  const BoardPiece* p = cells.Get(grid[cells.Index(x, y)]);
  if (!p) return false;
  return LineLength<Axis::Row>(cells, grid, x, y, p->color) > 2 ||
         LineLength<Axis::Column>(cells, grid, x, y, p->color) > 2;
}

}  // namespace game
