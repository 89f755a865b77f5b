/*
 * Registers the button animations and button components with the reflection registry, base types
 * ahead of the types derived from them.
 */
#include "engine/reflect/Registry.h"
#include "shell/buttons/ButtonAnimation.h"
#include "shell/buttons/ButtonBase.h"
#include "shell/buttons/ButtonFeatureUI.h"

namespace game {

// Called from RegisterShellPopupTypes, after the popup types the feature buttons refer to.
void RegisterShellButtonTypes(engine::Registry& r) {
  // These names pair with the values of ButtonBase::visualType; a new VisualType needs an entry
  // here as well as a case in ShowState.
  r.Enum<ButtonBase::VisualType>({{"None", ButtonBase::VisualType::None},
                                  {"Color", ButtonBase::VisualType::Color},
                                  {"Sprite", ButtonBase::VisualType::Sprite}});
  r.Asset<ButtonAnimationBase>("ButtonAnimationBase");
  r.Asset<ScaleButtonAnimation>("ScaleButtonAnimation");
  r.Component<ButtonBase>("ButtonBase");
  r.Component<ButtonUI>("ButtonUI");
  r.Component<ButtonActiveUI>("ButtonActiveUI");
  r.Component<ButtonFeatureUI>("ButtonFeatureUI");
}

}  // namespace game
