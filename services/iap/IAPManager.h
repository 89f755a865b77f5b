#pragma once
// The one scene service for in-app purchases. Features raise BuyIAPProductEvent with a product id
// and their callbacks (a GameEvent asks for a restore); the manager runs the store through
// IAPService and answers each request exactly once, with the callbacks of that request only: a
// request the store cannot take now (not ready, another purchase open, an id the catalogue lacks)
// fails at once. It also keeps the purchase counter and raises the first-purchase milestone.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "framework/runner/Subscription.h"
#include "framework/variables/Variables.h"
#include "services/analytics/TrackingAnalyticsAssets.h"
#include "services/iap/IAPProduct.h"
#include "services/iap/IAPService.h"

namespace game {

/// A purchase request, made by the requester.
struct BuyIAPProductInfo {
  std::string productId;
  std::function<void()> onPurchaseSucceeded;
  std::function<void()> onPurchaseFailed;
};

class BuyIAPProductEvent : public GameEventBase<BuyIAPProductInfo> {};

/// The scene-wired lists of the purchase reports. Products ready gets no argument; the others get
/// {"productId", "orderId"} and, for failures, {"productId", "reason"}.
using ProductsEvent = engine::CallList;
using PurchaseEvent = engine::CallList;
using PurchasePendingEvent = engine::CallList;
using PurchaseFailedEvent = engine::CallList;

/// Code listeners without arguments; the handle removes one.
class IAPListenerList {
 public:
  int Add(std::function<void()> fn);
  void Remove(int handle);
  void Invoke() const;
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<std::pair<int, std::function<void()>>> entries_;
  int next_ = 1;
};

class IAPManager : public SceneEntity {
 public:
  engine::AssetRef<IAPProductCatalog> catalog;
  engine::AssetRef<FloatVariable> iapTotalRevenue;
  std::unique_ptr<IAPService> service;
  engine::AssetRef<BuyIAPProductEvent> onBuyProductEvent;
  engine::AssetRef<GameEvent> onRestoreEvent;
  engine::AssetRef<TrackingAdjustAnalytics> firstIapPurchaseAnalytics;
  ProductsEvent OnProductsReady;
  PurchaseEvent OnPurchaseSucceeded;
  PurchasePendingEvent OnPurchasePending;
  PurchaseFailedEvent OnPurchaseFailed;
  IAPListenerList _onProductsReady;
  IAPListenerList _onPurchaseSucceeded;
  IAPListenerList _onPurchasePending;
  IAPListenerList _onPurchaseFailed;
  /// Heard once the store's list of owned and waiting orders has been read (after the waiting
  /// orders with a grant were granted).
  IAPListenerList _onPurchasesFetched;

  bool IsReady() const { return service && service->Initialized; }

  void Initialize() override;
  void CleanUp() override;

  /// A request: answered once, by its own callbacks.
  void Buy(const BuyIAPProductInfo& info);
  /// A purchase without callbacks of its own (the lists still hear it).
  void Buy(const std::string& productId);
  void Restore();
  IAPProduct* GetProduct(const std::string& productId) const;
  /// The product id of the open request, or empty.
  const std::string& OpenRequest() const { return request_ ? request_->productId : kNone; }

  static void Reflect(engine::TypeBuilder<IAPManager>& t);

 private:
  void OnProductsReadyHandle();
  void OnPurchaseSucceededHandle(const std::string& productId, const platform::Order& order);
  void OnPurchasePendingHandle(const std::string& productId, const platform::Order& order);
  void OnPurchaseFailedHandle(const std::string& productId, const std::string& reason);
  /// Takes the open request when it is for `productId` (the request is then closed).
  std::optional<BuyIAPProductInfo> TakeRequest(const std::string& productId);
  void BuyById(const std::string& productId) { Buy(productId); }

  static inline const std::string kNone;
  std::optional<BuyIAPProductInfo> request_;
  Subscription buySubscription_;
  Subscription restoreSubscription_;
};

}  // namespace game
