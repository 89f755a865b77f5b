#pragma once
// The platform services behind the store features: billing, the identity providers and the game
// services. The game uses the local stand-ins over the data folder, made on first use; tests and
// tools install their own before the services start.
#include <map>
#include <memory>
#include <string>

#include "platform/billing/Billing.h"
#include "platform/gameservices/GameServices.h"
#include "platform/signin/IdentityProvider.h"

namespace game {

class StoreBackends {
 public:
  static platform::IBilling& Billing();
  static platform::IGameServices& GameServices();
  /// The identity provider with this id (see platform::provider_id).
  static platform::IIdentityProvider& Identity(const std::string& providerId);
  /// The same provider, shared with a holder that may outlive the installed set.
  static std::shared_ptr<platform::IIdentityProvider> SharedIdentity(const std::string& providerId);

  static void SetBilling(std::shared_ptr<platform::IBilling> billing);
  static void SetGameServices(std::shared_ptr<platform::IGameServices> services);
  static void SetIdentity(const std::string& providerId, std::shared_ptr<platform::IIdentityProvider> provider);
  /// Drops every installed service; the next use makes fresh defaults.
  static void Reset();

 private:
  static inline std::shared_ptr<platform::IBilling> billing_;
  static inline std::shared_ptr<platform::IGameServices> gameServices_;
  static inline std::map<std::string, std::shared_ptr<platform::IIdentityProvider>> identities_;
};

}  // namespace game
