// The level scene's characters (registered with the level scene's types).
#include "engine/reflect/Registry.h"
#include "scene/characters/CharacterBase3D.h"
#include "scene/characters/Kings.h"

namespace game {

void RegisterSceneCharacterTypes(engine::Registry& r) {
  r.Asset<Charactor3DAnimationConfigs>("Charactor3DAnimationConfigs").Base<EntityAsset>();
  r.Component<CharacterBase3D>("CharacterBase3D");
  r.Component<KingCharacter>("KingCharacter");
  r.Component<KingCharacter3D>("KingCharacter3D");
  r.Component<DarkKing>("DarkKing");
}

}  // namespace game
