/*
 * Links purchase requests to the store service and passes each outcome on to the requester, the
 * code listeners and the scene-wired lists. Initialize binds the service's callbacks and then
 * starts it. Buy keeps an accepted request in request_, and the outcome handlers close it through
 * TakeRequest. An outcome that matches no open request still reaches the handlers, so a product
 * can be granted without one.
 */
#include "services/iap/IAPManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Report.h"
#include "services/iap/StoreBackends.h"

namespace game {

// Handles count up from 1 and are not reused after a removal, so an old handle cannot remove a
// newer listener.
int IAPListenerList::Add(std::function<void()> fn) {
  int handle = next_++;
  entries_.emplace_back(handle, std::move(fn));
  return handle;
}

void IAPListenerList::Remove(int handle) {
  std::erase_if(entries_, [handle](const auto& e) { return e.first == handle; });
}

// Because the pass runs over a copy, a listener removed during it is still called this time, and
// one added during it waits for the next pass.
void IAPListenerList::Invoke() const {
  auto copy = entries_;  // a listener may remove itself
  for (auto& [handle, fn] : copy)
    if (fn) fn();
}

namespace {
nlohmann::json OrderArgument(const std::string& productId, const platform::Order& order) {
  return {{"productId", productId}, {"orderId", order.orderId}};
}
}  // namespace

void IAPManager::Initialize() {
  SceneEntity::Initialize();
  // Without a catalogue there is neither a service nor a subscription: raised events go unheard,
  // and a direct Buy is refused because the store is not ready.
  if (!catalog) {
    spdlog::error("IAP manager '{}' has no catalogue; purchases are off", id);
    return;
  }
  service = std::make_unique<IAPService>(*catalog.Get(), StoreBackends::Billing());
  service->OnProductsReady = [this](const IAPService::ProductList&) { OnProductsReadyHandle(); };
  service->OnPurchaseSucceeded = [this](const std::string& pid, const platform::Order& o) { OnPurchaseSucceededHandle(pid, o); };
  service->OnPurchasePending = [this](const std::string& pid, const platform::Order& o) { OnPurchasePendingHandle(pid, o); };
  service->OnPurchaseFailed = [this](const std::string& pid, const std::string& reason) { OnPurchaseFailedHandle(pid, reason); };
  service->OnPurchasesFetched = [this] { _onPurchasesFetched.Invoke(); };
  if (onBuyProductEvent)
    buySubscription_ = onBuyProductEvent->Listen([this](const BuyIAPProductInfo& info) { Buy(info); });
  if (onRestoreEvent) restoreSubscription_ = onRestoreEvent->Listen([this] { Restore(); });
  // Started last, so that whatever the service reports during this call finds its callbacks bound.
  service->Initialize();
}

void IAPManager::CleanUp() {
  SceneEntity::CleanUp();
  buySubscription_.Reset();
  restoreSubscription_.Reset();
  if (service) {
    service->OnProductsReady = nullptr;
    service->OnPurchaseSucceeded = nullptr;
    service->OnPurchasePending = nullptr;
    service->OnPurchaseFailed = nullptr;
    service->OnPurchasesFetched = nullptr;
  }
  service.reset();
  request_.reset();
}

void IAPManager::Buy(const BuyIAPProductInfo& info) {
  const char* refusal = nullptr;
  // This check has to come first: IsReady rules out a null service, which the next check uses.
  if (!IsReady()) refusal = "the store is not ready";
  else if (request_ || service->PurchaseInFlight()) refusal = "another purchase is open";
  else if (!GetProduct(info.productId)) refusal = "the product is not in the catalogue";
  // A refusal short-circuits the condition, so the store is asked only when all three checks pass.
  if (refusal || !service->Purchase(info.productId)) {
    spdlog::warn("IAP request for '{}' failed at once: {}", info.productId, refusal ? refusal : "the store refused it");
    // Uses the callback of the new request, not of request_, so a purchase already open for
    // someone else is left alone.
    if (info.onPurchaseFailed) info.onPurchaseFailed();
    return;
  }
  // From here until an outcome handler takes it, the stored request makes every other Buy fail at
  // once.
  request_ = info;
}

void IAPManager::Buy(const std::string& productId) { Buy(BuyIAPProductInfo{productId, nullptr, nullptr}); }

void IAPManager::Restore() {
  // There is no service when Initialize found no catalogue, or after CleanUp.
  if (!service) return;
  service->RestorePurchases(nullptr);
}

IAPProduct* IAPManager::GetProduct(const std::string& productId) const {
  return catalog ? catalog->GetProduct(productId) : nullptr;
}

std::optional<BuyIAPProductInfo> IAPManager::TakeRequest(const std::string& productId) {
  // The matching id alone is not enough: the service must also say that it is reporting a
  // purchase. An outcome for the same product that arrives in another way leaves the request open
  // for its own answer.
  if (!request_ || request_->productId != productId || !service || !service->ReportingPurchase()) return std::nullopt;
  auto taken = std::move(request_);
  // Moving from an optional leaves it holding a value, so this reset is what closes the request.
  // It happens before the caller runs the callback, which therefore no longer finds its own
  // request open.
  request_.reset();
  return taken;
}

void IAPManager::OnProductsReadyHandle() {
  // The scene-wired list hears this first, while for the purchase outcomes the code listeners come
  // before it.
  OnProductsReady.Invoke();
  _onProductsReady.Invoke();
}

void IAPManager::OnPurchaseSucceededHandle(const std::string& productId, const platform::Order& order) {
  IAPProduct* product = GetProduct(productId);
  // For an unknown product nothing is counted or granted and the lists hear nothing; only a
  // matching request is told, as a failure.
  if (!product) {
    spdlog::error("IAP success for '{}', which the catalogue lacks; skipped", productId);
    if (auto request = TakeRequest(productId); request && request->onPurchaseFailed) request->onPurchaseFailed();
    return;
  }
  // Read before the count is raised below; the other way round, no purchase would ever be seen as
  // the first.
  if (catalog->GetPurchaseCount() == 0) {
    if (firstIapPurchaseAnalytics)
      firstIapPurchaseAnalytics->TrackEvent(product->Price, product->CurrencyCode);
    if (iapTotalRevenue) iapTotalRevenue->SetValue(iapTotalRevenue->GetValue() + product->priceConfig);
  }
  catalog->AddPurchaseCount(1);
  // The product's own grant comes first, whoever asked: a fresh order, a waiting one from an
  // earlier run, a deferred payment that settled. The request's callbacks only refresh and report.
  if (product->Grant(order.orderId)) engine::Report::Line("grant", productId + " " + order.orderId);
  // Runs whatever Grant returned: a false result only leaves out the report line, while the
  // requester and the lists still hear of a success.
  if (auto request = TakeRequest(productId); request && request->onPurchaseSucceeded) request->onPurchaseSucceeded();
  _onPurchaseSucceeded.Invoke();
  OnPurchaseSucceeded.Invoke(OrderArgument(productId, order));
}

void IAPManager::OnPurchasePendingHandle(const std::string& productId, const platform::Order& order) {
  // A deferred payment ends the request as not granted now: it settles later, outside this flow
  // (a settled payment waits for the shop like an order of an earlier run).
  if (order.state == platform::OrderState::Deferred)
    if (auto request = TakeRequest(productId); request && request->onPurchaseFailed) request->onPurchaseFailed();
  // The lists hear of every pending order, but only a deferred one closes the request. In any
  // other state the request stays open, and Buy keeps refusing until a later outcome takes it.
  _onPurchasePending.Invoke();
  OnPurchasePending.Invoke(OrderArgument(productId, order));
}

void IAPManager::OnPurchaseFailedHandle(const std::string& productId, const std::string& reason) {
  // The request is taken and answered before the lists run, so listeners hear of the failure after
  // the requester does.
  if (auto request = TakeRequest(productId); request && request->onPurchaseFailed) request->onPurchaseFailed();
  _onPurchaseFailed.Invoke();
  OnPurchaseFailed.Invoke({{"productId", productId}, {"reason", reason}});
}

void IAPManager::Reflect(engine::TypeBuilder<IAPManager>& t) {
  t.Base<SceneEntity>();
  t.Field("catalog", &IAPManager::catalog)
      .Field("iapTotalRevenue", &IAPManager::iapTotalRevenue)
      .Field("onBuyProductEvent", &IAPManager::onBuyProductEvent)
      .Field("onRestoreEvent", &IAPManager::onRestoreEvent)
      .Field("firstIapPurchaseAnalytics", &IAPManager::firstIapPurchaseAnalytics)
      .Field("OnProductsReady", &IAPManager::OnProductsReady)
      .Field("OnPurchaseSucceeded", &IAPManager::OnPurchaseSucceeded)
      .Field("OnPurchasePending", &IAPManager::OnPurchasePending)
      .Field("OnPurchaseFailed", &IAPManager::OnPurchaseFailed);
  // Buy is overloaded, so its plain address would be ambiguous here; BuyById gives the version
  // that takes only an id a name of its own.
  t.Method("Restore", &IAPManager::Restore).Method("Buy", &IAPManager::BuyById);
}

}  // namespace game
