/*
 * Picks the consent service in use: an installed one wins, else a single local instance that is
 * made on first need and kept until the program ends.
 */
#include "services/consent/ConsentPlatform.h"

#include <memory>

#include "platform/consent/LocalConsent.h"

namespace game {

namespace {
platform::IConsent* installedConsent = nullptr;
}

namespace {
platform::LocalConsent& LocalOne() {
  static std::unique_ptr<platform::LocalConsent> local = std::make_unique<platform::LocalConsent>();
  return *local;
}
}  // namespace

platform::IConsent& ConsentPlatform::Service() {
  if (installedConsent) return *installedConsent;
  return LocalOne();
}

platform::LocalConsent* ConsentPlatform::Local() {
  // An installed LocalConsent is returned too; any other type gives null.
  if (installedConsent) return dynamic_cast<platform::LocalConsent*>(installedConsent);
  return &LocalOne();
}

void ConsentPlatform::SetService(platform::IConsent* service) { installedConsent = service; }

}  // namespace game
