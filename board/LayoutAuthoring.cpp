/*
 * Fills a board's colour codes in place and keeps its element codes beside them. CreateNewGrid and
 * FillGridByPercent first stamp the item footprints, then visit the free cells row by row and test
 * each drawn code with GetMatch. Cells not reached yet still hold kAny, so a draw is in effect
 * judged against the cells coloured before it. Validate is a separate call to make first, since
 * CreateNewGrid takes xDim and yDim as they are. Both runs restart forced_, the count of cells
 * whose tries ran out.
 */
#include "board/LayoutAuthoring.h"

#include <spdlog/spdlog.h>

#include <cmath>

namespace game {

namespace {
// Marks a free cell waiting for a colour; FillGridByPercent turns coloured cells back to it before
// drawing.
constexpr int kAny = 6;
// Never agrees with a neighbour in Agree, so item cells end a run instead of extending it.
constexpr int kItem = 8;
constexpr int kBlock = -2;
constexpr int kNone = -1;
}  // namespace

bool LayoutAuthoring::Validate(bool needShares, std::string& error) const {
  if (l_.xDim < 1 || l_.yDim < 1 || l_.xDim > kMaxSide || l_.yDim > kMaxSide) {
    error = "the board size must be 1 to " + std::to_string(kMaxSide) + " on each side";
    return false;
  }
  bool anyColor = false;
  for (int c : l_.colorData) anyColor |= c != kBlock;
  if (!anyColor) {
    error = "the colour list holds no colour";
    return false;
  }
  // The head is the bottom-left cell and smaller y lies above it, so an item reaches up to it.y -
  // sizeY + 1. With sizeY 2, a head at y = 1 covers rows 1 and 0, while a head at y = 0 would need
  // row -1 and fails.
  for (const AuthoringItem& it : l_.items)
    if (it.sizeX < 1 || it.sizeY < 1 || it.x < 0 || it.x + it.sizeX > l_.xDim || it.y >= l_.yDim ||
        it.y - it.sizeY + 1 < 0) {
      error = "an item at (" + std::to_string(it.x) + ", " + std::to_string(it.y) + ") does not fit the board";
      return false;
    }
  if (needShares) {
    // Shares pair with colours by index. Their sum is not checked: the fill pads a short pool and
    // leaves surplus entries unused.
    if (l_.colorPercents.size() != l_.colorData.size()) {
      error = "one colour share is needed per colour (" + std::to_string(l_.colorData.size()) + "), got " +
              std::to_string(l_.colorPercents.size());
      return false;
    }
    bool positive = false;
    for (int p : l_.colorPercents) {
      if (p < 0 || p > 100) {
        error = "a colour share must be 0 to 100";
        return false;
      }
      positive |= p > 0;
    }
    if (!positive) {
      error = "at least one colour share must be above 0";
      return false;
    }
  }
  return true;
}

void LayoutAuthoring::Resize() {
  l_.xDim = std::max(1, l_.xDim);
  l_.yDim = std::max(1, l_.yDim);
  l_.colors.resize(size_t(l_.yDim));
  l_.elements.resize(size_t(l_.yDim));
  for (auto& row : l_.colors) row.resize(size_t(l_.xDim), kAny);
  for (auto& row : l_.elements) row.resize(size_t(l_.xDim), -1);
}

int LayoutAuthoring::Code(int x, int y) const {
  if (x < 0 || y < 0 || x >= l_.xDim || y >= l_.yDim) return kNone;
  return l_.colors[size_t(y)][size_t(x)];
}

bool LayoutAuthoring::Agree(int x, int y, int code) const {
  if (x < 0 || y < 0 || x >= l_.xDim || y >= l_.yDim) return false;
  const int c = l_.colors[size_t(y)][size_t(x)];
  return c != kItem && c == code;
}

bool LayoutAuthoring::GetMatch(int newX, int newY) const {
  const int code = Code(newX, newY);
  if (code == kItem || newX < 0 || newY < 0 || newX >= l_.xDim || newY >= l_.yDim) return false;
  int left = newX, right = newX;
  while (Agree(left - 1, newY, code)) --left;
  while (Agree(right + 1, newY, code)) ++right;
  const int rowRun = right - left + 1;
  if (rowRun >= 3) return true;
  int up = newY, down = newY;
  while (Agree(newX, up - 1, code)) --up;
  while (Agree(newX, down + 1, code)) ++down;
  if (down - up + 1 >= 3) return true;
  // A run of 3 has returned already, so left and right are here the two columns of a possible
  // block.
  if (rowRun == 2) {
    // A 2x2 block: the pair above, else the pair below; neither when the row above is off the board.
    if (newY - 1 < 0) return false;
    if (Agree(left, newY - 1, code) && Agree(right, newY - 1, code)) return true;
    if (Agree(left, newY + 1, code) && Agree(right, newY + 1, code)) return true;
  }
  return false;
}

void LayoutAuthoring::MarkFootprints() {
  for (const AuthoringItem& it : l_.items)
    for (int x = it.x; x < it.x + it.sizeX; ++x)
      for (int y = it.y; y > it.y - it.sizeY; --y)
        if (x >= 0 && y >= 0 && x < l_.xDim && y < l_.yDim) l_.colors[size_t(y)][size_t(x)] = kItem;
}

void LayoutAuthoring::GetRandomAvailable(int x, int y) {
  if (l_.colors[size_t(y)][size_t(x)] == kItem) return;
  std::vector<int> candidates;
  for (int c : l_.colorData)
    if (c != kBlock) candidates.push_back(c);
  // Draws with replacement and keeps the first colour that makes no match. When the tries run out,
  // the cell keeps its last draw.
  for (int tries = 0; tries < kMaxTriesPerCell; ++tries) {
    l_.colors[size_t(y)][size_t(x)] = candidates.empty() ? kAny : candidates[size_t(Draw(int(candidates.size())))];
    if (!GetMatch(x, y)) return;
  }
  ++forced_;
  spdlog::warn("[GameGridSetting] cell ({}, {}) makes a match with every colour; kept as drawn", x, y);
}

void LayoutAuthoring::CreateNewGrid() {
  forced_ = 0;
  l_.colors.assign(size_t(l_.yDim), std::vector<int>(size_t(l_.xDim), kAny));
  MarkFootprints();
  for (int y = 0; y < l_.yDim; ++y)
    for (int x = 0; x < l_.xDim; ++x) GetRandomAvailable(x, y);
  l_.elements.assign(size_t(l_.yDim), std::vector<int>(size_t(l_.xDim), -1));
}

void LayoutAuthoring::FillGridByPercent() {
  forced_ = 0;
  Resize();
  for (auto& row : l_.colors)
    for (int& c : row)
      if (c != kBlock && c != kNone && c != kItem) c = kAny;
  MarkFootprints();
  std::vector<std::pair<int, int>> cells;
  for (int y = 0; y < l_.yDim; ++y)
    for (int x = 0; x < l_.xDim; ++x)
      if (l_.colors[size_t(y)][size_t(x)] == kAny) cells.emplace_back(x, y);
  const int n = int(cells.size());
  std::vector<int> pool;
  // With 25 free cells, shares of 50, 30 and 20 give 12.5, 7.5 and 5, so 12, 8 and 5 entries. Few
  // cells can round every share to 0: one cell with shares 50 and 50 gives 0.5 twice and an empty
  // pool.
  for (size_t i = 0; i < l_.colorPercents.size() && i < l_.colorData.size(); ++i) {
    // Rounded to the nearest whole number, halves to even.
    const int k = int(std::nearbyint(double(l_.colorPercents[i]) * double(n) / 100.0));
    for (int j = 0; j < k; ++j) pool.push_back(l_.colorData[i]);
  }
  if (pool.empty()) {
    spdlog::error("[GameGridSetting] the colour shares give no colour; nothing recoloured");
    return;
  }
  while (int(pool.size()) < n) pool.push_back(pool[size_t(Draw(int(pool.size())))]);
  // The pool was built colour by colour; unshuffled, the first rows would draw mainly on the first
  // colour.
  for (size_t p = 0; p < pool.size(); ++p) std::swap(pool[p], pool[size_t(Draw(int(pool.size())))]);
  int index = 0;
  for (auto [x, y] : cells) GetRandomAvailableByPercent(x, y, pool, index);
}

void LayoutAuthoring::GetRandomAvailableByPercent(int x, int y, std::vector<int>& pool, int& index) {
  int& cell = l_.colors[size_t(y)][size_t(x)];
  if (pool.empty()) return;
  // FillGridByPercent never gets here: its pool has at least one entry per cell, and each cell
  // spends one. Another caller with a short pool gets a random colour without a match test.
  if (index >= int(pool.size())) {
    cell = pool[size_t(Draw(int(pool.size())))];
    return;
  }
  for (int pass = 0; pass < 1000; ++pass) {
    cell = pool[size_t(index)];
    if (!GetMatch(x, y)) {
      ++index;
      return;
    }
    // Looks for a later entry that fits and swaps it into the current slot, so the rejected colour
    // stays available for later cells. With index 3, if entry 3 matches and entry 5 fits, the two
    // trade places and index becomes 4.
    for (size_t k = size_t(index) + 1; k < pool.size(); ++k) {
      std::swap(pool[size_t(index)], pool[k]);
      cell = pool[size_t(index)];
      if (!GetMatch(x, y)) {
        ++index;
        return;
      }
      std::swap(pool[size_t(index)], pool[k]);
    }
    // No unspent entry fits, so a colour from the whole pool is tried, spent ones included. The
    // slot at index is used up all the same.
    cell = pool[size_t(Draw(int(pool.size())))];
    if (!GetMatch(x, y)) break;
    if (pass == 999) {
      ++forced_;
      spdlog::warn("[GameGridSetting] cell ({}, {}) makes a match with every pooled colour; kept", x, y);
    }
  }
  ++index;
}

void LayoutAuthoring::SetElement(int x, int y, int element) {
  // The bounds come from the matrix itself, so a write outside its present size is dropped rather
  // than growing it.
  if (x < 0 || y < 0 || y >= int(l_.elements.size()) || x >= int(l_.elements[size_t(y)].size())) return;
  l_.elements[size_t(y)][size_t(x)] = element;
}

int LayoutAuthoring::GetElement(int x, int y) const {
  if (x < 0 || y < 0 || y >= int(l_.elements.size()) || x >= int(l_.elements[size_t(y)].size())) return -1;
  return l_.elements[size_t(y)][size_t(x)];
}

}  // namespace game
