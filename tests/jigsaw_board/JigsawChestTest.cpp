// The milestone chests of the shipped play popup: a chest pays once against its stored key (a
// double tap, the chest popup's claim heard twice), the 105 chest pays through its popup, which
// carries its board, pieces reach both counters, and a claim that cannot be paid stores nothing.
#include "jigsaw_board/JigsawFixture.h"
#include "jigsaw/ChestMilestone.h"
#include "jigsaw/PuzzleGamePlayReward.h"
#include "shell/popups/PopupManager.h"
#include "ui/rewards/RewardManager.h"
#include "ui/wallet/UserData.h"

namespace {

// The two paying tests open board 0 through the museum and compare the coin balance around the
// presses, while the last one hands a claim it built itself straight to the claim functions. There
// is no SetUp override, so each test starts the game on its own, two of them through OpenWith.
// What decides whether a chest pays is the stored CLAIMED key, so the tests check the money and
// that key together.
class JigsawChestTest : public jigsawtest::JigsawPlayTest {
 protected:
  // The content is chosen before the start, and the wallet is written after the start but before
  // the board opens. An ASSERT that fails inside StartGame leaves only StartGame, so callers still
  // check the returned popup for null.
  game::PuzzleGamePlay* OpenWith(int pieces) {
    UseGameContent();
    StartGame();
    SetWallet(pieces);
    return Open(0);
  }
  // Skips the pointer drag and puts each piece straight into the slot of its own grid position.
  // Calls add up, because each takes whatever piece is first in the tray at that moment. The tray
  // must hold at least n pieces.
  void PlaceRight(game::PuzzleGamePlay* popup, int n) {
    for (int i = 0; i < n; ++i) {
      game::PiecePuzzle* p = FirstTrayPiece(popup->scrollViewSpawner.Get());
      game::BoardSlot* slot = popup->boardController.Get()->GetSlotByGrid(p->pieceData.gridPos);
      // FirstTrayPiece returns the occupant of the first filled tray slot, so the piece has to
      // leave the tray before the next round looks for one.
      p->Holder()->Remove(p);
      slot->Place(p, true);
      p->ValidatePlacement(slot);
    }
  }
  game::ChestMilestone* Chest(game::PuzzleGamePlay* popup, int at) { return popup->puzzleGamePlayReward.Get()->ChestAt(at); }
};

TEST_F(JigsawChestTest, TheFiveChestPaysOnceWhenReachedAndStoresItsClaim) {
  // Six pieces cover the 4 + 1 placements below and leave one over.
  game::PuzzleGamePlay* popup = OpenWith(6);
  ASSERT_NE(popup, nullptr);
  game::UserData::SetCoin(0);
  game::ChestMilestone* chest = Chest(popup, 5);
  ASSERT_NE(chest, nullptr);
  PlaceRight(popup, 4);
  EXPECT_FALSE(chest->Light_chest.Get()->activeSelf()) << "one short of the milestone";
  chest->OnClickReward();
  EXPECT_EQ(game::UserData::Coin(), 0) << "below the milestone a press only shows the goal";

  PlaceRight(popup, 1);
  EXPECT_TRUE(chest->Light_chest.Get()->activeSelf()) << "exactly at the milestone it glows";
  Shot("jigsaw_chest_ready.png");
  chest->OnClickReward();
  // Paying twice would leave 100 coins, so the exact 50 proves the second press was ignored.
  chest->OnClickReward();  // a double tap
  EXPECT_EQ(game::UserData::Coin(), 50);
  // The key is spelled out here and not built with chest_claims::Key, so a change of its format,
  // which would lose the claims players already have stored, fails this test.
  const std::string key = "CHEST:" + popup->CurrentBoard()->persistentId + ":Reward_1:5:CLAIMED";
  EXPECT_TRUE(game::Data::Get<bool>(key, false));
  EXPECT_TRUE(chest->IsDimmed());
  EXPECT_TRUE(chest->Mark_Claim.Get()->activeSelf());
  EXPECT_FALSE(chest->Light_chest.Get()->activeSelf());
  ExpectNoNewErrors();
}

TEST_F(JigsawChestTest, TheFinalChestPaysThroughItsPopupOnceWithPiecesInBothCounters) {
  game::PuzzleGamePlay* popup = OpenWith(0);
  ASSERT_NE(popup, nullptr);
  game::ChestMilestone* chest = Chest(popup, 105);
  const std::string board = popup->CurrentBoard()->persistentId;
  // The count is set by hand, so the last milestone is reached without placing 105 pieces. That is
  // also why an empty wallet is enough to open the board here.
  chest->correctPiece = 105;
  game::UserData::SetCoin(0);
  // Both counters are read before the press, so the checks below compare a gain of 10 and do not
  // depend on what the start left in them.
  const int owned = Var("rewards/owners/total_piece")->GetValue();
  const int wallet = Var("rewards/owners/piece")->GetValue();
  chest->OnClickReward();
  RunUntil(Now() + 1.5);
  EXPECT_EQ(game::PuzzleGamePlay::Showing(), nullptr) << "the play popup closes for the chest popup";
  EXPECT_EQ(game::UserData::Coin(), 0) << "nothing is paid before the claim";
  auto* menu = game::PopupManagerRegister::Get(game::EPopupManagerType::Menu);
  auto* chestPopup = menu->GetPopup<game::RewardPuzzlePopUp>();
  ASSERT_NE(chestPopup, nullptr);
  EXPECT_EQ(chestPopup->BoardId(), board);
  Shot("jigsaw_chest_closed.png");
  chestPopup->TaptoOpen();
  RunUntil(Now() + 1);
  Shot("jigsaw_chest_open.png");
  chestPopup->OnClaimReward();
  chestPopup->OnClaimReward();  // a second tap before the close
  RunUntil(Now() + 1);
  EXPECT_EQ(game::UserData::Coin(), 300);
  EXPECT_EQ(Var("rewards/owners/total_piece")->GetValue(), owned + 10) << "pieces reach both stored counters";
  EXPECT_EQ(Var("rewards/owners/piece")->GetValue(), wallet + 10);
  EXPECT_TRUE(game::Data::Get<bool>("CHEST:" + board + ":Reward_3:105:CLAIMED", false));

  // Shown again for the same board (a second chest listening, a restart): nothing more is paid.
  menu->Show<game::RewardPuzzlePopUp>(true, true, std::any(game::ChestPopupData{board}), game::PopupShowOption::DoNothing);
  RunUntil(Now() + 1);
  // The pointer from the first showing is used again. The stored Reward_3:105 key for this board
  // stops the payment, otherwise the balance would rise above 300.
  chestPopup->OnClaimReward();
  RunUntil(Now() + 1);
  EXPECT_EQ(game::UserData::Coin(), 300);
  ExpectNoNewErrors();
}

TEST_F(JigsawChestTest, AClaimThatCannotBePaidStoresNothing) {
  UseGameContent();
  StartGame();
  auto* table = assets().Load<game::RewardPerMilestone>("jigsaw/rewards/milestones");
  ASSERT_NE(table, nullptr);
  // The second case below relies on this: if the table had a milestone at 7, that claim could be
  // paid.
  ASSERT_EQ(table->Get(7), nullptr);
  struct Case {
    const char* name;
    int atPoint;
    bool withManager;
  } cases[] = {{"no reward manager", 50, false}, {"no such milestone", 7, true}};
  // Each case breaks one thing only: 50 with no manager, then 7 with a manager. The claim must
  // return false and leave its key unset, so that the player can still claim later.
  for (const Case& c : cases) {
    game::ChestClaim claim;
    claim.boardId = "b1";
    claim.slot = game::RewardType::Reward_2;
    claim.atPoint = c.atPoint;
    claim.table = table;
    claim.manager = c.withManager ? assets().Load<game::RewardManager>("rewards/reward_manager") : nullptr;
    EXPECT_FALSE(game::chest_claims::Claim(claim)) << c.name;
    EXPECT_FALSE(game::chest_claims::IsClaimed("b1", game::RewardType::Reward_2, c.atPoint)) << c.name;
  }
  EXPECT_EQ(game::chest_claims::Key("", game::RewardType::Reward_2, 50), "CHEST:GLOBAL_FALLBACK:Reward_2:50:CLAIMED");
}

}  // namespace
