#include "shop/iap/IAPPackData.h"

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "framework/data/Data.h"
#include "framework/data/LocalDateText.h"
#include "framework/time/TimeUtils.h"
#include "ui/rewards/RewardData.h"

namespace game {

DateTime IAPPackData::MinDate() { return DateTime::FromFields(1, 1, 1, 0, 0, 0, 0, DateTimeKind::Local); }

DateTime IAPPackData::ParseDate(const std::string& text) {
  if (auto parsed = ParseLocalDateText(text)) return *parsed;
  return MinDate();
}

bool IAPPackData::IsSaleOff() const {
  if (!isSaleOff) return false;
  const DateTime now = TimeUtils::Now();
  return !(now < TimeStart()) && !(TimeEnd() < now);
}

IAPProduct* IAPPackData::Product() const {
  if (IsSaleOff() && saleOffProduct) return saleOffProduct.Get();
  return product.Get();
}

std::string IAPPackData::ProductId() const {
  IAPProduct* p = Product();
  return p ? p->productId : std::string();
}

platform::ProductType IAPPackData::ProductType() const {
  IAPProduct* p = Product();
  return p ? p->productType : platform::ProductType::Consumable;
}

bool IAPPackData::IsProductPurchased() const {
  IAPProduct* p = Product();
  return p && p->Purchased;
}

std::string IAPPackData::PriceString() const {
  IAPProduct* p = Product();
  if (!p) return {};
  return p->LocalizedPrice.empty() ? p->LocalizedPriceConfig() : p->LocalizedPrice;
}

std::string IAPPackData::PriceOriginalString() const {
  IAPProduct* p = product.Get();
  if (!p) return {};
  return p->LocalizedPrice.empty() ? p->LocalizedPriceConfig() : p->LocalizedPrice;
}

double IAPPackData::Price() const {
  IAPProduct* p = Product();
  return p ? p->Price : 0;
}

std::string IAPPackData::Currency() const {
  IAPProduct* p = Product();
  return p ? p->CurrencyCode : std::string();
}

std::string IAPPackData::DisplayName() const {
  IAPProduct* p = Product();
  if (!p) return {};
  return p->DisplayName.empty() ? p->displayNameConfig : p->DisplayName;
}

std::string IAPPackData::Desc() const {
  IAPProduct* p = Product();
  if (!p) return {};
  return p->Description.empty() ? p->displayDescConfig : p->Description;
}

bool IAPPackData::IsPurchased() const {
  if (!Data::IsInitialized()) return false;
  for (IAPProduct* p : {product.Get(), saleOffProduct.Get()})
    if (p && Data::Get<bool>(PurchasedKey(p->productId), false)) return true;
  return false;
}

void IAPPackData::Purchased() const { MarkPurchased(ProductId()); }

void IAPPackData::MarkPurchased(const std::string& productId) const {
  if (productId.empty() || !Data::IsInitialized()) return;
  IAPProduct* p = product && product->productId == productId ? product.Get()
                  : saleOffProduct && saleOffProduct->productId == productId ? saleOffProduct.Get()
                                                                              : nullptr;
  if (!p || p->productType == platform::ProductType::Consumable) return;
  Data::Set(PurchasedKey(productId), true);
}

int64_t IAPPackData::TimeSaleOffRemain() const {
  return (TimeEnd().ticks - TimeUtils::Now().ticks) / DateTime::kTicksPerSecond;
}

bool IAPPackData::Sells(const std::string& productId) const {
  return (product && product->productId == productId) || (saleOffProduct && saleOffProduct->productId == productId);
}

void IAPPackData::OnLoaded() {
  if (!product) spdlog::error("[IAPPackData] {}: no product; the pack sells nothing", key());
  if (isSaleOff && !saleOffProduct) {
    spdlog::error("[IAPPackData] {}: a sale window without a sale product; no sale", key());
    isSaleOff = false;
  }
  if (product && saleOffProduct && product->productType != saleOffProduct->productType)
    spdlog::warn("[IAPPackData] {}: the sale product is of another kind than the product", key());
}

void IAPPackData::Reflect(engine::TypeBuilder<IAPPackData>& t) {
  t.Field("product", &IAPPackData::product)
      .Field("isSaleOff", &IAPPackData::isSaleOff)
      .Field("saleOffProduct", &IAPPackData::saleOffProduct)
      .Field("saleOffCount", &IAPPackData::saleOffCount)
      .Field("timeStart", &IAPPackData::timeStart)
      .Field("timeEnd", &IAPPackData::timeEnd)
      .Field("rewards", &IAPPackData::rewards)
      .Field("listVariable", &IAPPackData::listVariable)
      .Field("placement", &IAPPackData::placement);
}

}  // namespace game
