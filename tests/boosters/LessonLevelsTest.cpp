// The shipped lesson levels played from the home screen: each booster is introduced at its unlock
// level with the tutorial popup (game time stands still until it is closed) and its free stock,
// the level's lesson shows the button with the guided free use at its moment (the time lesson
// after its wait, the bomb lesson when the stream reaches its zone, the shuffle lesson after its
// board tutorial), a won lesson is skipped, and level 1's board tutorial (the first-swap guide of a
// brand-new player) freezes the board until a marked piece is pressed. While that guide or bomb
// mode waits for a piece, the screen's buttons take no taps and the board does. Frames of the
// guided moments are kept beside the test binary.
#include <gtest/gtest.h>

#include "board/GameGrid.h"
#include "board/GamePiece.h"
#include "board/boosters/BoosterUI.h"
#include "board/tutorials/BoosterLessons.h"
#include "board/tutorials/LevelTutorial.h"
#include "board/tutorials/TutorialPopup.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/data/Data.h"
#include "level_flow/ShippedLevelSupport.h"
#include "gameplay/TriggerRelay.h"
#include "shell/localization/Localization.h"
#include "support/ShotFolder.h"

namespace {

class LessonLevelsTest : public shippedlevel::ShippedLevelTest {
 protected:
  /// From the home screen into level `n` of a new player.
  void PlayLevel(int n) {
    assets().Load<game::IntVariable>("variables/level_current")->SetValue(n);
    assets().Load<game::GameEvent>("level/events/level_reload")->Raise();  // the level window follows
    Run(0.5);
    ASSERT_NO_FATAL_FAILURE(ToGameplay());
    ASSERT_NE(Level(), nullptr);
    ASSERT_EQ(Level()->gameObject()->Name().rfind("Level_" + std::to_string(n), 0), 0u) << "the shipped level";
  }
  game::BoosterData* Booster(const std::string& kind) {
    return assets().Load<game::BoosterData>("rewards/owners/booster_" + kind);
  }
  game::BoosterUI* Button(game::EBoosterType type) {
    std::vector<game::BoosterUI*> all;
    engine::Scene* scene = world().GetScene("gameplay");
    engine::GameObject* group = scene ? scene->Find("Boosters") : nullptr;
    if (group) group->GetComponentsInChildren(all, true);
    for (game::BoosterUI* b : all)
      if (b->data && b->data->type == type) return b;
    return nullptr;
  }
  bool Shown(game::BoosterUI* b) { return b && b->group && b->group->activeInHierarchy(); }
  game::BoosterTutorialManager* Hand() {
    return world().GetScene("gameplay")->Find("Boosters")->GetComponentInChildren<game::BoosterTutorialManager>(true);
  }
  game::GameGrid* Grid(const char* name = "Board") {
    auto* o = Level() ? Level()->gameObject()->Find(name) : nullptr;
    return o ? o->GetComponent<game::GameGrid>() : nullptr;
  }
  template <class T>
  T* InLevel(const char* path) {
    auto* o = Level() ? Level()->gameObject()->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
  }
  game::TutorialPopup* OpenPopup() {
    auto* m = game::PopupManagerRegister::Get("GamePlay");
    auto* p = m ? m->GetPopup<game::TutorialPopup>() : nullptr;
    return p && m->Current() == p ? p : nullptr;
  }
  /// Closes the introduction once its button shows.
  void CloseIntroduction() {
    game::TutorialPopup* p = OpenPopup();
    ASSERT_NE(p, nullptr);
    Run(2.1);
    ASSERT_TRUE(p->button->activeSelf());
    p->GotIt();
    Run(0.3);
    EXPECT_EQ(OpenPopup(), nullptr);
  }
  void Win() {
    Level()->AddPoints(Level()->targetPoint);
    Run(0.5);
  }
  /// Draws the screen and keeps it as a PNG in the test's frame folder.
  void Frame(const char* file) {
    engine_->SetRenderer(&renderer_);  // kept: the UI measures its texts with it from now on
    engine_->Render();
    EXPECT_TRUE(shots_.Save(renderer_, file));
  }
  engine::SurfaceRenderer renderer_;
  const testsupport::ShotFolder shots_;
  /// A finger down and up at a canvas point (1080x1920, y down), through the engine's input.
  void Tap(engine::Vec2 p) {
    engine_->input().PointerDown(p);
    Run(0.05);
    engine_->input().PointerUp(p);
    Run(0.05);
  }
  engine::Vec2 CenterOf(engine::GameObject* obj) {
    auto* rect = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {-1, -1};
    engine_->ui().Layout();
    engine::Vec2 c[4];
    rect->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, engine::UISystem::ScreenHeight() - (c[0].y + c[2].y) / 2};
  }
  /// Where a board piece shows on the screen.
  engine::Vec2 ScreenOf(game::GamePiece* piece) {
    engine::Camera* cam = engine_->renderSystem().mainCamera();
    if (!piece || !cam) return {-1, -1};
    return cam->WorldToScreen(piece->gameObject()->transform().position());
  }
  engine::GameObject* HomeButton() { return world().GetScene("gameplay")->Find("Canvas/HomeButton"); }
  /// Runs until `done` holds (at most `limit` seconds); the game time it took.
  template <class F>
  double RunUntilTrue(F done, double limit) {
    const double start = engine::Time::time();
    for (double t = 0; t < limit && !done(); t += kDt) Frames(1);
    return engine::Time::time() - start;
  }
};

TEST_F(LessonLevelsTest, LevelTwoIntroducesTheTimeBoosterOnceAndItsLessonGuidesItsFirstUse) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  game::BoosterData* time = Booster("time");
  const int32_t before = time->Count();
  double startedAt = -1;
  auto started = assets().Load<game::LevelStartEvent>("level/events/level_start")->Listen([&](game::LevelBase* const&) {
    startedAt = engine::Time::time();
  });
  ASSERT_NO_FATAL_FAILURE(PlayLevel(2));
  ASSERT_GE(startedAt, 0);
  game::BoosterUI* button = Button(game::EBoosterType::Time);
  ASSERT_NE(button, nullptr);

  game::TutorialPopup* popup = OpenPopup();
  ASSERT_NE(popup, nullptr) << "introduced half a second into the level";
  EXPECT_EQ(popup->txtName->Text()->text(), "+Time");
  EXPECT_EQ(popup->txtDesc->Text()->text(), "Adds 30 seconds to the clock.");
  EXPECT_EQ(time->Count(), before + 3) << "with three for free";
  EXPECT_TRUE(time->IsFirstShow());
  EXPECT_FALSE(Booster("bomb")->IsFirstShow()) << "the bomb unlocks at level 3";
  EXPECT_FALSE(Shown(button)) << "the lesson hides the button";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the popup holds the game";
  Run(2.1);
  Frame("lesson_time_introduction.png");
  const double held = engine::Time::time();
  ASSERT_NO_FATAL_FAILURE(CloseIntroduction());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "closing it lets the game go on";
  EXPECT_NEAR(held - startedAt, 0.5, 0.05) << "game time stood still while it showed";

  // The lesson: 5 s of game time after the level started, then the button after half a second.
  game::BoosterTutorialManager* hand = Hand();
  const double waited = RunUntilTrue([&] { return hand->IsShowing(); }, 10);
  EXPECT_NEAR(engine::Time::time() - startedAt, 5.5, 0.1);
  EXPECT_GT(waited, 4.0);
  EXPECT_TRUE(Shown(button));
  EXPECT_TRUE(button->tutorialButton->activeSelf());
  EXPECT_EQ(hand->txtDesc->Text()->text(), "Tap to get more time!");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Frame("lesson_time_guided.png");
  EXPECT_EQ(OpenPopup(), nullptr) << "one guide at a time";

  const int32_t stock = time->Count();
  const float left = TimeLeft();
  button->HideLevelTutorial();
  Run(0.1);
  EXPECT_FALSE(hand->IsShowing());
  EXPECT_EQ(time->Count(), stock) << "the guided use is free";
  EXPECT_NEAR(TimeLeft(), left + 30, 0.5f);

  Win();
  EXPECT_TRUE(game::Data::Get<bool>("booster_time_lesson_done", false));

  // Played again: no second introduction, the lesson is skipped and its button stays hidden.
  assets().Load<game::StringGameEvent>("events/load_scene")->Raise(std::string("menu"));
  Run(2);
  ASSERT_NO_FATAL_FAILURE(PlayLevel(2));
  Run(8);
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_FALSE(Hand()->IsShowing());
  EXPECT_FALSE(Shown(Button(game::EBoosterType::Time)));
  EXPECT_EQ(time->Count(), stock);
}

TEST_F(LessonLevelsTest, LevelThreesBombLessonStartsAtItsZoneAndItsMarkedPieceIsBlownUp) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_NO_FATAL_FAILURE(PlayLevel(3));
  game::BoosterUI* button = Button(game::EBoosterType::Bomb);
  ASSERT_NE(OpenPopup(), nullptr);
  EXPECT_EQ(OpenPopup()->txtName->Text()->text(), "Bomb");
  ASSERT_NO_FATAL_FAILURE(CloseIntroduction());
  EXPECT_FALSE(Shown(button));

  auto* zone = InLevel<game::TriggerRelay>("LevelScene/LessonZone");
  ASSERT_NE(zone, nullptr);
  game::BoosterTutorialManager* hand = Hand();
  RunUntilTrue([&] { return !zone->gameObject()->activeSelf(); }, 20);
  ASSERT_FALSE(zone->gameObject()->activeSelf()) << "the first object of the stream reached the zone";
  EXPECT_FALSE(hand->IsShowing());
  Run(0.6);
  ASSERT_TRUE(hand->IsShowing());
  EXPECT_TRUE(Shown(button));
  Frame("lesson_bomb_guided.png");

  auto* lesson = InLevel<game::BombLevelTutorial>("Lesson");
  ASSERT_NE(lesson, nullptr);
  game::GameGrid* grid = Grid();
  button->HideLevelTutorial();  // the free bomb
  Run(0.05);
  ASSERT_TRUE(lesson->hand->activeSelf()) << "the lesson points at the piece to blow up";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  const game::TutorialCell cell = lesson->listPiecePos.at(0);
  game::GamePiece* marked = grid->GetPiece(cell.x, cell.y);
  ASSERT_NE(marked, nullptr);
  int active = 0;
  for (game::GamePiece* p : grid->GetPiecesOfType(game::PieceType::Normal)) active += grid->model().Get(p->Handle())->active;
  EXPECT_EQ(active, 1) << "only the marked piece can be pressed";
  Frame("lesson_bomb_marked.png");

  const game::PieceHandle handle = marked->Handle();
  assets().Load<game::PieceSelectEvent>("events/board/piece_select")->Raise(marked);
  EXPECT_FALSE(lesson->hand->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  Run(1.0);
  EXPECT_EQ(grid->model().Get(handle), nullptr) << "the bomb blew it up";
  EXPECT_FALSE(Booster("bomb")->IsUsing());
}

TEST_F(LessonLevelsTest, ABombLessonWithNothingAtItsCellsLeavesTheBoardFree) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  game::Data::Set("booster_time_is_first_show", true);
  game::Data::Set("booster_bomb_is_first_show", true);
  ASSERT_NO_FATAL_FAILURE(PlayLevel(3));
  game::BoosterTutorialManager* hand = Hand();
  RunUntilTrue([&] { return hand->IsShowing(); }, 20);
  ASSERT_TRUE(hand->IsShowing());
  auto* lesson = InLevel<game::BombLevelTutorial>("Lesson");
  lesson->listPiecePos = {{99, 99}};
  Button(game::EBoosterType::Bomb)->HideLevelTutorial();
  Run(0.05);
  EXPECT_FALSE(lesson->hand->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the game goes on";
  for (game::GamePiece* p : Grid()->GetPiecesOfType(game::PieceType::Normal))
    EXPECT_TRUE(Grid()->model().Get(p->Handle())->active);
}

TEST_F(LessonLevelsTest, LevelSixsShuffleLessonFollowsItsBoardTutorialAndSwitchesBoards) {
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  // A player at level 6 has met the time booster and the bomb in their lessons.
  game::Data::Set("booster_time_is_first_show", true);
  game::Data::Set("booster_bomb_is_first_show", true);
  ASSERT_NO_FATAL_FAILURE(PlayLevel(6));
  ASSERT_NE(OpenPopup(), nullptr);
  EXPECT_EQ(OpenPopup()->txtName->Text()->text(), "Shuffle");
  auto* tutorial = InLevel<game::LevelTutorial>("Tutorial");
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->IsShowing()) << "the board tutorial waits for the popup";
  ASSERT_NO_FATAL_FAILURE(CloseIntroduction());
  RunUntilTrue([&] { return tutorial->IsShowing(); }, 5);
  ASSERT_TRUE(tutorial->IsShowing());
  Frame("lesson_swap_board.png");

  game::BoosterUI* button = Button(game::EBoosterType::Swap);
  EXPECT_FALSE(Shown(button));
  assets().Load<game::PieceSelectEvent>("events/board/piece_select")->Raise(tutorial->MarkedPieces().at(0).Get());
  EXPECT_FALSE(tutorial->IsShowing());
  Run(0.6);
  game::BoosterTutorialManager* hand = Hand();
  ASSERT_TRUE(hand->IsShowing());
  EXPECT_TRUE(Shown(button));
  Frame("lesson_swap_guided.png");

  game::GameGrid* board = Grid();
  game::GameGrid* swapped = Grid("BoardSwap");
  ASSERT_NE(swapped, nullptr);
  EXPECT_FALSE(swapped->gameObject()->activeSelf());
  button->HideLevelTutorial();
  Run(0.7);
  EXPECT_FALSE(board->gameObject()->activeSelf());
  EXPECT_TRUE(swapped->gameObject()->activeSelf()) << "the board after the shuffle";
  Run(2);
  EXPECT_FALSE(swapped->GetPiecesOfType(game::PieceType::Normal).empty());
}

// A lesson already won: no popup (met before), no hand, the button stays hidden, the zone is off
// and the board stays the prepared one.
TEST_F(LessonLevelsTest, AWonLessonIsSkipped) {
  struct Case {
    int level;
    const char* kind;
    game::EBoosterType type;
  } cases[] = {{2, "time", game::EBoosterType::Time}, {3, "bomb", game::EBoosterType::Bomb}, {6, "swap", game::EBoosterType::Swap}};
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (const char* k : {"time", "bomb", "swap"}) {
      game::Data::Set(std::string("booster_") + k + "_is_first_show", true);
      game::Data::Set(std::string("booster_") + k + "_lesson_done", true);
    }
    game::Data::Set("level_6_tutorial_is_showed", true);
    ASSERT_NO_FATAL_FAILURE(PlayLevel(c.level));
    Run(12);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_FALSE(Hand()->IsShowing());
    EXPECT_FALSE(Shown(Button(c.type)));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    if (auto* zone = InLevel<game::TriggerRelay>("LevelScene/LessonZone")) {
      EXPECT_FALSE(zone->gameObject()->activeSelf());
    }
    if (auto* t = InLevel<game::LevelTutorial>("Tutorial")) {
      EXPECT_FALSE(t->IsShowing());
    }
    if (Grid("BoardSwap")) {
      EXPECT_TRUE(Grid()->gameObject()->activeSelf());
    }
    assets().Load<game::StringGameEvent>("events/load_scene")->Raise(std::string("menu"));
    Run(2);
    ASSERT_NO_FATAL_FAILURE(PlayLevel(8));
    EXPECT_TRUE(Shown(Button(c.type))) << "the next levels have the button again";
    assets().Load<game::StringGameEvent>("events/load_scene")->Raise(std::string("menu"));
    Run(2);
  }
}

TEST_F(LessonLevelsTest, LevelOnesBoardTutorialFreezesTheBoardUntilAMarkedPieceIsPressed) {
  AsBrandNewPlayer();
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  ASSERT_FALSE(game::Data::Get<bool>("level_1_tutorial_is_showed", false));
  ASSERT_NO_FATAL_FAILURE(PlayLevel(1));
  auto* tutorial = InLevel<game::LevelTutorial>("Tutorial");
  ASSERT_NE(tutorial, nullptr);
  RunUntilTrue([&] { return tutorial->IsShowing(); }, 5);
  ASSERT_TRUE(tutorial->IsShowing());
  ASSERT_EQ(tutorial->MarkedPieces().size(), 2u) << "the two pieces of one swap";
  game::GameGrid* grid = Grid();
  ASSERT_NE(grid, nullptr);
  game::GamePiece* other = nullptr;
  for (game::GamePiece* p : grid->GetPiecesOfType(game::PieceType::Normal))
    if (p != tutorial->MarkedPieces()[0].Get() && p != tutorial->MarkedPieces()[1].Get()) other = p;
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(grid->model().Get(other->Handle())->active);
  EXPECT_EQ(OpenPopup(), nullptr) << "no other guide over the first swap";
  const float left = TimeLeft();
  Run(3);
  EXPECT_EQ(TimeLeft(), left) << "the clock waits";
  Frame("board_tutorial.png");

  auto* select = assets().Load<game::PieceSelectEvent>("events/board/piece_select");
  select->Raise(other);
  EXPECT_TRUE(tutorial->IsShowing()) << "a frozen piece does not dismiss it";
  select->Raise(tutorial->MarkedPieces()[1].Get());
  EXPECT_FALSE(tutorial->IsShowing());
  EXPECT_TRUE(grid->model().Get(other->Handle())->active);
  Run(1);
  EXPECT_LT(TimeLeft(), left) << "the level goes on";

  assets().Load<game::StringGameEvent>("events/load_scene")->Raise(std::string("menu"));
  Run(2);
  EXPECT_FALSE(game::Data::Get<bool>("level_1_tutorial_is_showed", false)) << "a level left shows it again";
  ASSERT_NO_FATAL_FAILURE(PlayLevel(1));
  tutorial = InLevel<game::LevelTutorial>("Tutorial");
  ASSERT_NE(tutorial, nullptr);
  RunUntilTrue([&] { return tutorial->IsShowing(); }, 5);
  ASSERT_TRUE(tutorial->IsShowing());
  select->Raise(tutorial->MarkedPieces()[0].Get());
  ASSERT_FALSE(tutorial->IsShowing());
  Win();
  EXPECT_TRUE(game::Data::Get<bool>("level_1_tutorial_is_showed", false));
  assets().Load<game::StringGameEvent>("events/load_scene")->Raise(std::string("menu"));
  Run(2);
  ASSERT_NO_FATAL_FAILURE(PlayLevel(1));
  Run(3);
  ASSERT_NE(InLevel<game::LevelTutorial>("Tutorial"), nullptr);
  EXPECT_FALSE(InLevel<game::LevelTutorial>("Tutorial")->IsShowing()) << "shown until the level is won once";
}

// The first-swap guide and bomb mode switch the screen's buttons off until the piece is pressed:
// real taps on Home and the booster buttons do nothing then, a tap on the piece still reaches the
// board, and the buttons answer again right after it.
TEST_F(LessonLevelsTest, TheScreensButtonsWaitWhileTheBoardWaitsForAPiece) {
  AsBrandNewPlayer();
  ASSERT_NO_FATAL_FAILURE(ToMenu());
  int homes = 0;  // the home screen asked for
  auto loadSub = assets().Load<game::StringGameEvent>("events/load_scene")->Listen([&](const std::string& s) {
    homes += s == "menu";
  });
  ASSERT_NO_FATAL_FAILURE(PlayLevel(1));
  auto* tutorial = InLevel<game::LevelTutorial>("Tutorial");
  ASSERT_NE(tutorial, nullptr);
  RunUntilTrue([&] { return tutorial->IsShowing(); }, 5);
  ASSERT_TRUE(tutorial->IsShowing());
  EXPECT_TRUE(engine_->ui().inputBlocked());
  Tap(CenterOf(HomeButton()));
  Run(0.5);
  EXPECT_EQ(homes, 0) << "Home is off while the guide shows";
  EXPECT_TRUE(tutorial->IsShowing());
  Frame("board_tutorial_home_off.png");

  Tap(ScreenOf(tutorial->MarkedPieces().at(0).Get()));
  EXPECT_FALSE(tutorial->IsShowing()) << "the tap reached the marked piece";
  EXPECT_FALSE(engine_->ui().inputBlocked());
  Tap(CenterOf(HomeButton()));
  Run(0.1);
  ASSERT_EQ(homes, 1) << "Home works again";
  Run(2);

  // Bomb mode on level 7 for a player past the lessons.
  MeetTheGuides();
  ASSERT_NO_FATAL_FAILURE(PlayLevel(7));
  Run(1);
  game::BoosterUI* bomb = Button(game::EBoosterType::Bomb);
  game::BoosterUI* time = Button(game::EBoosterType::Time);
  ASSERT_TRUE(Shown(bomb) && Shown(time));
  ASSERT_GT(Booster("bomb")->Count(), 0);
  ASSERT_GT(Booster("time")->Count(), 0);
  const int32_t bombs = Booster("bomb")->Count();
  const int32_t times = Booster("time")->Count();
  Tap(CenterOf(bomb->gameObject()));
  ASSERT_TRUE(Booster("bomb")->IsUsing()) << "the bomb button was tapped";
  EXPECT_TRUE(engine_->ui().inputBlocked());
  float left = TimeLeft();
  Tap(CenterOf(time->gameObject()));
  Tap(CenterOf(bomb->gameObject()));
  Tap(CenterOf(HomeButton()));
  Run(0.3);
  EXPECT_EQ(Booster("time")->Count(), times) << "the time booster is off in bomb mode";
  EXPECT_LT(TimeLeft(), left + 1);
  EXPECT_EQ(homes, 1) << "Home is off in bomb mode";
  Frame("bomb_mode_buttons_off.png");

  game::GameGrid* grid = Grid();
  ASSERT_NE(grid, nullptr);
  game::GamePiece* target = grid->GetPiece(3, 3);
  ASSERT_NE(target, nullptr);
  const game::PieceHandle handle = target->Handle();
  Tap(ScreenOf(target));
  EXPECT_FALSE(Booster("bomb")->IsUsing());
  EXPECT_EQ(Booster("bomb")->Count(), bombs - 1);
  EXPECT_FALSE(engine_->ui().inputBlocked());
  Run(1);
  EXPECT_EQ(grid->model().Get(handle), nullptr) << "the chosen piece blew up";
  left = TimeLeft();
  Tap(CenterOf(time->gameObject()));
  Run(0.2);
  EXPECT_EQ(Booster("time")->Count(), times - 1) << "the buttons work again";
  EXPECT_GT(TimeLeft(), left + 20);

  // A level that runs out in bomb mode opens its revive offer with the buttons on.
  Run(5.5);  // the bomb's cooldown
  Tap(CenterOf(bomb->gameObject()));
  ASSERT_TRUE(engine_->ui().inputBlocked());
  Level()->OnTimeCountDownComplete();  // the clock ran out
  Run(1.5);
  auto* m = game::PopupManagerRegister::Get("GamePlay");
  ASSERT_NE(m ? m->Current() : nullptr, nullptr) << "the level's end screen";
  EXPECT_FALSE(engine_->ui().inputBlocked());
}

}  // namespace
