#pragma once
// What physics callbacks and queries hand to game code. All positions, normals and velocities are in
// world space, in pixels (the same space as transforms).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// Sent with OnCollisionEnter2D / OnCollisionExit2D to each component of both objects.
struct Collision2D {
  /// The other collider; nullptr when it was destroyed before the callback went out (exit only).
  Collider2D* collider = nullptr;
  /// The other collider's rigidbody, or nullptr for a collider on a static body of its own.
  Rigidbody2D* rigidbody = nullptr;
  /// This object's collider that was touched.
  Collider2D* thisCollider = nullptr;
  /// Id of the other collider, valid even once the collider is gone.
  ObjectId colliderId;
  /// Contact points in world pixels (0 to 2; always 0 on exit).
  int contactCount = 0;
  Vec2 contacts[2];
  /// Unit normal pointing from the other collider towards this one (zero on exit).
  Vec2 normal;
  /// This body's velocity minus the other's at the moment of contact, pixels per second.
  Vec2 relativeVelocity;
};

/// One ray cast result. Converts to false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;          // world pixels
  Vec2 normal;         // unit, world space
  float distance = 0;  // pixels from the ray's origin
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
