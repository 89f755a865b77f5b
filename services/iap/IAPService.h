#pragma once
// The store wrapper behind IAPManager. It connects to billing, copies the store's data into the
// catalogue's products, keeps their purchase flags, and reports success, pending and failure per
// product id. A paid order is granted before it is confirmed: the order id goes into a ledger in
// the progress store, the success notification grants, the store is saved, and only then is the
// order confirmed. An order the store reports again (a restart between grant and confirm) whose
// id is in the ledger is confirmed without a second grant.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/billing/Billing.h"
#include "services/iap/IAPProduct.h"

namespace game {

class IAPService {
 public:
  using ProductList = std::vector<engine::AssetRef<IAPProduct>>;
  using OrderCallback = std::function<void(const std::string& productId, const platform::Order& order)>;
  using FailCallback = std::function<void(const std::string& productId, const std::string& reason)>;
  using RestoreCallback = std::function<void(bool ok, const std::string& message)>;

  /// Progress-store key of the ledger of granted order ids.
  static constexpr const char* kGrantedOrdersKey = "iap_granted_orders";
  /// Failure reason of a paid order whose grant could not be recorded (it waits for the next run).
  static constexpr const char* kGrantNotRecorded = "GrantNotRecorded";

  IAPService(IAPProductCatalog& catalog, platform::IBilling& billing);
  ~IAPService();
  IAPService(const IAPService&) = delete;
  IAPService& operator=(const IAPService&) = delete;

  const ProductList& products;
  bool Initialized = false;
  std::function<void(const ProductList&)> OnProductsReady;
  OrderCallback OnPurchaseSucceeded;
  OrderCallback OnPurchasePending;
  FailCallback OnPurchaseFailed;
  /// The store's purchase list has been read: owned products are marked, waiting orders handled.
  std::function<void()> OnPurchasesFetched;

  /// Connects (once) and fetches products and purchases; `done` runs when the start-up ends,
  /// whatever its outcome.
  void Initialize(std::function<void()> done = {});
  /// Starts buying a catalogue product. False (nothing started, nothing reported) when not
  /// initialised, the id is not in the catalogue, or a purchase is already in flight.
  bool Purchase(const std::string& productId);
  bool PurchaseInFlight() const { return inFlight_; }
  void RestorePurchases(RestoreCallback callback);
  IAPProduct* GetProduct(const std::string& id) const { return catalog_.GetProduct(id); }

  /// The shop grants a product whose paid order waits from an earlier run: the order is recorded
  /// as granted now, then saved and confirmed on the next tick (after the shop's grant).
  void OnRestorePending(const std::string& productId);

  /// True while a report being delivered answers the open purchase (not a restore or a deferred
  /// payment settling later), so only such reports may answer a request.
  bool ReportingPurchase() const { return reportingPurchase_; }

  /// Whether an order id is in the ledger of granted orders.
  static bool IsGranted(const std::string& orderId);

 private:
  void HandleProductsFetched();
  void HandlePurchasesFetched(const platform::PurchaseSet& set);
  void HandlePurchaseResult(const platform::PurchaseResult& result);
  void HandlePurchasePending(const platform::Order& order);
  void HandlePurchaseConfirmed(const platform::ConfirmResult& result);
  void HandlePurchaseFailed(const std::string& productId, const std::string& reason);
  void HandleOrderChanged(const platform::Order& order);
  void Grant(const platform::Order& order);
  void SaveAndConfirm(const std::string& orderId);
  void KeepUnconfirmed(const platform::Order& order);
  /// A paid order waiting from an earlier run (or a payment settled later): granted now, once per
  /// order id, when its product has a grant; otherwise kept for the shop to restore.
  void HandleWaitingOrder(const platform::Order& order);
  static bool MarkGranted(const std::string& orderId);
  template <class F>
  auto Guarded(F f);

  IAPProductCatalog& catalog_;
  platform::IBilling& billing_;
  std::optional<platform::PurchaseSet> orders_;
  std::set<std::string> confirming_;
  std::vector<std::pair<IAPProduct*, int>> restoreSubscriptions_;
  bool connecting_ = false;
  bool inFlight_ = false;
  bool reportingPurchase_ = false;
  std::string inFlightProduct_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
