// The home view switcher: the first frame, button-driven changes, bar widths, slides and their
// completion hooks, swipes after button changes, and lists too short to switch.
#include <vector>

#include "LayoutFixture.h"
#include "engine/render/Sprite.h"
#include "framework/events/GameEvents.h"
#include "shell/buttons/ButtonBase.h"
#include "ui/views/SwapLayout.h"

using namespace game;
using layouttest::Vec2;

namespace {
class CountingView : public SwapView {
 public:
  int shows = 0, hides = 0, setups = 0, completes = 0;
  void OnShow() override { ++shows; }
  void OnHide() override { ++hides; }
  void OnSetup() override { ++setups; }
  void OnSetupComplete() override { ++completes; }
};

class SwapLayoutTest : public layouttest::LayoutTest {
 protected:
  /// A full-screen switcher with `n` views and a bar of `n` buttons; button 3 (when there is one)
  /// is clickable.
  SwapLayout* Make(int n, int pageDefault) {
    engine::GameObject* root = FullScreen("Switcher");
    root->AddComponent<engine::Image>();  // takes the swipes
    panel = FullScreen("Panel", root);
    auto* layout = root->AddComponent<SwapLayout>();
    layout->pageDefault = pageDefault;
    layout->swapView = RT(panel);
    engine::GameObject* bar = Add("Bar", nullptr, {0, 0}, {1, 0}, {0, 100}, {0, 200});
    for (int i = 0; i < n; ++i) {
      auto* v = FullScreen("View", panel)->AddComponent<CountingView>();
      views.push_back(v);
      layout->listMenuSwapView.emplace_back(v);
      engine::GameObject* b = Box("Tab", bar, {-400.0f + 200.0f * float(i), 0}, {100, 200});
      if (i == 3) {
        b->AddComponent<engine::Image>();
        layout->listButtonSwapView.emplace_back(b->AddComponent<SwapButton>());
        layout->listButtonSwapView.back()->button.Set(b->AddComponent<ButtonUI>());
      } else {
        layout->listButtonSwapView.emplace_back(b->AddComponent<SwapButton>());
      }
      buttons.push_back(layout->listButtonSwapView.back().Get());
    }
    success = Asset<IntGameEvent>("events/view_changed");
    change = Asset<IntGameEvent>("events/change_view");
    layout->onChangeViewSuccess = success;
    layout->onChangeViewEvent = change;
    sub = success->Listen([this](const int32_t& i) { raised.push_back(i); });
    return layout;
  }
  float PanelX() const { return RT(panel)->anchoredPosition().x; }
  float Width(int i) const { return RT(buttons[size_t(i)]->gameObject())->sizeDelta().x; }

  engine::GameObject* panel = nullptr;
  std::vector<CountingView*> views;
  std::vector<SwapButton*> buttons;
  IntGameEvent* success = nullptr;
  IntGameEvent* change = nullptr;
  std::vector<int> raised;
  Subscription sub;
};
}  // namespace

TEST_F(SwapLayoutTest, FirstFrameShowsTheDefaultViewAndHidesTheFlaggedOne) {
  auto* sprite = Asset<engine::Sprite>("sprites/tab_on");
  sprite->rect = {0, 0, 240, 120};
  SwapLayout* layout = Make(5, 1);
  layout->buttonClickBackground = sprite;
  Frame();

  EXPECT_EQ(layout->CurrentPage(), 1);
  EXPECT_TRUE(views[1]->gameObject()->activeSelf());
  EXPECT_TRUE(views[1]->isSetup);
  EXPECT_EQ(views[1]->shows, 1);
  EXPECT_EQ(views[1]->setups, 1);
  EXPECT_FALSE(views[0]->gameObject()->activeSelf());
  EXPECT_EQ(views[0]->hides, 1);
  EXPECT_EQ(raised, (std::vector<int>{1}));
  EXPECT_FLOAT_EQ(layout->ButtonActiveWidth(), 240);
  EXPECT_FLOAT_EQ(layout->ButtonUnitWidth(), 210);
  // Views sit one screen width apart; the panel slides to view 1 and its button widens.
  EXPECT_FLOAT_EQ(RT(views[3]->gameObject())->anchoredPosition().x, 3 * 1080);
  Run(0.5f);
  EXPECT_FLOAT_EQ(PanelX(), -1080);
  EXPECT_FLOAT_EQ(Width(1), 240);
  EXPECT_FLOAT_EQ(Width(0), 210);
  EXPECT_EQ(views[1]->completes, 1);
}

TEST_F(SwapLayoutTest, ButtonChangesActivateOnlyTheChosenViewAndCompleteEverySlide) {
  SwapLayout* layout = Make(5, 1);
  Frame();
  Run(0.5f);
  raised.clear();

  change->Raise(1);  // the current view: nothing at all
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(layout->IsSliding());

  change->Raise(3);
  EXPECT_EQ(layout->CurrentPage(), 3);
  EXPECT_FALSE(views[1]->gameObject()->activeSelf());  // at once, not after the slide
  EXPECT_TRUE(views[2]->gameObject()->activeSelf());   // never shown by the layout: scene state kept
  EXPECT_TRUE(views[4]->gameObject()->activeSelf());
  EXPECT_EQ(views[3]->setups, 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(PanelX(), -3 * 1080);
  EXPECT_EQ(views[3]->completes, 1);

  change->Raise(1);
  Run(0.5f);
  EXPECT_EQ(views[1]->setups, 1);  // set up once only
  EXPECT_EQ(views[1]->shows, 2);
  EXPECT_EQ(views[1]->completes, 2);  // after every slide
  EXPECT_EQ(raised, (std::vector<int>{3, 1}));

  change->Raise(9);  // no such view
  EXPECT_EQ(layout->CurrentPage(), 1);
}

TEST_F(SwapLayoutTest, SwipesKeepSwitchingViewsAfterButtonChanges) {
  SwapLayout* layout = Make(5, 1);
  Frame();
  Run(0.5f);
  raised.clear();

  Swipe({900, 960}, {300, 960});
  EXPECT_EQ(layout->CurrentPage(), 2);
  EXPECT_TRUE(views[2]->gameObject()->activeSelf());
  EXPECT_FALSE(views[1]->gameObject()->activeSelf());
  EXPECT_EQ(views[2]->setups, 1);
  Run(0.5f);
  EXPECT_FLOAT_EQ(PanelX(), -2 * 1080);

  Swipe({900, 960}, {300, 960});
  Run(0.5f);
  Swipe({200, 960}, {800, 960});
  Run(0.5f);
  EXPECT_EQ(layout->CurrentPage(), 2);
  EXPECT_EQ(raised, (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(views[3]->hides, 1);

  // Too short: the panel follows the finger, then slides back, with no change.
  engine().input().PointerDown({600, 960});
  Frame();
  engine().input().PointerMove({500, 960});
  Frame();
  EXPECT_FLOAT_EQ(PanelX(), -2 * 1080 - 100);
  engine().input().PointerUp({500, 960});
  Frame();
  Run(0.5f);
  EXPECT_FLOAT_EQ(PanelX(), -2 * 1080);
  EXPECT_EQ(raised.size(), 3u);

  // A bar tap, then swipes again from the view it chose.
  Tap({540 - 400 + 600, 1920 - 100});
  EXPECT_EQ(layout->CurrentPage(), 3);
  Run(0.5f);
  Swipe({900, 960}, {300, 960});
  EXPECT_EQ(layout->CurrentPage(), 4);
  Swipe({900, 960}, {300, 960});  // already the last view
  Run(0.5f);
  EXPECT_EQ(layout->CurrentPage(), 4);
  EXPECT_FLOAT_EQ(PanelX(), -4 * 1080);
  EXPECT_EQ(raised, (std::vector<int>{2, 3, 2, 3, 4}));
}

TEST_F(SwapLayoutTest, ListsTooShortToSwitchAreLoggedAndLeftWorking) {
  layouttest::LogCapture log;
  SwapLayout* layout = Make(1, 1);
  Frame();
  Run(0.5f);
  EXPECT_NE(log.text().find("[SwapLayout]"), std::string::npos);
  EXPECT_EQ(layout->CurrentPage(), 0);
  EXPECT_TRUE(views[0]->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(layout->ButtonActiveWidth(), 1080);
  EXPECT_FLOAT_EQ(layout->ButtonUnitWidth(), 0);
  Swipe({900, 960}, {300, 960});
  EXPECT_EQ(layout->CurrentPage(), 0);
  EXPECT_TRUE(raised.empty());
}
