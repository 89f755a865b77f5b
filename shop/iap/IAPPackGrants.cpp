/*
 * Binds store products to what they pay out: products found in the listed packs, the piggy bank's
 * goals and the two pass packs get a handler that runs when an order is paid. Initialize walks
 * those sources in that order and Register turns away a product that already has a handler, so the
 * earliest source wins. registered_ pairs product ids with packs for ApplyOwned; handled_
 * remembers whose handlers CleanUp must take back. The handlers capture this object, so CleanUp
 * has to run before it is destroyed.
 */
#include "shop/iap/IAPPackGrants.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/reflect/Registry.h"
#include "services/attribution/AdjustLog.h"
#include "shop/ShopFormat.h"
#include "shop/pass/BattlePassData.h"
#include "shop/piggy/PiggyBankData.h"
#include "ui/rewards/RewardData.h"
#include "ui/rewards/RewardManager.h"

namespace game {

namespace {

template <class T>
std::vector<std::string> Keys(const std::vector<engine::AssetRef<T>>& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(r ? r->key() : std::string());
  return out;
}

// Compares by asset key and in order, so two packs listing the same rewards in a different
// sequence count as different. The placement is part of the test because GrantPackContent passes
// it on with the rewards.
bool GrantsAlike(const IAPPackData& a, const IAPPackData& b) {
  return Keys(a.rewards) == Keys(b.rewards) && Keys(a.listVariable) == Keys(b.listVariable) &&
         a.placement == b.placement;
}

}  // namespace

void GrantPackContent(const IAPPackData& pack, const std::string& productId, RewardManager* rewardManager,
                      engine::GameObject* source) {
  pack.MarkPurchased(productId);
  // A missing manager stops only the rewards: the purchase mark above and the flags below are set
  // all the same.
  if (rewardManager)
    rewardManager->Collect(LiveRewards(pack.rewards), EResourceReason::purchase, std::string(ToName(pack.placement)), source);
  else if (!pack.rewards.empty())
    spdlog::error("[IAPPackGrants] no reward manager; the rewards of {} are not granted", productId);
  for (const auto& flag : pack.listVariable)
    if (flag) flag->SetValue(true);
}

bool IAPPackGrants::Register(IAPProduct* product, IAPProduct::GrantHandler handler, const std::string& owner) {
  if (!product->SetGrantHandler(std::move(handler))) {
    spdlog::error("[IAPPackGrants] {} already has a grant; {} is not sold", product->productId, owner);
    return false;
  }
  // Only products whose handler was set here are kept, so CleanUp does not clear a handler set
  // elsewhere.
  handled_.emplace_back(product);
  return true;
}

void IAPPackGrants::Initialize() {
  SceneEntity::Initialize();
  for (const auto& ref : packs) {
    IAPPackData* pack = ref.Get();
    if (!pack) continue;
    // Both products are bound whatever the sale's state, because an order placed during a sale can
    // be confirmed after it ends.
    for (IAPProduct* product : {pack->product.Get(), pack->saleOffProduct.Get()}) {
      if (!product) continue;
      // The first pack in the list keeps the product: if packs A and B both sell p1, A is
      // registered, B is skipped, and an order for p1 pays A's content. A pack whose two
      // references name one product also lands here and matches itself.
      auto same = std::find_if(registered_.begin(), registered_.end(),
                               [&](const auto& r) { return r.first == product->productId; });
      if (same != registered_.end()) {
        if (!GrantsAlike(*same->second, *pack))
          spdlog::error("[IAPPackGrants] {} and {} both sell {} but grant differently; {} grants as {}",
                        same->second->key(), pack->key(), product->productId, pack->key(), same->second->key());
        continue;
      }
      const std::string productId = product->productId;
      IAPProduct* productRef = product;
      // The handler runs after this loop has ended, so it holds the id and the pointers by value.
      // The price is read when the order is granted, not at registration.
      auto handler = [this, pack, productId, productRef](const std::string& orderId) {
        spdlog::info("[IAPPackGrants] granting {} for order {}", productId, orderId);
        GrantPackContent(*pack, productId, rewardManager.Get());
        AdjustLog::TrackIAPRevenue(productRef->Price, productRef->CurrencyCode);
      };
      if (Register(product, handler, pack->key())) registered_.emplace_back(productId, pack);
    }
  }
  RegisterPiggyGoals();
  RegisterPassPremium();
  // Subscribed last, so registered_ already holds the piggy bank and pass products when ApplyOwned
  // walks it.
  if (IAPManager* manager = iapManager.Get())
    fetchedHandle_ = manager->_onPurchasesFetched.Add([this] { ApplyOwned(); });
}

void IAPPackGrants::RegisterPiggyGoals() {
  PiggyBankData* bank = piggyBank.Get();
  if (!bank) return;
  for (const auto& goalRef : bank->listData) {
    PiggyGoalData* goal = goalRef.Get();
    IAPPackData* pack = goal ? goal->iAPPackData.Get() : nullptr;
    if (!pack) continue;
    for (IAPProduct* product : {pack->product.Get(), pack->saleOffProduct.Get()}) {
      if (!product) continue;
      const std::string productId = product->productId;
      // Pays the goal's own coin amount instead of going through GrantPackContent; the pack serves
      // here for its products and its purchase mark.
      auto handler = [this, bank, goal, pack, product, productId](const std::string& orderId) {
        // The goal of the confirmed product is paid, whatever the bank holds now.
        spdlog::info("[IAPPackGrants] piggy bank goal {} paid for order {}", goal->coinQuantity, orderId);
        RewardCoinData coins(ERewardType::Coin, goal->coinQuantity);
        if (RewardManager* m = rewardManager.Get())
          m->Collect(&coins, EResourceReason::purchase, std::string(ToName(EPlacement::piggy_bank_popup)));
        pack->MarkPurchased(productId);
        bank->Empty(true);
        AdjustLog::TrackIAPRevenue(product->Price, product->CurrencyCode);
        if (onPurchasePiggyBank) onPurchasePiggyBank->Raise();
      };
      if (Register(product, handler, bank->key())) registered_.emplace_back(productId, pack);
    }
  }
}

void IAPPackGrants::RegisterPassPremium() {
  BattlePassData* pass = battlePassData.Get();
  if (!pass) return;
  for (auto [packRef, ultimate] : {std::pair{passActivePack, false}, std::pair{passUltimateActivePack, true}}) {
    IAPPackData* pack = packRef.Get();
    if (!pack) continue;
    for (IAPProduct* product : {pack->product.Get(), pack->saleOffProduct.Get()}) {
      if (!product) continue;
      const std::string productId = product->productId;
      // The init-capture of ultimate is needed because C++17 does not let a lambda capture a
      // structured binding by its plain name.
      auto handler = [this, pass, pack, product, productId, ultimate = ultimate](const std::string& orderId) {
        spdlog::info("[IAPPackGrants] pass premium {} for order {}", productId, orderId);
        GrantPackContent(*pack, productId, rewardManager.Get());
        // The warning does not stop the activation below: a paid order is honoured even when the
        // pass is not running.
        if (!pass->IsPlaying()) spdlog::warn("[IAPPackGrants] pass premium {} paid while the pass is not playing", productId);
        if (ultimate)
          pass->UltimateActive();
        else
          pass->Active();
        AdjustLog::TrackIAPRevenue(product->Price, product->CurrencyCode);
      };
      if (Register(product, handler, pack->key())) registered_.emplace_back(productId, pack);
    }
  }
}

void IAPPackGrants::ApplyOwned() {
  for (const auto& [productId, pack] : registered_) {
    // registered_ holds the pack, not the product, so the id decides which of the pack's two
    // products the entry stands for.
    IAPProduct* product = pack->product && pack->product->productId == productId ? pack->product.Get()
                                                                                  : pack->saleOffProduct.Get();
    if (!product || product->productType == platform::ProductType::Consumable || !product->Purchased) continue;
    // An entitlement the store holds: its flags follow it (no rewards: those came with the order).
    pack->MarkPurchased(productId);
    for (const auto& flag : pack->listVariable)
      if (flag) flag->SetValue(true);
  }
}

void IAPPackGrants::CleanUp() {
  SceneEntity::CleanUp();
  // The subscription and the handlers call into this object, so both are withdrawn here. handled_
  // is emptied only after the loop, since it is the list of handlers to clear.
  if (IAPManager* manager = iapManager.Get()) manager->_onPurchasesFetched.Remove(fetchedHandle_);
  for (auto& product : handled_)
    if (product) product->ClearGrantHandler();
  handled_.clear();
  registered_.clear();
}

void IAPPackGrants::Reflect(engine::TypeBuilder<IAPPackGrants>& t) {
  t.Base<SceneEntity>();
  t.Field("iapManager", &IAPPackGrants::iapManager)
      .Field("rewardManager", &IAPPackGrants::rewardManager)
      .Field("packs", &IAPPackGrants::packs)
      .Field("piggyBank", &IAPPackGrants::piggyBank)
      .Field("onPurchasePiggyBank", &IAPPackGrants::onPurchasePiggyBank)
      .Field("battlePassData", &IAPPackGrants::battlePassData)
      .Field("passActivePack", &IAPPackGrants::passActivePack)
      .Field("passUltimateActivePack", &IAPPackGrants::passUltimateActivePack);
}

}  // namespace game
