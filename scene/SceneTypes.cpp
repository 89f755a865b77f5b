// The level scene's types: layers, trigger relay, the stream (spawner, pool keeper, spawned object,
// return trigger, port), the goal gate and the rock zone.
#include "engine/reflect/Registry.h"
#include "scene/camera/CameraProps.h"
#include "scene/core/BoardLink.h"
#include "scene/core/EffectAutoReturn.h"
#include "scene/core/SceneEvents.h"
#include "scene/core/SceneLayers.h"
#include "gameplay/TriggerRelay.h"
#include "scene/goal/Checker.h"
#include "scene/elements/BoardElements.h"
#include "scene/elements/ElementClearable.h"
#include "scene/elements/ProgressElements.h"
#include "scene/goal/RockZoneManager.h"
#include "scene/lasers/Laser.h"
#include "scene/lasers/LaserGun.h"
#include "scene/movers/LevelMovers.h"
#include "scene/movers/PathMovers.h"
#include "scene/movers/SimpleMovers.h"
#include "scene/props/Props.h"
#include "ui/effects/ParticleEffect.h"
#include "scene/render/RisingText.h"
#include "scene/render/SceneDrawables.h"
#include "scene/spawn/ObjectSpawn.h"
#include "scene/spawn/Port.h"
#include "scene/spawn/Spawn.h"
#include "scene/spawn/SpawnManager.h"

namespace game {

// These registrars are declared here by hand, not through a header; RegisterSceneActionTypes, for
// one, is defined in scene/actions/ActionTypes.cpp. If a definition changes its parameters, the
// line here must change with it: a stale declaration still compiles, as a different overload, and
// fails only at link time.
void RegisterSceneBotTypes(engine::Registry& r);  // scene/bots/BotTypes.cpp
void RegisterSceneActionTypes(engine::Registry& r);
void RegisterSceneCharacterTypes(engine::Registry& r);
void RegisterSceneTrapTypes(engine::Registry& r);
void RegisterSceneBossTypes(engine::Registry& r);

// Fills one registry with the level scene's types, partly by direct calls and partly through the
// five registrars above. Each call ties a C++ type to a text name written out separately, so
// renaming a class leaves its registered name as it was until the string is edited too. A new
// scene type needs its own line here or in one of the registrars.
void RegisterSceneTypes(engine::Registry& r) {
  // The action steps go in ahead of some types their fields refer to: LazerAttackAction holds a
  // LineRenderer reference and LavaUntilAction a CameraShakeEvent, and both of those are
  // registered further down.
  RegisterSceneActionTypes(r);
  RegisterSceneCharacterTypes(r);
  RegisterSceneTrapTypes(r);
  r.Component<SceneLayers>("SceneLayers");
  r.Component<EffectAutoReturn>("EffectAutoReturn");
  r.Component<TriggerRelay>("TriggerRelay");
  // No base or fields are given here; Spawn::Reflect supplies them, naming SceneEntity as the
  // base.
  r.Component<Spawn>("Spawn");
  r.Component<SpawnManager>("SpawnManager");
  r.Component<ObjectSpawn>("ObjectSpawn");
  r.Component<ReturnSpawnObject>("ReturnSpawnObject");
  r.Component<Port>("Port");
  r.Component<Checker>("Checker");
  r.Component<RockZoneManager>("RockZoneManager");

  r.Component<LineRenderer>("LineRenderer");
  r.Component<WorldText>("WorldText");
  // Each value is paired with its text by hand, so reordering the enum cannot shift the names, but
  // a new FillOrigin value has no text until a pair is added for it.
  r.Enum<FillOrigin>({{"Left", FillOrigin::Left}, {"Bottom", FillOrigin::Bottom}});
  r.Component<FillSprite>("FillSprite");

  // The two event assets registered in this function name EntityAsset as their base right at the
  // call, unlike the components, whose calls here carry only the name.
  r.Asset<OnPieceClearableEvent>("OnPieceClearableEvent").Base<EntityAsset>();
  r.Component<ElementClearableToken>("ElementClearableToken");
  r.Component<ElementClearable>("ElementClearable");
  r.Component<ElementClearableColor>("ElementClearableColor");

  // World and local directions each come in four senses, while the custom transform has only right
  // and up in this table; a left or down one would need both a new enumerator and a new pair.
  r.Enum<LaserDirectionType>({{"WorldRight", LaserDirectionType::WorldRight}, {"WorldLeft", LaserDirectionType::WorldLeft},
                              {"WorldUp", LaserDirectionType::WorldUp}, {"WorldDown", LaserDirectionType::WorldDown},
                              {"LocalRight", LaserDirectionType::LocalRight}, {"LocalLeft", LaserDirectionType::LocalLeft},
                              {"LocalUp", LaserDirectionType::LocalUp}, {"LocalDown", LaserDirectionType::LocalDown},
                              {"CustomTransformRight", LaserDirectionType::CustomTransformRight},
                              {"CustomTransformUp", LaserDirectionType::CustomTransformUp}});
  r.Component<LaserGun>("LaserGun");
  r.Component<LaserGunManager>("LaserGunManager");
  r.Component<LaserLine>("LaserLine");
  r.Component<Laser>("Laser");

  r.Component<CameraResize>("CameraResize");
  r.Asset<CameraShakeEvent>("CameraShakeEvent").Base<EntityAsset>();
  r.Component<CameraShake>("CameraShake");
  r.Component<Door>("Door");
  r.Component<SpriteRemoteConfig>("SpriteRemoteConfig");

  r.Component<ElementPoint>("ElementPoint");
  r.Component<ElementTime>("ElementTime");
  r.Component<ElementUpgrade>("ElementUpgrade");
  r.Component<ElementSpritesUpgrade>("ElementSpritesUpgrade");
  r.Component<ElementSpineUpgrade>("ElementSpineUpgrade");
  r.Component<ElementUpgradeToken>("ElementUpgradeToken");
  r.Component<ElementUpgradeGroup>("ElementUpgradeGroup");

  r.Component<ElementMoveBase>("ElementMoveBase");
  r.Component<ElementMoveBase3D>("ElementMoveBase3D");
  r.Component<ElementMoveDirection>("ElementMoveDirection");
  r.Component<ElementMoveDirection3D>("ElementMoveDirection3D");
  // The text repeats the spelling of the class name exactly. Correcting one does not correct the
  // other, and a lookup by this text needs the same letters.
  r.Component<ElementMovePathTransofrm>("ElementMovePathTransofrm");
  r.Component<ElementMoveTransform>("ElementMoveTransform");
  r.Enum<PathKind>({{"Linear", PathKind::Linear}, {"CatmullRom", PathKind::CatmullRom}});
  r.Component<ElementMovePath>("ElementMovePath");
  r.Component<DragonBody>("DragonBody");
  r.Component<DragonConfig>("DragonConfig");
  r.Component<Dragon>("Dragon");
  r.Component<Snake>("Snake");
  r.Component<ElementAction>("ElementAction");
  r.Component<CharacterMoveDown>("CharacterMoveDown");
  r.Component<CharacterMove>("CharacterMove");
  r.Component<BarMove>("BarMove");
  r.Component<Line>("Line");
  r.Component<MoveAround>("MoveAround");
  // A separate table from the laser directions: the text for up is plain Up here, but WorldUp or
  // LocalUp there, so the names are not interchangeable.
  r.Enum<MoveDirectionType>({{"Up", MoveDirectionType::Up}, {"Down", MoveDirectionType::Down},
                             {"Left", MoveDirectionType::Left}, {"Right", MoveDirectionType::Right}});
  r.Component<MoveByDirection2D>("MoveByDirection2D");
  r.Component<ElementFollow>("ElementFollow");
  r.Component<ElementForce>("ElementForce");

  r.Component<ParticleEffect>("ParticleEffect");
  r.Component<UIParticleEffect>("UIParticleEffect");
  r.Component<RisingText>("RisingText");
  r.Component<Curtain>("Curtain");
  r.Component<BombColor>("BombColor");
  r.Component<BombWall>("BombWall");
  r.Component<RockBreak>("RockBreak");
  r.Component<Drill>("Drill");

  r.Component<FireFx>("FireFx");
  r.Component<FireGroupFx>("FireGroupFx");
  r.Component<IceAlpha>("IceAlpha");
  r.Component<IceBreak>("IceBreak");
  r.Component<ChainMove>("ChainMove");
  r.Component<ChainGroup>("ChainGroup");
  r.Component<LavaBlock>("LavaBlock");
  r.Component<PulleyLine>("PulleyLine");
  r.Component<ChestBonus>("ChestBonus");
  r.Component<WoodElement>("WoodElement");
  r.Component<ScrollSprite>("ScrollSprite");
  r.Component<BackgroundScroll>("BackgroundScroll");
  r.Component<WallBlock>("WallBlock");
  r.Component<Bottle>("Bottle");

  RegisterSceneBotTypes(r);
  RegisterSceneBossTypes(r);  // after the bots: the shooter's attack is a bot animation action
}

}  // namespace game
