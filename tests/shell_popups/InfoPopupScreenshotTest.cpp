// The menu's info popup from the real content: it opens through the "Menu" manager prefab over a
// menu-like screen, and a frame of it is kept as info_popup.png in the test's own folder.
#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/GameTypes.h"
#include "framework/runner/App.h"
#include "shell/popups/InfoPopup.h"
#include "shell/popups/PopupManager.h"
#include "support/ShotFolder.h"

using namespace game;

TEST(InfoPopupScreenshot, OpensOverTheMenuAndDrawsItsPanel) {
  RegisterGameTypes();
  PopupManagerRegister::Clear();
  engine::Engine e;
  engine::SurfaceRenderer renderer;
  const testsupport::ShotFolder shots;
  e.SetRenderer(&renderer);
  App::Create(e.world());
  engine::Scene* scene = e.world().CreateScene("menu");
  scene->CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color{0.56f, 0.83f, 1, 1};

  // A menu-like screen: a title and a play button on the menu canvas.
  engine::GameObject* canvas = scene->CreateObject("MenuCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
  engine::GameObject* title = canvas->CreateChild("Title");
  auto* tr = title->AddComponent<engine::RectTransform>();
  tr->SetAnchors({0, 1}, {1, 1});
  tr->SetPivot({0.5f, 1});
  tr->SetSizeDelta({0, 200});
  tr->SetAnchoredPosition({0, -160});
  auto* tt = title->AddComponent<engine::Text>();
  tt->SetText("Brick Puzzle");
  tt->font = "DejaVuSans-Bold";
  tt->fontSize = 120;
  tt->alignment = engine::TextAnchor::MiddleCenter;
  tt->outline = 8;
  tt->outlineColor = engine::Color{0.17f, 0.23f, 0.55f, 1};
  engine::GameObject* play = canvas->CreateChild("Play");
  auto* pr = play->AddComponent<engine::RectTransform>();
  pr->SetAnchors({0.5f, 0}, {0.5f, 0});
  pr->SetSizeDelta({520, 180});
  pr->SetAnchoredPosition({0, 260});
  auto* pi = play->AddComponent<engine::Image>();
  pi->sprite = e.assets().Load<engine::Sprite>("sprites/button");
  pi->type = engine::ImageType::Sliced;

  ASSERT_NE(engine::SceneLoader::Instantiate("prefabs/popups/manager_menu", scene), nullptr);
  PopupManagerBase* menu = PopupManagerRegister::Get(EPopupManagerType::Menu);
  ASSERT_NE(menu, nullptr);
  PopupTask shown = menu->Show<InfoPopup>(true, true, InfoPopupData{"How to Play",
      "Swap two neighbouring gems to line up three or more of a kind.\n\nEvery match drops blocks into the tower "
      "beside the board. Reach the target score before the clock runs out!"});
  for (int i = 0; i < 30; ++i) e.Frame(1.0f / 60);
  ASSERT_TRUE(shown.IsSet());
  auto* popup = menu->GetPopup<InfoPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_GT(popup->GetComponent<engine::Canvas>()->sortingOrder, 10) << "drawn above the menu canvas";
  EXPECT_EQ(popup->titleText->text(), "How to Play");

  e.Render();
  ASSERT_TRUE(shots.Save(renderer, "info_popup.png"));
  // The dimmed backdrop darkens the sky; the panel's middle is its light cream.
  engine::Color corner = renderer.PixelAt(10, 10);
  EXPECT_LT(corner.b, 0.6f);
  engine::Color panel = renderer.PixelAt(90, 650);
  EXPECT_GT(panel.r, 0.9f);
  EXPECT_GT(panel.g, 0.8f);

  // The close button closes it.
  popup->Close();
  for (int i = 0; i < 30; ++i) e.Frame(1.0f / 60);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(menu->Current(), nullptr);
  PopupManagerRegister::Clear();
}
