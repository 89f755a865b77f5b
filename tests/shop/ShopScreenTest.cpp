// The shop tab of the shipped home screen, as a player meets it: the tab, the offer carousel and
// the coin cards; buying a coin pack through the billing stand-in pays once and shows the claim
// popup, whose press plays the effects without paying again.
#include <string>

#include "engine/input/Input.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "level_flow/ShippedLevelSupport.h"
#include "platform/core/Dispatch.h"
#include "shop/iap/IAPPackUI.h"
#include "shop/store/ShopViews.h"
#include "support/ShotFolder.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/views/SwapLayout.h"
#include "ui/wallet/UserData.h"

namespace shoptest {
namespace {

class ShopScreenTest : public shippedlevel::ShippedLevelTest {
 protected:
  void TearDown() override {
    ShippedLevelTest::TearDown();
    platform::Dispatch::Reset();
  }
  void Run(double seconds) {
    const double end = Now() + seconds;
    while (Now() + 1e-9 < end) {
      engine_->Frame(kDt);
      platform::Dispatch::Tick(kDt);
    }
  }
  engine::Vec2 CenterOf(engine::GameObject* obj) {
    auto* rect = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {-1, -1};
    engine_->ui().Layout();
    engine::Vec2 c[4];
    rect->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, engine::UISystem::ScreenHeight() - (c[0].y + c[2].y) / 2};
  }
  void Tap(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    const engine::Vec2 p = CenterOf(obj);
    engine_->input().PointerDown(p);
    Run(0.05);
    engine_->input().PointerUp(p);
    Run(0.05);
  }
  engine::GameObject* Find(const std::string& path) {
    for (const auto& s : world().scenes())
      for (const auto& root : s->roots())
        if (root->Name() == path.substr(0, path.find('/')))
          if (engine::GameObject* o = path.find('/') == std::string::npos ? root.get() : root->Find(path.substr(path.find('/') + 1)))
            return o;
    return nullptr;
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* o = Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<missing " + path + ">";
  }
  void Shot(const std::string& file) {
    engine_->Render();
    ASSERT_TRUE(shots.Save(renderer, file));
  }
  engine::SurfaceRenderer renderer;
  const testsupport::ShotFolder shots;
};

TEST_F(ShopScreenTest, TheShopTabSellsACoinPackOnceAndShowsItsClaim) {
  ToMenu();
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  Run(1.0);
  const std::string view = "Canvas/Views/Panel/ShopView";
  Tap(Find("Canvas/TabBar/TabShop"));
  Run(1.0);
  auto* layout = Find("Canvas/Views")->GetComponent<game::SwapLayout>();
  ASSERT_EQ(layout->CurrentPage(), 2);
  EXPECT_EQ(TextOf(view + "/Coins/Coins1/Buy/Price"), "$0.99");
  EXPECT_EQ(TextOf(view + "/Coins/Coins4/Name"), "Vault of Coins");
  // The clock of these tests is 2026-12-26: inside the shipped sale window.
  EXPECT_EQ(TextOf(view + "/Offers/Carousel/Content/Sale/Card/Buy/Price"), "$3.49");
  EXPECT_EQ(TextOf(view + "/Offers/Carousel/Content/Sale/Card/SaleTag/Text"), "-30%");
  EXPECT_EQ(TextOf(view + "/Offers/Carousel/Content/Sale/Card/SaleGroup/Original"), "$4.99");
  Shot("shop_tab.png");

  const int32_t before = game::UserData::Coin();
  Tap(Find(view + "/Coins/Coins1/Buy"));
  Run(1.5);  // the stand-in answers, the grant is saved and confirmed
  EXPECT_EQ(game::UserData::Coin() - before, 500);
  auto* overlay = game::PopupManagerRegister::Get("Overlay");
  auto* claim = overlay ? overlay->GetPopup<game::ClaimRewardPopup>() : nullptr;
  ASSERT_NE(claim, nullptr);
  EXPECT_TRUE(claim->gameObject()->activeInHierarchy());
  Shot("shop_claim.png");
  claim->Claim();
  Run(2.0);
  EXPECT_EQ(game::UserData::Coin() - before, 500);  // the claim only showed the purchase
  EXPECT_EQ(game::Data::Get<game::StringList>("iap_granted_orders", {}).size(), 1u);
}

}  // namespace
}  // namespace shoptest
