/*
 * Holds one shared set of platform services and creates each on first request. The getters fill an
 * empty slot with a local implementation, the setters replace a slot, and Reset empties them all.
 */
#include "services/iap/StoreBackends.h"

#include "platform/billing/LocalBilling.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/signin/LocalAccountPicker.h"

namespace game {

platform::IBilling& StoreBackends::Billing() {
  if (!billing_) billing_ = platform::LocalBilling::CreateDefault();
  return *billing_;
}

platform::IGameServices& StoreBackends::GameServices() {
  if (!gameServices_) gameServices_ = std::make_shared<platform::LocalGameServices>();
  return *gameServices_;
}

platform::IIdentityProvider& StoreBackends::Identity(const std::string& providerId) { return *SharedIdentity(providerId); }

std::shared_ptr<platform::IIdentityProvider> StoreBackends::SharedIdentity(const std::string& providerId) {
  // A new id gets an empty slot here, which the next line fills, so each id keeps its own picker.
  auto& slot = identities_[providerId];
  if (!slot) slot = std::make_shared<platform::LocalAccountPicker>(providerId);
  return slot;
}

// Installing null empties the slot, and the next Billing call creates the default again.
void StoreBackends::SetBilling(std::shared_ptr<platform::IBilling> billing) { billing_ = std::move(billing); }
void StoreBackends::SetGameServices(std::shared_ptr<platform::IGameServices> services) { gameServices_ = std::move(services); }
void StoreBackends::SetIdentity(const std::string& providerId, std::shared_ptr<platform::IIdentityProvider> provider) {
  identities_[providerId] = std::move(provider);
}

// References returned earlier stay valid only while another shared owner keeps the service alive.
void StoreBackends::Reset() {
  billing_.reset();
  gameServices_.reset();
  identities_.clear();
}

}  // namespace game
