// The museum's pickers over the shipped game: the part picker's pages and cells (paging off and
// on), where a tap leads (a locked part slides the museum, an open one starts play and jumps), a
// failed start leaving the picker and the page usable, the flat list of every chapter's parts,
// and the plain name list with no names.
#include "jigsaw_board/JigsawFixture.h"
#include <fmt/format.h>
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/PopupTypes.h"
#include "support/LogCheck.h"

namespace {

// The museum is already on show when a test body begins, and the picker is the one the view itself
// holds. Tests press cells and buttons, then check the picker, the view and the play popup against
// each other. The count of feature opens tells how many boards really started, so tests compare it
// with a value read beforehand.
class JigsawPickerTest : public jigsawtest::JigsawPlayTest {
 protected:
  void SetUp() override {
    JigsawPlayTest::SetUp();
    UseGameContent();
    StartGame();
    view_ = ShowMuseum();
    picker_ = view_->jigsawChapterSelectController.Get();
    // A fatal failure in SetUp skips the test body, so the tests use picker_ without checking it
    // again.
    ASSERT_NE(picker_, nullptr);
  }
  game::PuzzleChapterData* Chapter(int i) { return Boards()->listMuseumChapterData[size_t(i)].Get(); }
  game::PuzzleBoardData* Part(int chapter, int part) { return Chapter(chapter)->GetChapter(part + 1); }
  // The picker keeps its cells and switches them off when a page needs fewer, so only active ones
  // are collected. They keep the picker's order, and the first is the first part of the page.
  std::vector<game::JigSawChapterUI*> ShownCells() {
    std::vector<game::JigSawChapterUI*> out;
    for (auto& c : picker_->Cells())
      if (c.Get() && c.Get()->gameObject()->activeSelf()) out.push_back(c.Get());
    return out;
  }
  // Reads what the player sees, the menu's alpha, while IsOpening gives the picker's own state;
  // the tests check both because one could change without the other.
  bool Visible() { return picker_->chapterSelectMenu.Get()->alpha > 0.5f; }
  bool Shown(engine::Button* b) { return b && b->gameObject()->activeSelf(); }
  int FeatureOpens() { return Var("jigsaw/variables/feature_open_index")->GetValue(); }

  game::PuzzleView* view_ = nullptr;
  game::JigsawChapterSelectController* picker_ = nullptr;
};

TEST_F(JigsawPickerTest, WithoutPagingOnePageHoldsEveryPartOfTheChapterOnShow) {
  view_->jigsowSelectBtn.Get()->Press();
  Frames(2);
  ASSERT_TRUE(picker_->IsOpening());
  EXPECT_TRUE(Visible());
  EXPECT_FALSE(picker_->btnPageContainer.Get()->activeSelf()) << "no page buttons without paging";
  const auto cells = ShownCells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(picker_->Items().size(), 3u);
  // chapterId is the part's number counted from one, not its index.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cells[size_t(i)]->Data().chapterId, i + 1);
  EXPECT_TRUE(cells[0]->progressObj.Get()->activeSelf()) << "the open part shows its progress";
  EXPECT_TRUE(cells[1]->lockImg.Get()->activeSelf()) << "the next part is locked";
  EXPECT_FALSE(cells[1]->progressObj.Get()->activeSelf());
  Shot("picker_open.png");
  picker_->closeBtn.Get()->Press();
  EXPECT_FALSE(Visible());
  EXPECT_FALSE(picker_->IsOpening());
  // Leaving the tab closes it too.
  picker_->Open();
  auto* layout = world().Find("Canvas/Views")->GetComponent<game::SwapLayout>();
  // Goes to the home screen's default view, which takes the jigsaw tab away while the picker is
  // open.
  layout->ChangeView(layout->pageDefault);
  RunUntil(Now() + 1);
  EXPECT_FALSE(picker_->IsOpening());
  ExpectNoNewErrors();
}

TEST_F(JigsawPickerTest, ThirtyPartsTwelveAPageMakeThreePagesAndOpenOnThePartToPlay) {
  // A chapter of 30 boards of its own (ids t0..t29), listed without the museum.
  std::vector<std::unique_ptr<game::PuzzleBoardData>> boards;
  game::PuzzleChapterData chapter;
  for (int i = 0; i < 30; ++i) {
    boards.push_back(std::make_unique<game::PuzzleBoardData>());
    boards.back()->persistentId = fmt::format("t{}", i);
    chapter.chapters.emplace_back(boards.back().get());
  }
  // Cut off from the museum, the picker lists the chapter set on the next line, so these 30 boards
  // need not be in the container.
  picker_->puzzleView = nullptr;
  picker_->puzzleChapterData = &chapter;
  picker_->isShowPage = true;
  picker_->pageSize = 12;
  struct Case {
    int complete, page, partInView;
  } cases[] = {{0, 1, 2}, {1, 1, 2}, {13, 2, 14}};
  // The part in view is one past the leading complete parts, and that count is never below 1: 0
  // and 1 complete both give part 2. With 13 complete it is part 14, which at 12 a page falls on
  // page 2, whose first cell is part 13.
  for (const Case& c : cases) {
    for (int i = 0; i < 30; ++i) boards[size_t(i)]->SetComplete(i < c.complete);
    picker_->Open();
    EXPECT_EQ(picker_->CurrentPage(), c.page) << c.complete << " complete";
    EXPECT_EQ(picker_->CurrentChapter(), c.partInView);
    EXPECT_EQ(ShownCells().size(), 12u);
    EXPECT_EQ(ShownCells().front()->Data().chapterId, 12 * (c.page - 1) + 1);
  }
  // Goes on from the last case, which left the picker on page 2. Page 3 holds the remaining 30 -
  // 24 = 6 parts.
  picker_->OnNextPageBtn();
  ASSERT_EQ(picker_->CurrentPage(), 3);
  EXPECT_EQ(ShownCells().size(), 6u) << "parts 25 to 30";
  EXPECT_FALSE(Shown(picker_->nextPageBtn.Get()));
  EXPECT_TRUE(Shown(picker_->prePageBtn.Get()));
  EXPECT_EQ(picker_->pageTxt.Get()->text(), "3");
  picker_->OnPrePageBtn();
  picker_->OnPrePageBtn();
  EXPECT_FALSE(Shown(picker_->prePageBtn.Get()));
  EXPECT_TRUE(Shown(picker_->nextPageBtn.Get()));
  EXPECT_EQ(picker_->Cells().size(), 12u) << "cells are reused across pages";
  picker_->Close();
  for (auto& b : boards) b->ResetProgress();
}

TEST_F(JigsawPickerTest, ALockedPartSlidesTheMuseumAndAnOpenOneStartsPlayAndJumps) {
  picker_->Open();
  ShownCells()[2]->Press();  // part 3: locked
  EXPECT_FALSE(Visible()) << "the picker closes";
  EXPECT_TRUE(view_->IsMoving()) << "the museum slides to the part";
  RunUntil(Now() + 3);
  EXPECT_EQ(view_->PartIndex(), 2);

  // Read before the two presses, so the check at the end expects exactly one more, not two.
  const int opens = FeatureOpens();
  picker_->Open();
  ShownCells()[0]->Press();
  ShownCells()[0]->Press();  // a second tap while loading does nothing
  // Loading is already set before any frame has run, and this is what makes the second press
  // harmless.
  EXPECT_TRUE(picker_->IsLoading());
  RunUntil(Now() + 1.5);
  ASSERT_NE(game::PuzzleGamePlay::Showing(), nullptr);
  EXPECT_EQ(game::PuzzleGamePlay::Showing()->CurrentBoard(), Part(0, 0));
  EXPECT_FALSE(picker_->IsLoading());
  EXPECT_FALSE(Visible());
  EXPECT_FALSE(view_->IsMoving()) << "the museum jumped without a slide";
  EXPECT_EQ(view_->PartIndex(), 0);
  EXPECT_EQ(FeatureOpens(), opens + 1) << "one start, one report";
  ExpectNoNewErrors();
}

TEST_F(JigsawPickerTest, AFailedStartLeavesThePickerAndThePagePlayable) {
  const std::string key = game::PopupManagerName(game::EPopupManagerType::Menu);
  game::PopupManagerBase* menu = game::PopupManagerRegister::Get(key);
  ASSERT_NE(menu, nullptr);
  // Only the name is removed from the register. The manager itself stays alive through the pointer
  // kept above and is registered again later.
  game::PopupManagerRegister::Unregister(key);
  // The failed starts log this error, so it is announced before them, and the test does not end
  // with ExpectNoNewErrors.
  testsupport::ExpectLoggedError("PopupManager 'Menu' not found");
  const int opens = FeatureOpens();
  picker_->Open();
  ShownCells()[0]->Press();
  Frames(2);
  EXPECT_FALSE(picker_->IsLoading()) << "a start that cannot show does not keep the picker loading";
  EXPECT_TRUE(Visible()) << "the picker stays open to try again";
  game::PuzzleChapterPage* page = view_->PageCurrent();
  // The page's play button is a second way to start the same part, so it must recover from the
  // failure as well.
  page->PlayChapter();
  Frames(2);
  EXPECT_TRUE(page->playChapterButton.Get()->interactable) << "the page's play button is unlocked again";
  EXPECT_FALSE(page->IsPlaying());
  EXPECT_EQ(FeatureOpens(), opens) << "nothing opened, nothing reported";

  game::PopupManagerRegister::Register(key, menu);
  ShownCells()[0]->Press();
  RunUntil(Now() + 1.5);
  EXPECT_NE(game::PuzzleGamePlay::Showing(), nullptr) << "the next tap starts the part";
  // Two failed starts and one good one add up to a single report.
  EXPECT_EQ(FeatureOpens(), opens + 1);
}

TEST_F(JigsawPickerTest, TheFlatListNamesEveryChaptersPartsAndJumpsToTheOneChosen) {
  auto* list = world().Find("Canvas/Views/Panel/JigsawView/PartPicker/Panel/Sequence")->GetComponent<game::PartSequenceDropdown>();
  ASSERT_NE(list, nullptr);
  const auto& entries = list->Entries();
  ASSERT_EQ(entries.size(), 6u) << "two chapters of three; the third has none yet";
  // An entry counts chapters from one and parts from zero, so entry 3 is the first part of the
  // second chapter.
  EXPECT_EQ(entries[3].Chapter, 2);
  EXPECT_EQ(entries[3].Part, 0);
  EXPECT_EQ(entries[3].DisplayName, Part(1, 0)->chapterName);
  EXPECT_TRUE(entries[0].IsUnlocked);
  EXPECT_FALSE(entries[3].IsUnlocked);
  // Three parts of chapter 1 come first, so chapter 2, part 2 is 3 + 2 = 5. A pair that is not
  // listed falls back to index 0.
  EXPECT_EQ(list->FlatIndexFrom(2, 2), 5);
  EXPECT_EQ(list->FlatIndexFrom(3, 0), 0) << "no such part";
  EXPECT_EQ(list->headerLabelText.Get()->text(), entries[0].DisplayName);
  EXPECT_FALSE(list->Items()[3].Get()->GetComponent<engine::Button>()->interactable) << "a locked part cannot be chosen";

  picker_->Open();
  list->headerButton.Get()->Press();
  RunUntil(Now() + 0.1);
  EXPECT_FALSE(list->IsOpen()) << "open only when its animation ends";
  // The second toggle comes 0.1 s into the opening. It must not close the list, which is fully
  // open half a second later.
  list->TogglePanel();  // a toggle while opening starts the opening again
  RunUntil(Now() + 0.5);
  EXPECT_TRUE(list->IsOpen());
  Shot("picker_sequence.png");

  // Chapter 2 opened: its first part can be chosen and the museum jumps there.
  for (int p = 0; p < 3; ++p) Boards()->CompletePart(Part(0, p));
  // The parts were completed on the container, so the list is rebuilt before its unlock flags and
  // buttons are used.
  list->RefreshFromChapter();
  ASSERT_TRUE(list->Entries()[3].IsUnlocked);
  list->Items()[3].Get()->GetComponent<engine::Button>()->Press();
  RunUntil(Now() + 0.5);
  EXPECT_FALSE(list->IsOpen());
  EXPECT_EQ(view_->ChapterIndex(), 1);
  EXPECT_EQ(view_->PageCurrent()->currentBoard(), Part(1, 0));
  EXPECT_EQ(list->headerLabelText.Get()->text(), Part(1, 0)->chapterName);
  ExpectNoNewErrors();
}

TEST_F(JigsawPickerTest, ANameListWithoutNamesIgnoresSelections) {
  game::ChapterDropdown* names = view_->selectDropdown.Get();
  int chosen = 0;
  // Assigning the callback replaces the one set before, so from here on a selection only raises
  // this count.
  names->onChapterSelected = [&](int, const std::string&) { ++chosen; };
  names->SetChapters({}, 2, true);
  EXPECT_TRUE(names->Items().empty());
  names->SelectIndex(0, true);
  names->SelectByName("Lakeside", true);
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(names->CurrentName(), "") << "nothing selected in an empty list";
  // With two names the index 7 becomes 1, the last one. The final argument asks for the callback,
  // so the count goes to 1.
  names->SetChapters({"A", "B"}, 7, true);
  EXPECT_EQ(names->CurrentIndex(), 1) << "the index is clamped";
  EXPECT_EQ(chosen, 1);
  // With false the selection changes but the callback stays silent.
  names->SelectByName("A", false);
  EXPECT_EQ(names->CurrentName(), "A");
  EXPECT_EQ(chosen, 1);
}

}  // namespace
