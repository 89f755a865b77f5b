#pragma once
// The consent platform of the ad mediation: the local one by default (created on first use);
// tests may install another one (not owned).
#include "platform/consent/Consent.h"

namespace platform {
class LocalConsent;
}

namespace game {

class ConsentPlatform {
 public:
  static platform::IConsent& Service();
  /// Installs `service` (nullptr: back to the local one). The caller keeps it alive while installed.
  static void SetService(platform::IConsent* service);
  /// The local consent platform when it is the one in use (no other installed), else nullptr.
  static platform::LocalConsent* Local();
};

}  // namespace game
