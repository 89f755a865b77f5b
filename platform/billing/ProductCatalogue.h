#pragma once
// The store's product list as the billing stand-in serves it: read from a JSON file in the
// content folder. Every entry is checked; a bad entry or a repeated id is logged with
// "[ProductCatalogue]" (file and JSON path) and left out, so lookups never see two products with
// one id. A missing, oversized or unparsable file gives an empty catalogue, never a crash.
#include <string>
#include <vector>

namespace platform {

/// The store's product kinds, numbered as the game stores them.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2, Unclassified = 3 };

/// "consumable", "non_consumable", "subscription", "unclassified".
const char* ProductTypeName(ProductType type);

/// One product as the store reports it.
struct StoreProduct {
  std::string id;
  ProductType type = ProductType::Consumable;
  std::string title;
  std::string description;
  std::string priceText;  ///< localised price, e.g. "$0.99"
  double price = 0;       ///< the same price as a number
  std::string currency;   ///< ISO 4217 code, e.g. "USD"
};

class ProductCatalogue {
 public:
  /// Largest catalogue file read; anything bigger is refused as hostile.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  /// Reads `path`. Problems are logged and collected in errors(); valid entries are kept.
  static ProductCatalogue LoadFile(const std::string& path);
  /// Parses catalogue text; `source` names it in messages.
  static ProductCatalogue Parse(const std::string& text, const std::string& source);
  /// The default catalogue: content/platform/catalogue.json.
  static std::string DefaultPath();

  const std::vector<StoreProduct>& products() const { return products_; }
  /// The product with exactly this id (case-sensitive), or nullptr.
  const StoreProduct* Find(const std::string& id) const;
  /// One line per problem met while loading ("<file>: products[2].id: ...").
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void Error(const std::string& message);
  std::vector<StoreProduct> products_;
  std::vector<std::string> errors_;
};

}  // namespace platform
