#pragma once
// Colliders: one Box2D fixture each. A collider attaches to the nearest enabled Rigidbody2D on its
// object or a parent; without one it gets a static body of its own at its object's transform.
// Shapes are given in the object's local pixels and follow its scale. A collider on a child keeps
// the place relative to the body it had when it attached. After changing a shape or material field,
// the object's scale, or a child's local placement on a live collider, call Rebuild().
// Switching a collider with a static body of its own off and on (a board piece's brick while it
// breaks or moves) keeps its body and fixture: the body only leaves the simulation (Box2D's
// disabled body) and comes back at its object's transform, so nothing is re-created.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;
class Physics2D;
struct ShapeBuild;
template <class T>
class TypeBuilder;

class Collider2D : public Component {
 public:
  ~Collider2D() override;
  static void Reflect(TypeBuilder<Collider2D>& t);

  /// A trigger reports OnTriggerEnter2D/Exit2D instead of colliding.
  bool isTrigger = false;
  float friction = 0.4f;
  float restitution = 0;
  /// kg per square unit (metre).
  float density = 1;
  /// Shape offset in the object's local pixels.
  Vec2 offset;

  /// The rigidbody this collider is attached to, or nullptr on a static body of its own.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  /// Re-creates the fixture from the current fields, scale and layer.
  void Rebuild();
  /// Re-reads the object's layer into the fixture's filter (after the layer changed), keeping the
  /// fixture; its contacts are filtered again at the next step.
  void RefreshLayer();
  /// True when `worldPoint` (pixels) lies inside the shape.
  bool OverlapPoint(Vec2 worldPoint) const;
  b2Fixture* fixture() const { return fixture_; }
  /// The object's layer, clamped to 0..31.
  int Layer() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Gives the body (or the fixture) back now, as a destroyed collider does; the next enable
  /// makes it again. For objects kept for reuse.
  void ReleaseBody() { Detach(); }

 protected:
  /// Builds the shape in body space (metres). `toBody` maps the object's local pixels to the body
  /// frame in pixels. Returns nullptr (after logging) when the fields make no valid shape.
  virtual const b2Shape* BuildShape(const Affine2& toBody, float invPpu, ShapeBuild& out) const = 0;

 private:
  friend class Rigidbody2D;
  friend class Physics2D;
  void Attach();
  void Detach();
  void Unpark();
  Rigidbody2D* FindRigidbody() const;

  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static body when no rigidbody is found
  int32_t ownSlot_ = -1;
  bool attached_ = false;
  bool parked_ = false;  // switched off: the own body is kept out of the simulation
};

class BoxCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<BoxCollider2D>& t);
  Vec2 size{100, 100};

 protected:
  const b2Shape* BuildShape(const Affine2& toBody, float invPpu, ShapeBuild& out) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<CircleCollider2D>& t);
  float radius = 50;

 protected:
  const b2Shape* BuildShape(const Affine2& toBody, float invPpu, ShapeBuild& out) const override;
};

/// A convex polygon of 3 to 8 points.
class PolygonCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<PolygonCollider2D>& t);
  std::vector<Vec2> points;

 protected:
  const b2Shape* BuildShape(const Affine2& toBody, float invPpu, ShapeBuild& out) const override;
};

/// A line through two or more points (a Box2D chain with more than two); `loop` closes it.
class EdgeCollider2D : public Collider2D {
 public:
  static void Reflect(TypeBuilder<EdgeCollider2D>& t);
  std::vector<Vec2> points;
  bool loop = false;

 protected:
  const b2Shape* BuildShape(const Affine2& toBody, float invPpu, ShapeBuild& out) const override;
};

}  // namespace engine
