// The match search: match order, L/T shapes, the square extension and what may not match.
#include <gtest/gtest.h>

#include "tests/board/BoardFixture.h"

using game::BoardModel;
using game::PieceHandle;

namespace {

struct MatchCase {
  const char* name;
  std::vector<std::string> rows;
  int x, y;        // the searched cell
  bool square;     // isCheckSquad
  int expected;    // number of pieces matched (0: none)
  std::vector<std::pair<int, int>> order;  // the first cells of the match order, when checked
};
// GoogleTest finds this by argument type and prints the case name in a failure. It must stay in
// the same namespace as MatchCase.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class MatchSearch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchSearch, FindsTheMatchInOrder) {
  const MatchCase& c = GetParam();
  game::BoardLayout l = boardtest::Layout(c.rows);
  l.isCheckSquad = c.square;
  BoardModel m;
  m.Init(l, boardtest::Traits(), 1);
  const auto* match = m.GetMatch(m.At(c.x, c.y), c.x, c.y);
  if (c.expected == 0) {
    EXPECT_EQ(match, nullptr);
    return;
  }
  ASSERT_NE(match, nullptr);
  ASSERT_EQ(int(match->size()), c.expected);
  // The list may be shorter than the match, and an empty one skips the order check. It must not be
  // longer, or the index would run past the match.
  for (size_t i = 0; i < c.order.size(); ++i) {
    const auto* p = m.Get((*match)[i]);
    EXPECT_EQ(p->x, c.order[i].first) << "index " << i;
    EXPECT_EQ(p->y, c.order[i].second) << "index " << i;
  }
}

// The searched cell comes first, then its line outward on one side and the other, then the
// crossing line. TwoCrossings gives 3 in the row plus 2 above each end, 7 in all. With the square
// check, PairAboveSquare adds the two B above its row of three, making 5, and
// ColumnTripleBesideSquare adds the whole column to its right, making 6. The names become test
// names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchSearch,
    ::testing::Values(
        MatchCase{"RowOfThreeMiddle", {"GBBBG", "GGOGG"}, 2, 0, false, 3, {{2, 0}, {1, 0}, {3, 0}}},
        MatchCase{"RowOfFive", {"BBBBB", "GOGOG"}, 2, 0, false, 5, {{2, 0}, {1, 0}, {0, 0}, {3, 0}, {4, 0}}},
        MatchCase{"LCornerUpRight", {"BGGGG", "BGGGG", "BBBGG"}, 0, 2, false, 5, {{0, 2}, {1, 2}, {2, 2}, {0, 1}, {0, 0}}},
        MatchCase{"TStemFromMiddle", {"BBBG", "GBGG", "GBGG"}, 1, 0, false, 5, {{1, 0}, {0, 0}, {2, 0}, {1, 1}, {1, 2}}},
        MatchCase{"TwoCrossings", {"BGBG", "BGBG", "BBBG", "GOGO"}, 1, 2, false, 7, {}},
        MatchCase{"PairAboveNoSquare", {"GBBG", "GBBB", "OGOG"}, 2, 1, false, 3, {}},
        MatchCase{"PairAboveSquare", {"GBBG", "GBBB", "OGOG"}, 2, 1, true, 5, {}},
        MatchCase{"ColumnPairBesideSquare", {"GBB", "GBB", "OBG"}, 1, 1, true, 3, {}},
        MatchCase{"ColumnTripleBesideSquare", {"GBB", "GBB", "OBB"}, 1, 1, true, 6, {}},
        MatchCase{"ColumnAtLeftEdgeNoSquare", {"BBG", "BBG", "BBO"}, 0, 1, true, 3, {}},
        MatchCase{"TopRowNoSquareBelow", {"BBBG", "BBGO", "GOGO"}, 1, 0, true, 3, {}},
        MatchCase{"SquareIsNoMatch", {"BBG", "BBG", "GOO"}, 0, 0, false, 0, {}},
        MatchCase{"TwoIsNoMatch", {"BBGO"}, 0, 0, false, 0, {}},
        MatchCase{"NoCellBreaksRun", {"BB.B"}, 0, 0, false, 0, {}},
        MatchCase{"BlocksNeverMatch", {"###G"}, 0, 0, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MatchSearchRules, HiddenAndBlockedPiecesNeitherStartNorJoin) {
  BoardModel m;
  m.Init(boardtest::Layout({"BBBG"}), boardtest::Traits(), 1);
  // Hiding the middle B leaves no run of three from (0,0), and the hidden piece finds none from
  // its own cell either. Blocking the end piece later cuts the run to two.
  m.SetElement(m.At(1, 0), int(game::ElementType::Hidden));
  EXPECT_EQ(m.GetMatch(m.At(0, 0), 0, 0), nullptr);
  EXPECT_EQ(m.GetMatch(m.At(1, 0), 1, 0), nullptr);
  m.SetElement(m.At(1, 0), game::kNoElement);
  ASSERT_NE(m.GetMatch(m.At(0, 0), 0, 0), nullptr);
  m.SetBlocked(m.At(2, 0), true);
  EXPECT_EQ(m.GetMatch(m.At(0, 0), 0, 0), nullptr);
}

TEST(MatchSearchRules, SearchedPieceStandsWhereItIsTried) {
  // The G at (3,0) moved to (1,1) would make the column G G G in column 1.
  BoardModel m;
  m.Init(boardtest::Layout({"BGOG", "RBOY", "OGYO", "YGOB"}), boardtest::Traits(), 1);
  const PieceHandle g = m.At(3, 0);
  EXPECT_EQ(m.GetMatch(g, 3, 0), nullptr);
  // The position passed in counts, not the piece's own: G is taken to stand at (1,1), and the B
  // really there is ignored.
  const auto* match = m.GetMatch(g, 1, 1);
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->size(), 4u);  // (1,1) with (1,0) above and (1,2), (1,3) below
}

TEST(HasMatchAtRules, StraightRunsOfThreeOnly) {
  BoardModel m;
  m.Init(boardtest::Layout({"BBGBG", "OGBOB", "GOBGO", "OYBYO"}), boardtest::Traits(), 1);
  // A row by row copy of the handles, indexed y * 5 + x, that can be changed without touching the
  // model.
  std::vector<PieceHandle> grid;
  for (int y = 0; y < m.yDim(); ++y)
    for (int x = 0; x < m.xDim(); ++x) grid.push_back(m.At(x, y));
  EXPECT_FALSE(m.HasMatchAt(grid, 0, 0));  // two in a row
  EXPECT_TRUE(m.HasMatchAt(grid, 2, 1));   // two below it
  EXPECT_TRUE(m.HasMatchAt(grid, 2, 3));   // two above it
  // Index 2 is (2,0) and now repeats the handle from (0,0), so the search must take positions from
  // this grid and not from the pieces.
  grid[size_t(0 * 5 + 2)] = grid[size_t(0 * 5 + 0)];  // B B B at the top
  EXPECT_TRUE(m.HasMatchAt(grid, 1, 0));   // one on each side
  EXPECT_TRUE(m.HasMatchAt(grid, 2, 0));   // two to its left
  grid[size_t(1 * 5 + 1)] = {};
  EXPECT_FALSE(m.HasMatchAt(grid, 1, 1));  // no piece
}

}  // namespace
