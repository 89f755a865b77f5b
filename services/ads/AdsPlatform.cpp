/*
 * Answers each request for the mediation from one process-wide pointer and, while that is null,
 * from a local instance built once.
 */
#include "services/ads/AdsPlatform.h"

#include <memory>

#include "platform/ads/LocalAdMediation.h"

namespace game {

namespace {
platform::IAdMediation* installed = nullptr;

platform::LocalAdMediation& LocalInstance() {
  static std::unique_ptr<platform::LocalAdMediation> local = std::make_unique<platform::LocalAdMediation>();
  return *local;
}
}  // namespace

platform::IAdMediation& AdsPlatform::Mediation() { return installed ? *installed : LocalInstance(); }

void AdsPlatform::SetMediation(platform::IAdMediation* mediation) { installed = mediation; }

// With nothing installed, this call itself creates the local instance.
platform::LocalAdMediation* AdsPlatform::Local() {
  return dynamic_cast<platform::LocalAdMediation*>(&Mediation());
}

}  // namespace game
