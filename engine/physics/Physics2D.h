#pragma once
// 2D physics over Box2D: one b2World, fixed steps, contacts collected during the step and
// dispatched after it.
namespace engine {
class Physics2D {
 public:
  Physics2D();
  ~Physics2D();
  /// Advances the simulation by `dt` seconds.
  void Step(float dt);
  /// Sends the contact and trigger callbacks collected during the last step.
  void DispatchContacts();
};
}  // namespace engine
