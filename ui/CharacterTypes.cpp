// Registers the characters and their animators, the transform animators, the periodic feature
// check, the debug-only objects and the developer panel.
#include "engine/reflect/Registry.h"
#include "shell/debug/DebugObjects.h"
#include "shell/debug/CircleGizmo.h"
#include "shell/debug/DebugPanel.h"
#include "shell/features/FeatureUpdate.h"
#include "ui/characters/AnimatorComponent.h"
#include "ui/characters/CharacterBase.h"
#include "ui/characters/EmojiUI.h"
#include "ui/characters/SkinComponent.h"
#include "ui/characters/TransformAnimators.h"

namespace game {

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

  r.Component<FeatureUpdate>("FeatureUpdate");

  r.Component<DebugUIShow>("DebugUIShow");
  r.Component<DebugUI>("DebugUI");
  r.Component<DebugToggle>("DebugToggle");
  r.Component<DebugDropdown>("DebugDropdown");
  r.Component<CircleGizmo>("CircleGizmo");
  r.Component<DebugButton>("DebugButton");
  r.Component<DebugPopup>("DebugPopup");
}

}  // namespace game
