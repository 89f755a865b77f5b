#pragma once
// IAPPackData: one pack the game sells for real money: a store product, optionally a discounted
// product inside a sale window, and what one paid order of it gives (rewards and flags). The
// pack's grant runs from its product's grant handler (IAPPackGrants), never from a card, so an
// order is granted once whoever pressed what.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/reflect/FieldTypes.h"
#include "framework/data/DateTime.h"
#include "framework/variables/Variables.h"
#include "services/analytics/TrackingEnum.h"
#include "services/iap/IAPProduct.h"

namespace game {

class RewardData;

class IAPPackData : public engine::Asset {
 public:
  engine::AssetRef<IAPProduct> product;
  bool isSaleOff = false;
  engine::AssetRef<IAPProduct> saleOffProduct;
  int32_t saleOffCount = 0;
  std::string timeStart;
  std::string timeEnd;
  /// What one paid order gives, granted with reason purchase and placement `placement`.
  std::vector<engine::AssetRef<RewardData>> rewards;
  /// Flags set to true by every grant (remove-ads, an offer's bought flag).
  std::vector<engine::AssetRef<BoolVariable>> listVariable;
  EPlacement placement = EPlacement::shop;

  /// The selected product: the sale product inside the sale window, else `product`.
  IAPProduct* Product() const;
  std::string ProductId() const;
  platform::ProductType ProductType() const;
  bool IsConsumable() const { return ProductType() == platform::ProductType::Consumable; }
  bool IsProductPurchased() const;
  std::string PriceString() const;
  std::string PriceOriginalString() const;
  double Price() const;
  std::string Currency() const;
  std::string DisplayName() const;
  std::string Desc() const;
  /// A non-consumable the store reports owned: claimable.
  bool IsProductReceived() const { return !IsConsumable() && IsProductPurchased(); }
  /// Consumables always; a non-consumable while not bought.
  bool IsAvailable() const { return IsConsumable() || !IsPurchased(); }
  /// Bought when the key of its product or of its sale product is set ("<ProductId>_purchased"),
  /// so a pack bought on sale stays bought after the window.
  bool IsPurchased() const;
  /// Remembers the selected product as bought (non-consumables only).
  void Purchased() const;
  /// Remembers `productId`, one of the pack's two products, as bought (non-consumables only).
  void MarkPurchased(const std::string& productId) const;
  bool IsSaleOff() const;
  int32_t SaleOffCount() const { return saleOffCount; }
  DateTime TimeStart() const { return ParseDate(timeStart); }
  DateTime TimeEnd() const { return ParseDate(timeEnd); }
  /// Whole seconds from now to the end of the sale, truncated; negative once past.
  int64_t TimeSaleOffRemain() const;
  /// Whether `productId` is one of the products the pack sells.
  bool Sells(const std::string& productId) const;

  /// Exactly "yyyy-MM-dd HH:mm:ss" local time; anything else gives the minimum date.
  static DateTime ParseDate(const std::string& text);
  static DateTime MinDate();
  static std::string PurchasedKey(const std::string& productId) { return productId + "_purchased"; }

  void OnLoaded() override;
  static void Reflect(engine::TypeBuilder<IAPPackData>& t);
};

}  // namespace game
