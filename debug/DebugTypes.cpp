// Registers the debug-only objects and the developer panel.
#include "engine/reflect/Registry.h"
#include "shell/debug/DebugObjects.h"
#include "debug/DebugPanel.h"

namespace game {

void RegisterShellDebugTypes(engine::Registry& r) {
  r.Component<DebugUIShow>("DebugUIShow");
  r.Component<DebugUI>("DebugUI");
  r.Component<DebugToggle>("DebugToggle");
  r.Component<DebugDropdown>("DebugDropdown");
  r.Component<DebugButton>("DebugButton");
  r.Component<DebugPopup>("DebugPopup");
}

}  // namespace game
