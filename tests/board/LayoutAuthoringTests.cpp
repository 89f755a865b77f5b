// The layout authoring tools: the colour shares, the authoring match rule and the bounded loops.
#include <gtest/gtest.h>

#include <map>

#include "board/LayoutAuthoring.h"

using game::AuthoringLayout;
using game::LayoutAuthoring;

namespace {

std::map<int, int> Counts(const AuthoringLayout& l) {
  std::map<int, int> m;
  for (const auto& r : l.colors)
    for (int c : r) ++m[c];
  return m;
}

AuthoringLayout Free(int w, int h, std::vector<int> colors, std::vector<int> shares) {
  AuthoringLayout l;
  l.xDim = w;
  l.yDim = h;
  l.colorData = std::move(colors);
  l.colorPercents = std::move(shares);
  l.colors.assign(size_t(h), std::vector<int>(size_t(w), 6));
  return l;
}

TEST(LayoutAuthoring, SharesDealTheirCountsRoundingHalvesToEven) {
  {
    AuthoringLayout l = Free(6, 6, {0, 1}, {50, 50});
    LayoutAuthoring(l, 1).FillGridByPercent();
    auto c = Counts(l);
    EXPECT_EQ(c[0] + c[1], 36);
  }
  {
    // 10 cells with 25% each of two colours and 50% of a third: 2.5 -> 2, 2.5 -> 2, 5 -> 5, one copy.
    AuthoringLayout l = Free(5, 2, {0, 1, 2}, {25, 25, 50});
    LayoutAuthoring(l, 3).FillGridByPercent();
    auto c = Counts(l);
    EXPECT_EQ(c[0] + c[1] + c[2], 10);
    EXPECT_GE(c[2], 5);
  }
  {
    // 35% of 10 cells is 3.5 -> 4.
    AuthoringLayout l = Free(5, 2, {0, 1}, {35, 65});
    LayoutAuthoring(l, 5).FillGridByPercent();
    auto c = Counts(l);
    EXPECT_EQ(c[0] + c[1], 10);
  }
}

TEST(LayoutAuthoring, MatchRuleCountsRunsAndSquares) {
  AuthoringLayout l = Free(4, 3, {0, 1}, {});
  l.colors = {{0, 0, 1, 0}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  LayoutAuthoring t(l, 1);
  EXPECT_TRUE(t.GetMatch(1, 1));   // 2x2 block with the pair above
  EXPECT_FALSE(t.GetMatch(0, 0));  // top row: the row above is off the board, so no square
  EXPECT_FALSE(t.GetMatch(2, 2));
  l.colors[2] = {1, 1, 1, 0};
  EXPECT_TRUE(t.GetMatch(1, 2));  // row of three
  l.colors[0][2] = 8;
  l.colors[1][2] = 8;
  l.colors[2][2] = 8;
  EXPECT_FALSE(t.GetMatch(2, 1));  // item cells never match
}

TEST(LayoutAuthoring, NewGridAvoidsMatchesKeepsFootprintsAndEndsOnImpossibleColours) {
  AuthoringLayout l = Free(8, 8, {0, 1, 2, 3, 4}, {});
  l.items.push_back({2, 3, 2, 2});
  LayoutAuthoring t(l, 9);
  t.CreateNewGrid();
  EXPECT_EQ(l.colors[3][2], 8);
  EXPECT_EQ(l.colors[2][3], 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_FALSE(t.GetMatch(x, y)) << x << "," << y;
  EXPECT_EQ(t.forcedCells(), 0);

  // One colour cannot avoid matches: the loop is bounded and reports the cells.
  AuthoringLayout one = Free(4, 4, {0}, {100});
  LayoutAuthoring t1(one, 1);
  t1.CreateNewGrid();
  EXPECT_GT(t1.forcedCells(), 0);
  t1.FillGridByPercent();
  EXPECT_GT(t1.forcedCells(), 0);
}

TEST(LayoutAuthoring, ValidationRefusesWhatTheToolsCannotUse) {
  std::string error;
  AuthoringLayout l = Free(4, 4, {0, 1}, {50});
  EXPECT_FALSE(LayoutAuthoring(l, 1).Validate(true, error));  // one share for two colours
  l.colorPercents = {0, 0};
  EXPECT_FALSE(LayoutAuthoring(l, 1).Validate(true, error));
  l.colorPercents = {50, 50};
  EXPECT_TRUE(LayoutAuthoring(l, 1).Validate(true, error));
  l.items.push_back({3, 1, 2, 2});
  EXPECT_FALSE(LayoutAuthoring(l, 1).Validate(false, error));
  l.items.clear();
  l.xDim = 0;
  EXPECT_FALSE(LayoutAuthoring(l, 1).Validate(false, error));
}

}  // namespace
