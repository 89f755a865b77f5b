#pragma once
// Rigidbody2D: puts its object under physics control. The body is created from the object's world
// transform when the component is enabled and destroyed when it is disabled; colliders on the
// object and on its children (down to the next rigidbody) attach to it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
template <class T>
class TypeBuilder;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
 public:
  // A pooled copy first switched on mid-level (a stream growing) finds room for its colliders.
  Rigidbody2D() { colliders_.reserve(kCollidersAhead); }
  ~Rigidbody2D() override;
  static void Reflect(TypeBuilder<Rigidbody2D>& t);

  // Settings; each applies at once to a live body.
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float v);
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float v);
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float v);
  bool fixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool v);
  bool bullet() const { return bullet_; }
  void SetBullet(bool v);
  /// Mass override in kg; 0 (default) uses the mass from the colliders' density.
  float massOverride() const { return massOverride_; }
  void SetMassOverride(float kg);

  /// Mass in kg (0 without a body).
  float mass() const;
  /// Linear velocity in pixels per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 pixelsPerSecond);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSecond);
  /// Body position in world pixels and rotation in degrees (as of the last step).
  Vec2 position() const;
  float rotation() const;

  /// Applies a force (kg·px/s²) at the centre of mass for the next step.
  void AddForce(Vec2 force);
  /// Applies an impulse (kg·px/s) at the centre of mass; changes velocity at once.
  void AddImpulse(Vec2 impulse);
  /// Applies a torque (kg·px²/s², counter-clockwise) for the next step.
  void AddTorque(float torque);
  /// Kinematic: moves to `worldPosition` during the next step, pushing what is in the way.
  /// Other types: teleports there.
  void MovePosition(Vec2 worldPosition);
  void WakeUp();
  bool IsAwake() const;

  /// The Box2D body while enabled, else nullptr.
  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  void ApplyMass();
  bool Live(const char* what) const;

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  float massOverride_ = 0;

  b2Body* body_ = nullptr;
  int32_t slot_ = -1;
  static constexpr size_t kCollidersAhead = 2;  // most bodies have one or two
  std::vector<Collider2D*> colliders_;  // attached while both are enabled
};

}  // namespace engine
