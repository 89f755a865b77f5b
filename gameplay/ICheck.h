#pragma once
// The two views of a spawned object: what a goal gate counts (ICheck) and what a port moves
// (ITeleporter).
namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class ICheck {
 public:
  virtual ~ICheck() = default;
  virtual bool IsChecked() const = 0;
  virtual void SetIsChecked(bool value) = 0;
  /// Gives the object back to its pool.
  virtual void Return() = 0;
  /// The object's position and scale handle.
  virtual engine::Transform& Placement() = 0;
};

class ITeleporter {
 public:
  virtual ~ITeleporter() = default;
  virtual void SetIsTeleported(bool value) = 0;
  virtual bool IsTeleported() const = 0;
  virtual engine::GameObject* GameObj() = 0;
  virtual engine::Rigidbody2D* Rig() = 0;
};

}  // namespace game
