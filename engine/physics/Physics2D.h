#pragma once
// 2D physics over Box2D: one b2World, fixed steps, contacts collected during the step and
// dispatched after it.
//
// Units: transforms, sizes, velocities and query distances are in pixels in world space (y up,
// degrees counter-clockwise). Box2D works in metres: metres = pixels / pixelsPerUnit. Gravity is
// the one value given in units (metres) per second squared. Forces and impulses passed to
// Rigidbody2D are in kg·px/s² and kg·px/s; masses in kg.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision2D.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2BodyDef;

namespace engine {

class Transform;
class Collider2D;
class Rigidbody2D;

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  Physics2D();
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// The most recently created live instance (the running engine's), or nullptr.
  static Physics2D* Current();

  /// Pushes moved transforms to their bodies, advances the simulation by `dt` seconds and writes
  /// the moving bodies back to their transforms.
  void Step(float dt);
  /// Sends the contact and trigger callbacks collected since the last dispatch to every component
  /// of both objects, skipping objects already destroyed. A partner destroyed before its exit
  /// event went out is passed as nullptr. Handlers may create, disable and destroy bodies.
  void DispatchContacts();

  // ---- settings ----
  /// Gravity in units (metres) per second squared; default (0, -9.81).
  Vec2 gravity() const;
  void SetGravity(Vec2 unitsPerSecond2);
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Queries report trigger colliders too (default true).
  bool queriesHitTriggers = true;
  /// Whether fast bodies are swept against static ones so they cannot pass through (Box2D's
  /// continuous collision, on by default). A scene of many small, slow bodies piled on static
  /// ones may switch it off: the sweep then costs more than it saves.
  bool continuousPhysics() const;
  void SetContinuousPhysics(bool on);
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Changes the scale between pixels and metres; only allowed while no body exists.
  void SetPixelsPerUnit(float ppu);

  // ---- pixels <-> Box2D units ----
  Vec2 PixelsToUnits(Vec2 px) const { return px * invPixelsPerUnit_; }
  float PixelsToUnits(float px) const { return px * invPixelsPerUnit_; }
  Vec2 UnitsToPixels(Vec2 u) const { return u * pixelsPerUnit_; }
  float UnitsToPixels(float u) const { return u * pixelsPerUnit_; }

  // ---- layers and the collision matrix ----
  /// Names a layer (0..31); layer 0 is "Default".
  void SetLayerName(int layer, std::string name);
  const std::string& LayerName(int layer) const;
  /// The layer with this name, or -1.
  int NameToLayer(std::string_view name) const;
  /// Mask with the bits of the named layers set (unknown names are logged and ignored).
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  /// Whether colliders on layers `a` and `b` collide (default: every pair does).
  bool GetLayerCollision(int a, int b) const;
  /// Sets whether layers `a` and `b` collide; existing colliders are refiltered at once.
  void SetLayerCollision(int a, int b, bool collide);
  /// Layers that `layer` collides with.
  uint32_t CollisionMask(int layer) const;
  /// Re-reads every collider's object layer and the matrix into its filter (after a layer change).
  void RefreshFilters();

  // ---- queries (world pixels) ----
  /// Closest collider hit by the ray, ignoring shapes that contain the origin.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers) const;
  /// Every collider hit by the ray, nearest first, into `out` (cleared). Returns the count.
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                 uint32_t layerMask = kAllLayers) const;
  /// Every collider containing `point`, into `out` (cleared). Returns the count.
  int OverlapPoint(Vec2 point, std::vector<Collider2D*>& out, uint32_t layerMask = kAllLayers) const;
  /// First collider containing `point`, or nullptr.
  Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
  /// Every collider overlapping the circle, into `out` (cleared). Returns the count.
  int OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out, uint32_t layerMask = kAllLayers) const;
  /// Every collider overlapping the box (full size, rotated by `angleDeg`), into `out` (cleared).
  int OverlapBox(Vec2 center, Vec2 size, float angleDeg, std::vector<Collider2D*>& out,
                 uint32_t layerMask = kAllLayers) const;
  /// True when a solid (not trigger) collider of a dynamic rigidbody overlaps the box; the same
  /// answer as filtering OverlapBox's list, without testing the shapes of anything else.
  bool OverlapsDynamicBody(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask = kAllLayers) const;

  /// The Box2D world, for diagnostics and benchmarks.
  b2World& box2d() { return *world_; }
  /// Bodies in the simulation created through components (rigidbodies and static collider
  /// bodies); the kept body of a switched-off collider is not counted.
  size_t BodyCount() const;

 private:
  friend class Rigidbody2D;
  friend class Collider2D;
  struct Impl;
  struct BodySlot {
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    int32_t* handle = nullptr;  // owner's copy of this slot's index, fixed up on removal
    Vec2 lastPosition;
    float lastRotation = 0;
    bool moves = false;          // dynamic or kinematic: written back after each step
    bool stopAfterStep = false;  // a kinematic MovePosition ends after one step
  };

  // Used by the components.
  b2Body* CreateBody(const b2BodyDef& def, Transform* transform, int32_t* handle, bool moves);
  /// Destroys the body now, or after the step when Box2D is locked.
  void DestroyBody(b2Body* body, int32_t* handle);
  void DestroyFixture(b2Fixture* fixture);
  BodySlot& Slot(int32_t handle) { return slots_[static_cast<size_t>(handle)]; }
  void FlushDeferred();
  void ApplyFilter(b2Fixture* f, int layer) const;

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Impl> impl_;
  std::vector<BodySlot> slots_;
  std::array<uint32_t, kLayerCount> masks_;
  std::array<std::string, kLayerCount> layerNames_;
  float pixelsPerUnit_ = 100;
  float invPixelsPerUnit_ = 0.01f;
  Physics2D* previous_ = nullptr;
};

}  // namespace engine
