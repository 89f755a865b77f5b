// The product catalogue: the shipped file, bad entries and unreadable files.
#include <gtest/gtest.h>

#include <set>

#include "StoreTestSupport.h"
#include "platform/billing/ProductCatalogue.h"
#include "support/LogCheck.h"

using platform::ProductCatalogue;
using platform::ProductType;

namespace {
// Adds nothing to the base, but its name becomes part of the test folder's name, which keeps these
// tests apart from other suites.
class ProductCatalogueTest : public store_test::StoreTest {};

// Looks for a part of the message, so tests can pin the path and leave the rest of the wording
// free.
bool AnyErrorContains(const ProductCatalogue& c, const std::string& text) {
  for (const auto& e : c.errors())
    if (e.find(text) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST_F(ProductCatalogueTest, ShippedCatalogueLoadsWithoutErrors) {
  auto c = ProductCatalogue::LoadFile(ProductCatalogue::DefaultPath());
  // gtest evaluates the streamed message only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(c.errors().empty()) << c.errors().front();
  // Without this an empty catalogue would pass the loop below with nothing checked.
  ASSERT_FALSE(c.products().empty());
  std::set<std::string> ids;
  for (const auto& p : c.products()) {
    // insert() reports false for an id already in the set, which makes this the duplicate check.
    EXPECT_TRUE(ids.insert(p.id).second) << p.id;
    EXPECT_GT(p.price, 0) << p.id;
    EXPECT_FALSE(p.priceText.empty()) << p.id;
  }
  // Has to be an ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(c.Find("remove_ads"), nullptr);
  EXPECT_EQ(c.Find("remove_ads")->type, ProductType::NonConsumable);
}

// Each case pairs one good entry at index 0 with one bad entry at index 1, so the error must name
// products[1] and only the good product may remain.
TEST_F(ProductCatalogueTest, BadEntriesAreSkippedNamingTheirPathAndGoodOnesKept) {
  testsupport::ExpectLoggedError("[ProductCatalogue]");
  const std::string good = R"({"id":"gems","type":"consumable","title":"First","priceText":"$1","price":1,"currency":"USD"})";
  struct Case {
    const char* name;
    std::string entry;
    const char* error;
  } cases[] = {
      {"duplicate id", R"({"id":"gems","type":"consumable","title":"Second","priceText":"$2","price":2,"currency":"USD"})",
       "products[1].id: duplicate"},
      {"unknown type", R"({"id":"b","type":"rental","priceText":"$1","price":1,"currency":"USD"})", "products[1].type"},
      {"negative price", R"({"id":"b","type":"consumable","priceText":"$1","price":-1,"currency":"USD"})", "products[1].price"},
      {"price as text", R"({"id":"b","type":"consumable","priceText":"$1","price":"1","currency":"USD"})", "products[1].price"},
      {"bad currency", R"({"id":"b","type":"consumable","priceText":"$1","price":1,"currency":"usd"})", "products[1].currency"},
      {"path in id", R"({"id":"../b","type":"consumable","priceText":"$1","price":1,"currency":"USD"})", "products[1].id"},
      {"quote in id", R"({"id":"b' OR 1=1","type":"consumable","priceText":"$1","price":1,"currency":"USD"})", "products[1].id"},
      {"missing price text", R"({"id":"b","type":"consumable","price":1,"currency":"USD"})", "products[1].priceText"},
      {"not an object", R"(42)", "products[1]: expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For the "unknown type" row this builds a list of gems and then b, and the expected error
    // begins "cat.json: products[1].type". The second argument is the name that errors are
    // prefixed with.
    auto cat = ProductCatalogue::Parse(R"({"products":[)" + good + "," + c.entry + "]}", "cat.json");
    // Stops before products()[0] is read from an empty list.
    ASSERT_EQ(cat.products().size(), 1u);
    EXPECT_EQ(cat.products()[0].title, "First");  // the first of a duplicated id wins
    EXPECT_TRUE(AnyErrorContains(cat, std::string("cat.json: ") + c.error)) << cat.errors().size();
  }
}

TEST_F(ProductCatalogueTest, UnreadableFilesGiveAnEmptyCatalogueAndAnError) {
  testsupport::ExpectLoggedError("[ProductCatalogue]");
  // "null" and "[]" are valid JSON of the wrong shape, unlike the truncated text. The binary row
  // gives its length because it starts with a nul, and the oversized row is one byte over the
  // limit.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"truncated", R"({"products":[{"id":"gems","type":"consu)"},
      {"null", "null"},
      {"top-level array", "[]"},
      {"products not a list", R"({"products":{"id":"gems"}})"},
      {"binary", std::string("\0\xff\xfe{", 4)},
      {"oversized", std::string(ProductCatalogue::kMaxFileBytes + 1, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same file, since opening an ofstream for output truncates it.
    Write("cat.json", c.text);
    auto cat = ProductCatalogue::LoadFile(Path("cat.json"));
    EXPECT_TRUE(cat.products().empty());
    EXPECT_FALSE(cat.errors().empty());
  }
  // This name is never written in the test's folder, so it covers a file that can't be opened at
  // all, with the same outcome as a damaged one.
  auto missing = ProductCatalogue::LoadFile(Path("nothing.json"));
  EXPECT_TRUE(missing.products().empty());
  EXPECT_FALSE(missing.errors().empty());
}
