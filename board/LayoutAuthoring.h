#pragma once
// LayoutAuthoring: the level designer's operations on a board layout's colour codes: a fresh
// random layout and a recolouring of the free cells by colour shares, both avoiding ready-made
// matches with a rule of their own (a 2x2 block counts as a match here), and the element codes.
// Every loop is bounded: a colour set that cannot avoid a match gives a match, logged.
#include <random>
#include <string>
#include <vector>

namespace game {

struct AuthoringItem {
  int x = 0, y = 0;  // head cell (bottom-left)
  int sizeX = 2, sizeY = 2;
};

struct AuthoringLayout {
  int xDim = 5, yDim = 5;
  std::vector<std::vector<int>> colors;    // [y][x] colour codes
  std::vector<std::vector<int>> elements;  // [y][x] element codes, -1 none
  std::vector<AuthoringItem> items;
  std::vector<int> colorData;      // the colour of each ColorData entry, in order
  std::vector<int> colorPercents;  // one share per ColorData entry
};

class LayoutAuthoring {
 public:
  static constexpr int kMaxSide = 64;
  static constexpr int kMaxTriesPerCell = 200;

  LayoutAuthoring(AuthoringLayout& layout, uint64_t seed) : l_(layout), rng_(seed) {}

  /// Checks sizes, shares and item footprints; false with a reason when the layout cannot be used.
  bool Validate(bool needShares, std::string& error) const;
  /// A fresh layout at the current size: item footprints, then a colour per cell without matches.
  void CreateNewGrid();
  /// Recolours the free cells by the colour shares, avoiding matches.
  void FillGridByPercent();
  void GetRandomAvailable(int x, int y);
  void GetRandomAvailableByPercent(int x, int y, std::vector<int>& colorPool, int& poolIndex);
  /// The authoring match rule on the colour codes.
  bool GetMatch(int newX, int newY) const;

  void SetElement(int x, int y, int element);
  void RemoveElement(int x, int y) { SetElement(x, y, -1); }
  int GetElement(int x, int y) const;
  /// Resizes both matrices to the layout's size, keeping the codes that exist (new colour cells
  /// get 6, new element cells -1); sizes below 1 become 1.
  void Resize();
  /// Cells where the colour rule is broken after a run (0 when every cell avoided a match).
  int forcedCells() const { return forced_; }

 private:
  int Code(int x, int y) const;
  bool Agree(int x, int y, int code) const;
  void MarkFootprints();
  int Draw(int n) { return n <= 1 ? 0 : int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }

  AuthoringLayout& l_;
  std::mt19937_64 rng_;
  int forced_ = 0;
};

}  // namespace game
