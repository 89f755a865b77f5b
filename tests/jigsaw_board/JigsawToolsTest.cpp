// The board tools and their popups in the shipped game: the hint puts a wrong board piece first,
// else a tray piece, on its own cell and spends one stock; the reset takes every piece back to the
// tray and returns the correct ones to the owned count; the numbers count down on unscaled time;
// the purchase popup sells a valid tool once per showing for 300 coins.
#include "jigsaw_board/JigsawFixture.h"
#include "engine/ui/Text.h"
#include "jigsaw/InfiniteLoop.h"
#include "jigsaw/JigsawToolPopups.h"
#include "jigsaw/JigsawTools.h"
#include "engine/ui/Text.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/popups/PopupManager.h"
#include "ui/wallet/UserData.h"

namespace {

// These tests open the jigsaw popup with a chosen number of pieces, put some on the board where
// needed, run or buy a tool, and compare the board, the tray, the live counters and the stored
// values. OpenWith has to come first, because the other helpers work on the popup it returns.
// Owned counts are read after the set-up drops and just before the tool runs, so a difference
// belongs to the tool alone. Effects that take time get frames or seconds before they are checked.
class JigsawToolsTest : public jigsawtest::JigsawPlayTest {
 protected:
  game::PuzzleGamePlay* OpenWith(int pieces) {
    UseGameContent();
    StartGame();
    SetWallet(pieces);
    return Open(0);
  }
  template <typename T>
  T* Tool(game::PuzzleGamePlay* popup) {
    return popup->gameObject()->GetComponentInChildren<T>(true);
  }
  /// Moves a tray piece onto `slot` as a drop would.
  void Drop(game::PiecePuzzle* p, game::BoardSlot* slot) {
    // The old holder lets go first, so the piece is not held by the tray and the board at once; a
    // piece without a holder goes straight to the slot.
    if (game::IHolder* h = p->Holder()) h->Remove(p);
    slot->Place(p, true);
    p->ValidatePlacement(slot);
  }
  // Every round asks for the first tray piece again, since the drop before it has taken the last
  // one out. The tray must therefore hold at least n pieces. The piece's own gridPos picks the
  // slot, which makes the drop a correct one.
  void PlaceRight(game::PuzzleGamePlay* popup, int n) {
    for (int i = 0; i < n; ++i) {
      game::PiecePuzzle* p = FirstTrayPiece(popup->scrollViewSpawner.Get());
      Drop(p, popup->boardController.Get()->GetSlotByGrid(p->pieceData.gridPos));
    }
  }
  // Returns the piece so that a test can follow it after a tool has moved it.
  game::PiecePuzzle* PlaceWrong(game::PuzzleGamePlay* popup) {
    game::PiecePuzzle* p = FirstTrayPiece(popup->scrollViewSpawner.Get());
    Drop(p, WrongSlot(popup->boardController.Get(), p));
    return p;
  }
  game::IntVariable* Hint() { return Var("rewards/owners/hint_tool"); }
  game::PopupManagerBase* Menu() { return game::PopupManagerRegister::Get(game::EPopupManagerType::Menu); }
  // Reads the data store under the variable's name, not the live value. The fallback of -1 keeps a
  // key that was never written apart from a stored 0.
  int Stored(game::IntVariable* v) { return game::Data::Get<int32_t>(v->Name(), -1); }
};

TEST_F(JigsawToolsTest, HintPlacesAWrongBoardPieceFirstThenATrayPieceAndSpendsOneStock) {
  game::PuzzleGamePlay* popup = OpenWith(11);
  ASSERT_NE(popup, nullptr);
  game::BoardController* board = popup->boardController.Get();
  game::ScrollViewSpawner* tray = popup->scrollViewSpawner.Get();
  // Three uses, so the two hints below must leave 2 and then 1.
  game::jigsaw_counters::Store(Hint(), 3);
  popup->UpdateTextQuantity();
  game::PiecePuzzle* wrong = PlaceWrong(popup);
  ASSERT_FALSE(wrong->IsLocked());
  // Read after the wrong drop, so the fall by one further down can only come from the hint locking
  // the piece.
  const int owned = Var("rewards/owners/total_piece")->GetValue();

  popup->OnHintBtnClicked();
  EXPECT_TRUE(wrong->IsLocked()) << "the wrong piece on the board is the only candidate";
  EXPECT_EQ(board->GetSlotByGrid(wrong->pieceData.gridPos)->Occupant(), wrong);
  EXPECT_EQ(board->CorrectCount, 1);
  EXPECT_EQ(Var("rewards/owners/total_piece")->GetValue(), owned - 1);
  EXPECT_EQ(Hint()->GetValue(), 2);
  EXPECT_EQ(Stored(Hint()), 2) << "the stock is stored as it is spent";
  EXPECT_EQ(popup->hintQuantity.Get()->text(), "2");
  Shot("jigsaw_tools.png");

  // No wrong piece left: a tray piece goes to its cell and its tray slot closes up.
  const int inTray = tray->PiecesInTray();
  popup->OnHintBtnClicked();
  EXPECT_EQ(board->CorrectCount, 2);
  EXPECT_EQ(tray->PiecesInTray(), inTray - 1);
  // The tray gets two frames to close the gap before its slots are inspected.
  Frames(2);
  int emptyShown = 0;
  // Counts only slots that are empty and still active; an empty slot that has been hidden is fine.
  for (auto& s : tray->Slots())
    if (s.Get() && !s.Get()->IsOccupied() && s.Get()->gameObject()->activeSelf()) ++emptyShown;
  EXPECT_EQ(emptyShown, 0) << "the emptied tray slot is hidden and compacted away";
  EXPECT_EQ(Stored(Hint()), 1);
  ExpectNoNewErrors();
}

TEST_F(JigsawToolsTest, HintWithNothingToPlaceCostsNothing) {
  game::PuzzleGamePlay* popup = OpenWith(0);
  ASSERT_NE(popup, nullptr);
  game::jigsaw_counters::Store(Hint(), 2);
  // With no pieces there is a candidate neither on the board nor in the tray, so the tool answers
  // false and the stock stays at 2.
  EXPECT_FALSE(Tool<game::ToolHint>(popup)->ActiveHintTool());
  EXPECT_EQ(Stored(Hint()), 2);
}

TEST_F(JigsawToolsTest, ResetReturnsEveryBoardPieceAndGivesBackOnlyTheCorrectOnes) {
  game::PuzzleGamePlay* popup = OpenWith(13);
  ASSERT_NE(popup, nullptr);
  game::BoardController* board = popup->boardController.Get();
  game::ScrollViewSpawner* tray = popup->scrollViewSpawner.Get();
  // Ten right and three wrong drops use up all 13 pieces. The two groups differ in size so that
  // the total taken back (13) and the number returned to the owned count (10) cannot be mistaken
  // for each other.
  PlaceRight(popup, 10);
  for (int i = 0; i < 3; ++i) PlaceWrong(popup);
  ASSERT_EQ(board->CorrectCount, 10);
  ASSERT_EQ(tray->PiecesInTray(), 0);
  const int owned = Var("rewards/owners/total_piece")->GetValue();
  const int wallet = Var("rewards/owners/piece")->GetValue();

  // The return value counts every piece taken off the board, right or wrong: 10 + 3 = 13.
  EXPECT_EQ(Tool<game::ToolResetPieces>(popup)->ActiveToolResetPieces(), 13);
  EXPECT_EQ(tray->PiecesInTray(), 13);
  EXPECT_EQ(board->CorrectCount, 0);
  EXPECT_EQ(Var("rewards/owners/total_piece")->GetValue(), owned + 10);
  EXPECT_EQ(Stored(Var("rewards/owners/total_piece")), owned + 10);
  EXPECT_EQ(Var("rewards/owners/piece")->GetValue(), wallet) << "the wallet is left alone";
  for (auto& s : board->SlotsReadonly()) EXPECT_FALSE(s.Get()->IsOccupied());
  for (auto& s : tray->Slots())
    if (game::PiecePuzzle* p = s.Get()->Occupant()) {
      // Fails if either mark is left: the lock of a correct piece or the ring of a wrong one.
      EXPECT_FALSE(p->IsLocked() || p->IsWrongRingShown());
    }

  // An empty board: the reset logs and changes nothing.
  EXPECT_EQ(Tool<game::ToolResetPieces>(popup)->ActiveToolResetPieces(), 0);
  EXPECT_EQ(tray->PiecesInTray(), 13);
  EXPECT_EQ(Var("rewards/owners/total_piece")->GetValue(), owned + 10);
  ExpectNoNewErrors();
}

TEST_F(JigsawToolsTest, TheTraysLoopingCopiesShowTheNumbersOfTheirOriginals) {
  game::PuzzleGamePlay* popup = OpenWith(12);
  ASSERT_NE(popup, nullptr);
  Tool<game::ToolDisplayNumber>(popup)->HandleActiveToolDisplay();
  Frames(2);
  int copies = 0;
  for (auto& child : popup->scrollViewSpawner.Get()->Content()->gameObject()->children()) {
    auto* marker = child->GetComponent<game::IL_BufferMarker>();
    // Children without the marker are not looping copies, and destroyed copies can still be listed
    // among the children, so both are passed over.
    if (!marker || child->IsDestroyed()) continue;
    auto* original = marker->original.Get()->GetComponentInChildren<game::PiecePuzzle>(true);
    ASSERT_NE(original, nullptr);
    std::vector<engine::Text*> texts;
    child->GetComponentsInChildren(texts, true);
    // A copy may carry several texts, so the number label is picked by its object name.
    const auto label = std::find_if(texts.begin(), texts.end(), [](engine::Text* t) { return t->gameObject()->Name() == "Id"; });
    ASSERT_NE(label, texts.end());
    EXPECT_TRUE((*label)->gameObject()->activeInHierarchy()) << "the copy's number is on with its original's";
    EXPECT_EQ((*label)->text(), original->pieceID.Get()->text());
    ++copies;
  }
  // Without this check the loop would pass even if it had met no copy at all.
  EXPECT_GT(copies, 0) << "twelve pieces overflow the tray, so it loops";
  Shot("jigsaw_numbers_on_copies.png");
  ExpectNoNewErrors();
}

TEST_F(JigsawToolsTest, NumbersCountDownOnUnscaledTimeAndARepeatRestartsTheFullDuration) {
  game::PuzzleGamePlay* popup = OpenWith(4);
  ASSERT_NE(popup, nullptr);
  auto* tool = Tool<game::ToolDisplayNumber>(popup);
  game::PiecePuzzle* piece = FirstTrayPiece(popup->scrollViewSpawner.Get());
  // Looks the state up on every call, so one lambda serves before, during and after the countdown.
  auto idShown = [&] { return piece->pieceID.Get()->gameObject()->activeSelf(); };
  engine_->time().timeScale = 0;  // a paused game does not stop the countdown

  const double start = Now();
  tool->HandleActiveToolDisplay();
  EXPECT_TRUE(idShown());
  EXPECT_FALSE(tool->button.Get()->IsInteractable());
  Frames(2);
  Shot("jigsaw_numbers.png");
  EXPECT_EQ(piece->pieceID.Get()->text(), game::BoardSlot::SlotNumberOf(piece->pieceData.id)) << "a piece reads as its cell";
  EXPECT_EQ(piece->pieceID.Get()->text().size(), 3u);
  RunUntil(start + 0.6);
  EXPECT_EQ(tool->displayNumberTimerText.Get()->text(), "30s") << "29.4 s left rounds up";
  RunUntil(start + 10);
  tool->HandleActiveToolDisplay();
  // The second activation came at 10 s, so it ends at 40 s, and 0.5 s is left here, shown as "1s".
  // Had the first countdown kept its end, the numbers would have gone at 30 s.
  RunUntil(start + 39.5);
  EXPECT_TRUE(idShown()) << "the second activation runs a full 30 s";
  EXPECT_TRUE(tool->IsCounting());
  EXPECT_EQ(tool->displayNumberTimerText.Get()->text(), "1s");
  RunUntil(start + 40.2);
  EXPECT_FALSE(tool->IsCounting());
  EXPECT_FALSE(idShown());
  EXPECT_TRUE(tool->button.Get()->IsInteractable());
  EXPECT_FALSE(tool->displayNumberTimerText.Get()->gameObject()->activeSelf());

  // Closing the popup ends a running countdown at once.
  tool->HandleActiveToolDisplay();
  engine_->time().timeScale = 1;
  popup->Close();
  RunUntil(Now() + 1);
  EXPECT_FALSE(tool->IsCounting());
  EXPECT_FALSE(idShown());
  // Any started second counts as a whole one, so the label does not read "0s" while time is left.
  EXPECT_EQ(game::ToolDisplayNumber::TimerText(0.4), "1s");
}

TEST_F(JigsawToolsTest, BuyingAToolTakes300CoinsOncePerShowingAndOnlyForAValidTool) {
  game::PuzzleGamePlay* popup = OpenWith(0);
  ASSERT_NE(popup, nullptr);
  // The tool number travels to the popup as an int inside std::any. The popup gets a second to
  // open before it is fetched.
  auto openBuy = [&](int tool) {
    Menu()->Show<game::OutOfToolPopup>(true, true, std::any(tool), game::PopupShowOption::DoNothing);
    RunUntil(Now() + 1);
    return Menu()->GetPopup<game::OutOfToolPopup>();
  };
  struct Case {
    int coins;
    bool coinShown;
    int coinsAfter;
  } cases[] = {{299, false, 299}, {300, true, 0}};
  // Tries both sides of the price: 299 coins hide the button and a forced click changes nothing,
  // while 300 buy the tool and leave 0. Coins and stock are set anew in each round, so the rounds
  // do not depend on each other.
  for (const Case& c : cases) {
    game::UserData::SetCoin(c.coins);
    game::jigsaw_counters::Store(Hint(), 0);
    game::OutOfToolPopup* buy = openBuy(1);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->coinButton.Get()->gameObject()->activeSelf(), c.coinShown) << c.coins;
    if (c.coinShown) Shot("jigsaw_buy_tool.png");
    buy->OnCoinClicked();
    buy->OnCoinClicked();  // a double tap before the close
    RunUntil(Now() + 1);
    EXPECT_EQ(game::UserData::Coin(), c.coinsAfter) << c.coins;
    EXPECT_EQ(Stored(Hint()), c.coinShown ? 3 : 0) << "a bought hint adds 3, stored";
    // Only the round that bought nothing closes the popup by hand; it has to be gone before the
    // next showing.
    if (!c.coinShown) {
      buy->Close();
      RunUntil(Now() + 1);
    }
  }

  // More pieces: 8 in both counters, dealt at once; the stock used up again.
  game::UserData::SetCoin(600);
  const int owned = Var("rewards/owners/total_piece")->GetValue();
  openBuy(2)->OnCoinClicked();
  RunUntil(Now() + 1);
  EXPECT_EQ(Var("rewards/owners/total_piece")->GetValue(), owned + 8);
  EXPECT_EQ(popup->scrollViewSpawner.Get()->PiecesInTray(), 8);
  // The 8 bought pieces went straight into the tray, so none wait in this stock.
  EXPECT_EQ(Var("jigsaw/variables/more_pieces")->GetValue(), 0);
  EXPECT_EQ(game::UserData::Coin(), 300);

  // Without a valid tool nothing is bought.
  for (int bad : {-1, 4}) {
    game::OutOfToolPopup* buy = openBuy(bad);
    buy->OnCoinClicked();
    EXPECT_EQ(game::UserData::Coin(), 300) << bad;
    buy->Close();
    RunUntil(Now() + 1);
  }
  // The numbers tool runs at once; nothing is stocked.
  openBuy(3)->OnCoinClicked();
  RunUntil(Now() + 1);
  EXPECT_TRUE(Tool<game::ToolDisplayNumber>(popup)->IsCounting());
  EXPECT_EQ(game::UserData::Coin(), 0);
  ExpectNoNewErrors();
}

}  // namespace
