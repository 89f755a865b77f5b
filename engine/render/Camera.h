#pragma once
// Orthographic camera: looks at its object's world position; `orthographicSize` world pixels fill
// half the screen's height (960 by default: one world pixel per logical pixel). World y points
// up, screen y down. The camera's rotation and scale are ignored.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderSystem;
template <class T>
class TypeBuilder;

/// World-to-screen mapping of a camera: screen = (540 + (x - cx) k, 960 - (y - cy) k).
struct CameraView {
  Vec2 center{};   // world point at the screen's centre
  float scale = 1; // logical pixels per world pixel
  Vec2 WorldToScreen(Vec2 w) const { return {540.0f + (w.x - center.x) * scale, 960.0f - (w.y - center.y) * scale}; }
  Vec2 ScreenToWorld(Vec2 s) const { return {center.x + (s.x - 540.0f) / scale, center.y - (s.y - 960.0f) / scale}; }
};

class Camera : public Component {
 public:
  ~Camera() override;
  static void Reflect(TypeBuilder<Camera>& t);
  void OnEnable() override;
  void OnDisable() override;

  /// The mapping this camera draws with.
  CameraView View() const;
  Vec2 WorldToScreen(Vec2 world) const { return View().WorldToScreen(world); }
  Vec2 ScreenToWorld(Vec2 screen) const { return View().ScreenToWorld(screen); }

  float orthographicSize = 960;
  Color backgroundColor = Color::Hex(0x1b2a4a);

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
};

}  // namespace engine
