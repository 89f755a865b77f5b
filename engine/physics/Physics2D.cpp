#include "engine/physics/Physics2D.h"
namespace engine {
Physics2D::Physics2D() = default;
Physics2D::~Physics2D() = default;
void Physics2D::Step(float) {}
void Physics2D::DispatchContacts() {}
}  // namespace engine
