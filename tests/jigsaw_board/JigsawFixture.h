#pragma once
// The jigsaw's shipped-game fixture: the game started as it starts (present, services, menu),
// helpers to set the piece wallet, open a board from the jigsaw tab, drag a piece through the
// pointer input and keep frames in the test's own folder.
#include <gtest/gtest.h>

#include "engine/core/Report.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/data/Data.h"
#include "framework/variables/Variables.h"
#include "jigsaw/BoardController.h"
#include "jigsaw/BoardSlot.h"
#include "jigsaw/JigsawAutoplay.h"
#include "jigsaw/JigsawCounters.h"
#include "jigsaw/JigsawDataHandler.h"
#include "jigsaw/JigsawSave.h"
#include "jigsaw/JigsawPickers.h"
#include "jigsaw/PuzzleView.h"
#include "ui/views/SwapLayout.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/PiecePuzzle.h"
#include "jigsaw/PuzzleBoardData.h"
#include "jigsaw/PuzzleBoardDataEvent.h"
#include "jigsaw/PuzzleContainer.h"
#include "jigsaw/PuzzleGamePlay.h"
#include "jigsaw/ScrollViewController.h"
#include "jigsaw/ScrollViewSlot.h"
#include "jigsaw/ScrollViewSpawner.h"
#include "shell_startup/StartupTestSupport.h"
#include "support/ShotFolder.h"

namespace jigsawtest {

class JigsawPlayTest : public startuptest::StartupTest {
 protected:
  void StartGame() {
    StartEngine();
    engine_->SetRenderer(&renderer_);
    engine_->drawFrames = false;
    ASSERT_TRUE(engine::SceneLoader::Load(world(), "present"));
    RunUntil(0.5);
    assets().Load<game::BoolVariable>("analytics/is_firebase_initialized")->SetValue(true);
    RunUntil(6);
    ASSERT_EQ(LiveScenes(), (std::vector<std::string>{"services", "menu"}));
    errorsAtStart_ = LogCount("[error]");
  }
  void SetWallet(int pieces) {
    game::jigsaw_counters::Store(Var("rewards/owners/piece"), pieces);
    game::jigsaw_counters::Store(Var("rewards/owners/total_piece"), pieces);
  }
  game::IntVariable* Var(const char* key) { return assets().Load<game::IntVariable>(key); }
  game::PuzzleView* View() { return world().Find("Canvas/Views/Panel/JigsawView")->GetComponent<game::PuzzleView>(); }
  game::PuzzleContainer* Boards() { return assets().Load<game::PuzzleContainer>("jigsaw/container"); }
  /// Switches the home screen to the jigsaw tab (the museum), as its tab button does.
  game::PuzzleView* ShowMuseum() {
    auto* layout = world().Find("Canvas/Views")->GetComponent<game::SwapLayout>();
    for (size_t i = 0; i < layout->listMenuSwapView.size(); ++i)
      if (layout->listMenuSwapView[i].Get() == View()) layout->ChangeView(int(i));
    RunUntil(Now() + 1);
    EXPECT_TRUE(View()->gameObject()->activeInHierarchy());
    return View();
  }
  /// Opens the board at `index` of the play order from the museum page that shows it.
  game::PuzzleGamePlay* Open(int index) {
    game::PuzzleView* view = View()->gameObject()->activeInHierarchy() ? View() : ShowMuseum();
    game::PuzzleBoardData* board = Boards()->AllBoards()[size_t(index)];
    EXPECT_TRUE(board->IsUnlock() && !board->IsComplete()) << board->id << " cannot be played";
    view->GoToBoardRightAway(board);
    EXPECT_EQ(view->PageCurrent()->currentBoard(), board);
    view->PageCurrent()->PlayChapter();
    RunUntil(Now() + 1.5);
    return game::PuzzleGamePlay::Showing();
  }
  /// A drag through the pointer input that holds the piece over `target`'s centre when released.
  void DragPiece(game::PiecePuzzle* piece, engine::Vec2 from, game::BoardSlot* target) {
    engine::Input& in = engine_->input();
    const engine::Vec2 lift{from.x, from.y - 40};
    in.PointerDown(from);
    Frames(1);
    in.PointerMove(lift);
    Frames(1);
    const engine::Vec2 to = game::jigsaw_ui::ScreenCentre(target->Rect()) - piece->Offset_LocalDrag_to_Screen();
    for (int i = 1; i <= 6; ++i) {
      in.PointerMove(lift + (to - lift) * (float(i) / 6));
      Frames(1);
    }
    in.PointerUp(to);
    Frames(2);
  }
  engine::Vec2 TrayPoint(game::PiecePuzzle* p) { return game::jigsaw_ui::ScreenCentre(p->Rect()); }
  game::PiecePuzzle* FirstTrayPiece(game::ScrollViewSpawner* tray) {
    for (auto& s : tray->Slots())
      if (s.Get() && s.Get()->Occupant()) return s.Get()->Occupant();
    return nullptr;
  }
  /// A board slot that is not the piece's own cell.
  game::BoardSlot* WrongSlot(game::BoardController* board, game::PiecePuzzle* p) {
    for (auto& s : board->SlotsReadonly())
      if (s.Get() && s.Get()->GetGridPos() != p->pieceData.gridPos && !s.Get()->IsOccupied()) return s.Get();
    return nullptr;
  }
  void Shot(const char* name) {
    engine_->Render();
    EXPECT_TRUE(shots_.Save(renderer_, name));
  }
  void ExpectNoNewErrors() { EXPECT_EQ(LogCount("[error]"), errorsAtStart_) << "the jigsaw logged an error"; }

  engine::SurfaceRenderer renderer_;
  testsupport::ShotFolder shots_;
  int errorsAtStart_ = 0;
};

}  // namespace jigsawtest
