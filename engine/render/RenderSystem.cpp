#include "engine/render/RenderSystem.h"
namespace engine {
void RenderSystem::DrawWorld(Renderer&, World&) {}
}  // namespace engine
