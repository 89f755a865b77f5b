// Registers the purchase, sign-in and cloud-copy types with the registry.
#include "engine/reflect/Registry.h"
#include "framework/entity/EntityAsset.h"
#include "services/auth/AccountPickerScreen.h"
#include "services/cloud/SaveGameProgress.h"
#include "services/iap/PurchaseConfirmationScreen.h"
#include "services/iap/IAPManager.h"

namespace game {

// Each ProductType value is paired with its name as text, so a value added to the enum needs a
// pair of its own here before the registry can know it by name.
void RegisterServicesStoreTypes(engine::Registry& r) {
  r.Enum<platform::ProductType>({{"Consumable", platform::ProductType::Consumable},
                                 {"NonConsumable", platform::ProductType::NonConsumable},
                                 {"Subscription", platform::ProductType::Subscription},
                                 {"Unclassified", platform::ProductType::Unclassified}});
  r.Asset<IAPProduct>("IAPProduct");
  r.Asset<IAPProductCatalog>("IAPProductCatalog");
  // Base names the parent type for the registry. The event assets in this function state
  // EntityAsset as theirs, and a new event asset of the same kind needs the same link, since the
  // registration call itself names just the type.
  r.Asset<BuyIAPProductEvent>("BuyIAPProductEvent").Base<EntityAsset>();
  r.Component<IAPManager>("IAPManager");
  r.Asset<GameStatusEvent>("GameStatusEvent").Base<EntityAsset>();
  r.Asset<SaveKeyProgressEvent>("SaveKeyProgressEvent").Base<EntityAsset>();
  r.Asset<LoadKeyProgressEvent>("LoadKeyProgressEvent").Base<EntityAsset>();
  r.Asset<FindKeyProgressEvent>("FindKeyProgressEvent").Base<EntityAsset>();
  r.Component<SaveGameProgressHandle>("SaveGameProgressHandle");
  r.Component<SaveGameProgressManager>("SaveGameProgressManager");
  r.Component<PurchaseConfirmationScreen>("PurchaseConfirmationScreen");
  r.Component<AccountPickerScreen>("AccountPickerScreen");
}

}  // namespace game
