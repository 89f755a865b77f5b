/*
 * Ties a component's settings to a Box2D body that exists only while the component is enabled.
 * Each setting is stored in the component first and forwarded only if a body is there, so values
 * set while disabled are picked up when OnEnable fills the body definition. Calls that read or
 * change motion go through Live and do nothing, or return zero, without a body. Lengths are
 * converted between pixels and metres and angles between degrees and radians on the way in and
 * out. Enabling and disabling also hand colliders from one body to another, which fixes the order
 * of steps in both.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {
// Dynamic shares the default branch, so a value outside the three names also gives a dynamic body.
b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

// Properties go through the setters, so a reflected write reaches a live body too. "mass" is bound
// to the override, not to the mass() the body reports, so 0 there still means mass from density.
void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
  t.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
      .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
      .Property("linearDamping", &Rigidbody2D::linearDamping, &Rigidbody2D::SetLinearDamping)
      .Property("angularDamping", &Rigidbody2D::angularDamping, &Rigidbody2D::SetAngularDamping)
      .Property("fixedRotation", &Rigidbody2D::fixedRotation, &Rigidbody2D::SetFixedRotation)
      .Property("bullet", &Rigidbody2D::bullet, &Rigidbody2D::SetBullet)
      .Property("mass", &Rigidbody2D::massOverride, &Rigidbody2D::SetMassOverride);
  t.Method("WakeUp", &Rigidbody2D::WakeUp).Method("AddImpulse", &Rigidbody2D::AddImpulse).Method("SetVelocity", &Rigidbody2D::SetVelocity);
}

Rigidbody2D::~Rigidbody2D() {
  // Normally OnDisable has already released the body; this covers teardown without it.
  for (Collider2D* c : colliders_) c->rigidbody_ = nullptr;
  if (body_)
    if (Physics2D* p = Physics2D::Current()) p->DestroyBody(body_, &slot_);
}

// The flag is shared by all bodies and operations: the first misuse is logged and later ones just
// return false.
bool Rigidbody2D::Live(const char* what) const {
  static bool warned = false;
  if (body_) return true;
  WarnOnce(warned, "[Rigidbody2D] {} on '{}' without a body (component not enabled)", what,
           gameObject() ? gameObject()->Name() : "?");
  return false;
}

void Rigidbody2D::OnEnable() {
  static bool warned = false;
  Physics2D* p = Physics2D::Current();
  if (!p) return WarnOnce(warned, "[Rigidbody2D] no physics world; '{}' stays without a body", gameObject()->Name());
  // Enabling twice keeps the body that is already there.
  if (body_) return;
  Transform& t = transform();
  b2BodyDef def;
  def.type = ToBox2D(bodyType_);
  // At 100 pixels per unit, a transform at x = 250 puts the body at 2.5 m.
  const Vec2 pos = p->PixelsToUnits(t.position());
  def.position.Set(pos.x, pos.y);
  def.angle = t.rotation() * kDeg2Rad;
  def.gravityScale = gravityScale_;
  def.linearDamping = linearDamping_;
  def.angularDamping = angularDamping_;
  def.fixedRotation = fixedRotation_;
  def.bullet = bullet_;
  // The address of slot_ goes along because the world rewrites the index when slots shift on
  // removal.
  body_ = p->CreateBody(def, &t, &slot_, bodyType_ != RigidbodyType2D::Static);
  if (!body_) return;
  // Colliders already enabled here or below were on another body (their own static one, or a
  // rigidbody further up); the nearest rigidbody now is this one.
  // One list for every body switched on (a pooled stream switches them all the time); a body
  // enabled while the list is out gets a list of its own.
  thread_local std::vector<Collider2D*> spare;
  std::vector<Collider2D*> found = std::move(spare);
  found.clear();
  gameObject()->GetComponentsInChildren<Collider2D>(found);
  // Only attached colliders whose nearest rigidbody is this one move over; those below a nested
  // rigidbody stay with it.
  for (Collider2D* c : found)
    if (c->attached_ && c->rigidbody_ != this && c->FindRigidbody() == this) c->Rebuild();
  found.clear();
  // Keeps the larger buffer, as a nested enable may have returned one of its own meanwhile.
  if (found.capacity() > spare.capacity()) spare = std::move(found);
  // Comes last because Box2D recomputes mass as fixtures are added, which would overwrite an
  // override.
  ApplyMass();
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  Physics2D* p = Physics2D::Current();
  // The list is taken whole (detaching would only empty it) and its storage given back afterwards,
  // so a pooled body going off and on allocates nothing.
  std::vector<Collider2D*> moved;
  moved.swap(colliders_);
  // Detached while the body still exists, since destroying a Box2D body also frees its fixtures.
  for (Collider2D* c : moved) c->Detach();
  b2Body* b = body_;
  body_ = nullptr;
  if (p) p->DestroyBody(b, &slot_);
  // Colliders that stay enabled fall back to the next rigidbody up, or a static body.
  for (Collider2D* c : moved)
    if (c->IsActiveAndEnabled()) c->Attach();
  // If a collider attached to this component again, the list is in use and swapping would lose its
  // entries.
  if (colliders_.empty()) {
    moved.clear();
    colliders_.swap(moved);
  }
}

// Does nothing after an ordinary disable, because OnDisable returns when there is no body.
void Rigidbody2D::OnDestroy() { OnDisable(); }

void Rigidbody2D::ApplyMass() {
  if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
  // Written as a negation so that NaN, like 0, falls back to the mass from density.
  if (!(massOverride_ > 0)) {
    body_->ResetMassData();
    return;
  }
  b2MassData md;
  // Starts again from the fixtures' mass, so repeated calls do not scale an earlier override.
  body_->ResetMassData();
  body_->GetMassData(&md);
  // Keep the centre and the shape of the inertia; scale it to the new mass.
  const float c2 = b2Dot(md.center, md.center);
  // Box2D gives the inertia about the body origin, so the offset part is taken off before scaling
  // and added back for the new mass. With mass 2, I 3 and c2 1, the central part is 1; an override
  // of 6 gives k = 3 and I = 1 * 3 + 6 * 1 = 9.
  const float centralI = md.I - md.mass * c2;
  const float k = md.mass > 0 ? massOverride_ / md.mass : 0.0f;
  md.I = centralI * k + massOverride_ * c2;
  md.mass = massOverride_;
  body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));
  // A body turned static must no longer be written back to its transform after a step.
  if (Physics2D* p = Physics2D::Current(); p && slot_ >= 0) p->Slot(slot_).moves = type != RigidbodyType2D::Static;
  // Box2D resets the mass data when the type changes, so the override is applied again.
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float v) {
  gravityScale_ = v;
  if (body_) body_->SetGravityScale(v);
}

void Rigidbody2D::SetLinearDamping(float v) {
  linearDamping_ = v;
  if (body_) body_->SetLinearDamping(v);
}

void Rigidbody2D::SetAngularDamping(float v) {
  angularDamping_ = v;
  if (body_) body_->SetAngularDamping(v);
}

void Rigidbody2D::SetFixedRotation(bool v) {
  fixedRotation_ = v;
  if (body_) body_->SetFixedRotation(v);
}

void Rigidbody2D::SetBullet(bool v) {
  bullet_ = v;
  if (body_) body_->SetBullet(v);
}

void Rigidbody2D::SetMassOverride(float kg) {
  massOverride_ = std::max(0.0f, kg);
  ApplyMass();
}

float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : 0.0f; }

Vec2 Rigidbody2D::velocity() const {
  if (!Live("velocity")) return {};
  const b2Vec2 v = body_->GetLinearVelocity();
  return Physics2D::Current()->UnitsToPixels(Vec2{v.x, v.y});
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!Live("SetVelocity")) return;
  const Vec2 u = Physics2D::Current()->PixelsToUnits(v);
  body_->SetLinearVelocity({u.x, u.y});
}

float Rigidbody2D::angularVelocity() const {
  if (!Live("angularVelocity")) return 0;
  return body_->GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
  if (!Live("SetAngularVelocity")) return;
  body_->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

// Reads the body, not the transform, so a transform moved since the last step does not show here
// yet.
Vec2 Rigidbody2D::position() const {
  if (!Live("position")) return {};
  const b2Vec2& p = body_->GetPosition();
  return Physics2D::Current()->UnitsToPixels(Vec2{p.x, p.y});
}

float Rigidbody2D::rotation() const {
  if (!Live("rotation")) return 0;
  return body_->GetAngle() * kRad2Deg;
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (!Live("AddForce")) return;
  const Vec2 f = Physics2D::Current()->PixelsToUnits(force);
  body_->ApplyForceToCenter({f.x, f.y}, true);
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  if (!Live("AddImpulse")) return;
  const Vec2 j = Physics2D::Current()->PixelsToUnits(impulse);
  body_->ApplyLinearImpulseToCenter({j.x, j.y}, true);
}

// Torque holds pixels squared, hence two conversions: 20000 at 100 pixels per unit becomes 2 N·m.
void Rigidbody2D::AddTorque(float torque) {
  if (!Live("AddTorque")) return;
  const Physics2D* p = Physics2D::Current();
  body_->ApplyTorque(p->PixelsToUnits(p->PixelsToUnits(torque)), true);
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
  if (!Live("MovePosition")) return;
  Physics2D* p = Physics2D::Current();
  if (bodyType_ != RigidbodyType2D::Kinematic || slot_ < 0) {
    // The pre-step sync sees the moved transform and teleports the body.
    transform().SetPosition(worldPosition);
    return;
  }
  const float dt = Time::fixedDeltaTime();
  // Without a positive step length no velocity can be derived, and the request is dropped.
  if (!(dt > 0)) return;
  // The velocity that covers the distance in one fixed step: 10 px at 100 pixels per unit in 0.02
  // s is 0.1 / 0.02 = 5 m/s.
  const Vec2 v = p->PixelsToUnits(worldPosition - position()) / dt;
  body_->SetLinearVelocity({v.x, v.y});
  body_->SetAwake(true);
  // Without this mark the body would keep that velocity and run on past the target.
  p->Slot(slot_).stopAfterStep = true;
}

void Rigidbody2D::WakeUp() {
  if (Live("WakeUp")) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

}  // namespace engine
