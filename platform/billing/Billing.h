#pragma once
// The store billing service as the game sees it. Every answer arrives later on the main thread
// (through Dispatch), never inside the request, and every callback runs exactly once.
//
// A purchase's life: Purchase -> the store's confirmation screen -> Success (paid; the order
// waits for Confirm) | Pending (payment deferred; the order listener hears when it settles) |
// Cancelled | Failed(reason). A paid order stays on the store's books, and is reported again by
// FetchPurchases on every start, until the game confirms it: grant, save, then Confirm.
#include <functional>
#include <string>
#include <vector>

#include "platform/billing/ProductCatalogue.h"

namespace platform {

enum class PurchaseOutcome { Success, Cancelled, Failed, Pending };
const char* PurchaseOutcomeName(PurchaseOutcome outcome);

/// Failure reasons, passed on by name.
namespace billing_reason {
inline constexpr const char* kUserCancelled = "UserCancelled";
inline constexpr const char* kNotConnected = "PurchasingUnavailable";
inline constexpr const char* kUnknownProduct = "ProductUnavailable";
inline constexpr const char* kPurchaseInFlight = "PurchaseInFlight";
inline constexpr const char* kExistingPurchasePending = "ExistingPurchasePending";
inline constexpr const char* kAlreadyOwned = "DuplicateTransaction";
inline constexpr const char* kPaymentDeclined = "PaymentDeclined";
inline constexpr const char* kUnknownOrder = "UnknownOrder";
inline constexpr const char* kNotPaid = "OrderNotPaid";
inline constexpr const char* kUnknown = "Unknown";
}  // namespace billing_reason

enum class OrderState {
  Paid,      ///< paid, waiting for the game to confirm it
  Deferred,  ///< payment not settled yet
  Owned,     ///< confirmed non-consumable or subscription: restorable
  Declined,  ///< a deferred payment that was refused (reported once, then forgotten)
};
const char* OrderStateName(OrderState state);

struct Order {
  std::string orderId;  ///< unique across runs
  std::string productId;
  ProductType productType = ProductType::Consumable;
  OrderState state = OrderState::Paid;
};

struct PurchaseResult {
  PurchaseOutcome outcome = PurchaseOutcome::Failed;
  std::string productId;  ///< always the requested id
  std::string orderId;    ///< set for Success and Pending, empty otherwise
  std::string reason;     ///< a billing_reason name for Failed and Cancelled
};

struct ConfirmResult {
  bool ok = false;
  std::string orderId;
  std::string productId;  ///< empty when the order is unknown
  std::string reason;     ///< a billing_reason name when not ok
};

/// What the store holds for this player, as reported at start.
struct PurchaseSet {
  bool ok = false;  ///< false (and empty lists) when the store is not connected
  std::vector<Order> unconfirmed;  ///< paid, not yet confirmed: grant (once) and confirm
  std::vector<Order> deferred;     ///< waiting for payment
  std::vector<Order> owned;        ///< confirmed non-consumables and subscriptions
};

class IBilling {
 public:
  using ConnectCallback = std::function<void(bool ok, const std::string& error)>;
  using PurchaseCallback = std::function<void(const PurchaseResult&)>;
  using ConfirmCallback = std::function<void(const ConfirmResult&)>;
  using PurchasesCallback = std::function<void(const PurchaseSet&)>;
  using RestoreCallback = std::function<void(bool ok, const std::string& reason, const std::vector<Order>& owned)>;
  using OrderListener = std::function<void(const Order&)>;

  virtual ~IBilling() = default;

  /// Connects to the store; answers once. Connecting again after success answers ok again.
  virtual void Connect(ConnectCallback done) = 0;
  virtual bool IsConnected() const = 0;
  /// The products the store sells (empty until connected).
  virtual const std::vector<StoreProduct>& Products() const = 0;
  /// A product by exact id, or nullptr.
  virtual const StoreProduct* FindProduct(const std::string& productId) const = 0;
  /// Reports the orders the store holds: unconfirmed, deferred and owned (ok false when not
  /// connected).
  virtual void FetchPurchases(PurchasesCallback done) = 0;
  /// Starts a purchase. Returns false, and still answers `done` (on the next tick) with Failed,
  /// when it cannot start: not connected, an id not in the catalogue, another purchase in
  /// flight, an unconfirmed order of the same product, or a non-consumable already owned.
  virtual bool Purchase(const std::string& productId, PurchaseCallback done) = 0;
  /// Acknowledges (or consumes) a paid order; it is then never reported as unconfirmed again.
  /// Non-consumables and subscriptions become owned. Unknown or unpaid orders fail.
  virtual void Confirm(const std::string& orderId, ConfirmCallback done) = 0;
  /// Re-delivers the owned non-consumables and subscriptions.
  virtual void Restore(RestoreCallback done) = 0;
  /// Hears orders that change outside a purchase flow (a deferred payment settling).
  virtual void SetOrderListener(OrderListener listener) = 0;
};

}  // namespace platform
