// Registers the characters and their animators, and the transform animators.
#include "engine/reflect/Registry.h"
#include "ui/characters/AnimatorComponent.h"
#include "ui/characters/CharacterBase.h"
#include "ui/characters/EmojiUI.h"
#include "ui/characters/SkinComponent.h"
#include "ui/characters/TransformAnimators.h"

namespace game {

// Adds the types to the registry it is given and keeps nothing itself, so it has to run before
// anything looks one of them up there. Each string equals the class name but is a separate
// literal: renaming a class does not change its registered name.
void RegisterUiKitCharacterTypes(engine::Registry& r) {
  r.Component<AnimatorComponent>("AnimatorComponent");
  r.Component<AnimatorSkeleton>("AnimatorSkeleton");
  r.Component<AnimatorSkeletonUI>("AnimatorSkeletonUI");
  r.Component<SkinComponent>("SkinComponent");
  r.Component<SkinSkeleton>("SkinSkeleton");
  r.Component<SkinSkeletonUI>("SkinSkeletonUI");
  r.Component<CharacterBase>("CharacterBase");
  r.Component<EmojiUI>("EmojiUI");
  r.Component<TitleUI>("TitleUI");
  r.Component<RotateComponent>("RotateComponent");
  r.Component<ScaleComponent>("ScaleComponent");
}

}  // namespace game
