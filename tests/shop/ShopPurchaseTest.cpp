// Packs and their grants through the shipped store services: one grant per paid order, whoever
// pressed what; orders waiting from an earlier run granted once at start; the sale window; the
// daily timed offer.
#include <string>
#include <vector>

#include "framework/data/LocalDateText.h"
#include "services/iap/IAPManager.h"
#include "framework/time/TimeUtils.h"
#include "shop/iap/IAPPackData.h"
#include "shop/iap/IAPPackGrants.h"
#include "shop/store/ShopViews.h"
#include "support/LogCheck.h"
#include "tests/services_store/StoreServicesSupport.h"
#include "ui/wallet/UserData.h"

namespace shoptest {
namespace {

using game::BuyIAPProductInfo;
using game::DateTime;

DateTime At(const char* text) { return *game::ParseLocalDateText(text); }

class ShopPurchaseTest : public storetest::StoreServicesTest {
 protected:
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    StoreServicesTest::TearDown();
  }
  void Start(storetest::Device& d) {
    d.Boot(SharedStore());
    d.Run();
  }
  void Request(storetest::Device& d, const std::string& id, std::vector<std::string>& log) {
    d.Asset<game::BuyIAPProductEvent>("iap/buy_product")
        ->Raise(BuyIAPProductInfo{id, [&log, id] { log.push_back("ok:" + id); }, [&log, id] { log.push_back("fail:" + id); }});
  }
  size_t Ledger() { return game::Data::Get<game::StringList>(game::IAPService::kGrantedOrdersKey, {}).size(); }
  void SetNow(const char* text) {
    now_ = At(text);
    game::TimeUtils::SetClock([this] { return now_; });
  }
  DateTime now_;
};

TEST_F(ShopPurchaseTest, EveryProductAPackSellsHasOneGrantAndAPaidOrderPaysItsPack) {
  Start(a);
  auto* grants = a.Find<game::IAPPackGrants>();
  ASSERT_NE(grants, nullptr);
  std::vector<std::string> ids;
  for (const auto& [id, pack] : grants->Registered()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::string>{"coins_pack_1", "coins_pack_2", "coins_pack_3", "coins_pack_3_sale",
                                           "coins_pack_4", "remove_ads", "daily_pack", "starter_pack", "new_year_pack",
                                           "valentine_pack", "world_cup_pack", "piggy_bank_1", "piggy_bank_2",
                                           "piggy_bank_3"}));
  const int64_t before = game::UserData::Coin();
  std::vector<std::string> log;
  Request(a, "coins_pack_2", log);
  a.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"ok:coins_pack_2"}));
  EXPECT_EQ(game::UserData::Coin() - before, 1200);
  EXPECT_EQ(Ledger(), 1u);
}

TEST_F(ShopPurchaseTest, TwoCardsPressedOnlyTheConfirmedProductIsGranted) {
  Start(a);
  const int64_t before = game::UserData::Coin();
  std::vector<std::string> log;
  Request(a, "coins_pack_1", log);
  Request(a, "coins_pack_4", log);  // pressed while the first is still open
  a.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"fail:coins_pack_4", "ok:coins_pack_1"}));
  EXPECT_EQ(game::UserData::Coin() - before, 500);
  EXPECT_EQ(Ledger(), 1u);
}

TEST_F(ShopPurchaseTest, WaitingOrdersOfEitherTypeAreGrantedOnceAtTheNextStart) {
  testsupport::ExpectLoggedError("is not saved; it stays unconfirmed");  // the full disk, on purpose
  for (const char* product : {"coins_pack_1", "remove_ads"}) {
    SCOPED_TRACE(product);
    Start(a);
    a.Asset<game::BoolVariable>("ads/variables/is_remove_ad")->SetValue(false);
    game::Data::Save();
    const int64_t before = game::UserData::Coin();
    a.data->SetWriter([](const std::string&, const std::string&) { return false; });  // the disk is full
    std::vector<std::string> log;
    Request(a, product, log);
    a.Run();
    a.Kill();  // nothing of the grant reached the disk; the paid order waits unconfirmed

    Start(a);  // no card is shown: the order goes to its product's grant at start
    const bool coins = std::string(product) == "coins_pack_1";
    EXPECT_EQ(game::UserData::Coin() - before, coins ? 500 : 0);
    EXPECT_EQ(a.Asset<game::BoolVariable>("ads/variables/is_remove_ad")->GetValue(), !coins);
    EXPECT_FALSE(a.Find<game::IAPManager>()->GetProduct(product)->RestorePending);
    const size_t ledger = Ledger();
    a.Kill();
    Start(a);  // confirmed: the next start grants nothing more
    EXPECT_EQ(game::UserData::Coin() - before, coins ? 500 : 0);
    EXPECT_EQ(Ledger(), ledger);
    a.Kill();
  }
}

TEST_F(ShopPurchaseTest, KilledOnceTheGrantIsSavedTheNextStartConfirmsWithoutAGrant) {
  Start(a);
  const int64_t before = game::UserData::Coin();
  std::vector<std::string> log;
  Request(a, "coins_pack_2", log);
  // Tick until the grant is saved, then end the game before the store hears the confirmation.
  for (int i = 0; i < 400 && game::UserData::Coin() == before; ++i) {
    a.engine->Frame(0.01f);
    platform::Dispatch::Tick(0.01f);
  }
  ASSERT_EQ(game::UserData::Coin() - before, 1200);
  a.Kill();

  Start(a);
  EXPECT_EQ(game::UserData::Coin() - before, 1200);  // one grant: the ledger knew the order
  EXPECT_EQ(Ledger(), 1u);
  a.Kill();
  EXPECT_EQ(storetest::UnconfirmedOrders(a), 0);  // confirmed at the restart
}

TEST_F(ShopPurchaseTest, TheSaleWindowSelectsTheSaleProductInsideBothEnds) {
  Start(a);
  auto* pack = a.Asset<game::IAPPackData>("shop/packs/coins_pack_3");
  ASSERT_TRUE(pack->isSaleOff);
  struct Case {
    const char* now;
    const char* start;
    const char* end;
    bool sale;
  } cases[] = {
      {"2026-12-15 12:00:00", "2026-12-01 00:00:00", "2027-01-31 23:59:59", true},
      {"2026-12-01 00:00:00", "2026-12-01 00:00:00", "2027-01-31 23:59:59", true},   // start, inclusive
      {"2027-01-31 23:59:59", "2026-12-01 00:00:00", "2027-01-31 23:59:59", true},   // end, inclusive
      {"2027-02-01 00:00:00", "2026-12-01 00:00:00", "2027-01-31 23:59:59", false},  // a second later
      {"2026-11-30 23:59:59", "2026-12-01 00:00:00", "2027-01-31 23:59:59", false},
      {"2026-12-15 12:00:00", "not a date", "2027-01-31 23:59:59", true},  // a bad start: from always
      {"2026-12-15 12:00:00", "2026-12-01 00:00:00", "2027-1-31 23:59:59", false},  // a bad end: no sale
      {"2026-12-15 12:00:00", "2026-12-01 00:00:00", "", false},
  };
  const std::string start = pack->timeStart, end = pack->timeEnd;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.now) + " in [" + c.start + ", " + c.end + "]");
    SetNow(c.now);
    pack->timeStart = c.start;
    pack->timeEnd = c.end;
    EXPECT_EQ(pack->IsSaleOff(), c.sale);
    EXPECT_EQ(pack->ProductId(), c.sale ? "coins_pack_3_sale" : "coins_pack_3");
    EXPECT_EQ(pack->PriceOriginalString(), "$4.99");
  }
  pack->timeStart = start;
  pack->timeEnd = end;
}

TEST_F(ShopPurchaseTest, ASaleEndingBeforeTheConfirmationGrantsTheProductPressedOnce) {
  Start(a);
  SetNow("2027-01-31 23:59:59");  // the last second of the sale
  auto* pack = a.Asset<game::IAPPackData>("shop/packs/coins_pack_3");
  const int64_t before = game::UserData::Coin();
  std::vector<std::string> log;
  Request(a, pack->ProductId(), log);
  SetNow("2027-02-01 00:00:05");  // the store answers after the window closed
  a.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"ok:coins_pack_3_sale"}));
  EXPECT_EQ(game::UserData::Coin() - before, 3500);
  EXPECT_EQ(Ledger(), 1u);
  EXPECT_EQ(pack->ProductId(), "coins_pack_3");
}

TEST_F(ShopPurchaseTest, ANonConsumableBoughtOnSaleStaysBoughtAfterTheWindow) {
  Start(a);
  game::IAPProduct sale;
  sale.productId = "remove_ads_sale";
  sale.productType = platform::ProductType::NonConsumable;
  game::IAPPackData pack;
  pack.product = a.Asset<game::IAPProduct>("iap/products/remove_ads");
  pack.saleOffProduct = &sale;
  pack.isSaleOff = true;
  pack.timeStart = "2026-12-01 00:00:00";
  pack.timeEnd = "2026-12-31 23:59:59";
  SetNow("2026-12-20 10:00:00");
  ASSERT_EQ(pack.ProductId(), "remove_ads_sale");
  pack.Purchased();
  SetNow("2027-01-02 10:00:00");
  EXPECT_EQ(pack.ProductId(), "remove_ads");
  EXPECT_FALSE(pack.IsAvailable());  // the key of the sale product still counts
  EXPECT_TRUE(game::Data::Get<bool>("remove_ads_sale_purchased", false));
  EXPECT_FALSE(game::Data::Get<bool>("remove_ads_purchased", false));
}

TEST_F(ShopPurchaseTest, TheDailyOfferRunsAnHourFromTheFirstVisitOfALaterDay) {
  Start(a);
  engine::GameObject* board = a.engine->world().CreateScene("shop")->CreateObject("Board");
  board->SetActive(false);
  auto* offer = board->AddComponent<game::PackTime>();
  offer->guild = "test_offer";
  offer->isActive = a.Asset<game::BoolVariable>("shop/variables/daily_offer_active");
  auto visit = [&](const char* when) {
    SetNow(when);
    board->SetActive(true);
    board->SetActive(false);
    return offer->isActive->GetValue();
  };
  EXPECT_TRUE(visit("2026-12-24 23:30:00"));  // first visit ever: on for an hour
  EXPECT_EQ(offer->TimeRemain(), 3600);
  EXPECT_TRUE(visit("2026-12-25 00:20:00"));  // ends 00:30 of the next day
  EXPECT_EQ(offer->TimeRemain(), 600);
  EXPECT_FALSE(visit("2026-12-25 00:31:00"));
  EXPECT_FALSE(visit("2026-12-25 18:00:00"));  // the same day as the stored end: no restart
  EXPECT_FALSE(visit("2026-12-24 23:45:00"));  // clock set back a day: no restart either
  EXPECT_TRUE(visit("2026-12-26 08:00:00"));   // a later day
  EXPECT_TRUE(visit("2026-12-26 07:00:00"));   // set back an hour: never more than the hour left
  EXPECT_EQ(offer->TimeRemain(), 3600);
  offer->OnIAPPackBuy();
  EXPECT_FALSE(offer->isActive->GetValue());
}

}  // namespace
}  // namespace shoptest
