// The piggy bank's bar and colour rules, its goals on the shipped asset, the goal paid by each goal
// product through the shipped store services, and the offers' countdowns and show rules.
#include <string>
#include <vector>

#include "framework/data/LocalDateText.h"
#include "services/iap/IAPManager.h"
#include "framework/time/TimeUtils.h"
#include "shop/offers/OfferPacks.h"
#include "shop/piggy/PiggyBankData.h"
#include "tests/services_store/StoreServicesSupport.h"
#include "ui/wallet/UserData.h"

namespace shoptest {
namespace {

TEST(PiggyBar, GoalsSitAtEqualDistancesOfTheBar) {
  const std::vector<int32_t> goals{1000, 2000, 4000};
  struct Case {
    float saved, value;
  } cases[] = {{0, 0}, {500, 666.67f}, {900, 1200}, {1000, 1333.33f}, {2500, 3000}, {3000, 3333.33f},
               {4000, 4000}, {4600, 4000}, {-20, 0}};
  for (const Case& c : cases) EXPECT_NEAR(game::CalculateDisplayValue(goals, c.saved), c.value, 0.01f) << c.saved;
  EXPECT_EQ(game::CalculateDisplayValue({}, 100), 0);
  EXPECT_EQ(game::CalculateDisplayValue({0}, 100), 0);
}

TEST(PiggyBar, ColourTextsAreNormalisedBeforeTheyAreParsed) {
  for (const char* text : {"0xF80", "F80;", "  F80 ", "#F80", "0XF80"}) {
    EXPECT_EQ(game::NormalizeColorText(text), "#F80") << text;
    auto c = game::ParseHtmlColor(game::NormalizeColorText(text));
    ASSERT_TRUE(c) << text;
    EXPECT_NEAR(c->r, 1, 1e-3);
    EXPECT_NEAR(c->g, 0x88 / 255.0f, 1e-3);
    EXPECT_NEAR(c->b, 0, 1e-3);
  }
  EXPECT_EQ(game::NormalizeColorText("orange"), "#orange");
  EXPECT_FALSE(game::ParseHtmlColor("#orange"));
  EXPECT_FALSE(game::ParseHtmlColor("#12345"));
  EXPECT_TRUE(game::ParseHtmlColor("#11223344"));
  EXPECT_EQ(game::NormalizeColorText("   "), "");
}

class ShippedPiggyTest : public storetest::StoreServicesTest {
 protected:
  void TearDown() override {
    game::TimeUtils::SetClock(nullptr);
    StoreServicesTest::TearDown();
  }
  game::PiggyBankData* Bank() { return a.Asset<game::PiggyBankData>("level/win/piggy_bank"); }
  void Save(int32_t coins) { Bank()->piggyPoint->SetValue(coins); }
  void Request(const std::string& id) {
    a.Asset<game::BuyIAPProductEvent>("iap/buy_product")->Raise(game::BuyIAPProductInfo{id, nullptr, nullptr});
  }
};

TEST_F(ShippedPiggyTest, TheGoalsOfTheShippedBank) {
  a.Boot(SharedStore());
  game::PiggyBankData* bank = Bank();
  ASSERT_EQ(bank->listData.size(), 3u);
  struct Case {
    int32_t saved;
    int32_t current, reached, next;
    bool canBuy, full;
  } cases[] = {{900, 1000, 0, 1000, false, false},
               {1000, 1000, 1000, 2000, true, false},
               {2500, 2000, 2000, 4000, true, false},
               {4600, 4000, 4000, 4000, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Save(c.saved);
    EXPECT_EQ(bank->GetCurrentPiggyGoal()->coinQuantity, c.current);
    EXPECT_EQ(bank->GetReachedPiggyGoal() ? bank->GetReachedPiggyGoal()->coinQuantity : 0, c.reached);
    EXPECT_EQ(bank->GetNextPiggyGoal()->coinQuantity, c.next);
    EXPECT_EQ(bank->IsCanBuy(), c.canBuy);
    EXPECT_EQ(bank->IsFull(), c.full);
  }
  // Wins add nothing below the unlock level, and never a negative amount.
  a.Asset<game::IntVariable>("variables/level_current")->SetValue(bank->LevelUnlock());
  Save(100);
  bank->AddPoint(-50);
  bank->AddPoint(0);
  EXPECT_EQ(bank->SavedCoins(), 100);
  bank->AddPoint(40);
  EXPECT_EQ(bank->SavedCoins(), 140);
  a.Asset<game::IntVariable>("variables/level_current")->SetValue(bank->LevelUnlock() - 1);
  bank->AddPoint(40);
  EXPECT_EQ(bank->SavedCoins(), 140);
}

TEST_F(ShippedPiggyTest, EachGoalProductPaysItsGoalAndEmptiesTheBank) {
  a.Boot(SharedStore());
  a.Run();
  game::PiggyBankData* bank = Bank();
  Save(4600);
  bank->Init();  // the full bank's countdown runs
  const int32_t before = game::UserData::Coin();
  // The player pressed at the 2000 goal; the bank filled meanwhile: the confirmed product pays 2000.
  bank->purchaseOpen = true;
  Request("piggy_bank_2");
  EXPECT_FALSE(bank->Empty());  // the countdown's end cannot empty the bank while the store is asked
  a.Run();
  bank->purchaseOpen = false;
  EXPECT_EQ(game::UserData::Coin() - before, 2000);
  EXPECT_EQ(bank->SavedCoins(), 0);
  EXPECT_FALSE(bank->IsFirstShowed());
}

TEST_F(ShippedPiggyTest, OfferCountdownsAndShowRules) {
  a.Boot(SharedStore());
  game::DateTime now = *game::ParseLocalDateText("2026-12-24 10:00:00");
  game::TimeUtils::SetClock([&] { return now; });
  auto* newYear = a.Asset<game::NewYearPackData>("shop/offers/new_year_pack");
  auto* worldCup = a.Asset<game::WorldCupPackData>("shop/offers/world_cup_pack");
  auto* starter = a.Asset<game::StarterPackData>("shop/offers/starter_pack");
  auto* removeAds = a.Asset<game::RemoveAdData>("shop/offers/remove_ads");
  EXPECT_TRUE(newYear->IsAvailable());
  EXPECT_FALSE(worldCup->IsAvailable());
  EXPECT_FALSE(newYear->IsCanShow());  // not started yet
  newYear->Init();
  const int64_t first = newYear->TimeRemain();
  EXPECT_EQ(first, newYear->duration);
  now.ticks += 3600 * game::DateTime::kTicksPerSecond;
  newYear->Init();  // a later enable does not move the end
  EXPECT_EQ(newYear->TimeRemain(), first - 3600);
  EXPECT_TRUE(newYear->IsCanShow());
  now.ticks -= 5 * 3600 * game::DateTime::kTicksPerSecond;  // clock set back: never more than the duration
  EXPECT_EQ(newYear->TimeRemain(), newYear->duration);
  now = *game::ParseLocalDateText("2027-01-11 00:00:01");  // past the window: hidden, the countdown still runs
  EXPECT_FALSE(newYear->IsAvailable());
  now = *game::ParseLocalDateText("2026-12-24 12:00:00");
  a.Asset<game::BoolVariable>("shop/variables/new_year_pack_bought")->SetValue(true);
  EXPECT_FALSE(newYear->IsCanShow());
  EXPECT_TRUE(starter->IsAvailable());  // no window
  starter->Init();
  EXPECT_EQ(game::Data::Get<bool>("starter_pack_first_open", false), true);
  a.Asset<game::BoolVariable>("ads/variables/is_remove_ad")->SetValue(false);
  EXPECT_TRUE(removeAds->IsCanShow());
  a.Asset<game::BoolVariable>("ads/variables/is_remove_ad")->SetValue(true);
  EXPECT_FALSE(removeAds->IsCanShow());
  // Without its own duration the cup offer runs to the close of its window.
  now = *game::ParseLocalDateText("2026-07-19 20:00:00");
  worldCup->Init();
  EXPECT_EQ(worldCup->TimeRemain(), 4 * 3600 - 1);
}

}  // namespace
}  // namespace shoptest
