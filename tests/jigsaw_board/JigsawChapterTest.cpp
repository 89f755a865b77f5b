// The museum's unlock chain over the shipped container (two chapters of three boards and a third
// chapter coming soon): a completed board opens the next part of the chapter that lists it, a
// finished chapter opens the next one (or defers it while it is coming soon), the state survives a
// restart, and the completion popup follows a completed board.
#include "jigsaw_board/JigsawFixture.h"
#include "jigsaw/JigsawEarn.h"
#include "jigsaw/JigsawToolPopups.h"
#include "shell/popups/PopupManager.h"

namespace {

class JigsawChapterTest : public jigsawtest::JigsawPlayTest {
 protected:
  void SetUp() override {
    JigsawPlayTest::SetUp();
    UseGameContent();
    StartGame();
  }
  game::PuzzleChapterData* Chapter(int i) { return Boards()->listMuseumChapterData[size_t(i)].Get(); }
  game::PuzzleBoardData* Part(int chapter, int part) { return Chapter(chapter)->GetChapter(part + 1); }
};

TEST_F(JigsawChapterTest, TheBootOpensTheFirstChapterAndPartOnly) {
  ASSERT_EQ(Boards()->listMuseumChapterData.size(), 3u);
  EXPECT_TRUE(Chapter(2)->IsCommingSoon);
  EXPECT_TRUE(Chapter(0)->IsUnlock());
  EXPECT_TRUE(Part(0, 0)->IsUnlock());
  EXPECT_FALSE(Part(0, 1)->IsUnlock());
  EXPECT_FALSE(Chapter(1)->IsUnlock());
  EXPECT_EQ(Boards()->CurrentChapterIndex(), 0);
}

TEST_F(JigsawChapterTest, ABoardOfTheSecondChapterOpensThatChaptersNextPart) {
  Chapter(1)->SetUnlock(true);
  Chapter(1)->EnsureDefaultUnlock();
  EXPECT_EQ(Boards()->CompletePart(Part(1, 0)), Chapter(1));
  EXPECT_TRUE(Part(1, 0)->IsComplete());
  EXPECT_TRUE(Part(1, 1)->IsUnlock()) << "the chain follows the chapter that lists the board";
  EXPECT_FALSE(Part(0, 1)->IsUnlock()) << "the first chapter is not touched";

  // Out of order: a completed part whose predecessor is not complete is locked again.
  Boards()->CompletePart(Part(1, 2));
  EXPECT_TRUE(Part(1, 2)->IsComplete());
  EXPECT_FALSE(Part(1, 2)->IsUnlock());
  const bool before = Part(1, 1)->IsUnlock();
  Boards()->CompletePart(Part(1, 0));  // twice: nothing changes
  EXPECT_EQ(Part(1, 1)->IsUnlock(), before);
}

TEST_F(JigsawChapterTest, FinishingAChapterOpensTheNextOrDefersAComingSoonOneAcrossARestart) {
  for (int p = 0; p < 3; ++p) Boards()->CompletePart(Part(0, p));
  EXPECT_TRUE(Chapter(0)->IsComplete());
  EXPECT_TRUE(Chapter(1)->IsUnlock());
  EXPECT_TRUE(Part(1, 0)->IsUnlock());
  EXPECT_EQ(Boards()->CurrentChapterIndex(), 1);

  for (int p = 0; p < 3; ++p) Boards()->CompletePart(Part(1, p));
  EXPECT_FALSE(Chapter(2)->IsUnlock()) << "coming soon: deferred";
  EXPECT_EQ(Boards()->ChapterPrepareUnlockIndex(), 2);
  EXPECT_EQ(game::Data::Get<int32_t>("PUZZLE_CONTAINER_ChapterPrepareUnlockIndex", 0), 2);

  // A restart over the same data folder keeps every flag and the deferral.
  game::App::NotifyApplicationQuit();
  engine_.reset();
  game::Data::Initialize(nullptr);
  startuptest::ResetShellState();
  StartGame();
  EXPECT_TRUE(Part(1, 2)->IsComplete());
  EXPECT_TRUE(game::Data::Get<bool>("chapter:chapter_2:isUnlock", false));
  EXPECT_EQ(Boards()->ChapterPrepareUnlockIndex(), 2) << "kept while still coming soon";

  // Once it is no longer coming soon the next boot opens it.
  Chapter(2)->IsCommingSoon = false;
  Boards()->EnsureBootState();
  EXPECT_TRUE(Chapter(2)->IsUnlock());
  EXPECT_EQ(Boards()->ChapterPrepareUnlockIndex(), 0);
  Chapter(2)->IsCommingSoon = true;
}

TEST_F(JigsawChapterTest, ChapterProgressCountsTheLeadingCompleteParts) {
  // (complete flags of the three parts) -> GetCurrentChapterComplete
  struct Case {
    bool done[3];
    int expected;
  } cases[] = {{{false, false, false}, 1}, {{true, false, false}, 1}, {{true, true, false}, 2},
               {{true, true, true}, 3}, {{false, true, true}, 1}};
  for (const Case& c : cases) {
    for (int p = 0; p < 3; ++p) Part(0, p)->SetComplete(c.done[p]);
    EXPECT_EQ(Chapter(0)->GetCurrentChapterComplete(), c.expected);
  }
  EXPECT_EQ(Chapter(2)->GetCurrentChapterComplete(), 1) << "an empty chapter";
  EXPECT_FALSE(Chapter(2)->IsComplete()) << "an empty chapter is never complete";
}

TEST_F(JigsawChapterTest, ACompletedBoardShowsTheCompletionPopupWhoseNextSlidesToTheNextPart) {
  SetWallet(0);
  game::PuzzleGamePlay* popup = Open(0);
  ASSERT_NE(popup, nullptr);
  popup->boardController.Get()->OnBoardCompleted();
  RunUntil(Now() + 4.5);  // the board's clip plays first (2.5 s)
  auto* menu = game::PopupManagerRegister::Get(game::EPopupManagerType::Menu);
  auto* done = menu->GetPopup<game::PuzzleCompletePopup>();
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->currentBoardData.Get(), Part(0, 0));
  Shot("jigsaw_complete_popup.png");
  EXPECT_TRUE(Part(0, 0)->IsComplete());
  EXPECT_TRUE(Part(0, 1)->IsUnlock());
  done->OnClickedNextButton();
  done->OnClickedNextButton();  // a double tap slides once
  RunUntil(Now() + 2.5);
  EXPECT_EQ(game::PuzzleGamePlay::Showing(), nullptr);
  EXPECT_EQ(View()->PageCurrent()->currentBoard(), Part(0, 1)) << "the museum slid to the part the completion opened";
  EXPECT_EQ(View()->PartIndex(), 1);
  ExpectNoNewErrors();
}

TEST_F(JigsawChapterTest, TheEarnButtonOpensAPopupWhosePlayStartsALevel) {
  auto* button = world().Find("Canvas/Views/Panel/JigsawView/Nav/EarnPieces")->GetComponent<game::EarnPieceButton>();
  ASSERT_NE(button, nullptr);
  button->OnOpenEarnPiecePopup();
  RunUntil(Now() + 1);
  auto* earn = game::PopupManagerRegister::Get(game::EPopupManagerType::Menu)->GetPopup<game::EarnPiecePopup>();
  ASSERT_NE(earn, nullptr);
  Shot("jigsaw_earn_popup.png");
  int starts = 0;
  auto sub = assets().Load<game::GameEvent>("home/events/start_level")->Listen([&] { ++starts; });
  earn->PlayLevel();
  earn->PlayLevel();  // a double tap starts one level
  EXPECT_EQ(starts, 1);
  RunUntil(Now() + 3);
  EXPECT_EQ(LiveScenes(), (std::vector<std::string>{"services", "gameplay"}));
}

}  // namespace
