#pragma once
// The attribution service the game talks to: the local recorder by default (created on first use);
// tests may install another one (not owned).
#include "platform/attribution/Attribution.h"

namespace game {

class AttributionPlatform {
 public:
  static platform::IAttribution& Service();
  /// Installs `service` (nullptr: back to the local one). The caller keeps it alive while installed.
  static void SetService(platform::IAttribution* service);
};

}  // namespace game
