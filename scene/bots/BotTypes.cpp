// The level scene's bots: the clip player, the bot base and its steps, the animation drivers, the
// four bots, the 3D-style characters and the state values they read.
#include "engine/reflect/Registry.h"
#include "scene/bots/BotAnimation.h"
#include "scene/bots/BotClip.h"
#include "scene/bots/BotControllers.h"
#include "scene/bots/Character3D.h"
#include "scene/bots/NewBot.h"
#include "scene/bots/StateValues.h"

namespace game {

void RegisterSceneBotTypes(engine::Registry& r) {
  r.Asset<BotClip>("BotClip");
  r.Component<BotClipPlayer>("BotClipPlayer");
  r.Enum<ActionPlayMode>({{"Sequential", ActionPlayMode::Sequential}, {"Parallel", ActionPlayMode::Parallel}});
  r.Component<NewBot>("NewBot");

  r.Enum<SoundPlayMode>({{"None", SoundPlayMode::None}, {"Single", SoundPlayMode::Single}, {"Random", SoundPlayMode::Random}});
  r.Component<BotActionConfig>("BotActionConfig");
  r.Component<BotAnimatorController>("BotAnimatorController");
  r.Component<BotAnimationController2>("BotAnimationController2");

  r.Component<BotController>("BotController");
  r.Component<BotController2>("BotController2");
  r.Component<BotController3>("BotController3");
  r.Component<BotController4>("BotController4");

  r.Asset<AnimationFrameDataSO>("AnimationFrameDataSO");
  r.Component<Character3DBase>("Character3DBase");
  r.Component<Character3D>("Character3D");
  r.Component<Enemy3D>("Enemy3D");
  r.Component<Player3D>("Player3D");

  r.Component<RockZoneCheck>("RockZoneCheck");
  r.Component<CharacterTimeStateController>("CharacterTimeStateController");
  r.Component<DrillManagerController>("DrillManagerController");
}

}  // namespace game
