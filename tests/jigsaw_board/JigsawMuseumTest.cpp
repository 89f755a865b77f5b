// The museum (the home screen's jigsaw tab) over the shipped chapters: stepping with the arrows
// across chapters, the slide's fixed step and the walking king, the dropdown of the chapter's
// parts, the arrows' chest marks read from the boards' saves, and the completion chain run by the
// view (the chapter that lists the board; chapter 1 done opens chapter 2, Next slides there), and
// the video button of a completed board replaying its clip.
#include "jigsaw_board/JigsawFixture.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "jigsaw/ChestMilestone.h"
#include "jigsaw/JigsawToolPopups.h"
#include "jigsaw/JigsawUi.h"
#include "jigsaw/video/VideoPopup.h"
#include "engine/ui/RectTransform.h"
#include "shell/popups/PopupManager.h"

namespace {

// The tests drive the view through its arrows, dropdown, events and buttons, then compare the page
// on show with the container's data. A slide takes many frames, so a test calls Settle before it
// reads the position it expects to land on. Changes made directly on the container or in the
// stored data do not pass through the view, so a test that makes them also raises an event or
// calls the view's handler.
class JigsawMuseumTest : public jigsawtest::JigsawPlayTest {
 protected:
  void SetUp() override {
    JigsawPlayTest::SetUp();
    UseGameContent();
    StartGame();
  }
  game::PuzzleChapterData* Chapter(int i) { return Boards()->listMuseumChapterData[size_t(i)].Get(); }
  // Takes a zero-based part, while GetChapter counts from one: Part(0, 2) asks chapter 0 for
  // GetChapter(3).
  game::PuzzleBoardData* Part(int chapter, int part) { return Chapter(chapter)->GetChapter(part + 1); }
  /// Runs frames until the slide in progress ends (at most 3 s).
  void Settle() {
    // The limit keeps a slide that never ends from hanging the run; the position check after it
    // then fails instead.
    const double until = Now() + 3;
    while (View()->IsMoving() && Now() < until) Frames(1);
    Frames(1);
  }
  bool Shown(engine::Button* b) { return b && b->gameObject()->activeSelf(); }
  // Both numbers count from zero, while the messages count chapters from one: "chapter 2" is index
  // 1 here.
  std::pair<int, int> At() { return {View()->ChapterIndex(), View()->PartIndex()}; }
  // Finishing all three parts of the first chapter unlocks the second in the data only; the view's
  // arrows are refreshed separately by the caller.
  void OpenChapter2() {
    for (int p = 0; p < 3; ++p) Boards()->CompletePart(Part(0, p));
  }
  /// A stored save of `board` with `count` pieces placed (and `savedId` as its board id).
  void StoreSave(game::PuzzleBoardData* board, int count, const std::string& savedId = "") {
    // The storage key always comes from the board, and only the id inside the save can differ.
    // That makes a save which is found under the right key but names another board.
    game::JigsawSave s;
    s.boardId = savedId.empty() ? board->persistentId : savedId;
    s.totalSlots = 105;
    s.pieceQuantity = count;
    game::Data::Set(game::JigsawSave::KeyOf(board->persistentId), s.ToJson());
  }
};

TEST_F(JigsawMuseumTest, TheArrowsStepThroughTheOpenPartsAndAcrossChapters) {
  game::PuzzleView* view = ShowMuseum();
  Shot("museum_first_part.png");
  EXPECT_EQ(At(), std::make_pair(0, 0));
  EXPECT_FALSE(Shown(view->prevButton.Get())) << "part 0 of chapter 0 has no way back";
  // Called directly and not through the hidden button, so the view itself has to refuse the step.
  view->Prev();
  EXPECT_FALSE(view->IsMoving());
  EXPECT_EQ(At(), std::make_pair(0, 0));

  // To the last part of chapter 1 (locked parts are shown too: the museum shows what is to come).
  view->Next();
  Settle();
  view->Next();
  Settle();
  EXPECT_EQ(At(), std::make_pair(0, 2));
  EXPECT_FALSE(Shown(view->nextButton.Get())) << "chapter 2 is locked";
  view->Next();
  EXPECT_FALSE(view->IsMoving()) << "Next does not enter a locked chapter";

  OpenChapter2();
  // The parts were completed on the container, so the view is told by hand. Completing the same
  // part a second time changes nothing in the chain, so the call only brings the arrows up to
  // date.
  view->HandleOnCompletePart(Part(0, 2));
  EXPECT_TRUE(Shown(view->nextButton.Get())) << "chapter 2 opened";
  view->Next();
  Settle();
  EXPECT_EQ(At(), std::make_pair(1, 0));
  EXPECT_EQ(view->PageCurrent()->currentBoard(), Part(1, 0));
  EXPECT_EQ(view->puzzleChapter.Get(), Chapter(1)) << "the view's chapter is the one on show";
  view->Prev();
  Settle();
  EXPECT_EQ(At(), std::make_pair(0, 2)) << "back from part 0 of chapter 2 lands on chapter 1's last part";

  // The last part of the last chapter with parts: chapter 3 is still coming soon.
  for (int i = 0; i < 3; ++i) {
    // From the last part of chapter 1 the three steps land on (1, 0), (1, 1) and (1, 2).
    view->Next();
    Settle();
  }
  EXPECT_EQ(At(), std::make_pair(1, 2));
  EXPECT_FALSE(Shown(view->nextButton.Get()));
  view->Next();
  EXPECT_FALSE(view->IsMoving());
  ExpectNoNewErrors();
}

TEST_F(JigsawMuseumTest, ASlideMovesAFixedStepPerFrameWhileTheKingWalksAndLandsExactly) {
  game::PuzzleView* view = ShowMuseum();
  engine::RectTransform* strip = view->transformMove.Get();
  const float width = view->PageWidth();
  ASSERT_GT(width, 0);
  // The expected step is built from the fixed time step and the view's speed; the length of the
  // drawn frame has no part in it.
  const float step = engine::Time::fixedDeltaTime() * view->speedMove;
  view->Next();
  ASSERT_TRUE(view->IsMoving());
  EXPECT_TRUE(view->PageNext()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(view->PageNext()->transform().localPosition().x - view->PageCurrent()->transform().localPosition().x, width)
      << "the next page waits one page to the right";
  // Frames of very different lengths each move the strip by the same step.
  float x = strip->anchoredPosition().x;
  // If the slide followed frame time, the 0.1 s frame would move the strip a hundred times as far
  // as the 0.001 s one.
  for (float dt : {0.001f, 0.1f, 1.0f / 60}) {
    engine_->Frame(dt);
    EXPECT_NEAR(strip->anchoredPosition().x, x - step, 1e-3) << "frame of " << dt << " s";
    x = strip->anchoredPosition().x;
  }
  EXPECT_FALSE(view->activeButtonPlay.Get() == nullptr);
  EXPECT_FALSE(view->progressBar.Get()->activeSelf()) << "the progress bar hides while the pages move";
  engine::SkeletonGraphic* king = view->skeKing.Get();
  // An empty track gives an empty name, so a king with no animation fails the comparison and does
  // not crash the test.
  auto current = [&] {
    engine::TrackEntry* e = king->state()->GetCurrent(0).Get();
    return e ? e->animation().name : std::string();
  };
  EXPECT_EQ(current(), "walk");
  EXPECT_GT(king->transform().localScale().x, 0) << "walking right for a step forward";
  Shot("museum_slide.png");
  while (view->IsMoving()) {
    const float before = strip->anchoredPosition().x;
    Frames(1);
    // The step is compared only while the slide is still running. On the frame that lands, the
    // strip jumps back to 0, so its change is not one step.
    if (view->IsMoving()) {
      EXPECT_NEAR(before - strip->anchoredPosition().x, step, 1e-3);
    }
  }
  EXPECT_EQ(At(), std::make_pair(0, 1));
  EXPECT_FLOAT_EQ(strip->anchoredPosition().x, 0) << "the strip comes back under the new page";
  EXPECT_FALSE(view->PageNext()->gameObject()->activeSelf());
  EXPECT_EQ(current(), "idle");
  EXPECT_TRUE(view->progressBar.Get()->activeSelf());

  view->Prev();
  Frames(2);
  EXPECT_LT(king->transform().localScale().x, 0) << "facing left for a step back";
  Settle();
  EXPECT_GT(king->transform().localScale().x, 0) << "idle faces right again";
  ExpectNoNewErrors();
}

TEST_F(JigsawMuseumTest, TheDropdownListsTheChaptersPartsAndIgnoresAChoiceDuringASlide) {
  game::PuzzleView* view = ShowMuseum();
  game::ChapterDropdown* dropdown = view->selectDropdown.Get();
  ASSERT_NE(dropdown, nullptr);
  ASSERT_EQ(dropdown->chapterNames.size(), 3u);
  EXPECT_EQ(dropdown->chapterNames[1], Part(0, 1)->chapterName);
  EXPECT_EQ(dropdown->CurrentIndex(), 0);
  dropdown->TogglePanel();
  Frames(2);
  Shot("museum_dropdown.png");
  ASSERT_EQ(dropdown->Items().size(), 3u);
  // Pressing the item's own button covers the whole path from the list to the view: the panel
  // closes and a slide to part 2 begins.
  dropdown->Items()[2].Get()->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(dropdown->IsPanelOpen()) << "a choice closes the panel";
  EXPECT_TRUE(view->IsMoving());
  // This choice must change neither the slide's target nor, in the end, the dropdown: both checks
  // below expect 2, not 1.
  dropdown->SelectIndex(1, true);  // while the slide runs
  Settle();
  EXPECT_EQ(At(), std::make_pair(0, 2));
  EXPECT_EQ(dropdown->CurrentIndex(), 2) << "the dropdown follows the page on show";
  ExpectNoNewErrors();
}

// A number counts only when it stands between "ChapterSprite" and "_Board": ChapterSprite2_Board3
// gives 2, and the trailing 3 is ignored. In the other cases the title falls back to chapterIndex
// + 1, so ChapterSprite3, which has no "_Board", gives 1 for index 0.
TEST_F(JigsawMuseumTest, APageTitlesItsChapterFromTheBoardName) {
  struct Case {
    const char* name;
    int chapterIndex, expected;
  } cases[] = {
      {"ChapterSprite12_Board", 0, 12}, {"ChapterSprite2_Board3", 4, 2}, {"ChapterSprite_Board", 4, 5},
      {"ChapterSpriteX_Board", 1, 2},   {"ChapterSprite3", 0, 1},         {"Lakeside", 2, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(game::PuzzleChapterPage::TitleNumber(c.name, c.chapterIndex), c.expected) << c.name;
}

TEST_F(JigsawMuseumTest, TheArrowsMarkASideWithAnUnclaimedChestFromTheStoredSaves) {
  game::PuzzleView* view = ShowMuseum();
  game::RewardAware* aware = view->rewardAware.Get();
  ASSERT_NE(aware, nullptr);
  engine::GameObject* left = aware->lefRewardNotify.Get();
  engine::GameObject* right = aware->rightRewardNotify.Get();
  // A side is lit when the saved count has reached a milestone (5, 50 or 105) whose chest is
  // unclaimed. With the first chest claimed, 30 stays dark and 50 lights up for the second; with
  // both claimed, 104 is dark and 105 lights up for the last.
  struct Case {
    int count;
    bool claim5, claim50;
    bool savedForAnother;
    bool lit;
  } cases[] = {
      {4, false, false, false, false},  {5, false, false, false, true},  {30, true, false, false, false},
      {50, true, false, false, true},   {104, true, true, false, false}, {105, true, true, false, true},
      {60, false, false, true, false},  // a save that names another board counts 0
  };
  // This board is two steps from the page on show, so the mark has to look past the nearest
  // neighbour.
  game::PuzzleBoardData* third = Part(0, 2);
  for (const Case& c : cases) {
    StoreSave(third, c.count, c.savedForAnother ? "someone-else" : "");
    // Both claims are written in each round, false included, so no claim carries over from the
    // case before. The 105 chest is left unclaimed throughout.
    game::Data::Set(game::chest_claims::Key(third->persistentId, game::RewardType::Reward_1, 5), c.claim5);
    game::Data::Set(game::chest_claims::Key(third->persistentId, game::RewardType::Reward_2, 50), c.claim50);
    // The saves and claims were written straight to storage, so the marks are recomputed by hand.
    aware->UpdateDirectionalNotify();
    EXPECT_EQ(right->activeSelf(), c.lit) << c.count << " pieces";
    EXPECT_FALSE(left->activeSelf()) << "the first part has nothing on its left";
  }
  // From the last part, the mark is on the left and never on the right.
  StoreSave(Part(0, 0), 7);
  // The first part now has 7 pieces and an unclaimed chest at 5. Two steps on, that part lies to
  // the left, and only the left mark may light.
  view->Next();
  Settle();
  view->Next();
  Settle();
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  Shot("museum_arrow_mark.png");
  ExpectNoNewErrors();
}

TEST_F(JigsawMuseumTest, TheViewCompletesTheChapterThatListsTheBoardAndNextSlidesIntoChapterTwo) {
  game::PuzzleView* view = ShowMuseum();
  // Completions go through this event, so it is the view's own listener that must find the right
  // chapter, even when another one is on show.
  auto* complete = assets().Load<game::PuzzleBoardDataEvent>("jigsaw/events/complete_part");
  // A chapter 2 board completed while chapter 1 is on show opens chapter 2's next part only.
  Chapter(1)->SetUnlock(true);
  Chapter(1)->EnsureDefaultUnlock();
  complete->Raise(Part(1, 0));
  EXPECT_TRUE(Part(1, 1)->IsUnlock());
  EXPECT_FALSE(Part(0, 1)->IsUnlock());
  // Locked again so that the unlock checked further down can only come from finishing chapter 1.
  // The flags of its parts stay: part 0 is complete and part 1 open, which the end of this test
  // relies on.
  Chapter(1)->SetUnlock(false);

  for (int p = 0; p < 2; ++p) {
    complete->Raise(Part(0, p));
    view->Next();
    Settle();
    EXPECT_EQ(At(), std::make_pair(0, p + 1)) << "Next slides to the part the completion opened";
    EXPECT_TRUE(view->PageCurrent()->playChapterButton.Get()->gameObject()->activeSelf());
  }
  // This part is the page on show, so its complete mark must appear in place, without a slide.
  complete->Raise(Part(0, 2));
  EXPECT_TRUE(view->PageCurrent()->completeText.Get()->activeSelf()) << "the page on show is marked complete";
  EXPECT_TRUE(Chapter(1)->IsUnlock()) << "finishing chapter 1 opens chapter 2";
  view->Next();
  Settle();
  EXPECT_EQ(At(), std::make_pair(1, 0));
  EXPECT_TRUE(view->PageCurrent()->completeText.Get()->activeSelf()) << "completed at the start of this test";
  // Moves on to the part that the very first completion in this test opened.
  view->Next();
  Settle();
  EXPECT_TRUE(view->PageCurrent()->playChapterButton.Get()->gameObject()->activeSelf()) << "its next part is open";
  Shot("museum_chapter_two.png");
  ExpectNoNewErrors();
}

TEST_F(JigsawMuseumTest, AFinishedBoardsVideoButtonReplaysItsClipOnceAndABoardWithoutAClipHasNone) {
  game::PuzzleView* view = ShowMuseum();
  game::PuzzleChapterPage* page = view->PageCurrent();
  game::PuzzleBoardData* board = page->currentBoard();
  ASSERT_TRUE(board && board->VideoClip) << "every shipped board has a clip";
  engine::Button* video = page->playVideoButton.Get();
  ASSERT_NE(video, nullptr);
  EXPECT_FALSE(Shown(video)) << "an unfinished board has no replay";

  auto* updatePage = assets().Load<game::GameEvent>("jigsaw/events/update_chapter_page");
  auto* activePlay = assets().Load<game::BoolGameEvent>("jigsaw/events/active_button_play");
  Boards()->CompletePart(board);
  // CompletePart changes the board's data only; the page shows its video button after this event.
  updatePage->Raise();
  EXPECT_TRUE(Shown(video)) << "a finished board offers its clip";
  EXPECT_TRUE(page->completeText.Get()->activeSelf());
  activePlay->Raise(false);
  EXPECT_FALSE(Shown(video)) << "hidden while the page slides";
  // Raising true does not show the button by itself: the board must also be complete and have a
  // clip, as the end of this test checks.
  activePlay->Raise(true);
  ASSERT_TRUE(Shown(video));
  Frames(2);
  Shot("museum_video_button.png");

  // The pause event serves as a count of showings: two taps and one direct PlayVideo call must
  // leave it at 1.
  int pauses = 0;
  game::Subscription pauseSub =
      assets().Load<game::GameEvent>("sounds/events/pause_all_sounds")->Listen([&pauses] { ++pauses; });
  game::PopupManagerBase* menu = game::PopupManagerRegister::Get(game::EPopupManagerType::Menu);
  // The manager may hand back a popup that exists but is hidden, so it counts only while it is
  // active and shown.
  auto showing = [menu] {
    game::VideoPopup* p = menu->GetPopup<game::VideoPopup>();
    return p && p->gameObject()->activeSelf() && p->IsShown() ? p : nullptr;
  };
  // Two taps on the button as a player makes them: the clip opens once.
  engine::Input& in = engine_->input();
  // The point is taken once, so the second tap lands on the same spot whatever the first one has
  // opened.
  const engine::Vec2 at = game::jigsaw_ui::ScreenCentre(video->gameObject()->GetComponent<engine::RectTransform>());
  for (int tap = 0; tap < 2; ++tap) {
    in.PointerDown(at);
    Frames(1);
    in.PointerUp(at);
    Frames(1);
  }
  // The popup needs some frames to appear. The loop ends as soon as it does, and after 120 frames
  // the check below reports the failure.
  for (int i = 0; i < 120 && !showing(); ++i) Frames(1);
  game::VideoPopup* popup = showing();
  ASSERT_NE(popup, nullptr) << "the tap opens the video popup";
  EXPECT_EQ(popup->clip.Get(), board->VideoClip.Get());
  page->PlayVideo();  // a call while the clip plays does not queue it again
  Frames(2);
  Shot("museum_video_replay.png");
  popup->Skip();
  for (int i = 0; i < 120 && popup->gameObject()->activeSelf(); ++i) Frames(1);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Gives a wrongly queued second showing time to open before the count is read.
  Frames(30);
  EXPECT_EQ(pauses, 1) << "one showing for the two taps";
  EXPECT_TRUE(Shown(video)) << "the button stays for another replay";

  // The same finished board without a clip: no button, and a call plays nothing.
  engine::AssetRef<engine::VideoClip> clip = board->VideoClip;
  // The clip is taken from a shared board and put back at the end. An ASSERT between the two would
  // return early and skip the restore, so the checks here are EXPECT only.
  board->VideoClip = {};
  updatePage->Raise();
  EXPECT_FALSE(Shown(video));
  activePlay->Raise(true);
  EXPECT_FALSE(Shown(video));
  page->PlayVideo();
  Frames(30);
  EXPECT_EQ(pauses, 1);
  board->VideoClip = clip;
  ExpectNoNewErrors();
}

}  // namespace
