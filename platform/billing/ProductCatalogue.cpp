/*
 * Turns catalogue JSON into a checked list of products plus a list of error lines. LoadFile guards
 * the size and reads the text, then hands it to Parse, which walks the products array, validates
 * an entry field by field and appends it when nothing was wrong with it. A failure of the whole
 * document ends in an empty catalogue with one error; a failure of one entry skips that entry and
 * the loop goes on.
 */
#include "engine/core/ContentDir.h"
#include "platform/billing/ProductCatalogue.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/assets/AssetDatabase.h"
#include "engine/io/Files.h"

namespace platform {
namespace {
constexpr size_t kMaxIdLength = 128;
constexpr size_t kMaxTextLength = 1024;

// Spellings are compared exactly, so "Consumable" is refused, and out stays untouched on a miss.
// The table must stay in step with ProductTypeName.
bool ParseType(const std::string& name, ProductType& out) {
  static const std::pair<const char*, ProductType> kNames[] = {
      {"consumable", ProductType::Consumable},
      {"non_consumable", ProductType::NonConsumable},
      {"subscription", ProductType::Subscription},
      {"unclassified", ProductType::Unclassified},
  };
  for (const auto& [n, t] : kNames)
    if (name == n) {
      out = t;
      return true;
    }
  return false;
}

// Store ids are plain tokens; anything else in content is a typo or worse.
bool ValidId(const std::string& id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  // The unsigned type matters: std::isalnum is undefined for the negative values a plain char can
  // hold for bytes above 127.
  for (unsigned char c : id)
    if (!(std::isalnum(c) || c == '_' || c == '.' || c == '-')) return false;
  return true;
}

bool ValidCurrency(const std::string& c) {
  if (c.size() != 3) return false;
  for (unsigned char ch : c)
    if (ch < 'A' || ch > 'Z') return false;
  return true;
}
}  // namespace

const char* ProductTypeName(ProductType type) {
  switch (type) {
    case ProductType::Consumable: return "consumable";
    case ProductType::NonConsumable: return "non_consumable";
    case ProductType::Subscription: return "subscription";
    case ProductType::Unclassified: return "unclassified";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "unclassified";
}

std::string ProductCatalogue::DefaultPath() {
  if (auto* db = engine::AssetDatabase::Current()) return db->PathOf("platform/catalogue.json");
  return std::string(engine::ShippedContentDir()) + "/platform/catalogue.json";
}

void ProductCatalogue::Error(const std::string& message) {
  spdlog::error("[ProductCatalogue] {}", message);
  errors_.push_back(message);
}

// Linear search; the pointer leads into products_, so it lasts no longer than this catalogue.
const StoreProduct* ProductCatalogue::Find(const std::string& id) const {
  for (const auto& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

ProductCatalogue ProductCatalogue::LoadFile(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // The size is checked before reading so that a huge file is not loaded first; 1048576 bytes
  // pass, 1048577 do not. When the size query itself fails, the read below decides.
  if (!ec && size > kMaxFileBytes) {
    ProductCatalogue c;
    c.Error(path + ": file is " + std::to_string(size) + " bytes, more than the catalogue allows");
    return c;
  }
  auto text = engine::ReadFileText(path);
  if (!text) {
    ProductCatalogue c;
    c.Error(path + ": cannot be read");
    return c;
  }
  return Parse(*text, path);
}

ProductCatalogue ProductCatalogue::Parse(const std::string& text, const std::string& source) {
  ProductCatalogue c;
  if (text.size() > kMaxFileBytes) {
    c.Error(source + ": more than the catalogue allows");
    return c;
  }
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    c.Error(source + ": not valid JSON");
    return c;
  }
  if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) {
    c.Error(source + ": products: expected an array");
    return c;
  }
  std::unordered_set<std::string> seen;
  const auto& list = doc["products"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    const std::string at = source + ": products[" + std::to_string(i) + "]";
    if (!e.is_object()) {
      c.Error(at + ": expected an object");
      continue;
    }
    // Reads one text field of entry e; the name hides the outer text, which is already parsed. A
    // missing optional field counts as fine and leaves out empty, but a present one of the wrong
    // kind or length fails the entry.
    auto text = [&](const char* field, std::string& out, bool required) {
      if (!e.contains(field)) {
        if (required) c.Error(at + "." + field + ": missing");
        return !required;
      }
      if (!e[field].is_string() || e[field].get_ref<const std::string&>().size() > kMaxTextLength) {
        c.Error(at + "." + field + ": expected a text of at most " + std::to_string(kMaxTextLength) + " bytes");
        return false;
      }
      out = e[field].get<std::string>();
      return true;
    };
    StoreProduct p;
    std::string type;
    bool ok = text("id", p.id, true);
    if (ok && !ValidId(p.id)) {
      c.Error(at + ".id: \"" + p.id.substr(0, kMaxIdLength) + "\" is not a valid product id");
      ok = false;
    }
    // The call stands left of && so the field is checked even after an earlier failure, and one
    // pass can report several problems of an entry.
    ok = text("type", type, true) && ok;
    if (ok && !ParseType(type, p.type)) {
      c.Error(at + ".type: unknown product type \"" + type + "\"");
      ok = false;
    }
    ok = text("title", p.title, false) && ok;
    ok = text("description", p.description, false) && ok;
    ok = text("priceText", p.priceText, true) && ok;
    ok = text("currency", p.currency, true) && ok;
    if (ok && !ValidCurrency(p.currency)) {
      c.Error(at + ".currency: \"" + p.currency + "\" is not a three-letter currency code");
      ok = false;
    }
    if (!e.contains("price") || !e["price"].is_number() || !std::isfinite(e["price"].get<double>()) ||
        e["price"].get<double>() < 0) {
      c.Error(at + ".price: expected a number of at least 0");
      ok = false;
    } else {
      p.price = e["price"].get<double>();
    }
    if (!ok) continue;
    // Ids are recorded only for entries that passed the checks: a broken "gems" entry followed by
    // a good one keeps the good one, without a duplicate error.
    if (!seen.insert(p.id).second) {
      c.Error(at + ".id: duplicate product id \"" + p.id + "\"; the first entry is kept");
      continue;
    }
    c.products_.push_back(std::move(p));
  }
  return c;
}

}  // namespace platform
