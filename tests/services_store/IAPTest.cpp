// Purchases through the store services prefab: the first-purchase milestone, grant-then-confirm
// across a restart, requests the store cannot take, and the catalogue's own checks.
#include <fstream>
#include <vector>

#include "services/iap/IAPManager.h"
#include "tests/services_store/StoreServicesSupport.h"
#include "support/LogCheck.h"

namespace storetest {
namespace {

using game::BuyIAPProductInfo;
using game::IAPManager;

struct Watch {
  int milestones = 0;
  double milestoneRevenue = 0;
  std::string milestoneCurrency;
  game::Subscription sub;
};

class IAPTest : public StoreServicesTest {
 protected:
  IAPManager* Start(Device& d) {
    d.Boot(SharedStore());
    auto* m = d.Find<IAPManager>();
    watch_.sub = d.Asset<game::TrackingEvent>("analytics/tracking_event")->Listen([this](const game::TrackingData& r) {
      if (r.eventName != "first_iap_purchase") return;
      ++watch_.milestones;
      for (const auto& p : r.parameters) {
        if (p.Name() == "total_revenue") watch_.milestoneRevenue = std::get<double>(p.Value());
        if (p.Name() == "currency") watch_.milestoneCurrency = std::get<std::string>(p.Value());
      }
    });
    d.Run();
    return m;
  }
  float Revenue(Device& d) { return d.Asset<game::FloatVariable>("iap/total_revenue")->GetValue(); }
  int Count(Device& d) { return d.Asset<game::IntVariable>("iap/purchase_count")->GetValue(); }
  /// Raises the purchase event as a shop card would; `log` gets "ok:<id>" or "fail:<id>".
  void Request(Device& d, const std::string& id, std::vector<std::string>& log) {
    d.Asset<game::BuyIAPProductEvent>("iap/buy_product")
        ->Raise(BuyIAPProductInfo{id, [&log, id] { log.push_back("ok:" + id); }, [&log, id] { log.push_back("fail:" + id); }});
  }
  Watch watch_;
};

TEST_F(IAPTest, OnlyTheFirstPurchaseRaisesTheMilestoneAndTheRevenue) {
  IAPManager* m = Start(a);
  ASSERT_TRUE(m && m->IsReady());
  EXPECT_EQ(m->GetProduct("coins_pack_2")->LocalizedPrice, "$1.99");  // the store's data was copied in
  std::vector<std::string> log;
  Request(a, "coins_pack_2", log);
  a.Run();
  Request(a, "coins_pack_4", log);
  a.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"ok:coins_pack_2", "ok:coins_pack_4"}));
  EXPECT_EQ(watch_.milestones, 1);
  EXPECT_DOUBLE_EQ(watch_.milestoneRevenue, 1.99);
  EXPECT_EQ(watch_.milestoneCurrency, "USD");
  EXPECT_FLOAT_EQ(Revenue(a), 1.99f);
  EXPECT_EQ(Count(a), 2);
  EXPECT_FALSE(a.billing->PurchaseInFlight());
  // Both orders were confirmed with the store: nothing is waiting at the next start.
  a.Kill();
  IAPManager* again = Start(a);
  EXPECT_FALSE(again->GetProduct("coins_pack_2")->RestorePending);
  EXPECT_EQ(Count(a), 2);
  EXPECT_EQ(watch_.milestones, 1);  // the restart raised nothing more
}

TEST_F(IAPTest, KilledBetweenGrantAndConfirmGrantsExactlyOnceAfterRestart) {
  IAPManager* m = Start(a);
  int grants = 0;
  a.Asset<game::BuyIAPProductEvent>("iap/buy_product")->Raise(BuyIAPProductInfo{"coins_pack_1", [&] {
                                                                                   ++grants;
                                                                                   game::Data::Set("coins", int64_t{500});
                                                                                 }, nullptr});
  // Tick until the grant ran, then end the game before the store hears the confirmation.
  for (int i = 0; i < 200 && grants == 0; ++i) a.Run(0.05);
  ASSERT_EQ(grants, 1);
  ASSERT_NE(m, nullptr);
  a.Kill();

  IAPManager* restarted = Start(a);
  game::IAPProduct* p = restarted->GetProduct("coins_pack_1");
  EXPECT_EQ(game::Data::Get<int64_t>("coins", 0), 500);  // the grant was saved before the confirm
  EXPECT_FALSE(p->RestorePending);  // known as granted: not offered to the shop again
  p->RestoredPending();             // even a shop that asks grants nothing more
  a.Run();
  EXPECT_EQ(Count(a), 1);
  a.Kill();
  // The order was confirmed after the restart: a third start finds nothing waiting.
  EXPECT_EQ(UnconfirmedOrders(a), 0);  // confirmed at the restart
}

TEST_F(IAPTest, AGrantThatCouldNotBeSavedStaysUnconfirmedAndIsGrantedOnceAtTheNextStart) {
  testsupport::ExpectLoggedError("is not saved; it stays unconfirmed");
  IAPManager* m = Start(a);
  ASSERT_NE(m, nullptr);
  a.data->SetWriter([](const std::string&, const std::string&) { return false; });  // the disk is full
  int grants = 0;
  a.Asset<game::BuyIAPProductEvent>("iap/buy_product")->Raise(BuyIAPProductInfo{"starter_pack", [&] { ++grants; }, nullptr});
  a.Run();
  EXPECT_EQ(grants, 1);  // granted in memory, but nothing of it reached the disk
  a.Kill();

  // The paid order is still on the store's books; its product's grant runs at start, once.
  IAPManager* restarted = Start(a);
  game::IAPProduct* p = restarted->GetProduct("starter_pack");
  EXPECT_FALSE(p->RestorePending);
  EXPECT_EQ(Count(a), 1);
  EXPECT_FLOAT_EQ(Revenue(a), 1.99f);
  p->RestoredPending();  // a shop that still asks grants nothing more
  a.Run();
  EXPECT_EQ(Count(a), 1);
  a.Kill();
  Start(a);
  EXPECT_FALSE(a.Find<IAPManager>()->GetProduct("starter_pack")->RestorePending);
  EXPECT_EQ(Count(a), 1);
}

TEST_F(IAPTest, RequestsTheStoreCannotTakeFailAtOnceWithTheirOwnCallbacks) {
  a.Boot(SharedStore());
  IAPManager* m = a.Find<IAPManager>();
  std::vector<std::string> log;
  a.Run(0.05);  // the manager has started; the store has not connected yet
  ASSERT_FALSE(m->IsReady());
  Request(a, "coins_pack_1", log);
  EXPECT_EQ(log, std::vector<std::string>{"fail:coins_pack_1"});  // at once, not on a later order
  a.Run();
  ASSERT_TRUE(m->IsReady());

  log.clear();
  Request(a, "coins_pack_1", log);
  Request(a, "coins_pack_3", log);  // a quick second tap on another card
  Request(a, "no_such_product", log);
  EXPECT_EQ(log, (std::vector<std::string>{"fail:coins_pack_3", "fail:no_such_product"}));
  a.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"fail:coins_pack_3", "fail:no_such_product", "ok:coins_pack_1"}));
  EXPECT_EQ(Count(a), 1);

  // A cancelled purchase answers its own failure once, and the next request is answered alone.
  log.clear();
  a.billing->Script().Queue(platform::PurchaseOutcome::Cancelled);
  Request(a, "coins_pack_2", log);
  a.Run();
  Request(a, "coins_pack_4", log);
  a.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"fail:coins_pack_2", "ok:coins_pack_4"}));
}

TEST_F(IAPTest, EveryPaidAnswerEndsItsRequestSoTheNextPurchaseIsTaken) {
  testsupport::ExpectLoggedError("cannot be recorded; left unconfirmed for the next run");
  // A paid answer that grants nothing now still answers the request with its failure callback;
  // otherwise every later purchase of the run is refused as "another purchase is open".
  enum class Fault { AlreadyGranted, LedgerUnwritable, Deferred };
  for (Fault fault : {Fault::AlreadyGranted, Fault::LedgerUnwritable, Fault::Deferred}) {
    SCOPED_TRACE(int(fault));
    IAPManager* m = Start(a);
    ASSERT_TRUE(m && m->IsReady());
    auto report = m->service->OnPurchasePending;
    m->service->OnPurchasePending = [&, report](const std::string& id, const platform::Order& order) {
      if (order.state == platform::OrderState::Paid) {
        if (fault == Fault::AlreadyGranted) game::Data::Set(game::IAPService::kGrantedOrdersKey, game::StringList{order.orderId});
        if (fault == Fault::LedgerUnwritable) game::Data::Initialize(nullptr);
      }
      report(id, order);
    };
    if (fault == Fault::Deferred) a.billing->Script().Queue(platform::PurchaseOutcome::Pending);
    std::vector<std::string> log;
    Request(a, "coins_pack_1", log);
    a.Run();
    game::Data::Initialize(a.data);
    m->service->OnPurchasePending = report;
    EXPECT_EQ(log, std::vector<std::string>{"fail:coins_pack_1"});
    EXPECT_EQ(m->OpenRequest(), "");
    EXPECT_EQ(Count(a), 0);
    Request(a, "coins_pack_2", log);
    a.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"fail:coins_pack_1", "ok:coins_pack_2"}));
    EXPECT_EQ(Count(a), 1);
    a.Kill();
    fs::remove_all(a.dir);  // the next case starts on a fresh device
    fs::create_directories(a.dir);
  }
}

TEST_F(IAPTest, TheCatalogueMatchesTheStoreAndRefusesRepeatedIds) {
  testsupport::ExpectLoggedError("IAP catalog 'iap/catalog': products[1]");
  testsupport::ExpectLoggedError("IAP catalog 'iap/catalog': products[2]");
  testsupport::ExpectLoggedError("[AssetDatabase]");
  a.Boot(SharedStore(), false);
  auto* catalog = a.Asset<game::IAPProductCatalog>("iap/catalog");
  ASSERT_NE(catalog, nullptr);
  auto store = platform::ProductCatalogue::LoadFile(platform::ProductCatalogue::DefaultPath());
  ASSERT_EQ(catalog->Products().size(), store.products().size());
  for (const auto& sp : store.products()) {
    SCOPED_TRACE(sp.id);
    game::IAPProduct* p = catalog->GetProduct(sp.id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->productType, sp.type);
    EXPECT_FLOAT_EQ(p->priceConfig, static_cast<float>(sp.price));
    EXPECT_EQ(p->currencyCodeConfig, sp.currency);
  }
  EXPECT_EQ(catalog->GetProduct("COINS_PACK_1"), nullptr);
  EXPECT_EQ(catalog->GetProduct("coins_pack_1")->LocalizedPriceConfig(), "0.99USD");

  // A catalogue naming one id twice (and a product that does not exist) keeps the first only.
  fs::path content = root_ / "content";
  fs::create_directories(content / "iap");
  auto write = [&](const std::string& key, const std::string& text) { std::ofstream(content / (key + ".json")) << text; };
  write("iap/p1", R"({"type": "IAPProduct", "productId": "gem", "priceConfig": 1})");
  write("iap/p2", R"({"type": "IAPProduct", "productId": "gem", "priceConfig": 9})");
  write("iap/p3", R"({"type": "IAPProduct", "productId": "coin", "priceConfig": 1, "currencyCodeConfig": "EUR"})");
  write("iap/catalog", R"({"type": "IAPProductCatalog", "products": ["iap/p1", "iap/p2", "iap/missing", "iap/p3"]})");
  engine::Engine other(engine::EngineConfig{.contentRoot = content.string()});
  auto* dup = other.assets().Load<game::IAPProductCatalog>("iap/catalog");
  ASSERT_NE(dup, nullptr);
  ASSERT_EQ(dup->Products().size(), 2u);
  EXPECT_FLOAT_EQ(dup->GetProduct("gem")->priceConfig, 1);
  EXPECT_EQ(dup->GetProduct("coin")->LocalizedPriceConfig(), "1EUR");
  dup->AddPurchaseCount(1);  // no counter: nothing happens
  EXPECT_EQ(dup->GetPurchaseCount(), 0);
}

}  // namespace
}  // namespace storetest
