// The paged carousel: stepping with and without looping, pages that follow their variable, swipes
// long and short, page buttons and dots, one page, and the automatic advance.
#include <vector>

#include "LayoutFixture.h"
#include "engine/render/Sprite.h"
#include "framework/variables/Variables.h"
#include "shell/buttons/ButtonBase.h"
#include "ui/carousel/PageLayout.h"

using namespace game;
using layouttest::Vec2;

namespace {
// Drives a three- or four-page carousel through frames and pointer input, and checks the page
// index, the content position and the events raised. Each test calls Make, changes settings or
// pages, then runs a Frame so that the layout builds with them. Callbacks connected in Make log
// page changes and count rebuilds, so a test clears the log once its setup is done. Pages are
// indexed in creation order, which differs from the layout's own index as soon as a page is
// hidden.
class PageLayoutTest : public layouttest::LayoutTest {
 protected:
  /// An 800 × 600 carousel in the middle of the screen with `n` pages.
  PageLayout* Make(int n) {
    engine::GameObject* root = Box("Carousel", nullptr, {0, 0}, {800, 600});
    root->AddComponent<engine::Image>();
    engine::GameObject* content = Add("Content", root, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    layout = root->AddComponent<PageLayout>();
    layout->content = RT(content);
    // Pages are made 500 wide on purpose: the 800 checked later can then only come from the layout
    // resizing them.
    for (int i = 0; i < n; ++i) pages.push_back(Box("Page", content, {0, 0}, {500, 400})->AddComponent<PageView>());
    subs.push_back(layout->OnPageChanged.Connect(layout->Id(), [this](int i) { changes.push_back(i); }));
    subs.push_back(layout->OnRebuilt.Connect(layout->Id(), [this] { ++rebuilds; }));
    return layout;
  }
  // Zero with the first page in view, and one page width plus spacing further negative for each
  // page after it.
  float ContentX() const { return RT(layout->content.Get()->gameObject())->anchoredPosition().x; }
  float PageX(int i) const { return RT(pages[size_t(i)]->gameObject())->anchoredPosition().x; }

  PageLayout* layout = nullptr;
  std::vector<PageView*> pages;
  std::vector<int> changes;
  int rebuilds = 0;
  // Declared last, so destroyed first, ahead of the vectors and the counter the callbacks write
  // to.
  std::vector<Subscription> subs;
};
}  // namespace

TEST_F(PageLayoutTest, StepsWrapOnlyWhenLooping) {
  struct Case {
    bool loop;
    int from;
    bool next;
    int to;
  };
  // With pages 0 to 2, looping takes 2 forward to 0 and 0 back to 2. Without it both ends stay
  // put, and the last row shows that an ordinary step still works.
  const Case cases[] = {{true, 2, true, 0}, {true, 0, false, 2}, {false, 2, true, 2}, {false, 0, false, 0}, {false, 1, true, 2}};
  Make(3);
  Frame();
  for (const Case& c : cases) {
    layout->isLoop = c.loop;
    // Passing true jumps without a slide, so a case starts from its own page whatever the previous
    // step left running.
    layout->GoToPage(c.from, true);
    if (c.next) layout->Next();
    else layout->Prev();
    EXPECT_EQ(layout->CurrentIndex(), c.to) << c.loop << " " << c.from << " " << c.next;
  }
  // The last case ended on page 2, which makes the next call a request for the page already shown.
  changes.clear();
  layout->GoToPage(2, false);  // the current page: no event
  EXPECT_TRUE(changes.empty());
  layout->GoToPage(0, false);
  EXPECT_TRUE(layout->IsTransitioning());
  Run(0.4f);  // the slide is over by its duration
  EXPECT_FALSE(layout->IsTransitioning());
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_EQ(changes, (std::vector<int>{0}));
}

TEST_F(PageLayoutTest, LaysPagesOutAndFollowsTheirVariables) {
  auto* offer = Asset<BoolVariable>("variables/offer_running");
  auto* later = Asset<BoolVariable>("variables/later_offer");
  offer->SetValue(true);
  later->SetValue(false);
  Make(4);
  // The variables are attached before the first frame, so the first build already leaves out the
  // page whose variable is false.
  pages[1]->isActive = offer;
  pages[3]->isActive = later;  // hidden before its first frame
  layout->spacing = 20;
  Frame();
  ASSERT_EQ(layout->PageCount(), 3);
  EXPECT_FALSE(pages[3]->gameObject()->activeSelf());
  // Spacing goes between pages only, so three pages have two gaps: 2400 + 40 = 2440.
  EXPECT_FLOAT_EQ(RT(layout->content.Get()->gameObject())->sizeDelta().x, 3 * 800 + 2 * 20);
  // The position is the page's centre: half the 800 viewport, then two steps of 800 + 20, which
  // gives 2040.
  EXPECT_FLOAT_EQ(PageX(2), 400 + 2 * 820);
  EXPECT_FLOAT_EQ(RT(pages[2]->gameObject())->sizeDelta().x, 800);  // pages take the viewport width
  layout->GoToPage(2, true);
  EXPECT_FLOAT_EQ(ContentX(), -2 * 820);

  // No frame runs between setting the variable and the checks, so the rebuild has to happen inside
  // SetValue, and exactly once.
  const int before = rebuilds;
  offer->SetValue(false);
  EXPECT_EQ(rebuilds, before + 1);
  EXPECT_EQ(layout->PageCount(), 2);
  EXPECT_FALSE(pages[1]->gameObject()->activeSelf());
  // The index was 2 and two pages remain, so it drops to 1. That is still the same view, pages[2],
  // now in second place, and the content jumps to it without a slide.
  EXPECT_EQ(layout->CurrentIndex(), 1);  // clamped
  EXPECT_EQ(layout->CurrentView(), pages[2]);
  EXPECT_FLOAT_EQ(PageX(2), 400 + 820);  // closed up
  EXPECT_FLOAT_EQ(ContentX(), -820);

  // Both pages are inactive here, so their variables must be heard while their objects are off.
  later->SetValue(true);
  offer->SetValue(true);
  EXPECT_EQ(layout->PageCount(), 4);
  EXPECT_TRUE(pages[3]->gameObject()->activeSelf());
  EXPECT_TRUE(pages[1]->gameObject()->activeSelf());
  EXPECT_TRUE(layout->IsVisible());
}

TEST_F(PageLayoutTest, ShortSwipesSlideBackAndLongOnesTurnThePage) {
  Make(3);
  // Without this, the swipe back from the first page would wrap to the last one.
  layout->isLoop = false;
  Frame();
  changes.clear();
  // 15% of the viewport: the content follows the finger, then slides back without events.
  engine().input().PointerDown({600, 960});
  Frame();
  engine().input().PointerMove({480, 960});
  Frame();
  // The content moves one to one with the pointer: 480 - 600 = -120.
  EXPECT_FLOAT_EQ(ContentX(), -120);
  engine().input().PointerUp({480, 960});
  Frame();
  Run(0.4f);
  EXPECT_EQ(layout->CurrentIndex(), 0);
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_TRUE(changes.empty());

  // 300 of 800 is 37.5% of the viewport, enough to turn the page where 15% was not.
  Swipe({700, 960}, {400, 960});
  Run(0.4f);
  EXPECT_EQ(layout->CurrentIndex(), 1);
  EXPECT_FLOAT_EQ(ContentX(), -800);
  Swipe({400, 960}, {700, 960});
  Run(0.4f);
  Swipe({400, 960}, {700, 960});  // already first, no looping: back into place
  Run(0.4f);
  EXPECT_EQ(layout->CurrentIndex(), 0);
  EXPECT_FLOAT_EQ(ContentX(), 0);
  // Four swipes give two events: the short one and the one past the first page add none.
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(PageLayoutTest, PageButtonsAndDotsFollowTheCurrentPage) {
  auto* on = Asset<engine::Sprite>("sprites/dot_on");
  auto* off = Asset<engine::Sprite>("sprites/dot_off");
  // The two sprites differ in size from each other and from the 30 wide template, so a button's
  // width tells which one it was sized by.
  on->rect = {0, 0, 40, 40};
  off->rect = {0, 0, 24, 24};
  Make(3);
  engine::GameObject* holder = Box("Buttons", nullptr, {0, -400}, {300, 60});
  engine::GameObject* tmpl = Box("ButtonTemplate", nullptr, {0, 0}, {30, 30});
  auto* button = tmpl->AddComponent<PageButton>();
  // The icon is on the template object itself, so a plain copy of this reference would leave each
  // new button painting the template.
  button->iconUI.Set(tmpl->AddComponent<engine::Image>());
  button->spriteActive = on;
  button->spriteDeactivate = off;
  tmpl->AddComponent<ButtonUI>();
  tmpl->SetActive(false);
  layout->buttonParent.Set(holder);
  layout->buttonTemplate.Set(button);

  engine::GameObject* dots = Box("Dots", nullptr, {0, -500}, {300, 60});
  engine::GameObject* dotTemplate = Box("Dot", nullptr, {0, 0}, {20, 20});
  auto* indicator = dots->AddComponent<PageIndicator>();
  indicator->layout.Set(layout);
  indicator->dotTemplate.Set(dotTemplate->AddComponent<engine::Image>());
  indicator->spriteActive = on;
  indicator->spriteInactive = off;
  indicator->spacing = 30;
  dotTemplate->SetActive(false);
  Frame();

  ASSERT_EQ(layout->Buttons().size(), 3u);
  ASSERT_EQ(indicator->Dots().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    PageButton* b = layout->Buttons()[size_t(i)].Get();
    EXPECT_EQ(b->gameObject()->parent(), holder);
    // The row is centred on zero: three buttons 20 apart start at -20, and three dots 30 apart
    // start at -30.
    EXPECT_FLOAT_EQ(RT(b->gameObject())->anchoredPosition().x, -20.0f + 20.0f * float(i));
    EXPECT_EQ(b->iconUI->sprite.Get(), i == 0 ? on : off);
    EXPECT_NE(b->iconUI.Get(), button->iconUI.Get());  // the copy's own icon
    EXPECT_FLOAT_EQ(RT(indicator->Dots()[size_t(i)]->gameObject())->anchoredPosition().x, -30.0f + 30.0f * float(i));
  }
  EXPECT_FLOAT_EQ(RT(layout->Buttons()[0]->gameObject())->sizeDelta().x, 40);  // the sprite's own size

  // The click is called directly, and the index, button icons and dots must all be up to date when
  // it returns, with no frame in between.
  layout->Buttons()[2]->OnClick();
  EXPECT_EQ(layout->CurrentIndex(), 2);
  EXPECT_EQ(layout->Buttons()[2]->iconUI->sprite.Get(), on);
  EXPECT_EQ(layout->Buttons()[0]->iconUI->sprite.Get(), off);
  EXPECT_EQ(indicator->Dots()[2]->sprite.Get(), on);
  EXPECT_EQ(indicator->Dots()[0]->sprite.Get(), off);

  // One page left: the button holder hides, swipes and the timer do nothing.
  pages[1]->gameObject()->SetActive(false);
  auto* gone = Asset<BoolVariable>("variables/gone");
  gone->SetValue(false);
  // Set after the first build, so the layout takes these variables in at the next Rebuild.
  pages[0]->isActive = gone;
  pages[2]->isActive = gone;
  layout->isAutoAdvance = true;
  layout->autoInterval = 1;
  // Runs with page 1's object off and the variables of the other two false. The second Rebuild
  // follows page 1's return, and only its result is checked.
  layout->Rebuild();
  pages[1]->gameObject()->SetActive(true);
  layout->Rebuild();
  EXPECT_EQ(layout->PageCount(), 1);
  EXPECT_FALSE(holder->activeSelf());
  // At 500 this swipe is well past the 300 that turns a page elsewhere, and the two seconds after
  // it hold two full waits of one second.
  Swipe({800, 960}, {300, 960});
  Run(2);
  EXPECT_EQ(layout->CurrentIndex(), 0);
}

TEST_F(PageLayoutTest, AdvancesByItselfAndAnyChangeRestartsTheWait) {
  Make(3);
  layout->isAutoAdvance = true;
  layout->autoInterval = 3;
  Frame();
  // 2.9 s falls just short of the three second wait, and the next 0.2 s carries it over.
  Run(2.9f);
  EXPECT_EQ(layout->CurrentIndex(), 0);
  Run(0.2f);
  EXPECT_EQ(layout->CurrentIndex(), 1);
  Run(0.35f + 2.5f);  // the slide, then most of the next wait
  EXPECT_EQ(layout->CurrentIndex(), 1);
  layout->GoToPage(0, true);  // a tap restarts the three seconds
  // By now more than five seconds have passed since the last automatic change. Staying on page 0
  // shows that the jump started the wait afresh, and 0.6 s more makes 3.1 s and turns the page.
  Run(2.5f);
  EXPECT_EQ(layout->CurrentIndex(), 0);
  Run(0.6f);
  EXPECT_EQ(layout->CurrentIndex(), 1);
}
