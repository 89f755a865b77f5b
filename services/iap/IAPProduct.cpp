/*
 * Implements the product's store data, grant and restore notice, and the catalogue's clean-up and
 * lookups. Loading filters the catalogue once through OnLoaded, and GetProduct then scans what was
 * kept. For a waiting order, RestoredPending passes the product id to the subscribers, while Grant
 * hands one order id to the single installed handler.
 */
#include "services/iap/IAPProduct.h"

#include <set>

#include <spdlog/spdlog.h>

namespace game {

// Formats the float itself, so fmt writes its shortest exact-reading form: 2.5f with "EUR" gives
// "2.5EUR".
std::string IAPProduct::LocalizedPriceConfig() const { return fmt::format("{}{}", priceConfig, currencyCodeConfig); }

void IAPProduct::Default() {
  Price = priceConfig;
  CurrencyCode = currencyCodeConfig;
  LocalizedPrice = LocalizedPriceConfig();
  DisplayName = displayNameConfig;
  Description = displayDescConfig;
}

// The flag drops before the subscribers run, so they already see RestorePending as false. A
// subscriber added during the loop is first told at the next notice.
void IAPProduct::RestoredPending() {
  RestorePending = false;
  // A copy: a subscriber may unsubscribe while being told.
  auto listeners = restoreListeners_;
  for (auto& [handle, cb] : listeners)
    if (cb) cb(productId);
}

// A second handler is refused rather than swapped in; ClearGrantHandler has to run before another
// can be set.
bool IAPProduct::SetGrantHandler(GrantHandler handler) {
  if (grant_) return false;
  grant_ = std::move(handler);
  return true;
}

bool IAPProduct::Grant(const std::string& orderId) const {
  if (!grant_) return false;
  grant_(orderId);
  return true;
}

int IAPProduct::AddRestorePendingListener(RestorePendingCallback cb) {
  int handle = nextListener_++;
  restoreListeners_.emplace_back(handle, std::move(cb));
  return handle;
}

// Handles only count up and are not reused, so removing one twice cannot hit another subscriber;
// an unknown handle changes nothing.
void IAPProduct::RemoveRestorePendingListener(int handle) {
  std::erase_if(restoreListeners_, [handle](const auto& e) { return e.first == handle; });
}

void IAPProduct::Reflect(engine::TypeBuilder<IAPProduct>& t) {
  t.Field("productId", &IAPProduct::productId)
      .Field("productType", &IAPProduct::productType)
      .Field("displayNameConfig", &IAPProduct::displayNameConfig)
      .Field("displayDescConfig", &IAPProduct::displayDescConfig)
      .Field("priceConfig", &IAPProduct::priceConfig)
      .Field("currencyCodeConfig", &IAPProduct::currencyCodeConfig);
  t.Method("Default", &IAPProduct::Default).Method("RestoredPending", &IAPProduct::RestoredPending);
}

// Keeps the authored order, and the first of several equal ids wins: ids "a", "b", "a" leave
// entries 0 and 1. The kept list is built apart, so the logged index is the position in the
// authored list.
void IAPProductCatalog::OnLoaded() {
  std::set<std::string> seen;
  std::vector<engine::AssetRef<IAPProduct>> kept;
  for (size_t i = 0; i < products.size(); ++i) {
    IAPProduct* p = products[i].Get();
    if (!p) {
      spdlog::error("IAP catalog '{}': products[{}] is not a product; skipped", key(), i);
    } else if (p->productId.empty()) {
      spdlog::error("IAP catalog '{}': products[{}] ('{}') has no product id; skipped", key(), i, p->key());
    } else if (!seen.insert(p->productId).second) {
      spdlog::error("IAP catalog '{}': products[{}] ('{}') repeats the product id '{}'; skipped", key(), i, p->key(),
                    p->productId);
    } else {
      kept.push_back(products[i]);
    }
  }
  products = std::move(kept);
}

int IAPProductCatalog::GetPurchaseCount() const { return purchaseCount ? purchaseCount->GetValue() : 0; }

// Without a counter asset the count is dropped, and GetPurchaseCount keeps answering 0.
void IAPProductCatalog::AddPurchaseCount(int count) {
  if (purchaseCount) purchaseCount->SetValue(purchaseCount->GetValue() + count);
}

IAPProduct* IAPProductCatalog::GetProduct(const std::string& id) const {
  for (const auto& p : products)
    if (p && p->productId == id) return p.Get();
  return nullptr;
}

void IAPProductCatalog::Reflect(engine::TypeBuilder<IAPProductCatalog>& t) {
  t.Field("purchaseCount", &IAPProductCatalog::purchaseCount).Field("products", &IAPProductCatalog::products);
}

}  // namespace game
