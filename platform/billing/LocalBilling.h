#pragma once
// The local billing stand-in: sells the catalogue's products with no store behind it. Orders the
// game has not confirmed yet (and owned non-consumables) are kept in a JSON file in the data
// folder, written atomically, so a paid order survives the game being killed before it granted.
// Outcomes come from the player when a confirmation presenter is set (the window), otherwise
// from the script (default: success), answered on the Dispatch clock.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "platform/billing/Billing.h"

namespace platform {

/// The store's own "confirm this purchase" screen, as a model a view can draw. One-shot: the
/// first Confirm or Cancel decides, later presses are ignored.
class PurchaseConfirmation {
 public:
  const StoreProduct& product() const { return product_; }
  const std::string& priceText() const { return product_.priceText; }
  bool IsOpen() const { return open_; }
  void Confirm() { Decide(true); }
  void Cancel() { Decide(false); }

  PurchaseConfirmation(StoreProduct product, std::function<void(bool)> decide)
      : product_(std::move(product)), decide_(std::move(decide)) {}

 private:
  void Decide(bool confirmed);
  StoreProduct product_;
  std::function<void(bool)> decide_;
  bool open_ = true;
};

struct ScriptedPurchase {
  PurchaseOutcome outcome = PurchaseOutcome::Success;
  std::string reason;  ///< for Failed; empty gives PaymentDeclined
};

/// How the stand-in answers when nobody is at the screen (headless, tests).
struct BillingScript {
  double latency = 0.25;  ///< seconds on the Dispatch clock before each answer
  bool connectFails = false;
  std::string connectError = "BillingUnavailable";
  /// Outcomes of the next purchases, in order; when empty a purchase succeeds.
  std::deque<ScriptedPurchase> purchases;
  void Queue(PurchaseOutcome outcome, std::string reason = "") { purchases.push_back({outcome, std::move(reason)}); }
};

class LocalBilling final : public IBilling {
 public:
  /// Largest orders file read; a bigger one is set aside as damaged.
  static constexpr size_t kMaxOrdersFileBytes = engine::file_caps::kOrders;

  /// Sells `catalogue`; keeps orders in `ordersPath` (default: "billing_pending.json" in the
  /// data folder).
  explicit LocalBilling(ProductCatalogue catalogue, std::string ordersPath = "");
  /// The content catalogue and the default orders file.
  static std::unique_ptr<LocalBilling> CreateDefault();
  ~LocalBilling() override;

  void Connect(ConnectCallback done) override;
  bool IsConnected() const override { return connected_; }
  const std::vector<StoreProduct>& Products() const override;
  const StoreProduct* FindProduct(const std::string& productId) const override;
  void FetchPurchases(PurchasesCallback done) override;
  bool Purchase(const std::string& productId, PurchaseCallback done) override;
  void Confirm(const std::string& orderId, ConfirmCallback done) override;
  void Restore(RestoreCallback done) override;
  void SetOrderListener(OrderListener listener) override { listener_ = std::move(listener); }

  BillingScript& Script() { return script_; }
  /// Shows each purchase's confirmation to a player (the window). Null: the script decides.
  void SetConfirmationPresenter(std::function<void(std::shared_ptr<PurchaseConfirmation>)> presenter) {
    presenter_ = std::move(presenter);
  }
  /// The confirmation on screen, or null.
  std::shared_ptr<PurchaseConfirmation> ActiveConfirmation() const { return confirmation_; }
  bool PurchaseInFlight() const { return inFlight_; }
  /// Settles a deferred payment (as the store's back office would): paid or declined. The order
  /// listener hears it. False when `orderId` is not a deferred order.
  bool SettleDeferred(const std::string& orderId, bool paid);
  const std::string& ordersPath() const { return ordersPath_; }

 private:
  void Later(std::function<void()> task);
  void FailSoon(const std::string& productId, const std::string& reason, PurchaseCallback done);
  void Finish(const std::string& productId, const ScriptedPurchase& outcome, PurchaseCallback done);
  std::string NewOrderId();
  Order* FindOrder(const std::string& orderId);
  bool HasOrder(const std::string& productId, OrderState state) const;
  void LoadOrders();
  bool SaveOrders();

  ProductCatalogue catalogue_;
  std::string ordersPath_;
  bool ordersWriteRefused_ = false;  // a damaged file that could not be kept aside is not overwritten
  BillingScript script_;
  std::vector<Order> orders_;  // also those of ids the catalogue lost: kept, never reported
  uint64_t nextSequence_ = 1;
  bool connected_ = false;
  bool inFlight_ = false;
  std::shared_ptr<PurchaseConfirmation> confirmation_;
  std::function<void(std::shared_ptr<PurchaseConfirmation>)> presenter_;
  OrderListener listener_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);  // tasks scheduled by a destroyed store do nothing
};

}  // namespace platform
