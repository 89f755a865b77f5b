// The action steps' types (registered with the level scene's).
#include "engine/reflect/Registry.h"
#include "scene/actions/AttackActions.h"
#include "scene/actions/CharacterCustomAction.h"
#include "scene/actions/VibrateAnimationAction.h"

namespace game {

// RegisterSceneTypes calls this before it registers anything itself. The signature is repeated by
// hand in scene/SceneTypes.cpp, so the two must be changed together. A new step needs a line here
// besides its own static Reflect, which lists the fields but does not register the type.
void RegisterSceneActionTypes(engine::Registry& r) {
  r.Component<CharacterCustomAction>("CharacterCustomAction");
  r.Component<ActiveObjectAction>("ActiveObjectAction");
  r.Component<DeactivateObjectAction>("DeactivateObjectAction");
  r.Component<DeactivateObjectsAction>("DeactivateObjectsAction");
  r.Component<PlaySoundAction>("PlaySoundAction");
  r.Component<DelayAction>("DelayAction");
  r.Component<ScaleDownAction>("ScaleDownAction");
  r.Component<SpineAction>("SpineAction");
  r.Component<RotateAction>("RotateAction");
  r.Component<MoveToTargetAction>("MoveToTargetAction");
  r.Component<MoveBackAction>("MoveBackAction");
  r.Component<MoveAndDeactivate>("MoveAndDeactivate");
  r.Component<DeadByDoor>("DeadByDoor");
  r.Component<DefaultAttackAction>("DefaultAttackAction");
  r.Component<LazerAttackAction>("LazerAttackAction");
  r.Component<PoliceAttackAction>("PoliceAttackAction");
  r.Component<ShootNormalAction>("ShootNormalAction");
  r.Component<DesertUntilAction>("DesertUntilAction");
  r.Component<ForestUntilAction>("ForestUntilAction");
  r.Component<LavaUntilAction>("LavaUntilAction");
  r.Component<WinterUntilAction>("WinterUntilAction");
  // Registered as an asset, not a component: it derives from EntityAsset, and one instance can
  // serve several configurations.
  r.Asset<AnimationAction>("AnimationAction").Base<EntityAsset>();
  // Comes after AnimationAction, which it names as its base, so the chain runs from EntityAsset
  // down.
  r.Asset<VibrateAnimationAction>("VibrateAnimationAction").Base<AnimationAction>();
}

}  // namespace game
