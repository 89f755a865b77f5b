#pragma once
// Draws the world: cameras and sprite renderers of the activated scenes, in sorting order.
#include "engine/core/Math.h"
namespace engine {
class Renderer;
class World;
class RenderSystem {
 public:
  /// Background colour of frames without a camera.
  Color clearColor = Color::Hex(0x1b2a4a);
  /// Draws every visible sprite of `world`.
  void DrawWorld(Renderer& renderer, World& world);
};
}  // namespace engine
