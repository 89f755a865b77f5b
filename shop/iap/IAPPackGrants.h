#pragma once
// IAPPackGrants: the one place paid orders become rewards. At start-up it gives every product a
// pack sells exactly one grant handler (the pack's rewards and flags, the revenue report), which
// the purchase manager runs inside the store's success report for every paid order, fresh or
// waiting from an earlier run, so the ledger, the save and the confirmation follow the grant. Two
// packs that sell the same product must grant alike; a pack that does not is refused at start.
// Once the store's purchase list is read, the flags of every owned non-consumable are set (a
// remove-ads bought on another install).
#include <string>
#include <vector>

#include "engine/reflect/FieldTypes.h"
#include "framework/entity/SceneEntity.h"
#include "framework/events/GameEvents.h"
#include "services/analytics/TrackingEnum.h"
#include "services/iap/IAPManager.h"
#include "shop/iap/IAPPackData.h"

namespace engine {
class GameObject;
}

namespace game {

class RewardManager;
class PiggyBankData;
class BattlePassData;

/// Grants a pack's rewards and flags and remembers a non-consumable `productId` as bought.
void GrantPackContent(const IAPPackData& pack, const std::string& productId, RewardManager* rewardManager,
                      engine::GameObject* source = nullptr);

class IAPPackGrants : public SceneEntity {
 public:
  engine::ObjectRef<IAPManager> iapManager;
  engine::AssetRef<RewardManager> rewardManager;
  std::vector<engine::AssetRef<IAPPackData>> packs;
  /// The piggy bank: each goal's product pays that goal's coins and empties the bank.
  engine::AssetRef<PiggyBankData> piggyBank;
  /// Raised after the bank was paid out.
  engine::AssetRef<GameEvent> onPurchasePiggyBank;
  /// The pass's premium packs: each order grants the pack's rewards and turns premium on (the
  /// ultimate one adds its levels), so an order waiting from an earlier run activates at start.
  engine::AssetRef<BattlePassData> battlePassData;
  engine::AssetRef<IAPPackData> passActivePack;
  engine::AssetRef<IAPPackData> passUltimateActivePack;

  void Initialize() override;
  void CleanUp() override;

  /// The packs that got a product's grant, by product id (for tests and the developer panel).
  const std::vector<std::pair<std::string, IAPPackData*>>& Registered() const { return registered_; }

  static void Reflect(engine::TypeBuilder<IAPPackGrants>& t);

 private:
  bool Register(IAPProduct* product, IAPProduct::GrantHandler handler, const std::string& owner);
  void ApplyOwned();
  void RegisterPiggyGoals();
  void RegisterPassPremium();

  std::vector<std::pair<std::string, IAPPackData*>> registered_;
  std::vector<engine::AssetRef<IAPProduct>> handled_;
  int fetchedHandle_ = 0;
};

}  // namespace game
