/*
 * Turns billing answers into product flags, ledger entries and the On... notifications. Initialize
 * connects, copies the store's product data and then asks for earlier purchases; Purchase opens
 * one request, which HandlePurchaseResult answers. Paid orders arrive by that answer, by the
 * fetched purchases or by a later order change, and those with no grant handler wait in orders_
 * until OnRestorePending. On each path that grants, MarkGranted comes first, then
 * OnPurchaseSucceeded, then SaveAndConfirm. HandlePurchaseConfirmed closes the order.
 */
#include "services/iap/IAPService.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "framework/data/Data.h"
#include "platform/core/Dispatch.h"

namespace game {

// Wraps a callback so that it does nothing once the service is destroyed. It holds only a weak
// reference to life_, so a callback kept by billing or a product does not prolong that token.
template <class F>
auto IAPService::Guarded(F f) {
  return [life = std::weak_ptr<int>(life_), f = std::move(f)](auto&&... args) {
    if (life.expired()) return;  // the service is gone; the answer has nobody to tell
    f(std::forward<decltype(args)>(args)...);
  };
}

IAPService::IAPService(IAPProductCatalog& catalog, platform::IBilling& billing)
    : products(catalog.products), catalog_(catalog), billing_(billing) {}

IAPService::~IAPService() {
  // Goes through raw product pointers, so the catalogue's products must outlive the service.
  for (auto& [product, handle] : restoreSubscriptions_) product->RemoveRestorePendingListener(handle);
  // The order listener can be taken back here; answers to Connect, Purchase or Confirm that are
  // still due are stopped by Guarded instead.
  billing_.SetOrderListener(nullptr);
}

void IAPService::Initialize(std::function<void()> done) {
  if (Initialized || connecting_) {
    if (done) done();
    return;
  }
  connecting_ = true;
  // Set before Connect, so an order change reported while connecting already has a listener.
  billing_.SetOrderListener(Guarded([this](const platform::Order& order) { HandleOrderChanged(order); }));
  billing_.Connect(Guarded([this, done](bool ok, const std::string& error) {
    // Cleared on failure too: Initialized then stays false and a later Initialize can try again.
    connecting_ = false;
    if (!ok) {
      spdlog::error("IAP Init failed: {}", error);
    } else {
      // Must precede HandleProductsFetched, whose OnProductsReady subscribers may call Purchase,
      // which refuses while this is false.
      Initialized = true;
      HandleProductsFetched();
    }
    if (done) done();
  }));
}

bool IAPService::Purchase(const std::string& productId) {
  if (!Initialized) return false;
  if (inFlight_) {
    spdlog::warn("IAP purchase of {} refused: the purchase of {} is still open", productId, inFlightProduct_);
    return false;
  }
  if (!GetProduct(productId)) {
    spdlog::error("IAP purchase refused: '{}' is not in the catalogue", productId);
    return false;
  }
  spdlog::info("IAP purchasing with id: {}", productId);
  // The request is recorded before billing is called, because an answer delivered inside that call
  // would otherwise be ignored by HandlePurchaseResult as one nobody asked for.
  inFlight_ = true;
  inFlightProduct_ = productId;
  billing_.Purchase(productId, Guarded([this](const platform::PurchaseResult& r) { HandlePurchaseResult(r); }));
  return true;
}

void IAPService::RestorePurchases(RestoreCallback callback) {
  if (!Initialized) {
    if (callback) callback(false, "not initialized");
    return;
  }
  billing_.Restore(Guarded([this, callback](bool ok, const std::string& reason, const std::vector<platform::Order>& owned) {
    // Owned orders are marked whatever ok says, and the flag is only ever set here, not cleared.
    for (const auto& order : owned)
      if (IAPProduct* p = GetProduct(order.productId)) p->Purchased = true;
    if (callback) callback(ok, ok ? std::string() : reason);
  }));
}

void IAPService::HandleProductsFetched() {
  for (const platform::StoreProduct& sp : billing_.Products()) {
    IAPProduct* p = GetProduct(sp.id);
    // Store entries outside the catalogue are skipped; catalogue products the store does not list
    // keep their present values.
    if (!p) continue;
    p->LocalizedPrice = sp.priceText;
    p->CurrencyCode = sp.currency;
    p->DisplayName = sp.title;
    p->Description = sp.description;
    p->Price = sp.price;
    // One subscription per product, even if the store lists an id twice. With two, a single
    // restore notice would run OnRestorePending twice and could grant two waiting orders.
    bool subscribed = std::any_of(restoreSubscriptions_.begin(), restoreSubscriptions_.end(),
                                  [p](const auto& s) { return s.first == p; });
    if (!subscribed)
      restoreSubscriptions_.emplace_back(
          p, p->AddRestorePendingListener(Guarded([this](const std::string& id) { OnRestorePending(id); })));
  }
  // Runs before the purchases are requested, so a grant handler installed by a subscriber here is
  // in place when HandleWaitingOrder looks for it.
  if (OnProductsReady) OnProductsReady(products);
  billing_.FetchPurchases(Guarded([this](const platform::PurchaseSet& set) { HandlePurchasesFetched(set); }));
}

void IAPService::HandlePurchasesFetched(const platform::PurchaseSet& set) {
  // A failed fetch leaves orders_ and the flags as they were, and OnPurchasesFetched is not
  // called.
  if (!set.ok) {
    spdlog::warn("IAP the store did not report its purchases");
    return;
  }
  // Starts with no unconfirmed orders; KeepUnconfirmed adds back just those that must wait. The
  // set has to exist before the loop below, since KeepUnconfirmed dereferences orders_.
  orders_ = platform::PurchaseSet{true, {}, set.deferred, set.owned};
  for (const auto& order : set.owned)
    if (IAPProduct* p = GetProduct(order.productId)) p->Purchased = true;
  for (const auto& order : set.deferred)
    if (IAPProduct* p = GetProduct(order.productId)) p->IsPending = true;
  for (const auto& order : set.unconfirmed) {
    if (IsGranted(order.orderId)) {
      // Granted and saved before the last run ended; only the confirmation is missing.
      spdlog::info("IAP order {} of {} was granted already; confirming it", order.orderId, order.productId);
      SaveAndConfirm(order.orderId);
    } else {
      HandleWaitingOrder(order);
    }
  }
  if (OnPurchasesFetched) OnPurchasesFetched();
}

// Needs orders_ to hold a set, because an order that cannot be granted now goes to
// KeepUnconfirmed. This path leaves reportingPurchase_ alone, so its success report does not pass
// for the answer to an open purchase.
void IAPService::HandleWaitingOrder(const platform::Order& order) {
  IAPProduct* p = GetProduct(order.productId);
  if (!p || !p->HasGrantHandler()) {
    KeepUnconfirmed(order);
    return;
  }
  if (!MarkGranted(order.orderId)) {
    spdlog::error("IAP waiting order {} cannot be recorded; left for the next run", order.orderId);
    KeepUnconfirmed(order);
    return;
  }
  spdlog::info("IAP granting the waiting order {} of {}", order.orderId, order.productId);
  if (OnPurchaseSucceeded) OnPurchaseSucceeded(order.productId, order);
  SaveAndConfirm(order.orderId);
}

void IAPService::KeepUnconfirmed(const platform::Order& order) {
  IAPProduct* p = GetProduct(order.productId);
  if (!p) {
    spdlog::error("IAP paid order {} is for '{}', which the catalogue lacks; left unconfirmed", order.orderId,
                  order.productId);
    return;
  }
  orders_->unconfirmed.push_back(order);
  p->IsPending = true;
  // Undoes the mark from the owned list: an order that is both owned and unconfirmed first set
  // Purchased to true, yet its grant has not happened.
  p->Purchased = false;
  p->RestorePending = true;
}

void IAPService::HandlePurchaseResult(const platform::PurchaseResult& r) {
  // Only the answer to the open request passes. A repeated answer finds inFlight_ already false
  // and is dropped, so it cannot grant.
  if (!inFlight_ || r.productId != inFlightProduct_) {
    spdlog::error("IAP ignored a purchase answer for '{}' that no open purchase asked for", r.productId);
    return;
  }
  // Closed before any report goes out, so a subscriber may start the next purchase from inside its
  // callback.
  inFlight_ = false;
  inFlightProduct_.clear();
  reportingPurchase_ = true;
  // Clears the flag on every way out of the switch, including an exception thrown by a subscriber.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{reportingPurchase_};
  switch (r.outcome) {
    case platform::PurchaseOutcome::Success: {
      // The lookup is not checked for null because Purchase accepted this same id from the
      // catalogue.
      platform::Order order{r.orderId, r.productId, GetProduct(r.productId)->productType, platform::OrderState::Paid};
      // The ledger is keyed by order id and MarkGranted refuses an empty one, so such an answer
      // ends as a failure without a grant.
      if (r.orderId.empty()) {
        spdlog::error("IAP paid answer for {} carries no order id", r.productId);
        HandlePurchaseFailed(r.productId, platform::billing_reason::kUnknownOrder);
        return;
      }
      // A paid order is reported as pending first; IsPending then stays set until the confirmation
      // or a failure clears it.
      HandlePurchasePending(order);
      Grant(order);
      return;
    }
    case platform::PurchaseOutcome::Pending: {
      platform::Order order{r.orderId, r.productId, GetProduct(r.productId)->productType, platform::OrderState::Deferred};
      // Before the purchases have been fetched there is no set to add to; the pending report goes
      // out all the same.
      if (orders_) orders_->deferred.push_back(order);
      HandlePurchasePending(order);
      return;
    }
    case platform::PurchaseOutcome::Cancelled:
    case platform::PurchaseOutcome::Failed:
      HandlePurchaseFailed(r.productId, r.reason.empty() ? platform::billing_reason::kUnknown : r.reason);
      return;
  }
}

void IAPService::HandlePurchasePending(const platform::Order& order) {
  if (IAPProduct* p = GetProduct(order.productId)) p->IsPending = true;
  spdlog::info("IAP purchase pending with id: {}", order.productId);
  if (OnPurchasePending) OnPurchasePending(order.productId, order);
}

void IAPService::Grant(const platform::Order& order) {
  // Every purchase answer ends in a success or a failure report, so the open request is answered
  // and the next purchase may start.
  if (IsGranted(order.orderId)) {
    spdlog::warn("IAP order {} was granted already; not granting it again", order.orderId);
    // Answers the open request without a second grant. Control still reaches SaveAndConfirm below,
    // so the store gets its confirmation.
    HandlePurchaseFailed(order.productId, platform::billing_reason::kAlreadyOwned);
  } else {
    // The ledger entry goes in first, so any save that keeps the grant also keeps the entry.
    if (!MarkGranted(order.orderId)) {
      spdlog::error("IAP order {} cannot be recorded; left unconfirmed for the next run", order.orderId);
      HandlePurchaseFailed(order.productId, kGrantNotRecorded);
      return;
    }
    spdlog::info("IAP purchase success with id: {}", order.productId);
    if (OnPurchaseSucceeded) OnPurchaseSucceeded(order.productId, order);
  }
  SaveAndConfirm(order.orderId);
}

// Confirms an order only after a successful save, since a confirmed order whose grant was lost
// could not be recovered from the unconfirmed list. A false result and an exception from Save end
// the same way.
void IAPService::SaveAndConfirm(const std::string& orderId) {
  bool saved = false;
  try {
    saved = Data::Save();
  } catch (const std::exception& e) {
    spdlog::error("IAP saving the grant of order {} failed: {}", orderId, e.what());
  }
  if (!saved) {
    spdlog::error("IAP the grant of order {} is not saved; it stays unconfirmed", orderId);
    return;
  }
  // Allows one open confirmation per order: a second call for "A1" fails to insert and returns
  // until the answer erases it. The entry goes in before Confirm because HandlePurchaseConfirmed
  // rejects ids it does not find.
  if (!confirming_.insert(orderId).second) return;
  billing_.Confirm(orderId, Guarded([this](const platform::ConfirmResult& r) { HandlePurchaseConfirmed(r); }));
}

void IAPService::HandlePurchaseConfirmed(const platform::ConfirmResult& r) {
  // Erased for a failed confirmation as well, so a later SaveAndConfirm can ask again.
  if (confirming_.erase(r.orderId) == 0) {
    spdlog::error("IAP ignored a confirmation of order '{}' that was never asked for", r.orderId);
    return;
  }
  if (!r.ok) {
    spdlog::warn("IAP confirming order {} failed: {}; the store reports it again at the next start", r.orderId, r.reason);
    return;
  }
  spdlog::info("IAP purchase confirmed");
  if (orders_)
    std::erase_if(orders_->unconfirmed, [&](const platform::Order& o) { return o.orderId == r.orderId; });
  if (IAPProduct* p = GetProduct(r.productId)) {
    p->Purchased = true;
    p->IsPending = false;
  }
}

void IAPService::HandlePurchaseFailed(const std::string& productId, const std::string& reason) {
  if (IAPProduct* p = GetProduct(productId)) p->IsPending = false;
  spdlog::info("IAP purchase failed with id: {}", productId);
  if (OnPurchaseFailed) OnPurchaseFailed(productId, reason);
}

void IAPService::HandleOrderChanged(const platform::Order& order) {
  // The order leaves the deferred list whatever its new state; only Paid and Declined lead to
  // anything further.
  if (orders_)
    std::erase_if(orders_->deferred, [&](const platform::Order& o) { return o.orderId == order.orderId; });
  if (order.state == platform::OrderState::Paid) {
    // A deferred payment settled: it waits for the shop like an order of an earlier run.
    if (!orders_) orders_ = platform::PurchaseSet{true, {}, {}, {}};
    if (IsGranted(order.orderId)) SaveAndConfirm(order.orderId);
    else HandleWaitingOrder(order);
  } else if (order.state == platform::OrderState::Declined) {
    HandlePurchaseFailed(order.productId, platform::billing_reason::kPaymentDeclined);
  }
}

// Grants at most one order per notice. With A being confirmed and B and C waiting, A is skipped, B
// is granted, and C stays for the next notice.
void IAPService::OnRestorePending(const std::string& productId) {
  if (!orders_ || !GetProduct(productId)) return;
  for (const platform::Order& order : orders_->unconfirmed) {
    if (order.productId != productId || confirming_.count(order.orderId) || IsGranted(order.orderId)) continue;
    if (!MarkGranted(order.orderId)) return;
    // Copied because a subscriber may change orders_ and so invalidate the reference into the
    // list.
    platform::Order granted = order;
    spdlog::info("IAP purchase success with id: {}", productId);
    if (OnPurchaseSucceeded) OnPurchaseSucceeded(productId, granted);
    // The shop grants right after this returns; save and confirm once it has.
    platform::Dispatch::After(0, Guarded([this, id = granted.orderId] { SaveAndConfirm(id); }));
    return;
  }
}

bool IAPService::IsGranted(const std::string& orderId) {
  // Without the progress store no order counts as granted, but MarkGranted refuses then too, so
  // nothing is granted unrecorded.
  if (!Data::IsInitialized()) return false;
  auto ledger = Data::Get<StringList>(kGrantedOrdersKey, StringList{});
  return std::find(ledger.begin(), ledger.end(), orderId) != ledger.end();
}

// Safe to repeat: an id already in the ledger is not added again and the result is still true. Set
// only changes the stored value; writing it out is left to SaveAndConfirm.
bool IAPService::MarkGranted(const std::string& orderId) {
  if (!Data::IsInitialized() || orderId.empty()) return false;
  auto ledger = Data::Get<StringList>(kGrantedOrdersKey, StringList{});
  if (std::find(ledger.begin(), ledger.end(), orderId) == ledger.end()) ledger.push_back(orderId);
  Data::Set(kGrantedOrdersKey, ledger);
  return true;
}

}  // namespace game
