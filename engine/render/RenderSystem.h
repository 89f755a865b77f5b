#pragma once
// Draws the world: cameras, sprite renderers and other world drawables of the activated scenes,
// in sorting order.
// Sprite renderers and cameras add themselves here while enabled on an active object of an
// activated scene, so a frame walks a flat list instead of the hierarchy.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Renderer;
class World;
class SpriteRenderer;
class Camera;
struct CameraView;
class RenderSystem;

/// Anything besides a sprite renderer that draws in the world, sorted together with sprites (a
/// skeleton, for one). It registers itself with RenderSystem::Add while it should be drawn.
class WorldDrawable {
 public:
  virtual ~WorldDrawable();
  /// Position in the sorting order shared with sprites.
  virtual int WorldSortingOrder() const = 0;
  /// Draws through `view`; false when nothing was drawn (culled or empty).
  virtual bool DrawWorld(Renderer& renderer, const CameraView& view) = 0;
  bool registered() const { return system_ != nullptr; }
  /// Leaves the system it was added to, if any.
  void Unregister();

 private:
  friend class RenderSystem;
  RenderSystem* system_ = nullptr;
  uint32_t sequence_ = 0;
};

class RenderSystem {
 public:
  RenderSystem();
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;
  /// The most recently created system still alive (where components register).
  static RenderSystem* Current();

  /// Background colour of frames without a camera.
  Color clearColor = Color::Hex(0x1b2a4a);
  /// Draws every visible sprite of `world`: through the first enabled camera, or without one with
  /// world (0, 0) at the screen's centre and one world pixel per logical pixel. Equal sorting
  /// orders draw in the order the renderers were enabled.
  void DrawWorld(Renderer& renderer, World& world);

  /// The camera DrawWorld uses (nullptr: the default view).
  Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }
  /// The mapping DrawWorld uses.
  CameraView View() const;

  /// Sprites and drawables drawn and culled by the last DrawWorld.
  int lastDrawn = 0, lastCulled = 0;
  size_t liveSpriteCount() const { return spriteCount_; }

  // Called by the components while they are enabled.
  void Add(SpriteRenderer* s);
  void Remove(SpriteRenderer* s);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(WorldDrawable* d);
  void Remove(WorldDrawable* d);

 private:
  struct DrawItem {
    int order;
    uint32_t sequence;
    SpriteRenderer* sprite;
    WorldDrawable* drawable;  // set instead of sprite
  };
  void Compact();
  std::vector<SpriteRenderer*> sprites_;  // nullptr holes until the next Compact
  size_t spriteCount_ = 0;
  bool holes_ = false;
  uint32_t nextSequence_ = 0;
  std::vector<Camera*> cameras_;  // in enable order
  std::vector<WorldDrawable*> drawables_;
  std::vector<DrawItem> drawList_;
  RenderSystem* previous_ = nullptr;
};
}  // namespace engine
