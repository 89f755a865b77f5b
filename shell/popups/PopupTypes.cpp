/*
 * Holds the text side of the popup layer: it turns enum values and objects into names, and enters
 * popup enums, animations and components into the engine registry under fixed strings.
 * RegisterShellPopupTypes fills the registry it is given, while SimpleTypeName reads names back
 * from an object's own type record or from the global registry. PopupManagerName works without the
 * registry, so its texts are kept in step by hand with the enum names registered below.
 */
#include "shell/popups/PopupTypes.h"

#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Ease.h"
#include "shell/popups/InfoPopup.h"
#include "shell/popups/PopupAnimation.h"
#include "shell/popups/PopupBase.h"
#include "shell/popups/PopupManager.h"

namespace game {

// Declared here so that RegisterShellPopupTypes can call it at its end without including a header
// for it.
void RegisterShellButtonTypes(engine::Registry& r);

// The result is a lookup key: SettingsButton::OnClick passes it to PopupManagerRegister::Get, so
// changing a text here changes which manager is found.
std::string PopupManagerName(EPopupManagerType type) {
  switch (type) {
    case EPopupManagerType::Menu: return "Menu";
    case EPopupManagerType::GamePlay: return "GamePlay";
    case EPopupManagerType::Overlay: return "Overlay";
    default: return "None";
  }
}

std::string SimpleTypeName(const engine::Object* obj) {
  if (!obj) return {};
  // The type record carried by the object itself is preferred; a component whose Type() is null
  // falls through to the later lookups.
  if (auto* c = dynamic_cast<const engine::Component*>(obj); c && c->Type()) return c->Type()->name;
  if (auto* a = dynamic_cast<const engine::Asset*>(obj); a && a->Type()) return a->Type()->name;
  // typeid on the dereferenced pointer gives the dynamic class, so an object held through a base
  // pointer is looked up as what it really is.
  const engine::TypeInfo* info = engine::Registry::Get().Of(typeid(*obj));
  return info ? info->name : std::string();
}

void RegisterShellPopupTypes(engine::Registry& r) {
  using engine::Ease;
  // Each pair ties a text to its value explicitly, so the order of the list carries no meaning,
  // but a new Ease value needs its own pair to have a name here.
  r.Enum<Ease>({{"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
                {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
                {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
                {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
                {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},     {"OutQuint", Ease::OutQuint},
                {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
                {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
                {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
                {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
                {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
                {"InOutBounce", Ease::InOutBounce}});
  r.Enum<EPopupManagerType>({{"None", EPopupManagerType::None},
                             {"Menu", EPopupManagerType::Menu},
                             {"GamePlay", EPopupManagerType::GamePlay},
                             {"Overlay", EPopupManagerType::Overlay}});
  r.Enum<PopupShowOption>({{"DoNothing", PopupShowOption::DoNothing},
                           {"DismissCurrent", PopupShowOption::DismissCurrent},
                           {"PauseCurrent", PopupShowOption::PauseCurrent},
                           {"DismissAll", PopupShowOption::DismissAll},
                           {"Enqueue", PopupShowOption::Enqueue}});
  r.Enum<PopupLoadMode>({{"BuiltIn", PopupLoadMode::BuiltIn}, {"AssetPack", PopupLoadMode::AssetPack}});

  r.Asset<PopupAnimationBase>("PopupAnimationBase");
  r.Asset<FadePopupAnimation>("FadePopupAnimation");
  r.Asset<ScalePopupAnimation>("ScalePopupAnimation");
  r.Component<PopupBase>("PopupBase");
  r.Component<PopupUI>("PopupUI");
  r.Component<InfoPopup>("InfoPopup");
  r.Component<PopupManagerBase>("PopupManagerBase");
  r.Component<PopupManager>("PopupManager");
  RegisterShellButtonTypes(r);
}

}  // namespace game
