// The shop tab of the shipped home screen, as a player meets it: the tab, the offer carousel and
// the coin cards; buying a coin pack through the billing stand-in pays once and shows the claim
// popup, whose press plays the effects without paying again.
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "level_screens/LevelScreensSupport.h"
#include "shop/iap/IAPPackUI.h"
#include "shop/offers/OfferScreens.h"
#include "shop/piggy/PiggyScreens.h"
#include "shop/skins/SkinScreens.h"
#include "shop/store/ShopViews.h"
#include "ui/rewards/ClaimRewardPopup.h"
#include "ui/views/SwapLayout.h"
#include "framework/variables/MissionVariable.h"
#include "ui/wallet/UserData.h"

namespace shoptest {
namespace {

class ShopScreenTest : public levelscreens::LevelScreensTest {
 protected:
  using LevelScreensTest::Tap;
  using LevelScreensTest::TextOf;
  void Tap(engine::GameObject* obj) {
    ASSERT_NE(obj, nullptr);
    Tap(CenterOf(obj));
  }
  engine::GameObject* Find(const std::string& path) {
    const size_t slash = path.find('/');
    for (const auto& s : world().scenes())
      for (const auto& root : s->roots())
        if (root->Name() == path.substr(0, slash))
          if (engine::GameObject* o = slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1)))
            return o;
    return nullptr;
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* o = Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<missing " + path + ">";
  }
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
  ASSERT_EQ(layout->CurrentPage(), 0);  // the shop is the bar's first tab
  EXPECT_EQ(TextOf(view + "/Coins/Content/Coins1/Buy/Price"), "$0.99");
  EXPECT_EQ(TextOf(view + "/Coins/Content/Coins4/Name"), "Vault of Coins");
  // The clock of these tests is 2026-12-26: inside the shipped sale window.
  EXPECT_EQ(TextOf(view + "/Offers/Carousel/Content/Sale/Card/Buy/Price"), "$3.49");
  EXPECT_EQ(TextOf(view + "/Offers/Carousel/Content/Sale/Card/SaleTag/Text"), "-30%");
  EXPECT_EQ(TextOf(view + "/Offers/Carousel/Content/Sale/Card/SaleGroup/Original"), "$4.99");
  Shot("shop_tab.png");

  const int32_t before = game::UserData::Coin();
  Tap(Find(view + "/Coins/Content/Coins1/Buy"));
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

TEST_F(ShopScreenTest, TheHomeOffersThePiggyBankAndTheSkins) {
  ToMenu();
  engine_->SetRenderer(&renderer);
  engine_->drawFrames = false;
  assets().Load<game::IntVariable>("variables/level_current")->SetValue(8);
  assets().Load<game::IntVariable>("rewards/owners/piggy_coin")->SetValue(2500);
  Run(1.0);
  const std::string home = "Canvas/Views/Panel/HomeView/HomeOffers";
  // As after a won level: the button shows the bank when it is enabled again.
  Find(home + "/PiggyBank")->SetActive(false);
  Find(home + "/PiggyBank")->SetActive(true);
  // On 2026-12-26 the starter pack and the new-year pack run; the cup offer's window is closed.
  EXPECT_TRUE(Find(home + "/StarterPack")->activeInHierarchy());
  EXPECT_TRUE(Find(home + "/NewYearPack")->activeInHierarchy());
  EXPECT_FALSE(Find(home + "/WorldCupPack")->activeInHierarchy());
  Shot("home_offers.png");

  Tap(Find(home + "/StarterPack"));
  Run(1.0);
  auto* menu = game::PopupManagerRegister::Get("Menu");
  ASSERT_NE(menu, nullptr);
  auto* starter = menu->GetPopup<game::StarterPackPopup>();
  ASSERT_NE(starter, nullptr);
  EXPECT_TRUE(starter->gameObject()->activeInHierarchy());
  Shot("starter_pack_popup.png");
  starter->Close();
  Run(1.0);

  // The piggy bank at 2500 of 1000 / 2000 / 4000.
  auto* piggyButton = Find(home + "/PiggyBank")->GetComponent<game::PiggyBankButton>();
  ASSERT_NE(piggyButton, nullptr);
  EXPECT_EQ(TextOf(home + "/PiggyBank/Active/Coins/Text"), "2500");
  EXPECT_TRUE(Find(home + "/PiggyBank/Active/Notify")->activeSelf());
  piggyButton->OnClick();
  Run(1.0);
  auto* piggy = menu->GetPopup<game::PiggyBankPopup>();
  ASSERT_NE(piggy, nullptr);
  EXPECT_EQ(piggy->CurrentGoal()->coinQuantity, 2000);
  EXPECT_NEAR(piggy->BarValue(), 3000, 0.01);
  engine::GameObject* p = piggy->gameObject();
  EXPECT_EQ(p->Find("Panel/Total/Text")->GetComponent<engine::Text>()->text(), "2500 / 4000");
  EXPECT_EQ(p->Find("Panel/BuyButton/Active/Label")->GetComponent<engine::Text>()->text(), "$4.99");
  Shot("piggy_bank_popup.png");
  const int32_t before = game::UserData::Coin();
  piggy->Buy();
  Run(1.0);
  auto* confirm = menu->GetPopup<game::BuyPiggyBankPopup>();
  ASSERT_NE(confirm, nullptr);
  Shot("buy_piggy_bank_popup.png");
  confirm->Buy();
  Run(2.0);
  EXPECT_EQ(game::UserData::Coin() - before, 2000);
  EXPECT_EQ(assets().Load<game::IntVariable>("rewards/owners/piggy_coin")->GetValue(), 0);

  // The skin popup: a brick skin unlocked, selected and saved.
  auto* gem = assets().Load<game::SkinData>("shop/skins/skin_brick_gem");
  gem->Unlock();
  Find(home + "/Skins")->GetComponent<game::SkinButton>()->OnClick();
  Run(1.0);
  auto* skins = menu->GetPopup<game::SkinPopup>();
  ASSERT_NE(skins, nullptr);
  EXPECT_FALSE(skins->IsNewChange());
  game::SkinBroadUI* bricks = skins->broadUIs[1].Get();
  ASSERT_NE(bricks, nullptr);
  game::SkinElementUI* gemCell = nullptr;
  for (const auto& cell : bricks->Items())
    if (cell && cell->Data() == gem) gemCell = cell.Get();
  ASSERT_NE(gemCell, nullptr);
  gemCell->OnClick();
  EXPECT_TRUE(skins->IsNewChange());
  Shot("skin_popup.png");
  auto* mission = assets().Load<game::MissionVariable>("missions/try_new_skin");
  const int32_t tries = mission->Count();
  skins->Save();
  skins->Save();  // a repeated press counts nothing more
  Run(1.0);
  EXPECT_EQ(assets().Load<game::SkinSource>("rewards/owners/skins_brick")->IdCurrent(), "skin_brick_gem");
  EXPECT_EQ(mission->Count(), tries + 1);

  // The skin tab marks the current skins.
  Tap(Find("Canvas/TabBar/TabSkins"));
  Run(1.0);
  auto* view = Find("Canvas/Views/Panel/SkinView")->GetComponent<game::SkinView>();
  ASSERT_NE(view, nullptr);
  game::SkinBroadUI* viewBricks = view->broadUIs[1].Get();
  for (const auto& cell : viewBricks->Items())
    EXPECT_EQ(cell->IsSelected(), cell->Data() == gem) << cell->Data()->id;
  Shot("skin_view.png");
}

}  // namespace
}  // namespace shoptest
