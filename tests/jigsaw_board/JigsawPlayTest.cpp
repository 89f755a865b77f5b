// The jigsaw in the shipped game, started as the game starts: the home screen's jigsaw tab opens
// the first board, the wallet is dealt into the tray, pieces are dragged through the pointer input
// (a wrong cell rings, the right cell locks and is counted and stored), the board's record survives
// a restart, the tray closes up once per frame, and autoplay completes a board once and unlocks
// the next. Frames of the play screen are kept in the test's own folder and looked at.
#include "jigsaw_board/JigsawFixture.h"

namespace {

using jigsawtest::JigsawPlayTest;

TEST_F(JigsawPlayTest, AWrongDropRingsARightDropLocksAndBothSurviveARestart) {
  UseGameContent();
  StartGame();
  SetWallet(10);
  game::PuzzleGamePlay* popup = Open(0);
  ASSERT_NE(popup, nullptr) << "the first board is unlocked from the start";
  game::ScrollViewSpawner* tray = popup->scrollViewSpawner.Get();
  game::BoardController* board = popup->boardController.Get();
  EXPECT_EQ(board->SlotCount(), 105);
  EXPECT_EQ(tray->PiecesInTray(), 10) << "the wallet is dealt into the tray";
  EXPECT_EQ(Var("rewards/owners/piece")->GetValue(), 0);
  EXPECT_EQ(game::Data::Get<int32_t>(Var("rewards/owners/piece")->Name(), -1), 0) << "the wallet is stored as it is spent";
  Shot("jigsaw_dealt.png");

  game::PiecePuzzle* wrong = FirstTrayPiece(tray);
  ASSERT_NE(wrong, nullptr);
  game::BoardSlot* wrongSlot = WrongSlot(board, wrong);
  DragPiece(wrong, TrayPoint(wrong), wrongSlot);
  EXPECT_EQ(wrongSlot->Occupant(), wrong);
  EXPECT_FALSE(wrong->IsLocked());
  EXPECT_TRUE(wrong->IsWrongRingShown()) << "a wrong cell rings";
  RunUntil(Now() + 0.5);
  Shot("jigsaw_wrong.png");

  game::PiecePuzzle* right = FirstTrayPiece(tray);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(right, wrong);
  const std::string rightId = right->pieceData.id;
  game::BoardSlot* own = board->GetSlotByGrid(right->pieceData.gridPos);
  DragPiece(right, TrayPoint(right), own);
  EXPECT_EQ(own->Occupant(), right);
  EXPECT_TRUE(right->IsLocked()) << "its own cell locks it";
  EXPECT_EQ(board->CorrectCount, 1);
  EXPECT_EQ(Var("rewards/owners/total_piece")->GetValue(), 9);
  EXPECT_EQ(game::Data::Get<int32_t>(Var("rewards/owners/total_piece")->Name(), -1), 9) << "stored at once";
  EXPECT_EQ(tray->PiecesInTray(), 8);
  ExpectNoNewErrors();

  const game::PuzzleBoardData* data = Boards()->AllBoards()[0];
  const std::string id = data->persistentId;
  const std::string wrongId = wrong->pieceData.id;
  const game::GridPos wrongCell = wrongSlot->GetGridPos();
  popup->Close();
  RunUntil(Now() + 1);
  auto record = game::JigsawDataHandler::ReadRecord(id);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->placed.size(), 2u);
  EXPECT_EQ(record->pieceQuantity, 1);
  EXPECT_EQ(record->scrollView.size(), 8u) << "the copies of the looping tray are not saved";

  // A restart over the same data folder.
  game::App::NotifyApplicationQuit();
  engine_.reset();
  game::Data::Initialize(nullptr);
  startuptest::ResetShellState();
  StartGame();
  popup = Open(0);
  ASSERT_NE(popup, nullptr);
  board = popup->boardController.Get();
  tray = popup->scrollViewSpawner.Get();
  RunUntil(Now() + 0.5);
  game::BoardSlot* restoredWrong = board->GetSlotByGrid(wrongCell);
  ASSERT_NE(restoredWrong, nullptr);
  ASSERT_NE(restoredWrong->Occupant(), nullptr);
  EXPECT_EQ(restoredWrong->Occupant()->pieceData.id, wrongId);
  EXPECT_TRUE(restoredWrong->Occupant()->IsWrongRingShown());
  int locked = 0;
  for (auto& s : board->SlotsReadonly())
    if (s.Get()->Occupant() && s.Get()->Occupant()->IsLocked()) {
      ++locked;
      EXPECT_EQ(s.Get()->Occupant()->pieceData.id, rightId);
    }
  EXPECT_EQ(locked, 1);
  EXPECT_EQ(board->CorrectCount, 1);
  EXPECT_EQ(tray->PiecesInTray(), 8);
  // What the player owns and has not placed: wallet + tray + loose on the board.
  EXPECT_EQ(Var("rewards/owners/total_piece")->GetValue(),
            Var("rewards/owners/piece")->GetValue() + tray->PiecesInTray() + popup->jigsawDataHandler()->LoosePiecesOnBoard());
  ExpectNoNewErrors();
}

TEST_F(JigsawPlayTest, AForeignOrInflatedRecordDealsNothingFreeAndCompletesNothing) {
  UseGameContent();
  StartGame();
  const game::PuzzleBoardData* data = Boards()->AllBoards()[0];
  // A record of another board under this board's key, and one claiming 104 correct pieces.
  struct Case {
    std::string boardId;
    int quantity;
  } cases[] = {{"ffffffffffffffffffffffffffffffff", 0}, {data->persistentId, 104}};
  for (auto& c : cases) {
    game::JigsawSave s;
    s.boardId = c.boardId;
    s.pieceQuantity = c.quantity;
    game::Data::Set(game::JigsawSave::KeyOf(data->persistentId), s.ToJson());
    SetWallet(3);
    game::PuzzleGamePlay* popup = Open(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->scrollViewSpawner.Get()->PiecesInTray(), 3) << "only the wallet is dealt";
    EXPECT_EQ(popup->boardController.Get()->CorrectCount, 0) << "the count is the locked pieces";
    EXPECT_FALSE(data->IsComplete());
    popup->Close();
    RunUntil(Now() + 1);
  }
}

TEST_F(JigsawPlayTest, EmptiedTraySlotsCloseUpOncePerFrame) {
  UseGameContent();
  StartGame();
  SetWallet(6);
  game::PuzzleGamePlay* popup = Open(0);
  ASSERT_NE(popup, nullptr);
  game::ScrollViewSpawner* tray = popup->scrollViewSpawner.Get();
  game::ScrollViewController* ctl = tray->controller.Get();
  const int before = ctl->compactions;
  auto slots = tray->Slots();
  ASSERT_GE(slots.size(), 6u);
  for (int i : {1, 3}) {
    game::ScrollViewSlot* s = slots[size_t(i)].Get();
    game::PiecePuzzle* p = s->Occupant();
    s->Remove(p);
    engine::Destroy(p->gameObject());
    s->NotifySlotEmptied();
  }
  Frames(1);
  EXPECT_EQ(ctl->compactions, before + 1);
  Frames(1);
  ASSERT_EQ(tray->Slots().size(), 4u);
  for (size_t i = 0; i < tray->Slots().size(); ++i) EXPECT_EQ(tray->Slots()[i].Get()->Index, int(i));
}

TEST_F(JigsawPlayTest, AutoplayCompletesABoardOnceAndUnlocksTheNext) {
  UseGameContent();
  StartGame();
  SetWallet(105);
  game::PuzzleGamePlay* popup = Open(0);
  ASSERT_NE(popup, nullptr);
  game::BoardController* board = popup->boardController.Get();
  int completions = 0;
  auto sub = assets().Load<game::PuzzleBoardDataEvent>("jigsaw/events/complete_part")->Listen([&](game::PuzzleBoardData* const&) { ++completions; });
  game::JigsawAutoplay::Enable(true);
  bool midShot = false;
  while (game::PuzzleGamePlay::Showing() && Now() < 200) {
    game::JigsawAutoplay::Pump(*engine_);
    Frames(1);
    if (!midShot && board->CorrectCount >= 50) {
      Shot("jigsaw_mid_game.png");
      midShot = true;
    }
    if (board->CorrectCount == 104 && !game::PuzzleGamePlay::Showing()) break;
  }
  game::JigsawAutoplay::Enable(false);
  Frames(3);
  Shot("jigsaw_finished.png");
  RunUntil(Now() + 1);
  EXPECT_EQ(completions, 1) << "completed once";
  const auto& boards = Boards()->AllBoards();
  EXPECT_TRUE(boards[0]->IsComplete());
  EXPECT_TRUE(boards[1]->IsUnlock()) << "the next part unlocks";
  EXPECT_EQ(Var("rewards/owners/total_piece")->GetValue(), 0);
  board->OnBoardCompleted();  // the developer's shortcut after the close: nothing more happens
  EXPECT_EQ(completions, 1);
  ExpectNoNewErrors();
}

}  // namespace
