#pragma once
// The ad mediation service the game talks to. By default the local mediation of the platform
// folder, created on first use; tests and the program may install another one (not owned).
#include "platform/ads/AdMediation.h"

namespace platform {
class LocalAdMediation;
}

namespace game {

class AdsPlatform {
 public:
  /// The installed mediation, or the process's local one.
  static platform::IAdMediation& Mediation();
  /// Installs `mediation` (nullptr: back to the local one). The caller keeps it alive while installed.
  static void SetMediation(platform::IAdMediation* mediation);
  /// The local mediation when it is the one in use, else nullptr.
  static platform::LocalAdMediation* Local();
};

}  // namespace game
