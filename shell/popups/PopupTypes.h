#pragma once
// The small vocabularies of the popup layer: which manager, how a show treats what is showing, and
// where a manager takes its popups from.
#include <string>

namespace engine {
class Registry;
class Object;
}  // namespace engine

namespace game {

/// The popup layers; a manager registers under the text of its value ("Menu", "GamePlay", "Overlay").
enum class EPopupManagerType { None = 0, Menu = 1, GamePlay = 2, Overlay = 3 };

/// How a show request treats the popups already showing.
enum class PopupShowOption { DoNothing = 0, DismissCurrent = 1, PauseCurrent = 2, DismissAll = 3, Enqueue = 4 };

/// Where a manager takes its popup instances from.
enum class PopupLoadMode { BuiltIn = 0, AssetPack = 1 };

/// The registry key of a manager kind ("None" for None and for values outside the set).
std::string PopupManagerName(EPopupManagerType type);

/// The registered type name of `obj` (its class name without namespace), or "" when unregistered.
std::string SimpleTypeName(const engine::Object* obj);

void RegisterShellPopupTypes(engine::Registry& r);

}  // namespace game
