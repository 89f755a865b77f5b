// The bosses' types (registered with the level scene's).
#include "engine/reflect/Registry.h"
#include "scene/bosses/BotAttackAction.h"
#include "scene/bosses/Bosses.h"

namespace game {

void RegisterSceneBossTypes(engine::Registry& r) {
  r.Component<BossNew>("BossNew");
  r.Component<BossHit>("BossHit");
  r.Asset<BotAttackAction>("BotAttackAction").Base<AnimationAction>();
}

}  // namespace game
