// The shipped levels' element pieces and bricks. Level 4 puts its mystery (hidden) and sticky pieces
// on its board from its layout; a tap peeks under one mystery card at a time and moves nothing, a
// match beside a card turns it up for good, honey keeps its piece from being dragged and a bomb
// takes only the honey; elements stay on their cells through a shuffle. Level 7's wall of bricks
// takes the board's shots: a brick loses a hit point per shot, shows its damage and goes at zero.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "board/BoardAutoplay.h"
#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "level/kinds/LevelNormal.h"
#include "board/bricks/BrickObstacle.h"
#include "board/elements/ElementPiece.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneLoader.h"
#include "app/GameTypes.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/App.h"
#include "support/ShippedStart.h"

namespace {

using namespace game;

// Starts a shipped level and steps it frame by frame, so tests can act on pieces and compare the
// board model with the scene objects that show it. Open comes first in each test: it fills level
// and grid, which are null until then and point into the game owned by start_.
class ShippedLevel : public ::testing::Test {
 protected:
  /// Plays shipped level `n` in a game started as the program starts it.
  void Open(int n) {
    start_ = std::make_unique<testsupport::ShippedStart>(uint64_t(n));
    LevelNormal* normal = start_->PlayLevel(n);
    // Stops Open alone, so tests wrap the call in ASSERT_NO_FATAL_FAILURE to avoid going on with
    // null pointers.
    ASSERT_NE(normal, nullptr);
    level = normal->gameObject();
    grid = level->Find("Board")->GetComponent<GameGrid>();
    ASSERT_NE(grid, nullptr);
    Run(0.1);  // the elements show
  }
  void Run(double seconds) {
    // Seconds become whole frames at 60 per second, and adding 0.5 rounds to the nearest: 0.1
    // gives 6 frames and 0.5 gives 30. Plain truncation could lose a frame when the product falls
    // just under a whole number.
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) start_->engine().Frame(1.0f / 60);
  }
  void Settle() {
    // Allows up to 600 frames, ten seconds, and then fails the test if the board is still moving.
    for (int i = 0; i < 600 && !grid->model().IsIdle(); ++i) start_->engine().Frame(1.0f / 60);
    ASSERT_TRUE(grid->model().IsIdle());
  }
  /// The element kind of every cell that carries one, as the board model and the scene see it.
  std::map<std::pair<int, int>, ElementType> Elements() {
    // Keyed by (x, y), so iteration goes by column first and then by row; PieceWith depends on
    // that order.
    std::map<std::pair<int, int>, ElementType> out;
    for (int y = 0; y < grid->model().yDim(); ++y)
      for (int x = 0; x < grid->model().xDim(); ++x) {
        const PieceHandle h = grid->model().At(x, y);
        const auto* p = grid->model().Get(h);
        ElementPiece* el = grid->ElementOf(h);
        // Checked for each cell, in both directions: a model element with no scene object fails,
        // and so does a scene object the model knows nothing of. An empty cell must have no
        // element object.
        EXPECT_EQ(p && p->element != kNoElement, el != nullptr) << "model and scene agree at " << x << "," << y;
        if (!el) continue;
        EXPECT_EQ(el->gameObject()->parent(), grid->PieceOf(h)->gameObject()) << "the element rides its piece";
        EXPECT_EQ(int(el->Type()), p->element);
        out[{x, y}] = el->Type();
      }
    return out;
  }
  // Returns the piece at the match numbered skip, counted from zero, or null when there are too
  // few. The counter drops only on cells of the wanted kind, because && stops early on the others.
  // With level 4's layout, Hidden with skip 0 is the cell (0, 3) and skip 1 is (1, 5).
  GamePiece* PieceWith(ElementType t, int skip = 0) {
    for (auto& [cell, kind] : Elements())
      if (kind == t && skip-- == 0) return grid->GetPiece(cell.first, cell.second);
    return nullptr;
  }
  std::unique_ptr<testsupport::ShippedStart> start_;
  engine::GameObject* level = nullptr;
  GameGrid* grid = nullptr;
};

TEST_F(ShippedLevel, LevelFourPlacesItsMysteryAndStickyPiecesFromItsLayout) {
  ASSERT_NO_FATAL_FAILURE(Open(4));
  const std::map<std::pair<int, int>, ElementType> expected = {
      {{0, 3}, ElementType::Hidden}, {{5, 3}, ElementType::Hidden}, {{1, 5}, ElementType::Hidden},
      {{4, 5}, ElementType::Hidden}, {{1, 1}, ElementType::Sticky}, {{4, 1}, ElementType::Sticky}};
  // Comparing whole maps also catches an extra element or one on the wrong cell.
  EXPECT_EQ(Elements(), expected);
  GamePiece* hidden = PieceWith(ElementType::Hidden);
  GamePiece* sticky = PieceWith(ElementType::Sticky);
  ASSERT_TRUE(hidden && sticky);
  // The cast checks that the object is of the matching class, not merely that it reports the right
  // type.
  EXPECT_NE(dynamic_cast<HiddenElementPiece*>(hidden->Element()), nullptr);
  EXPECT_NE(dynamic_cast<StickyElementPiece*>(sticky->Element()), nullptr);
  EXPECT_TRUE(hidden->Element()->IsShowing()) << "a mystery card starts face down";
  // Two separate rules are tested: IsCanClear is about joining a match, IsAvailable about being
  // dragged. A face-down card fails both, honey only the second.
  const auto& m = grid->model();
  EXPECT_FALSE(m.IsCanClear(*m.Get(hidden->Handle()))) << "a face-down piece joins no line";
  EXPECT_FALSE(m.IsAvailable(*m.Get(hidden->Handle())));
  EXPECT_FALSE(m.IsAvailable(*m.Get(sticky->Handle()))) << "honey holds its piece";
  EXPECT_TRUE(m.IsCanClear(*m.Get(sticky->Handle()))) << "but it still matches where it stands";
}

TEST_F(ShippedLevel, TapsPeekUnderOneMysteryCardAtATimeAndMoveNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(4));
  ASSERT_NO_FATAL_FAILURE(Settle());
  GamePiece* a = PieceWith(ElementType::Hidden, 0);
  GamePiece* b = PieceWith(ElementType::Hidden, 1);
  ASSERT_TRUE(a && b);
  ElementPiece* ea = a->Element();
  ElementPiece* eb = b->Element();
  struct Step {
    GamePiece* tap;
    bool aShowing, bShowing;
  } steps[] = {{a, false, true}, {b, true, false}, {b, true, false}, {a, false, true}};
  for (const Step& s : steps) {
    // Press and release at the same spot make a tap with no drag distance.
    s.tap->OnPointerDown(s.tap->transform().position());
    s.tap->OnPointerUp(s.tap->transform().position());
    Run(0.5);
    EXPECT_EQ(ea->IsShowing(), s.aShowing);
    EXPECT_EQ(eb->IsShowing(), s.bShowing);
    EXPECT_EQ(ea->Model()->activeSelf(), s.aShowing) << "the card's picture itself hides";
    EXPECT_TRUE(grid->model().pressedPiece().IsNull()) << "a tap on a card starts no drag";
    EXPECT_EQ(grid->model().state(), GameState::None);
  }
}

TEST_F(ShippedLevel, AMatchBesideAMysteryCardTurnsItUpForGood) {
  ASSERT_NO_FATAL_FAILURE(Open(4));
  ASSERT_NO_FATAL_FAILURE(Settle());
  GamePiece* hidden = PieceWith(ElementType::Hidden);
  ASSERT_NE(hidden, nullptr);
  const PieceHandle h = hidden->Handle();
  const int x = hidden->X(), y = hidden->Y();
  // The reference reads as null once the object is destroyed, so it can be asked about the card
  // later where a raw pointer could not.
  engine::Ref<engine::GameObject> card = hidden->Element()->gameObject();
  // Picks the left neighbour, or the right one in the first column: a card at (0, 3) uses (1, 3).
  const int nx = x > 0 ? x - 1 : x + 1;
  ASSERT_TRUE(grid->model().ClearPiece(nx, y)) << "the neighbour clears";
  // The model and the lookup drop the element inside the clear; the card object itself is checked
  // after some frames have run.
  EXPECT_EQ(grid->ElementOf(h), nullptr);
  EXPECT_EQ(grid->model().Get(h)->element, kNoElement);
  EXPECT_TRUE(grid->model().IsCanClear(*grid->model().Get(h))) << "the revealed piece matches again";
  Run(0.1);
  EXPECT_EQ(card.Get(), nullptr) << "the card is gone";
  EXPECT_NE(grid->PieceOf(h), nullptr) << "its piece stays";
}

TEST_F(ShippedLevel, HoneyHoldsItsPieceAndABombTakesOnlyTheHoney) {
  ASSERT_NO_FATAL_FAILURE(Open(4));
  ASSERT_NO_FATAL_FAILURE(Settle());
  GamePiece* sticky = PieceWith(ElementType::Sticky);
  ASSERT_NE(sticky, nullptr);
  const PieceHandle h = sticky->Handle();
  // The resting scale is kept as the baseline for both the shake and the return to normal.
  const engine::Vec2 rest = sticky->transform().localScale();
  sticky->OnPointerDown(sticky->transform().position());
  EXPECT_TRUE(grid->model().pressedPiece().IsNull()) << "no drag of a sticky piece";
  start_->engine().Frame(1.0f / 60);
  // One frame is enough to grow by over 5 percent. Absolute values keep the comparison valid if
  // the x scale is negative.
  EXPECT_GT(std::abs(sticky->transform().localScale().x), std::abs(rest.x) * 1.05f) << "it shakes";
  sticky->OnPointerUp(sticky->transform().position());
  Run(0.5);
  EXPECT_NEAR(sticky->transform().localScale().x, rest.x, 1e-4f);

  // Taken before the clear, since the piece no longer leads to its honey afterwards.
  engine::Ref<engine::GameObject> honey = sticky->Element()->gameObject();
  grid->model().ClearGamePiece(h);  // the bomb's clear of one piece
  Run(0.1);
  EXPECT_EQ(honey.Get(), nullptr) << "the honey is gone";
  ASSERT_NE(grid->PieceOf(h), nullptr) << "the piece stays";
  EXPECT_TRUE(grid->model().IsAvailable(*grid->model().Get(h))) << "and can be dragged now";
}

TEST_F(ShippedLevel, ElementsStayOnTheirCellsThroughAShuffle) {
  ASSERT_NO_FATAL_FAILURE(Open(4));
  ASSERT_NO_FATAL_FAILURE(Settle());
  const auto before = Elements();
  // The half second run below outlasts the 0.2 passed here, so the pieces have arrived when the
  // cells are read again. That second reading also checks that each element hangs under the piece
  // now on its cell.
  grid->ShufflePieces(0.2f);
  Run(0.5);
  EXPECT_EQ(Elements(), before) << "each cell keeps its element; the piece that arrives carries it";
}

// ---- bricks

class ShippedBricks : public ShippedLevel {
 protected:
  // Bricks are numbered from 1; a name that is not found gives null.
  BrickObstacle* Brick(int i) {
    engine::GameObject* o = level->Find("BrickObstacles/Wall/Brick" + std::to_string(i));
    return o ? o->GetComponent<BrickObstacle>() : nullptr;
  }
  // Needs all four bricks to be found, including one that broke and was deactivated, which adds
  // zero.
  int TotalHp() {
    int hp = 0;
    for (int i = 1; i <= 4; ++i) hp += Brick(i)->currentHp;
    return hp;
  }
};

TEST_F(ShippedBricks, LevelSevensWallTakesTheShotsOfTheColumnsUnderIt) {
  ASSERT_NO_FATAL_FAILURE(Open(7));
  EXPECT_EQ(level->Find("BoardTargets"), nullptr) << "the bricks stand alone in level 7's scene";
  for (int i = 1; i <= 4; ++i) {
    ASSERT_NE(Brick(i), nullptr) << i;
    EXPECT_EQ(Brick(i)->maxHp(), 3);
    EXPECT_EQ(Brick(i)->currentHp, 3);
    EXPECT_EQ(Brick(i)->PictureIndex(), 0);
  }
  auto* mid = start_->engine().assets().Load<GameObjectGameEvent>("events/board/match_mid");
  ASSERT_NE(mid, nullptr);
  // The wall spans the board above its top row, one brick over each two columns.
  BrickObstacle* brick = Brick(3);
  // With two columns to a brick, column 4 lies under brick 4 / 2 + 1 = 3, and column 0, used at
  // the end, under brick 1.
  engine::GameObject* under = grid->GetPiece(4, 5)->gameObject();
  for (int hit = 1; hit <= 3; ++hit) {
    // Raising the event for a piece fires one shot up its column without needing a real match; the
    // second of frames after it lets the shot land.
    mid->Raise(under);
    Run(1.0);
    EXPECT_EQ(brick->currentHp, 3 - hit) << "hit " << hit;
    // The picture index equals the hits taken, 0 to 2; the third hit hides the brick, so there is
    // no picture to compare.
    if (hit < 3) {
      EXPECT_EQ(brick->PictureIndex(), hit) << "the picture shows the damage";
    }
  }
  EXPECT_TRUE(brick->IsDead());
  EXPECT_FALSE(brick->gameObject()->activeSelf()) << "broken at zero";
  mid->Raise(under);
  Run(2.0);
  // Three bricks are untouched at 3 and the broken one adds 0, making 9.
  EXPECT_EQ(TotalHp(), 9) << "a shot through the gap hits nothing";
  EXPECT_EQ(level->Find("BrickObstacles")->GetComponent<BrickObstacleManager>()->ShotCount(), 0u)
      << "it dropped past its range";
  mid->Raise(grid->GetPiece(0, 5)->gameObject());
  Run(1.0);
  EXPECT_EQ(Brick(1)->currentHp, 2) << "a shot from the first column hits the first brick";
}

TEST_F(ShippedBricks, TheBoardsOwnMatchesBreakTheWall) {
  ASSERT_NO_FATAL_FAILURE(Open(7));
  level->GetComponent<LevelNormal>()->Initialize();  // the driver's start
  // The switch is static and not tied to this game, so it is turned off again after the loop to
  // keep it from carrying over into later tests.
  BoardAutoplay::Enable(true);
  // 1200 frames make 20 seconds of play, with the autoplay pumped ahead of each frame.
  for (int i = 0; i < 60 * 20; ++i) {
    BoardAutoplay::Pump(start_->engine());
    start_->engine().Frame(1.0f / 60);
  }
  BoardAutoplay::Enable(false);
  // A whole wall is 4 bricks of 3, or 12. One hit is enough to pass, so the test does not depend
  // on which matches the autoplay finds.
  EXPECT_LT(TotalHp(), 12) << "the matches' shots reached the bricks";
}

}  // namespace
