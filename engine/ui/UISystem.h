#pragma once
// UI: canvases, layout and pointer events through a UI raycast, then to world objects.
namespace engine {
class Input;
class Renderer;
class UISystem {
 public:
  /// Sends pointer events for this frame's input.
  void ProcessPointer(Input& input);
  /// Lays out every canvas that changed.
  void Layout();
  /// Draws every canvas over the world.
  void Draw(Renderer& renderer);
};
}  // namespace engine
