// The home screen from the real content: the view switcher with its five views (the home view in
// the middle, showing the current room), the carousel of tips with its dots, translated texts and
// the spot for the developer button.
// Frames of both views are kept as menu_home.png and menu_guide.png in the test's own folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "shell/popups/PopupManager.h"
#include "shell/startup/GameSettings.h"
#include "support/ShippedStart.h"
#include "support/ShotFolder.h"
#include "ui/carousel/PageLayout.h"
#include "ui/views/SwapLayout.h"

using namespace game;

namespace {
class MenuScreen : public ::testing::Test {
 protected:
  /// The game started as the program starts it, to its home screen.
  void SetUp() override {
    PopupManagerRegister::Clear();
    start_ = std::make_unique<testsupport::ShippedStart>(1, [this](engine::Engine& engine) {
      if (DebugBuild()) engine.assets().Load<GameSettings>(GameSettingsStatic::kAssetKey)->isDebug = true;
    });
    e().SetRenderer(&renderer);
    scene = e().world().GetScene("menu");
    ASSERT_NE(scene, nullptr) << "the menu scene loads";
    Run(1);
  }
  void TearDown() override { start_.reset(); }
  virtual bool DebugBuild() const { return false; }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) e().Frame(1.0f / 60);
  }
  void Tap(engine::Vec2 p) {
    e().input().PointerDown(p);
    Run(0.05f);
    e().input().PointerUp(p);
    Run(0.05f);
  }
  void Swipe(engine::Vec2 from, engine::Vec2 to) {
    e().input().PointerDown(from);
    e().Frame(1.0f / 60);
    for (int i = 1; i <= 8; ++i) {
      e().input().PointerMove(from + (to - from) * (float(i) / 8));
      e().Frame(1.0f / 60);
    }
    e().input().PointerUp(to);
    e().Frame(1.0f / 60);
  }
  engine::GameObject* Find(const char* path) const { return scene->Find(path); }
  std::string TextAt(const char* path) const {
    engine::GameObject* o = Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }

  std::unique_ptr<testsupport::ShippedStart> start_;
  engine::Engine& e() { return start_->engine(); }
  engine::SurfaceRenderer renderer;
  engine::Scene* scene = nullptr;
  const testsupport::ShotFolder shots;
};

class DebugMenuScreen : public MenuScreen {
 protected:
  bool DebugBuild() const override { return true; }
};
}  // namespace

TEST_F(MenuScreen, SwitchesBetweenHomeAndGuideByTabAndSwipe) {
  engine::GameObject* views = Find("Canvas/Views");
  ASSERT_NE(views, nullptr);
  auto* layout = views->GetComponent<SwapLayout>();
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->TotalPages(), 7) << "shop, rooms, home, jigsaw, guide, ranks and skins";
  EXPECT_EQ(layout->CurrentPage(), 2);
  engine::GameObject* home = Find("Canvas/Views/Panel/HomeView");
  engine::GameObject* guide = Find("Canvas/Views/Panel/GuideView");
  EXPECT_TRUE(home->activeInHierarchy());
  EXPECT_FALSE(guide->activeInHierarchy());
  EXPECT_NE(Find("Canvas/Views/Panel/HomeView/Room/Room_garden"), nullptr) << "the home view shows the current room";
  ASSERT_NE(Find("Canvas/DebugButtonSpot/DebugButton/Button"), nullptr);
  EXPECT_FALSE(Find("Canvas/DebugButtonSpot/DebugButton/Button")->activeInHierarchy()) << "no developer button in release";
  // Texts come from the English table by key.
  EXPECT_EQ(TextAt("Canvas/TabBar/TabGuide/Unselected/Label"), "Guide");
  EXPECT_EQ(TextAt("Canvas/PlayButton/Normal/Label"), "Play");
  e().Render();
  ASSERT_TRUE(shots.Save(renderer, "menu_home.png"));

  Tap({767, 1815});  // the Guide tab
  Run(0.6f);
  EXPECT_EQ(layout->CurrentPage(), 4);
  EXPECT_FALSE(home->activeInHierarchy());
  EXPECT_FALSE(Find("Canvas/PlayButton")->activeSelf());  // Play belongs to the home view
  EXPECT_TRUE(guide->activeInHierarchy());
  auto* carousel = Find("Canvas/Views/Panel/GuideView/Carousel")->GetComponent<PageLayout>();
  auto* dots = Find("Canvas/Views/Panel/GuideView/Dots")->GetComponent<PageIndicator>();
  EXPECT_EQ(carousel->PageCount(), 3);
  EXPECT_EQ(dots->Dots().size(), 3u);
  EXPECT_EQ(TextAt("Canvas/Views/Panel/GuideView/Header"), "How to Play");
  EXPECT_EQ(TextAt("Canvas/Views/Panel/GuideView/Carousel/Content/GuideMatch/Card/Title"), "Match Three");
  e().Render();
  ASSERT_TRUE(shots.Save(renderer, "menu_guide.png"));

  Swipe({900, 960}, {400, 960});  // on the cards: the next tip, same view
  Run(0.5f);
  EXPECT_EQ(carousel->CurrentIndex(), 1);
  EXPECT_EQ(layout->CurrentPage(), 4);
  e().Render();
  ASSERT_TRUE(shots.Save(renderer, "menu_guide_tip2.png"));

  Swipe({200, 330}, {800, 330});  // above the cards: back to the jigsaw view, then the home view
  Run(0.5f);
  EXPECT_EQ(layout->CurrentPage(), 3);
  Swipe({200, 330}, {800, 330});
  Run(0.5f);
  EXPECT_EQ(layout->CurrentPage(), 2);
  EXPECT_TRUE(home->activeInHierarchy());
  EXPECT_TRUE(Find("Canvas/PlayButton")->activeSelf());
  EXPECT_FALSE(guide->activeInHierarchy());
}

TEST_F(DebugMenuScreen, ShowsTheDeveloperButtonAtTheTopRight) {
  engine::GameObject* button = Find("Canvas/DebugButtonSpot/DebugButton/Button");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->activeInHierarchy());
  e().ui().Layout();
  const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_GT(r.x, 1080 * 0.75f);
  EXPECT_LT(r.y, 1920 * 0.2f);
  e().Render();
  ASSERT_TRUE(shots.Save(renderer, "menu_home_debug.png"));
}
