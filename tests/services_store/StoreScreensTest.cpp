// The store's own screens drawn from the stand-ins' models: written to PNGs in the temp folder
// (store_purchase_confirmation.png, store_account_picker.png) for a person to look at, and their
// buttons decide the model once.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "app/GameTypes.h"
#include "platform/core/Dispatch.h"
#include "services/auth/AccountPickerScreen.h"
#include "services/iap/IAPManager.h"
#include "services/iap/PurchaseConfirmationScreen.h"
#include "tests/services_store/StoreServicesSupport.h"
#include "support/ShotFolder.h"

namespace storetest {
namespace {

// Puts the store's screens on a canvas in a bare engine, feeds them models built by hand, saves a
// picture and presses their buttons to see what the model reports. A second fixture further down
// runs the whole services prefab in windowed mode and follows one purchase from the buy event
// through the confirmation screen to the grant.
class StoreScreensTest : public ::testing::Test {
 protected:
  StoreScreensTest() : renderer(1080, 1920) {
    game::RegisterGameTypes();
    engine.SetRenderer(&renderer);
    engine::Scene* scene = engine.world().CreateScene("screens");
    canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    DrawBackdrop(scene);
  }
  // A stand-in for the game behind the screen, so the dimming shows.
  void DrawBackdrop(engine::Scene* scene) {
    scene->CreateObject("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Hex(0x8fd3ff);
    const char* tiles[] = {"gem", "star", "heart", "ball", "egg", "box"};
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* o = scene->CreateObject("tile");
      // Six columns and five rows, 156 apart: x runs from -390 to 390, and y from 500 down to -124
      // for the last tile.
      o->transform().SetPosition({-390.0f + (i % 6) * 156, 500.0f - (i / 6) * 156});
      o->AddComponent<engine::SpriteRenderer>()->sprite = engine.assets().Load<engine::Sprite>(std::string("sprites/") + tiles[(i * 7) % 6]);
    }
  }
  void Shot(const char* name) {
    // A frame runs before drawing, so components are updated before the picture is taken.
    engine.Frame(1 / 60.f);
    engine.Render();
    EXPECT_TRUE(shots.Save(renderer, name));
  }
  const testsupport::ShotFolder shots;
  engine::Button* ButtonAt(const char* path) {
    engine::GameObject* o = canvas->Find(path);
    // Null for a missing object as well as for one without a Button, so the caller's one check
    // covers both.
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }

  engine::Engine engine;
  engine::SurfaceRenderer renderer;
  engine::GameObject* canvas = nullptr;
};

TEST_F(StoreScreensTest, PurchaseConfirmationShowsTheProductAndDecidesOnce) {
  auto* screen = canvas->AddComponent<game::PurchaseConfirmationScreen>();
  platform::StoreProduct p{"coins_pack_3", platform::ProductType::Consumable, "Chest of Coins", "3,500 coins", "$4.99", 4.99, "USD"};
  std::vector<bool> decisions;
  // Every decision is appended, not just the latest kept, so a repeated answer would show.
  auto model = std::make_shared<platform::PurchaseConfirmation>(p, [&](bool ok) { decisions.push_back(ok); });
  screen->Show(model);
  Shot("store_purchase_confirmation.png");
  ASSERT_TRUE(screen->IsShowing());
  engine::Button* buy = ButtonAt("PurchaseConfirmation/Sheet/Buy");
  ASSERT_NE(buy, nullptr);
  buy->Press();
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(screen->IsShowing());
  screen->Cancel();  // a late press changes nothing
  // If the late Cancel got through, the list would be {true, false} and the comparison would fail.
  EXPECT_EQ(decisions, std::vector<bool>{true});
}

TEST_F(StoreScreensTest, AccountPickerListsTheAccountsAndCancels) {
  auto* screen = canvas->AddComponent<game::AccountPickerScreen>();
  // Empty until the model answers, so a cancel is told apart from a callback that never ran.
  std::optional<int> choice;
  auto model = std::make_shared<platform::AccountChoice>(
      platform::provider_id::kFaceBook, platform::LocalAccountPicker::DefaultAccounts(platform::provider_id::kFaceBook),
      [&](int c) { choice = c; });
  screen->Show(model);
  Shot("store_account_picker.png");
  engine::Button* cancel = ButtonAt("AccountChoice/Sheet/Cancel");
  ASSERT_NE(cancel, nullptr);
  cancel->Press();
  // Checked with no frame in between: the press itself has to deliver the answer and hide the
  // screen.
  EXPECT_EQ(choice, platform::AccountChoice::kCancel);
  EXPECT_FALSE(screen->IsShowing());
}

// Adds nothing to its base, but needs a full device where the tests above need only a canvas. The
// suite's name also goes into the path of its temp folder.
class StoreWindowTest : public StoreServicesTest {};

TEST_F(StoreWindowTest, InTheWindowAPurchaseShowsTheStoresConfirmationAndGrants) {
  // The third argument turns headless mode off, and with it the purchase waits for a button on the
  // confirmation screen.
  a.Boot(SharedStore(), true, true);
  engine::SurfaceRenderer screen(1080, 1920);
  a.engine->SetRenderer(&screen);
  a.Run();
  ASSERT_TRUE(a.Find<game::IAPManager>()->IsReady());
  int grants = 0;
  a.Asset<game::BuyIAPProductEvent>("iap/buy_product")->Raise(game::BuyIAPProductInfo{"remove_ads", [&] { ++grants; }, nullptr});
  // Long enough for the request to reach the confirmation screen. The grant count must still be 0
  // then, because nobody has pressed Buy.
  a.Run(1);
  auto* view = a.Find<game::PurchaseConfirmationScreen>();
  ASSERT_TRUE(view && view->IsShowing());  // the store waits for the player, not for a script
  EXPECT_EQ(grants, 0);
  a.engine->Render();
  const testsupport::ShotFolder shots;
  EXPECT_TRUE(shots.Save(screen, "store_window_purchase.png"));
  // Here the screens hang under the prefab's StoreScreens object, so the path is searched from the
  // device's root.
  engine::GameObject* buy = a.root->Find("StoreScreens/PurchaseConfirmation/Sheet/Buy");
  ASSERT_NE(buy, nullptr);
  buy->GetComponent<engine::Button>()->Press();
  // The press only decides the confirmation; the frames run here carry the order on to the grant
  // callback. A count of exactly 1 rules out a second grant.
  a.Run();
  EXPECT_FALSE(view->IsShowing());
  EXPECT_EQ(grants, 1);
  EXPECT_TRUE(a.Find<game::IAPManager>()->GetProduct("remove_ads")->Purchased);
}

}  // namespace
}  // namespace storetest
