#pragma once
// The store products the game sells and the one counter of completed purchases. A product holds
// what the authors configured and, while the game runs, what the store reported for it (never
// kept in the progress store: every run starts from the defaults). The catalogue refuses entries
// it cannot use when it loads (a missing product asset, an empty id, a repeated id), so a lookup
// by id always finds at most one product.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/variables/Variables.h"
#include "platform/billing/ProductCatalogue.h"

namespace game {

class IAPProduct : public engine::Asset {
 public:
  using RestorePendingCallback = std::function<void(const std::string& productId)>;
  /// What one paid order of this product gives the player; told the order id.
  using GrantHandler = std::function<void(const std::string& orderId)>;

  // Configured.
  std::string productId;
  platform::ProductType productType = platform::ProductType::Consumable;
  std::string displayNameConfig;
  std::string displayDescConfig;
  float priceConfig = 0;
  std::string currencyCodeConfig = "USD";

  // Run time, from the store.
  std::string DisplayName;
  std::string Description;
  bool Purchased = false;
  bool RestorePending = false;
  bool IsPending = false;
  std::string LocalizedPrice;
  std::string CurrencyCode;
  double Price = 0;

  const std::string& ProductId() const { return productId; }
  platform::ProductType ProductType() const { return productType; }
  double PriceConfig() const { return priceConfig; }
  const std::string& CurrencyCodeConfig() const { return currencyCodeConfig; }
  /// The configured price and currency with nothing between: "0.99USD", "1EUR".
  std::string LocalizedPriceConfig() const;

  /// Copies the configured values into the run-time ones (an authoring aid).
  void Default();
  /// Clears RestorePending and tells the subscribers that the waiting order of this product is
  /// being granted now.
  void RestoredPending();

  /// The one grant of this product, set by the shop at start-up: false (nothing changed) when one
  /// is set already. The purchase manager runs it for every paid order, inside the store's success
  /// report, so the ledger, the save and the confirmation follow it.
  bool SetGrantHandler(GrantHandler handler);
  void ClearGrantHandler() { grant_ = nullptr; }
  bool HasGrantHandler() const { return static_cast<bool>(grant_); }
  /// Runs the grant of one order (nothing without a handler); true when a handler ran.
  bool Grant(const std::string& orderId) const;

  /// Subscribes to the restore-pending notice; returns a handle for removal.
  int AddRestorePendingListener(RestorePendingCallback cb);
  void RemoveRestorePendingListener(int handle);
  bool HasRestorePendingListener() const { return !restoreListeners_.empty(); }

  static void Reflect(engine::TypeBuilder<IAPProduct>& t);

 private:
  std::vector<std::pair<int, RestorePendingCallback>> restoreListeners_;
  int nextListener_ = 1;
  GrantHandler grant_;
};

class IAPProductCatalog : public engine::Asset {
 public:
  engine::AssetRef<IntVariable> purchaseCount;
  std::vector<engine::AssetRef<IAPProduct>> products;

  /// Drops unusable entries, each logged with "IAP catalog".
  void OnLoaded() override;

  const std::vector<engine::AssetRef<IAPProduct>>& Products() const { return products; }
  int GetPurchaseCount() const;
  void AddPurchaseCount(int count);
  /// The product with exactly this id (case-sensitive), or nullptr.
  IAPProduct* GetProduct(const std::string& id) const;

  static void Reflect(engine::TypeBuilder<IAPProductCatalog>& t);
};

}  // namespace game
