/*
 * Raises the action's event once per play, or warns when none is set.
 */
#include "engine/reflect/Registry.h"
#include "scene/bosses/BotAttackAction.h"

#include <spdlog/spdlog.h>

namespace game {

void BotAttackAction::Play() {
  GameEvent* e = onAttackEvent.Get();
  if (!e) {
    spdlog::warn("[BotAttackAction] '{}' has no attack event; the bot's attack shoots nothing", key());
    return;
  }
  // Counted before the raise, so listeners already see this attack in Attacks().
  ++attacks_;
  e->Raise();
}

void BotAttackAction::Reflect(engine::TypeBuilder<BotAttackAction>& t) {
  t.Base<AnimationAction>();
  t.Field("onAttackEvent", &BotAttackAction::onAttackEvent);
}

}  // namespace game
