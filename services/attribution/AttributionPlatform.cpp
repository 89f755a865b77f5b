/*
 * Returns the installed service when there is one; otherwise builds a local one on first need and
 * keeps it, so switching back finds the same recorder.
 */
#include "services/attribution/AttributionPlatform.h"

#include <memory>

#include "platform/attribution/LocalAttribution.h"

namespace game {

namespace {
platform::IAttribution* installed = nullptr;
}

platform::IAttribution& AttributionPlatform::Service() {
  if (installed) return *installed;
  static std::unique_ptr<platform::LocalAttribution> local = std::make_unique<platform::LocalAttribution>();
  return *local;
}

void AttributionPlatform::SetService(platform::IAttribution* service) { installed = service; }

}  // namespace game
