// The board tutorial over the shipped board: it shows only once the board has settled, freezes all
// but the marked pieces while game time stands still and the board still takes presses, is
// dismissed by a marked piece, is remembered after a win, and never freezes a board with nothing
// marked. The booster hand shows its hint translated.
#include <gtest/gtest.h>

#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "board/tutorials/LevelTutorial.h"
#include "engine/core/Time.h"
#include "framework/data/Data.h"
#include "level_flow/ShippedLevelSupport.h"
#include "shell/localization/Localization.h"

namespace {

// Puts the tutorial components into the running shipped level and checks what they do to it. Each
// test goes through the menu into gameplay, creates its object in the "gameplay" scene, lets time
// pass with Run and then reads the component, the pieces' active flags and the global time scale.
// Most events are loaded by asset key, which is how a test raises the same event that the
// component listens to. Finished tutorials leave a stored flag behind, so the ids and element
// names used here decide whether a tutorial appears at all.
class TutorialTest : public shippedlevel::ShippedLevelTest {
 protected:
  /// The board of the level being played (each level file carries its own).
  game::GameGrid* Grid() {
    // Null when no level is running or when the level has no object called "Board". CellOf uses
    // the result without a check, so tests assert on Grid() first.
    game::LevelNormal* level = Level();
    auto* o = level ? level->gameObject()->Find("Board") : nullptr;
    return o ? o->GetComponent<game::GameGrid>() : nullptr;
  }
  game::LevelTutorial* Tutorial(const std::string& id, std::vector<game::TutorialCell> cells) {
    auto* scene = world().GetScene("gameplay");
    engine::GameObject* panel = scene->CreateObject("TutorialPanel");
    // The panel stays off until both events are set, so the component does not become active with
    // empty fields. The tutorial object below is built the same way.
    panel->SetActive(false);
    auto* ui = panel->AddComponent<game::LevelTutorialUIManager>();
    ui->onShowLevelTutorial = assets().Load<game::StringGameEvent>("events/board/tutorial_show");
    ui->onHideLevelTutorial = assets().Load<game::GameEvent>("events/board/tutorial_hide");
    panel->SetActive(true);
    engine::GameObject* o = scene->CreateObject("Tutorial");
    o->SetActive(false);
    auto* t = o->AddComponent<game::LevelTutorial>();
    t->id = id;
    t->gameGrid.Set(Grid());
    t->listPiecePos = std::move(cells);
    t->desc = "booster_bomb_use";
    // The panel and the tutorial must hold the same two event objects, or the panel would never
    // hear the tutorial.
    t->onShowLevelTutorial = ui->onShowLevelTutorial;
    t->onHideLevelTutorial = ui->onHideLevelTutorial;
    t->onChangeInputEvent = assets().Load<game::BoolGameEvent>("level/events/input_change");
    t->pieceSelectEvent = assets().Load<game::PieceSelectEvent>("events/board/piece_select");
    t->onLevelWin = assets().Load<game::LevelWinEvent>("level/events/level_win");
    o->SetActive(true);
    return t;
  }
  game::TutorialCell CellOf(game::GamePiece* p) {
    // The model returns null for a handle it no longer holds, so only pass a piece that is still
    // on the board.
    const auto* m = Grid()->model().Get(p->Handle());
    return {m->x, m->y};
  }
};

TEST_F(TutorialTest, ShownOnceSettledDismissedByAMarkedPieceAndRememberedAfterAWin) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::GameGrid* grid = Grid();
  ASSERT_NE(grid, nullptr);
  // At most 100 steps of 0.1 s, so a board that keeps moving cannot hang the test.
  for (int i = 0; i < 100 && !grid->model().IsIdle(); ++i) Run(0.1);
  auto normals = grid->GetPiecesOfType(game::PieceType::Normal);
  // Three pieces keep the roles apart: the first is marked, the second is bombed and the last
  // stands for the frozen rest.
  ASSERT_GE(normals.size(), 3u);
  game::GamePiece* marked = normals[0];
  game::GamePiece* other = normals.back();
  // Its own id: the shipped first-swap guide of level 1 stays away, as the player has seen it.
  game::LevelTutorial* t = Tutorial("test_board_tutorial", {CellOf(marked), {99, 99}});
  grid->model().Bomb(normals[1]->Handle(), 1.0f);  // the board is still busy when the delay runs out
  Run(0.55);
  ASSERT_FALSE(grid->model().IsIdle());
  EXPECT_FALSE(t->IsShowing()) << "not while the board moves";
  // Polls for up to 2.5 s, because how long the board takes to settle depends on what the bomb set
  // off.
  for (int i = 0; i < 50 && !t->IsShowing(); ++i) Run(0.05);
  ASSERT_TRUE(t->IsShowing());
  ASSERT_EQ(t->MarkedPieces().size(), 1u) << "the cell outside the board is skipped";
  // The cell was noted before the bomb went off, and another piece may have come to rest there
  // since. The tutorial's own list tells which piece it really marked.
  marked = t->MarkedPieces()[0].Get();
  EXPECT_TRUE(grid->model().Get(marked->Handle())->active);
  // The piece picked earlier may now be the marked one or may be gone. In either case the loop
  // below takes the first normal piece that is not marked.
  if (other == marked || !grid->model().Get(other->Handle())) other = nullptr;
  for (game::GamePiece* p : grid->GetPiecesOfType(game::PieceType::Normal))
    if (!other && p != marked) other = p;
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(grid->model().Get(other->Handle())->active) << "the rest of the board is frozen";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "game time stands still";
  const double before = Now();
  Run(0.5);
  EXPECT_GT(Now(), before) << "frames and pointer handling go on";

  auto* select = assets().Load<game::PieceSelectEvent>("events/board/piece_select");
  // Raising the event directly skips the pointer handling, so it is the tutorial itself that has
  // to ignore the frozen piece.
  select->Raise(other);
  EXPECT_TRUE(t->IsShowing()) << "a frozen piece does not dismiss it";
  select->Raise(marked);
  EXPECT_FALSE(t->IsShowing());
  EXPECT_TRUE(grid->model().Get(other->Handle())->active);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // Dismissing the tutorial does not count as having seen it; the flag is set by the win below. It
  // is stored under the tutorial's id followed by "_is_showed".
  EXPECT_FALSE(t->IsShowed());
  // Adding the whole target wins the level whatever the score was before.
  Level()->AddPoints(Level()->targetPoint);
  EXPECT_TRUE(t->IsShowed());
  EXPECT_TRUE(game::Data::Get<bool>("test_board_tutorial_is_showed", false)) << "the flag is in the store";
}

TEST_F(TutorialTest, NothingMarkedNeverFreezesTheBoard) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  game::GameGrid* grid = Grid();
  ASSERT_NE(grid, nullptr);
  // One cell lies past the far edge and one has a negative column, so neither finds a piece.
  game::LevelTutorial* t = Tutorial("empty_tutorial", {{99, 99}, {-1, 0}});
  Run(3.0);
  EXPECT_FALSE(t->IsShowing());
  for (game::GamePiece* p : grid->GetPiecesOfType(game::PieceType::Normal))
    EXPECT_TRUE(grid->model().Get(p->Handle())->active);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TutorialTest, TheBoosterHandShowsItsHintTranslatedAndHoldsTime) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  auto* scene = world().GetScene("gameplay");
  engine::GameObject* o = engine::SceneLoader::Instantiate("prefabs/board/booster_tutorial", scene);
  ASSERT_NE(o, nullptr);
  Run(0.1);
  auto* hand = o->GetComponentInChildren<game::BoosterTutorialManager>(true);
  ASSERT_NE(hand, nullptr);
  assets().Load<game::BoosterTutorialStartEvent>("events/board/booster_tutorial_start")
      ->Raise(game::BoosterTutorialInfo{"booster_bomb_use", {100, 200}});
  EXPECT_TRUE(hand->IsShowing());
  ASSERT_NE(hand->txtDesc.Get(), nullptr);
  // The event carried only the key "booster_bomb_use"; the label has to show the English sentence
  // for it.
  EXPECT_EQ(hand->txtDesc->Text()->text(), "Tap the bomb, then tap a piece to blow it up!");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  assets().Load<game::GameEvent>("events/board/booster_tutorial_hide")->Raise();
  EXPECT_FALSE(hand->IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace

#include "board/tutorials/TutorialPopup.h"

namespace {

TEST_F(TutorialTest, ANewElementIsIntroducedOnceAndThePopupRevealsItsButtonLater) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  auto* scene = world().GetScene("gameplay");
  auto make = [&] {
    engine::GameObject* o = scene->CreateObject("NewElement");
    o->SetActive(false);
    auto* t = o->AddComponent<game::NewElementTutorial>();
    t->tutorialData.name = "booster_bomb_name";
    t->tutorialData.desc = "booster_bomb_desc";
    o->SetActive(true);
    return t;
  };
  // The second make() further down uses the same element name, and that name decides whether the
  // element counts as known.
  game::NewElementTutorial* first = make();
  Run(0.6);
  EXPECT_TRUE(first->IsShow()) << "stored as it opens";
  auto* manager = game::PopupManagerRegister::Get("GamePlay");
  auto* popup = manager->GetPopup<game::TutorialPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->txtName->Text()->text(), "Bomb");
  EXPECT_FALSE(popup->button->activeSelf()) << "no close button at first";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Run(2.1);
  EXPECT_TRUE(popup->button->activeSelf()) << "revealed on real time while game time stands still";
  popup->GotIt();
  Run(0.6);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  int shows = 0;
  // Added after the first showing, so the count covers the second element alone. It is removed at
  // the end because the lambda refers to a local variable.
  const int id = popup->OnShow.Add([&] { ++shows; });
  make();
  Run(1.0);
  EXPECT_EQ(shows, 0) << "the same element name is introduced only once";
  popup->OnShow.Remove(id);
}

}  // namespace

#include "board/tutorials/BoosterLessons.h"

namespace {

TEST_F(TutorialTest, TheTimeLessonShowsTheButtonAfterItsWaitUntilItsLevelIsWon) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  auto* scene = world().GetScene("gameplay");
  // These events and the variable belong to the test, while the lessons hold plain pointers to
  // them. Both lessons are therefore switched off before the test returns.
  auto button = std::make_unique<game::BoolGameEvent>();
  auto guided = std::make_unique<game::GameEvent>();
  auto done = std::make_unique<game::BoolVariable>();
  std::vector<bool> shown;
  int guides = 0;
  auto s1 = button->Listen([&](const bool& v) { shown.push_back(v); });
  auto s2 = guided->Listen([&] { ++guides; });
  auto make = [&] {
    engine::GameObject* o = scene->CreateObject("TimeLesson");
    o->SetActive(false);
    auto* t = o->AddComponent<game::TimeLevelTutorial>();
    t->levelWinEvent = assets().Load<game::LevelWinEvent>("level/events/level_win");
    t->showButtonEvent = button.get();
    t->showTutorialEvent = guided.get();
    t->showTutorialComplete = done.get();
    o->SetActive(true);
    return t;
  };
  game::TimeLevelTutorial* first = make();
  Run(0.1);
  EXPECT_EQ(shown, std::vector<bool>{false}) << "the button is hidden at the start";
  Run(5.0);
  EXPECT_EQ(guides, 0) << "the button waits for the text panel";
  // The guide is still missing after 5.1 s in total and present after 5.6 s, so the wait ends
  // between the two.
  Run(0.5);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  EXPECT_EQ(guides, 1);
  Level()->AddPoints(Level()->targetPoint);
  EXPECT_TRUE(done->GetValue());
  game::TimeLevelTutorial* again = make();
  // Longer than the 5.6 s that were enough for the first lesson, so a guide that was coming would
  // have shown by now.
  Run(6.0);
  EXPECT_EQ(guides, 1) << "a finished lesson is skipped";
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false})) << "hidden again by the second";
  // Lessons give their button back as they go (before the events they were handed here do).
  again->gameObject()->SetActive(false);
  EXPECT_EQ(shown.back(), true);
  first->gameObject()->SetActive(false);
}

TEST_F(TutorialTest, TheBoardSwitcherSwapsBoardsOnlyOnTheFirstShuffle) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(ToGameplay());
  auto* scene = world().GetScene("gameplay");
  game::GameGrid* first = Grid();
  ASSERT_NE(first, nullptr) << "the level carries its board";
  engine::GameObject* second = engine::SceneLoader::Instantiate("prefabs/board/board", scene);
  ASSERT_NE(second, nullptr);
  second->SetActive(false);
  engine::GameObject* o = scene->CreateObject("Switcher");
  auto* tool = o->AddComponent<game::SwapLevelTool>();
  tool->grids.push_back({});
  tool->grids.back().Set(first);
  tool->gridSwaps.push_back({});
  tool->gridSwaps.back().Set(second->GetComponent<game::GameGrid>());
  tool->OnSwapUsing();
  Run(0.35);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  // The second board is left on. A repeated switch would turn the first one off again, so finding
  // it still on proves that nothing happened.
  first->gameObject()->SetActive(true);
  tool->OnSwapUsing();
  Run(0.35);
  EXPECT_TRUE(first->gameObject()->activeSelf()) << "only the first shuffle switches";
}

}  // namespace
