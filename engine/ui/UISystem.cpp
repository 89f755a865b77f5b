#include "engine/ui/UISystem.h"
namespace engine {
void UISystem::ProcessPointer(Input&) {}
void UISystem::Layout() {}
void UISystem::Draw(Renderer&) {}
}  // namespace engine
