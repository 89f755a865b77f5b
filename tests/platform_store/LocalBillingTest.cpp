// The billing stand-in: outcomes, refusals, the one-flow rule, orders across restarts, the
// confirmation screen and deferred payments.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

#include "StoreTestSupport.h"
#include "platform/billing/LocalBilling.h"
#include "support/LogCheck.h"

using namespace platform;

namespace {
// One product of each type, because the type decides what confirming does: a consumable can be
// bought again, while the other two become owned.
const char* kCatalogue = R"({"products":[
  {"id":"gems","type":"consumable","title":"Gems","priceText":"$0.99","price":0.99,"currency":"USD"},
  {"id":"no_ads","type":"non_consumable","title":"No Ads","priceText":"$2.99","price":2.99,"currency":"USD"},
  {"id":"vip","type":"subscription","title":"VIP","priceText":"$4.99","price":4.99,"currency":"USD"}]})";

class LocalBillingTest : public store_test::StoreTest {
 protected:
  // The base fixture must prepare the data folder first, since Restart creates a store that keeps
  // its orders there.
  void SetUp() override {
    StoreTest::SetUp();
    Restart();
  }
  // A new store over the same data folder: what the next run of the game sees.
  LocalBilling& Restart(bool connect = true) {
    // The old store is destroyed before the new one is built. A plain assignment would construct
    // the new one first, and two stores would briefly share one orders file.
    store_.reset();
    store_ = std::make_unique<LocalBilling>(ProductCatalogue::Parse(kCatalogue, "test"));
    // Passing false leaves the store unconnected, for tests of requests made too early.
    if (connect) {
      bool ok = false;
      store_->Connect([&](bool r, const std::string&) { ok = r; });
      Run(1);
      EXPECT_TRUE(ok);
    }
    return *store_;
  }
  // Buys `id` and runs the clock until the answer; counts the calls.
  PurchaseResult Buy(const std::string& id, int* calls = nullptr) {
    PurchaseResult result;
    int n = 0;
    store_->Purchase(id, [&](const PurchaseResult& r) {
      result = r;
      ++n;
    });
    // Callers can rely on the callback never running before Purchase returns. The count after the
    // run catches a missing or repeated answer.
    EXPECT_EQ(n, 0) << "answered inside the request";
    Run(1);
    EXPECT_EQ(n, 1);
    if (calls) *calls = n;
    return result;
  }
  // Without an answer this returns a default set, so tests that need a working store also check
  // `ok` or the contents.
  PurchaseSet Fetch() {
    PurchaseSet set;
    store_->FetchPurchases([&](const PurchaseSet& s) { set = s; });
    Run(1);
    return set;
  }
  // Every answer, refusals included, must carry the order id that was asked about.
  ConfirmResult Confirm(const std::string& orderId) {
    std::optional<ConfirmResult> out;
    store_->Confirm(orderId, [&](const ConfirmResult& r) { out = r; });
    Run(1);
    EXPECT_TRUE(out.has_value());
    EXPECT_EQ(out.value_or(ConfirmResult{}).orderId, orderId);
    // A missing answer turns into a failed result, so it cannot pass for a confirmation.
    return out.value_or(ConfirmResult{false, orderId, "", "no answer"});
  }
  std::unique_ptr<LocalBilling> store_;
};
}  // namespace

TEST_F(LocalBillingTest, ScriptedOutcomesReachTheCallbackWithProductAndOrder) {
  // What is queued, and what must follow. The last two numbers say where the order is then listed:
  // a paid one waits as unconfirmed, a pending one as deferred, and cancelled or failed purchases
  // leave none. An empty reason on a failure is reported as a declined payment.
  struct Case {
    PurchaseOutcome scripted;
    std::string reason;
    std::string expectReason;
    bool hasOrder;
    size_t unconfirmed, deferred;
  } cases[] = {
      {PurchaseOutcome::Success, "", "", true, 1, 0},
      {PurchaseOutcome::Cancelled, "", billing_reason::kUserCancelled, false, 0, 0},
      {PurchaseOutcome::Failed, "", billing_reason::kPaymentDeclined, false, 0, 0},
      {PurchaseOutcome::Failed, "NetworkError", "NetworkError", false, 0, 0},
      {PurchaseOutcome::Pending, "", "", true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PurchaseOutcomeName(c.scripted) + std::string(" ") + c.reason);
    // Each case starts with empty books. Otherwise the paid order of the first row would still be
    // unconfirmed and the next purchase of "gems" would be refused.
    std::filesystem::remove(store_->ordersPath());
    Restart();
    // The script belongs to the store object, so it is queued after the restart that replaces that
    // object.
    store_->Script().Queue(c.scripted, c.reason);
    PurchaseResult r = Buy("gems");
    EXPECT_EQ(r.outcome, c.scripted);
    EXPECT_EQ(r.productId, "gems");
    EXPECT_EQ(r.reason, c.expectReason);
    EXPECT_EQ(!r.orderId.empty(), c.hasOrder);
    PurchaseSet set = Fetch();
    EXPECT_EQ(set.unconfirmed.size(), c.unconfirmed);
    EXPECT_EQ(set.deferred.size(), c.deferred);
    if (c.hasOrder) {
      // A case with an order expects it in exactly one of the two lists, so the one with a nonzero
      // count is read.
      auto& list = c.unconfirmed ? set.unconfirmed : set.deferred;
      EXPECT_EQ(list[0].orderId, r.orderId);
      EXPECT_EQ(list[0].productId, "gems");
    }
  }
  // With nothing scripted a purchase succeeds.
  std::filesystem::remove(store_->ordersPath());
  Restart();
  EXPECT_EQ(Buy("no_ads").outcome, PurchaseOutcome::Success);
}

TEST_F(LocalBillingTest, RequestsThatCannotStartFailOnTheNextTickWithAReason) {
  // Requests turned down before a purchase flow starts. Ids must match the catalogue exactly, so a
  // difference in case is already an unknown product.
  struct Case {
    const char* name;
    std::string id;
    bool connected;
    const char* reason;
  } cases[] = {
      {"before the store is ready", "gems", false, billing_reason::kNotConnected},
      {"id not in the catalogue", "diamonds", true, billing_reason::kUnknownProduct},
      {"id in another case", "GEMS", true, billing_reason::kUnknownProduct},
      {"empty id", "", true, billing_reason::kUnknownProduct},
      {"hostile id", "gems' OR '1'='1", true, billing_reason::kUnknownProduct},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.connected);
    int calls = 0;
    PurchaseResult r;
    // The return value says at once whether a flow started. The reason still comes through the
    // callback, so a caller handling both must not report the failure twice.
    EXPECT_FALSE(store_->Purchase(c.id, [&](const PurchaseResult& x) {
      r = x;
      ++calls;
    }));
    EXPECT_EQ(calls, 0);
    Dispatch::Tick(0);  // no store latency for a refusal
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.outcome, PurchaseOutcome::Failed);
    EXPECT_EQ(r.productId, c.id);
    EXPECT_EQ(r.reason, c.reason);
    // A refused request must not hold the single purchase slot, or the next one would be turned
    // down as well.
    EXPECT_FALSE(store_->PurchaseInFlight());
    Run(2);
    EXPECT_EQ(calls, 1);
  }
  // A connected store is needed to show that none of the refused requests left an order behind.
  Restart();
  EXPECT_TRUE(Fetch().unconfirmed.empty());
}

TEST_F(LocalBillingTest, ASecondRequestInFlightFailsAtOnceAndNeverTakesTheFirstsOrder) {
  std::vector<PurchaseResult> first, second;
  // True means the flow has started and now holds the slot until its answer is delivered.
  EXPECT_TRUE(store_->Purchase("gems", [&](const PurchaseResult& r) { first.push_back(r); }));
  EXPECT_FALSE(store_->Purchase("no_ads", [&](const PurchaseResult& r) { second.push_back(r); }));
  // No time passes in this tick, so the refusal arrives while the first purchase is still waiting
  // for the store.
  Dispatch::Tick(0);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].reason, billing_reason::kPurchaseInFlight);
  EXPECT_EQ(second[0].productId, "no_ads");
  EXPECT_TRUE(first.empty());
  Run(2);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].outcome, PurchaseOutcome::Success);
  EXPECT_EQ(first[0].productId, "gems");
  // The completed purchase must answer its own callback only; the refused one has had its single
  // answer.
  EXPECT_EQ(second.size(), 1u);
  // Once the flow ended the next one may start.
  EXPECT_EQ(Buy("no_ads").outcome, PurchaseOutcome::Success);
}

TEST_F(LocalBillingTest, APaidOrderIsRedeliveredAcrossRestartsUntilConfirmedThenNeverAgain) {
  const std::string orderId = Buy("gems").orderId;
  ASSERT_FALSE(orderId.empty());
  // Killed before granting: every later start reports the order again.
  for (int run = 0; run < 2; ++run) {
    Restart();
    PurchaseSet set = Fetch();
    EXPECT_TRUE(set.ok);
    ASSERT_EQ(set.unconfirmed.size(), 1u);
    EXPECT_EQ(set.unconfirmed[0].orderId, orderId);
    EXPECT_EQ(set.unconfirmed[0].productId, "gems");
  }
  // Until it is confirmed, the same consumable cannot be bought again.
  EXPECT_EQ(Buy("gems").reason, billing_reason::kExistingPurchasePending);
  ConfirmResult confirmed = Confirm(orderId);
  EXPECT_TRUE(confirmed.ok);
  EXPECT_EQ(confirmed.productId, "gems");
  Restart();
  EXPECT_TRUE(Fetch().unconfirmed.empty());
  // A confirmed consumable is removed from the books, so confirming it again looks the same as
  // confirming an id that was never issued.
  ConfirmResult again = Confirm(orderId);
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.reason, billing_reason::kUnknownOrder);
  EXPECT_EQ(Confirm("LB.forged.1").reason, billing_reason::kUnknownOrder);
}

TEST_F(LocalBillingTest, AStoreDestroyedMidFlowAnswersNothingAndKeepsItsBooks) {
  int calls = 0;
  store_->Purchase("gems", [&](const PurchaseResult&) { ++calls; });
  // The callback refers to a local of the test. Destroying the store has to drop the waiting
  // answer, which would otherwise run during the next clock steps.
  store_.reset();
  Run(2);
  EXPECT_EQ(calls, 0);
  Restart();
  // The flow had not finished, so no paid order may appear after the restart.
  EXPECT_TRUE(Fetch().unconfirmed.empty());
}

TEST_F(LocalBillingTest, ConfirmedNonConsumablesAreOwnedRestoredAfterRestartAndNotSoldTwice) {
  const std::string noAds = Buy("no_ads").orderId;
  const std::string vip = Buy("vip").orderId;
  const std::string gems = Buy("gems").orderId;
  // Purchases become owned or used up only here; before confirming, all three are just unconfirmed
  // orders.
  for (const auto& id : {noAds, vip, gems}) EXPECT_TRUE(Confirm(id).ok);
  Restart();
  std::vector<Order> owned;
  bool ok = false;
  store_->Restore([&](bool r, const std::string&, const std::vector<Order>& o) {
    ok = r;
    owned = o;
  });
  Run(1);
  EXPECT_TRUE(ok);
  std::set<std::string> ids;
  // A set compares the products whatever order the store reports them in.
  for (const auto& o : owned) ids.insert(o.productId);
  EXPECT_EQ(ids, (std::set<std::string>{"no_ads", "vip"}));  // the consumable was used up
  EXPECT_EQ(Buy("no_ads").reason, billing_reason::kAlreadyOwned);
  // The consumable was confirmed and so can be sold again, unlike "no_ads" just above.
  EXPECT_EQ(Buy("gems").outcome, PurchaseOutcome::Success);
}

TEST_F(LocalBillingTest, OrderIdsStayUniqueAcrossRestartsEvenWhenTheFileIsLost) {
  std::set<std::string> ids;
  for (int i = 0; i < 6; ++i) {
    const std::string id = Buy("gems").orderId;
    // The insert reports false for an id seen in an earlier round.
    EXPECT_TRUE(ids.insert(id).second) << id;
    // Confirming is what allows the next round: an open "gems" order would block the purchase and
    // leave no id to compare.
    EXPECT_TRUE(Confirm(id).ok);
    // From round 4 on, the store starts with no record of the first four orders. A number taken
    // only from the file would begin again and repeat an id.
    if (i == 3) std::filesystem::remove(store_->ordersPath());
    Restart();
  }
}

TEST_F(LocalBillingTest, ADamagedOrdersFileIsSetAsideAndGoodEntriesSurvive) {
  testsupport::ExpectLoggedError("[Billing]");
  // The path is kept in a local because the store is dropped before the file is replaced, and it
  // is needed again after that.
  const std::string path = store_->ordersPath();
  store_.reset();
  Write("billing_pending.json", "{\"orders\": [ {\"orderId\": \"LB.1\"");  // truncated
  Restart();
  EXPECT_TRUE(Fetch().unconfirmed.empty());
  // The unreadable file is kept as one ".corrupt" backup, and the store goes on with empty books.
  EXPECT_EQ(engine::ListBackups(path + ".corrupt", "").size(), 1u);
  EXPECT_EQ(Buy("gems").outcome, PurchaseOutcome::Success);

  store_.reset();
  // Only the first entry is reported. The second repeats its id and loses to the earlier one, the
  // third has a number as its id, the fourth names a product outside the catalogue, and the fifth
  // has a state that is not accepted.
  Write("billing_pending.json", R"({"orders":[
      {"orderId":"LB.a.1","productId":"gems","state":"paid"},
      {"orderId":"LB.a.1","productId":"no_ads","state":"paid"},
      {"orderId":7,"productId":"gems","state":"paid"},
      {"orderId":"LB.a.2","productId":"retired_pack","state":"paid"},
      {"orderId":"LB.a.3","productId":"vip","state":"refunded"}]})");
  Restart();
  PurchaseSet set = Fetch();
  ASSERT_EQ(set.unconfirmed.size(), 1u);
  EXPECT_EQ(set.unconfirmed[0].orderId, "LB.a.1");
  EXPECT_EQ(set.unconfirmed[0].productId, "gems");
  // An order for a product the catalogue dropped is not reported but not thrown away either.
  EXPECT_TRUE(Confirm("LB.a.1").ok);
  // The file is read after a confirmation has changed the orders, so an entry dropped while saving
  // would be missing here.
  auto text = engine::ReadFileText(path);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("retired_pack"), std::string::npos);
}

TEST_F(LocalBillingTest, TheConfirmationScreenDecidesWhenShown) {
  std::shared_ptr<PurchaseConfirmation> shown;
  store_->SetConfirmationPresenter([&](std::shared_ptr<PurchaseConfirmation> c) { shown = std::move(c); });
  store_->Script().Queue(PurchaseOutcome::Failed);  // the script is not asked while a player decides
  std::vector<PurchaseResult> results;
  store_->Purchase("no_ads", [&](const PurchaseResult& r) { results.push_back(r); });
  // The presenter runs inside Purchase, so the screen exists before the clock moves.
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown, store_->ActiveConfirmation());
  EXPECT_EQ(shown->product().title, "No Ads");
  EXPECT_EQ(shown->priceText(), "$2.99");
  Run(30);
  EXPECT_TRUE(results.empty());
  // The open screen keeps the purchase slot taken for as long as the player thinks.
  EXPECT_TRUE(store_->PurchaseInFlight());
  shown->Confirm();
  shown->Cancel();  // too late: the first press decided
  EXPECT_FALSE(shown->IsOpen());
  Run(1);
  ASSERT_EQ(results.size(), 1u);
  // Success although a failure is queued: the player's press replaced the script.
  EXPECT_EQ(results[0].outcome, PurchaseOutcome::Success);
  EXPECT_FALSE(store_->ActiveConfirmation());

  // Keeping the old screen alive also guarantees that the next one has a different address, so the
  // comparison below is meaningful.
  auto first = shown;
  store_->Purchase("gems", [&](const PurchaseResult& r) { results.push_back(r); });
  ASSERT_NE(shown, first);
  first->Confirm();  // a closed screen cannot confirm the next purchase
  // The press on the old screen must leave the new one open, so that its own Cancel decides the
  // outcome.
  ASSERT_TRUE(store_->ActiveConfirmation());
  store_->ActiveConfirmation()->Cancel();
  Run(1);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].outcome, PurchaseOutcome::Cancelled);
  EXPECT_EQ(results[1].productId, "gems");
}

TEST_F(LocalBillingTest, ADeferredPaymentSettlesThroughTheOrderListener) {
  std::vector<Order> heard;
  store_->SetOrderListener([&](const Order& o) { heard.push_back(o); });
  // One queued outcome is used per purchase, so two are needed: one payment that will be accepted
  // and one that will be declined.
  store_->Script().Queue(PurchaseOutcome::Pending);
  store_->Script().Queue(PurchaseOutcome::Pending);
  const std::string paid = Buy("gems").orderId;
  // A pending order already has an id but has not been paid, so it cannot be confirmed yet.
  EXPECT_EQ(Confirm(paid).reason, billing_reason::kNotPaid);
  // Settling returns at once whether the order was still open; the listener is checked after the
  // clock has run.
  EXPECT_TRUE(store_->SettleDeferred(paid, true));
  Run(1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].state, OrderState::Paid);
  EXPECT_TRUE(Confirm(paid).ok);

  const std::string declined = Buy("no_ads").orderId;
  EXPECT_TRUE(store_->SettleDeferred(declined, false));
  // The first decision stands. The listener count of 2 below shows that this call sent no further
  // notice.
  EXPECT_FALSE(store_->SettleDeferred(declined, true));
  Run(1);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].state, OrderState::Declined);
  EXPECT_TRUE(Fetch().deferred.empty());
}

TEST_F(LocalBillingTest, AFailedConnectionLeavesTheStoreUnusable) {
  store_ = std::make_unique<LocalBilling>(ProductCatalogue::Parse(kCatalogue, "test"));
  // The script must be set before Connect, which is why this test builds its own store instead of
  // using Restart.
  store_->Script().connectFails = true;
  std::optional<std::pair<bool, std::string>> connect;
  store_->Connect([&](bool ok, const std::string& e) { connect.emplace(ok, e); });
  EXPECT_FALSE(connect);
  Run(1);
  ASSERT_TRUE(connect);
  EXPECT_FALSE(connect->first);
  EXPECT_EQ(connect->second, "BillingUnavailable");
  // The catalogue was parsed with three products, but none are offered without a connection.
  EXPECT_TRUE(store_->Products().empty());
  // Requests still get an answer after a failed connection: a fetch reports not ok, and a purchase
  // gives the same reason as before connecting.
  EXPECT_FALSE(Fetch().ok);
  EXPECT_EQ(Buy("gems").reason, billing_reason::kNotConnected);
}
