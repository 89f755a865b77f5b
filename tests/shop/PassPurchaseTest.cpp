// The pass's premium products through the shipped store services: an order turns premium on once
// (the ultimate one adds its levels' points), whoever pressed what and whenever the store answers,
// also when the game was killed between the grant and the store's confirmation.
#include <string>

#include "framework/data/LocalDateText.h"
#include "level/energy/EnergyData.h"
#include "services/iap/IAPManager.h"
#include "framework/time/TimeUtils.h"
#include "shop/pass/BattlePassData.h"
#include "support/LogCheck.h"
#include "tests/services_store/StoreServicesSupport.h"

namespace shoptest {
namespace {

class PassPurchaseTest : public storetest::StoreServicesTest {
 protected:
  void SetUp() override {
    StoreServicesTest::SetUp();
    now_ = *game::ParseLocalDateText("2027-01-05 10:00:00");
    game::TimeUtils::SetClock([this] { return now_; });
  }
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    StoreServicesTest::TearDown();
  }
  void Start() {
    a.Boot(SharedStore());
    a.Run();
    a.Asset<game::IntVariable>("variables/level_current")->SetValue(10);
  }
  game::BattlePassData* Pass() { return a.Asset<game::BattlePassData>("rewards/owners/pass"); }
  void Request(const std::string& id) {
    a.Asset<game::BuyIAPProductEvent>("iap/buy_product")->Raise(game::BuyIAPProductInfo{id, nullptr, nullptr});
  }
  game::DateTime now_;
};

TEST_F(PassPurchaseTest, TheUltimateOrderTurnsPremiumOnAndAddsItsLevelsOnce) {
  Start();
  game::BattlePassData* pass = Pass();
  ASSERT_TRUE(pass->IsPlaying());
  Request("pass_ultimate");
  a.Run();
  EXPECT_TRUE(pass->IsActive());
  EXPECT_EQ(pass->Point(), 3 * 5);  // five 3-point levels from the first
  EXPECT_EQ(a.Asset<game::EnergyData>("rewards/owners/energy")->Max(), 150) << "premium raises the hearts' maximum above the normal 120";
  Request("pass_premium");  // premium is on: the order is paid, and changes nothing more
  a.Run();
  EXPECT_EQ(pass->Point(), 15);
}

TEST_F(PassPurchaseTest, APremiumOrderKilledBeforeItsConfirmationActivatesOnceAtTheNextStart) {
  Start();
  game::BattlePassData* pass = Pass();
  Request("pass_ultimate");
  // Tick until the grant is saved, then end the game before the store hears the confirmation.
  for (int i = 0; i < 400 && !pass->IsActive(); ++i) {
    a.engine->Frame(0.01f);
    platform::Dispatch::Tick(0.01f);
  }
  ASSERT_TRUE(pass->IsActive());
  a.Kill();

  Start();
  pass = Pass();
  EXPECT_TRUE(pass->IsActive());
  EXPECT_EQ(pass->Point(), 15);  // one activation: the ledger knew the order
  a.Kill();
  EXPECT_EQ(storetest::UnconfirmedOrders(a), 0);
}

TEST_F(PassPurchaseTest, APremiumOrderNeverSavedActivatesAtTheNextStartWithoutThePopup) {
  testsupport::ExpectLoggedError("is not saved; it stays unconfirmed");  // the full disk, on purpose
  Start();
  game::Data::Save();
  a.data->SetWriter([](const std::string&, const std::string&) { return false; });
  Request("pass_premium");
  a.Run();
  a.Kill();  // nothing of the grant reached the disk; the paid order waits

  Start();  // the order goes to its product's grant at start: premium on, no screen involved
  EXPECT_TRUE(Pass()->IsActive());
  EXPECT_EQ(Pass()->Point(), 0);
  a.Kill();
}

}  // namespace
}  // namespace shoptest
