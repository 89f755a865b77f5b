// What the platform stand-ins keep in the data folder (the billing orders, the game-services session,
// the device identifier) and read from content (the product catalogue, the ads settings).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/io/Files.h"
#include "fuzz/targets/FuzzTargets.h"
#include "platform/ads/AdsConfig.h"
#include "platform/billing/LocalBilling.h"
#include "platform/billing/ProductCatalogue.h"
#include "platform/core/Dispatch.h"
#include "platform/device/Device.h"
#include "platform/gameservices/LocalGameServices.h"

namespace fuzz {
namespace fs = std::filesystem;
namespace {

// Runs what the stand-ins scheduled (they answer on their own clock, never inside a call).
void Settle() {
  for (int i = 0; i < 8 && platform::Dispatch::PendingCount() > 0; ++i) platform::Dispatch::Tick(1);
  platform::Dispatch::Tick(0);
}

// The one file of the data folder, other than `name`, whose name begins with "<name>.<tag>", or "".
std::string KeptAside(const std::string& name, const std::string& tag) {
  std::string found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(Sandbox()) / "data", ec)) {
    const std::string file = e.path().filename().string();
    if (file.rfind(name + "." + tag, 0) == 0) found = e.path().string();
  }
  return found;
}

// A file as it was read: still in place and unchanged, or kept aside byte for byte.
void ExpectKept(const std::string& name, std::string_view original, const char* what) {
  const std::string path = engine::DataFolder::File(name);
  engine::FileRead now = engine::ReadFileSafe(path, 64 << 20);
  if (now.ok() && now.text == original) return;
  const std::string aside = KeptAside(name, "corrupt");
  Expect(!aside.empty() && engine::ReadFileSafe(aside, 64 << 20).text == original, what);
}

const platform::ProductCatalogue& ShippedCatalogue() {
  static const platform::ProductCatalogue catalogue = [] {
    StartEngine();
    return platform::ProductCatalogue::LoadFile(platform::ProductCatalogue::DefaultPath());
  }();
  Expect(!catalogue.products().empty(), "the shipped catalogue loads");
  return catalogue;
}

struct Books {
  bool ok = false;
  std::vector<platform::Order> unconfirmed, deferred, owned;
};

Books Fetch(platform::LocalBilling& billing) {
  Books books;
  billing.Connect(nullptr);
  Settle();
  billing.FetchPurchases([&](const platform::PurchaseSet& set) {
    books.ok = set.ok;
    books.unconfirmed = set.unconfirmed;
    books.deferred = set.deferred;
    books.owned = set.owned;
  });
  Settle();
  return books;
}

std::set<std::string> Ids(const std::vector<platform::Order>& orders) {
  std::set<std::string> ids;
  for (const auto& o : orders) ids.insert(o.orderId);
  return ids;
}

}  // namespace

// The input is the billing stand-in's orders file, billing_pending.json, as found at start-up. The
// store reports what it read, the game confirms every paid order, and the next start must not
// report a confirmed order again (it would be granted twice).
int Orders(const uint8_t* data, size_t size) {
  const platform::ProductCatalogue& catalogue = ShippedCatalogue();
  ClearDataFolder();
  platform::Dispatch::Reset();
  const std::string path = engine::DataFolder::File("billing_pending.json");
  WriteFile(path, Text(data, size));
  std::set<std::string> confirmed;
  Books first;
  {
    platform::LocalBilling billing(catalogue, path);
    billing.Script().latency = 0;
    ExpectKept("billing_pending.json", Text(data, size), "reading the orders never loses the file");
    first = Fetch(billing);
    Expect(first.ok, "the store connects");
    std::set<std::string> all;
    for (const auto* list : {&first.unconfirmed, &first.deferred, &first.owned})
      for (const auto& o : *list) {
        Expect(catalogue.Find(o.productId) != nullptr, "an order the store reports is for a product it sells");
        Expect(all.insert(o.orderId).second, "no order is reported twice");
      }
    for (const auto& o : first.unconfirmed)
      billing.Confirm(o.orderId, [&](const platform::ConfirmResult& r) {
        if (r.ok) confirmed.insert(r.orderId);
      });
    Settle();
  }
  platform::LocalBilling next(catalogue, path);
  next.Script().latency = 0;
  const Books again = Fetch(next);
  for (const auto& o : again.unconfirmed)
    Expect(!confirmed.count(o.orderId), "a confirmed order is not reported unconfirmed again");
  const std::set<std::string> owned = Ids(again.owned), ownedBefore = Ids(first.owned);
  Expect(std::includes(owned.begin(), owned.end(), ownedBefore.begin(), ownedBefore.end()), "owned products stay owned");
  Expect(Ids(again.deferred) == Ids(first.deferred), "deferred orders are kept");
  platform::Dispatch::Reset();
  return 0;
}

// The input is the product catalogue (content/platform/catalogue.json), read as the store does.
int Catalogue(const uint8_t* data, size_t size) {
  const platform::ProductCatalogue c = platform::ProductCatalogue::LoadFile(InSandbox("catalogue.json", data, size));
  std::set<std::string> ids;
  for (const auto& p : c.products()) {
    Expect(ids.insert(p.id).second, "no two products share an id");
    Expect(c.Find(p.id) == &p, "a product is found by its id");
    Expect(std::isfinite(p.price) && p.price >= 0, "a price is a number of at least 0");
    Expect(p.currency.size() == 3, "a currency is a three-letter code");
  }
  return 0;
}

// The input is the game-services session file, game_services_session.json, which holds this
// device's anonymous secret. Signing in must work whatever it holds, and the next start must find the
// same player.
int GameServicesSession(const uint8_t* data, size_t size) {
  (void)Sandbox();
  ClearDataFolder();
  platform::Dispatch::Reset();
  WriteFile(engine::DataFolder::File("game_services_session.json"), Text(data, size));
  platform::LocalGameServicesConfig config;
  config.latency = 0;
  config.clock = [] { return int64_t{1798000000}; };
  auto signIn = [&] {
    platform::LocalGameServices services(config);
    bool ready = false;
    std::string player;
    services.Initialize([&](const platform::ServiceResult& r) { ready = r.ok(); });
    Settle();
    Expect(ready, "the game-services store opens");
    services.SignInAnonymously([&](const platform::ServiceResult& r, const std::string& id) {
      if (r.ok()) player = id;
    });
    Settle();
    return player;
  };
  const std::string first = signIn();
  Expect(!first.empty(), "a device signs in whatever its session file holds");
  ExpectKept("game_services_session.json", Text(data, size), "a damaged session file is kept, not overwritten");
  Expect(signIn() == first, "the next start signs in as the same player");
  platform::Dispatch::Reset();
  return 0;
}

// The input is the device identifier file, device_id. The identifier is read once per data folder, so
// the input is placed in a folder of its own, read, and read again after another folder was used.
int DeviceIdFile(const uint8_t* data, size_t size) {
  const fs::path mine = fs::path(Sandbox()) / "device", other = fs::path(Sandbox()) / "device_other";
  std::error_code ec;
  fs::remove_all(mine, ec);
  fs::create_directories(mine);
  fs::create_directories(other);
  auto readIn = [](const fs::path& folder) {
    engine::DataFolder::SetOverride(folder.string());
    return platform::DeviceId::Get();
  };
  (void)readIn(other);
  WriteFile((mine / "device_id").string(), Text(data, size));
  const std::string id = readIn(mine);
  Expect(id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos,
         "a device identifier is 32 lowercase hexadecimal digits");
  std::string_view text = Text(data, size);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  if (text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos)
    Expect(id == text, "a stored identifier is kept");
  (void)readIn(other);
  Expect(readIn(mine) == id, "the identifier reads back the same at the next start");
  engine::DataFolder::SetOverride((fs::path(Sandbox()) / "data").string());
  return 0;
}

// The input is the ad mediation's settings (content/platform/ads.json): every delay, revenue and
// countdown it gives the mediation's timers stays a number within its range.
int AdsConfig(const uint8_t* data, size_t size) {
  const platform::AdsConfig c = platform::AdsConfig::Load(InSandbox("ads.json", data, size));
  auto within = [](double v, double max) { return std::isfinite(v) && v >= 0 && v <= max; };
  Expect(!c.networkName.empty(), "the network has a name");
  Expect(within(c.initDelaySeconds, 600) && within(c.loadDelaySeconds, 600) && within(c.loadTimeoutSeconds, 600) &&
             within(c.offlineDelaySeconds, 600) && within(c.bannerRefreshSeconds, 3600),
         "every delay is a number of seconds within its range");
  for (auto f : {platform::AdFormat::Banner, platform::AdFormat::MRec, platform::AdFormat::Interstitial,
                 platform::AdFormat::Rewarded, platform::AdFormat::AppOpen})
    Expect(within(c.RevenueOf(f), 100) && within(c.CountdownOf(f), 600), "every revenue and countdown is within range");
  return 0;
}

}  // namespace fuzz
