/*
 * Keeps one process-wide connection in a function-local static, created on demand and replaceable.
 */
#include "shell/startup/OnlineServices.h"

#include "platform/gameservices/LocalGameServices.h"

namespace game {
namespace {
std::shared_ptr<platform::IGameServices>& Slot() {
  static std::shared_ptr<platform::IGameServices> s;
  return s;
}
}  // namespace

// The reference does not keep the object alive: after Install it may dangle, so fetch it again
// instead of storing it.
platform::IGameServices& OnlineServices::Get() {
  auto& s = Slot();
  if (!s) s = std::make_shared<platform::LocalGameServices>();
  return *s;
}

void OnlineServices::Install(std::shared_ptr<platform::IGameServices> services) { Slot() = std::move(services); }

}  // namespace game
