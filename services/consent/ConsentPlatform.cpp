#include "services/consent/ConsentPlatform.h"

#include <memory>

#include "platform/consent/LocalConsent.h"

namespace game {

namespace {
platform::IConsent* installed = nullptr;
}

platform::IConsent& ConsentPlatform::Service() {
  if (installed) return *installed;
  static std::unique_ptr<platform::LocalConsent> local = std::make_unique<platform::LocalConsent>();
  return *local;
}

void ConsentPlatform::SetService(platform::IConsent* service) { installed = service; }

}  // namespace game
