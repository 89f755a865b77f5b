/*
 * Simulates a store: it sells the catalogue's products, keeps the player's orders in a JSON file
 * and answers requests later through Dispatch. Purchase checks the request, obtains an outcome
 * from a confirmation presenter or the script, and Finish books the order as paid or deferred.
 * Confirm then removes a consumable or marks another product owned, while SettleDeferred moves a
 * deferred order to paid or drops it. These changes go through orders_ and SaveOrders, and
 * LoadOrders brings the books back at construction. Delayed work holds a weak reference to life_
 * and is dropped once the object is gone.
 */
#include "platform/billing/LocalBilling.h"

#include <openssl/rand.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <unordered_set>

#include "engine/core/Report.h"
#include "engine/io/Files.h"
#include "platform/core/Dispatch.h"

namespace platform {
namespace {
// Limit for ids read from the file. Ids made here stay far below it: "LB." plus 16 hex digits, a
// dot and at most 20 sequence digits is 40 characters.
constexpr size_t kMaxOrderIdLength = 128;

// Gives two characters per byte, so 8 bytes make 16 digits; the byte 0xA7 becomes "a7".
std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  if (RAND_bytes(buf.data(), static_cast<int>(bytes)) != 1) {
    std::random_device rd;  // still unique enough for a local stand-in's order ids
    for (auto& b : buf) b = static_cast<unsigned char>(rd());
  }
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : buf) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Reads the names OrderStateName writes. "declined" is not accepted, because a refused order is
// erased rather than stored. `out` is left alone on failure.
bool ParseState(const std::string& s, OrderState& out) {
  if (s == "paid") out = OrderState::Paid;
  else if (s == "deferred") out = OrderState::Deferred;
  else if (s == "owned") out = OrderState::Owned;
  else return false;
  return true;
}

// Compares with ProductTypeName, which SaveOrders also uses, so the reading and writing names
// cannot drift apart. An unknown name leaves `out` as it was.
bool ParseTypeName(const std::string& s, ProductType& out) {
  for (auto t : {ProductType::Consumable, ProductType::NonConsumable, ProductType::Subscription,
                 ProductType::Unclassified})
    if (s == ProductTypeName(t)) {
      out = t;
      return true;
    }
  return false;
}

// Keeps a damaged file for a person to look at instead of overwriting the player's orders; false when
// it could not be moved.
bool SetAside(const std::string& path) {
  std::string error;
  auto aside = engine::KeepAside(path, "corrupt", &error);
  if (!aside) {
    spdlog::error("[Billing] cannot set {} aside ({}); it is not overwritten in this run", path, error);
    return false;
  }
  spdlog::warn("[Billing] kept the damaged orders file as {}", *aside);
  return true;
}
}  // namespace

const char* PurchaseOutcomeName(PurchaseOutcome outcome) {
  switch (outcome) {
    case PurchaseOutcome::Success: return "Success";
    case PurchaseOutcome::Cancelled: return "Cancelled";
    case PurchaseOutcome::Failed: return "Failed";
    case PurchaseOutcome::Pending: return "Pending";
  }
  return "Failed";
}

// These names are also the "state" values in the orders file; changing one makes ParseState reject
// orders that were saved earlier.
const char* OrderStateName(OrderState state) {
  switch (state) {
    case OrderState::Paid: return "paid";
    case OrderState::Deferred: return "deferred";
    case OrderState::Owned: return "owned";
    case OrderState::Declined: return "declined";
  }
  return "declined";
}

// Takes effect once: a second decision, or one made from inside the callback, finds open_ false
// and returns. The callback is moved to a local first because it drops the billing object's
// reference to this confirmation, which may be the last one; no member is touched after the call.
void PurchaseConfirmation::Decide(bool confirmed) {
  if (!open_) return;
  open_ = false;
  auto decide = std::move(decide_);
  decide_ = nullptr;
  if (decide) decide(confirmed);
}

LocalBilling::LocalBilling(ProductCatalogue catalogue, std::string ordersPath)
    : catalogue_(std::move(catalogue)),
      ordersPath_(ordersPath.empty() ? engine::DataFolder::File("billing_pending.json") : std::move(ordersPath)) {
  // Needs the catalogue already in place, as loading takes each order's product type from it.
  LoadOrders();
}

std::unique_ptr<LocalBilling> LocalBilling::CreateDefault() {
  return std::make_unique<LocalBilling>(ProductCatalogue::LoadFile(ProductCatalogue::DefaultPath()));
}

LocalBilling::~LocalBilling() = default;

// Runs a task after the scripted latency, and only if this object still exists, which is why tasks
// may capture `this`. If it is gone, the task and the callback inside it never run.
void LocalBilling::Later(std::function<void()> task) {
  std::weak_ptr<int> alive = life_;
  Dispatch::After(script_.latency, [alive, task = std::move(task)] {
    if (alive.lock()) task();
  });
}

void LocalBilling::Connect(ConnectCallback done) {
  Later([this, done = std::move(done)] {
    // The script is read when the answer is due, so a change made during the delay still counts.
    if (script_.connectFails) {
      spdlog::warn("[Billing] connection failed: {}", script_.connectError);
      if (done) done(false, script_.connectError);
      return;
    }
    connected_ = true;
    if (done) done(true, "");
  });
}

const std::vector<StoreProduct>& LocalBilling::Products() const {
  // Static so that the returned reference stays valid while there is no connection.
  static const std::vector<StoreProduct> kNone;
  return connected_ ? catalogue_.products() : kNone;
}

const StoreProduct* LocalBilling::FindProduct(const std::string& productId) const {
  return connected_ ? catalogue_.Find(productId) : nullptr;
}

// The lists are built when the answer is due, so they include changes made to the books during the
// delay.
void LocalBilling::FetchPurchases(PurchasesCallback done) {
  Later([this, done = std::move(done)] {
    PurchaseSet set;
    set.ok = connected_;
    if (connected_) {
      for (const auto& o : orders_) {
        if (!catalogue_.Find(o.productId)) continue;  // kept on file, but nothing the game sells
        if (o.state == OrderState::Paid) set.unconfirmed.push_back(o);
        else if (o.state == OrderState::Deferred) set.deferred.push_back(o);
        else if (o.state == OrderState::Owned) set.owned.push_back(o);
      }
    }
    if (done) done(set);
  });
}

// Serves requests that never became a purchase: they use up no scripted outcome, write no report
// line and leave inFlight_ alone.
void LocalBilling::FailSoon(const std::string& productId, const std::string& reason, PurchaseCallback done) {
  spdlog::warn("[Billing] purchase of {} refused: {}", productId, reason);
  std::weak_ptr<int> alive = life_;
  // Refusals answer on the next tick, without waiting for the store, and never disturb the flow
  // that may be in flight.
  Dispatch::After(0, [alive, productId, reason, done = std::move(done)] {
    if (!alive.lock() || !done) return;
    PurchaseResult r;
    r.outcome = PurchaseOutcome::Failed;
    r.productId = productId;
    r.reason = reason;
    done(r);
  });
}

bool LocalBilling::HasOrder(const std::string& productId, OrderState state) const {
  for (const auto& o : orders_)
    if (o.productId == productId && o.state == state) return true;
  return false;
}

// The first matching refusal wins. A consumable can be bought again once its paid order is
// confirmed, because Confirm erases that order; a non-consumable or subscription stays on the
// books as owned and is refused from then on.
bool LocalBilling::Purchase(const std::string& productId, PurchaseCallback done) {
  const StoreProduct* product = catalogue_.Find(productId);
  const char* refusal = nullptr;
  if (!connected_) refusal = billing_reason::kNotConnected;
  else if (!product) refusal = billing_reason::kUnknownProduct;
  else if (inFlight_) refusal = billing_reason::kPurchaseInFlight;
  else if (HasOrder(productId, OrderState::Paid) || HasOrder(productId, OrderState::Deferred))
    refusal = billing_reason::kExistingPurchasePending;
  else if (product->type != ProductType::Consumable && HasOrder(productId, OrderState::Owned))
    refusal = billing_reason::kAlreadyOwned;
  if (refusal) {
    FailSoon(productId, refusal, std::move(done));
    return false;
  }

  // Set before the presenter or the delay, so a second request is refused until Finish clears it.
  // Any new path from here on must end in Finish, or later purchases stay blocked.
  inFlight_ = true;
  if (presenter_) {
    std::weak_ptr<int> alive = life_;
    confirmation_ = std::make_shared<PurchaseConfirmation>(
        *product, [this, alive, productId, done = std::move(done)](bool confirmed) mutable {
          if (!alive.lock()) return;
          confirmation_.reset();
          // The scripted queue is not consulted on this path: a refusal becomes Cancelled, and a
          // confirmation keeps the default outcome of ScriptedPurchase.
          ScriptedPurchase outcome;
          if (!confirmed) outcome.outcome = PurchaseOutcome::Cancelled;
          Later([this, productId, outcome, done = std::move(done)]() mutable { Finish(productId, outcome, std::move(done)); });
        });
    presenter_(confirmation_);
    return true;
  }
  Later([this, productId, done = std::move(done)]() mutable {
    ScriptedPurchase outcome;
    // Outcomes are used up in order, one per purchase without a presenter; an empty queue leaves
    // the default outcome.
    if (!script_.purchases.empty()) {
      outcome = script_.purchases.front();
      script_.purchases.pop_front();
    }
    Finish(productId, outcome, std::move(done));
  });
  return true;
}

void LocalBilling::Finish(const std::string& productId, const ScriptedPurchase& outcome, PurchaseCallback done) {
  // Cleared before `done` runs, so the callback may start the next purchase at once.
  inFlight_ = false;
  PurchaseResult r;
  r.outcome = outcome.outcome;
  r.productId = productId;
  const StoreProduct* product = catalogue_.Find(productId);
  switch (outcome.outcome) {
    case PurchaseOutcome::Success:
    case PurchaseOutcome::Pending: {
      Order o;
      o.orderId = NewOrderId();
      o.productId = productId;
      // The product was found when the purchase began; the consumable type only covers a failed
      // lookup here.
      o.productType = product ? product->type : ProductType::Consumable;
      o.state = outcome.outcome == PurchaseOutcome::Success ? OrderState::Paid : OrderState::Deferred;
      orders_.push_back(o);
      // The payment happened either way; a failed write is logged and the order kept in memory.
      SaveOrders();
      r.orderId = o.orderId;
      spdlog::info("[Billing] purchase of {} {} (order {})", productId,
                   o.state == OrderState::Paid ? "paid" : "deferred", o.orderId);
      break;
    }
    case PurchaseOutcome::Cancelled:
      r.reason = billing_reason::kUserCancelled;
      spdlog::info("[Billing] purchase of {} cancelled", productId);
      break;
    case PurchaseOutcome::Failed:
      r.reason = outcome.reason.empty() ? billing_reason::kPaymentDeclined : outcome.reason;
      spdlog::warn("[Billing] purchase of {} failed: {}", productId, r.reason);
      break;
  }
  engine::Report::Line("purchase", productId + " " + PurchaseOutcomeName(r.outcome));
  if (done) done(r);
}

// The pointer refers to an element of orders_ and is invalid once an order is added or erased or
// the list is replaced.
Order* LocalBilling::FindOrder(const std::string& orderId) {
  for (auto& o : orders_)
    if (o.orderId == orderId) return &o;
  return nullptr;
}

// Confirming an owned order again succeeds without change, while a consumable confirmed twice gets
// UnknownOrder the second time, since its order was erased.
void LocalBilling::Confirm(const std::string& orderId, ConfirmCallback done) {
  Later([this, orderId, done = std::move(done)] {
    ConfirmResult r;
    r.orderId = orderId;
    // Captures locals by reference, which holds because it is called only while this task runs.
    auto answer = [&](bool ok, const std::string& reason) {
      r.ok = ok;
      r.reason = reason;
      if (!ok) spdlog::warn("[Billing] confirming order {} failed: {}", orderId, reason);
      if (done) done(r);
    };
    if (!connected_) return answer(false, billing_reason::kNotConnected);
    Order* o = FindOrder(orderId);
    // An order for a product the catalogue lacks counts as unknown, in line with FetchPurchases,
    // which does not report it.
    if (!o || !catalogue_.Find(o->productId)) return answer(false, billing_reason::kUnknownOrder);
    r.productId = o->productId;
    if (o->state == OrderState::Owned) return answer(true, "");  // already acknowledged
    if (o->state != OrderState::Paid) return answer(false, billing_reason::kNotPaid);
    // A full copy, taken before the change so that a failed save can be undone.
    auto before = orders_;
    if (o->productType == ProductType::Consumable) {
      // The pointer difference is the order's index: the third order gives 2. `o` must not be used
      // after the erase.
      orders_.erase(orders_.begin() + (o - orders_.data()));
    } else {
      o->state = OrderState::Owned;
    }
    if (!SaveOrders()) {
      // Unsaved, the order would come back after a restart: keep the books as they were.
      orders_ = std::move(before);
      return answer(false, billing_reason::kUnknown);
    }
    spdlog::info("[Billing] order {} confirmed", orderId);
    answer(true, "");
  });
}

void LocalBilling::Restore(RestoreCallback done) {
  Later([this, done = std::move(done)] {
    std::vector<Order> owned;
    if (!connected_) {
      if (done) done(false, billing_reason::kNotConnected, owned);
      return;
    }
    // Paid orders are left out until they are confirmed, as only then do they become owned.
    for (const auto& o : orders_)
      if (o.state == OrderState::Owned && catalogue_.Find(o.productId)) owned.push_back(o);
    if (done) done(true, "", owned);
  });
}

// Changes the books at once and tells the listener later. A paid order stays and waits for
// Confirm; a refused one is erased, so the listener's copy is the last trace of it. Returns false,
// changing nothing, for an unknown order or one that is not deferred.
bool LocalBilling::SettleDeferred(const std::string& orderId, bool paid) {
  Order* o = FindOrder(orderId);
  if (!o || o->state != OrderState::Deferred) return false;
  // Copied first because the erase below invalidates `o`.
  Order reported = *o;
  if (paid) {
    o->state = OrderState::Paid;
    reported.state = OrderState::Paid;
  } else {
    orders_.erase(orders_.begin() + (o - orders_.data()));
    reported.state = OrderState::Declined;
  }
  SaveOrders();
  Later([this, reported] {
    // Looked up when the task runs, so a listener set after the settlement but before the delay
    // ends still hears it.
    if (listener_) listener_(reported);
  });
  return true;
}

std::string LocalBilling::NewOrderId() {
  // The random part keeps ids unique even when the orders file (and its sequence) was lost.
  for (;;) {
    // With the sequence at 7 the id ends in ".7" and the next one in ".8". The sequence advances
    // on a collision too, so the retry differs in both parts.
    std::string id = "LB." + RandomHex(8) + "." + std::to_string(nextSequence_++);
    if (!FindOrder(id)) return id;
  }
}

// A missing file is a normal first run and leaves the list empty. An unreadable or malformed one
// is moved aside; if that fails, saving is refused for the whole run so that the original
// survives.
void LocalBilling::LoadOrders() {
  engine::JsonRead read = engine::ReadJsonFile(ordersPath_, kMaxOrdersFileBytes);
  if (read.missing()) return;
  nlohmann::json& doc = read.doc;
  if (!read.ok() || !doc.is_object() || !doc.contains("orders") || !doc["orders"].is_array()) {
    spdlog::error("[Billing] {}; starting with no orders",
                  read.ok() ? ordersPath_ + ": not a valid orders file" : read.error);
    if (!SetAside(ordersPath_)) ordersWriteRefused_ = true;
    return;
  }
  // A stored 0 is raised to 1; a missing, negative or non-integer value leaves the initial
  // sequence.
  if (doc.contains("nextSequence") && doc["nextSequence"].is_number_unsigned())
    nextSequence_ = std::max<uint64_t>(1, doc["nextSequence"].get<uint64_t>());
  std::unordered_set<std::string> seen;
  bool dropped = false;
  const auto& list = doc["orders"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    Order o;
    std::string state, type;
    bool ok = e.is_object() && e.contains("orderId") && e["orderId"].is_string() && e.contains("productId") &&
              e["productId"].is_string() && e.contains("state") && e["state"].is_string();
    if (ok) {
      o.orderId = e["orderId"].get<std::string>();
      o.productId = e["productId"].get<std::string>();
      // The checks run left to right and stop at the first failure, so a state is parsed only for
      // an order with usable ids.
      ok = !o.orderId.empty() && o.orderId.size() <= kMaxOrderIdLength && !o.productId.empty() &&
           ParseState(e["state"].get<std::string>(), o.state);
    }
    // The result is ignored on purpose of the fallback: an unknown or absent type leaves
    // Consumable, which matters only for products the catalogue does not list.
    if (ok && e.contains("type") && e["type"].is_string()) ParseTypeName(e["type"].get<std::string>(), o.productType);
    if (ok) {
      // The catalogue is the authority on a product's kind.
      if (const StoreProduct* p = catalogue_.Find(o.productId)) o.productType = p->type;
      else spdlog::warn("[Billing] {}: orders[{}] is for {}, which the catalogue does not sell; kept, not reported",
                        ordersPath_, i, o.productId);
    }
    if (!ok) {
      spdlog::error("[Billing] {}: orders[{}] is not a valid order; skipped", ordersPath_, i);
      dropped = true;
      continue;
    }
    if (!seen.insert(o.orderId).second) {
      spdlog::error("[Billing] {}: orders[{}] repeats order id {}; the first is kept", ordersPath_, i, o.orderId);
      continue;
    }
    orders_.push_back(std::move(o));
  }
  // Keep the original before the next save rewrites the file without the entries we skipped.
  if (dropped) {
    std::string text;
    try {
      text = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
    }
    // If the copy cannot be written, saving is refused, which leaves the skipped entries in the
    // original file.
    if (!engine::WriteBackup(ordersPath_ + ".partial", "", text, 0)) ordersWriteRefused_ = true;
  }
}

// Writes the whole list each time. Callers treat a failure differently: Confirm restores its
// earlier copy and reports an error, while Finish and SettleDeferred keep the change in memory.
// While writing is refused, confirming a paid order therefore fails.
bool LocalBilling::SaveOrders() {
  if (ordersWriteRefused_) {
    spdlog::error("[Billing] {} is not written in this run: the damaged file could not be kept", ordersPath_);
    return false;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& o : orders_)
    list.push_back({{"orderId", o.orderId},
                    {"productId", o.productId},
                    {"type", ProductTypeName(o.productType)},
                    {"state", OrderStateName(o.state)}});
  // The sequence is stored with the orders so that the next run continues the numbering.
  nlohmann::json doc = {{"version", 1}, {"nextSequence", nextSequence_}, {"orders", list}};
  if (!engine::WriteFileAtomic(ordersPath_, doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
    spdlog::error("[Billing] cannot write {}", ordersPath_);
    return false;
  }
  return true;
}

}  // namespace platform
