/*
 * Turns collider fields into Box2D fixtures and ties them to the object's life. Enabling runs
 * Attach, which picks a body (a Rigidbody2D's or a new static one), asks the subclass's BuildShape
 * for geometry in body metres and creates the fixture. Detach undoes all of it for disabling,
 * destruction and Rebuild, except that a collider on its own static body is parked on disable and
 * brought back by Unpark. attached_ makes a repeated Attach or Detach do nothing. The fixture
 * carries the collider's packed id, through which Physics2D finds it again.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"

namespace engine {

// Room for whichever shape a collider builds; Box2D copies it into the fixture.
struct ShapeBuild {
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2EdgeShape edge;
  b2ChainShape chain;
};

namespace {
// Applies the matrix, then scales to metres. With an identity matrix and 100 pixels per unit, (50,
// 20) becomes (0.5, 0.2).
b2Vec2 ToBody(const Affine2& m, Vec2 p, float invPpu) {
  const Vec2 q = m.Apply(p);
  return {q.x * invPpu, q.y * invPpu};
}
float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

// ---- Collider2D ----

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
  t.Field("isTrigger", &Collider2D::isTrigger)
      .Field("friction", &Collider2D::friction)
      .Field("restitution", &Collider2D::restitution)
      .Field("density", &Collider2D::density)
      .Field("offset", &Collider2D::offset);
  // A live fixture keeps the values it was created with, so a written field takes effect once
  // Rebuild runs.
  t.Method("Rebuild", &Collider2D::Rebuild);
}

Collider2D::~Collider2D() {
  if (attached_) Detach();
}

int Collider2D::Layer() const {
  static bool warned = false;
  // Without an object the layer is 0, which is in range, so the warning below is reached only with
  // an object to name.
  const int l = gameObject() ? gameObject()->layer : 0;
  if (l >= 0 && l < Physics2D::kLayerCount) return l;
  WarnOnce(warned, "[Collider2D] layer {} of '{}' is out of range; using 0", l, gameObject()->Name());
  return 0;
}

// Takes the first Rigidbody2D that has a body, starting at this object; one whose body_ is null is
// passed over and the search goes on upwards.
Rigidbody2D* Collider2D::FindRigidbody() const {
  // Rigidbody2D is final, so its exact type says it: colliders look this up at every switch on,
  // and a cast failing on every component up the chain cost more than the rest of the switch.
  for (const GameObject* o = gameObject(); o; o = o->parent())
    for (const auto& c : o->components())
      if (typeid(*c) == typeid(Rigidbody2D))
        if (auto* rb = static_cast<Rigidbody2D*>(c.get()); rb->body_) return rb;
  return nullptr;
}

void Collider2D::OnEnable() {
  if (parked_) return Unpark();
  Attach();
}

void Collider2D::OnDisable() {
  // A collider of its own static body only leaves the simulation; one on a rigidbody gives its
  // fixture back (the rigidbody's mass follows its colliders).
  Physics2D* p = Physics2D::Current();
  // Box2D forbids SetEnabled during a step, so a locked world goes to Detach, which can defer the
  // destruction. A collider without a fixture has no shape to keep.
  if (attached_ && ownBody_ && fixture_ && !parked_ && p && !p->box2d().IsLocked()) {
    ownBody_->SetEnabled(false);  // ends its contacts, which report their exits
    parked_ = true;
    return;
  }
  Detach();
}

void Collider2D::OnDestroy() { Detach(); }

void Collider2D::Unpark() {
  parked_ = false;
  Physics2D* p = Physics2D::Current();
  // A rigidbody may have appeared above it, or the object moved: the body follows before it is
  // simulated or queried again.
  if (!p || !ownBody_ || p->box2d().IsLocked() || FindRigidbody()) {
    Detach();
    Attach();
    return;
  }
  // A kept object may have been given a new id while parked: contacts and queries name it anew.
  if (fixture_) fixture_->GetUserData().pointer = static_cast<uintptr_t>(Id().Packed());
  Transform& t = transform();
  const Vec2 pos = p->PixelsToUnits(t.position());
  ownBody_->SetTransform({pos.x, pos.y}, t.rotation() * kDeg2Rad);
  // The same choice of local or world values as in Physics2D::Step, so the next step does not take
  // this for a move.
  p->Slot(ownSlot_).lastPosition = t.parent() ? t.position() : t.localPosition();
  p->Slot(ownSlot_).lastRotation = t.parent() ? t.rotation() : t.localRotation();
  // Enabled last, so the body enters the broad phase at its new place.
  ownBody_->SetEnabled(true);
}

void Collider2D::RefreshLayer() {
  Physics2D* p = Physics2D::Current();
  if (fixture_ && p) p->ApplyFilter(fixture_, Layer());
}

void Collider2D::Rebuild() {
  if (!attached_) return;
  // Read before Detach, which clears parked_.
  const bool wasParked = parked_;
  Detach();
  if (!wasParked) Attach();  // a switched-off collider is built afresh when switched on
}

void Collider2D::Attach() {
  static bool warned = false;
  Physics2D* p = Physics2D::Current();
  if (!p) return WarnOnce(warned, "[Collider2D] no physics world; '{}' stays without a shape", gameObject()->Name());
  if (attached_) return;
  Transform& t = transform();
  b2Body* body = nullptr;
  Affine2 bodyFrame;
  rigidbody_ = FindRigidbody();
  if (rigidbody_) {
    body = rigidbody_->body_;
    const Transform& bt = rigidbody_->transform();
    // Scale is 1 because a Box2D body has none; the object's scale stays in the matrix given to
    // BuildShape and ends up in the vertices.
    bodyFrame = Affine2::TRS(bt.position(), bt.rotation(), {1, 1});
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    const Vec2 pos = p->PixelsToUnits(t.position());
    def.position.Set(pos.x, pos.y);
    def.angle = t.rotation() * kDeg2Rad;
    ownBody_ = p->CreateBody(def, &t, &ownSlot_, false);
    if (!ownBody_) return;
    body = ownBody_;
    bodyFrame = Affine2::TRS(t.position(), t.rotation(), {1, 1});
  }
  // Set before the shape is built, so Detach also gives back the own body or list entry of a
  // collider whose shape was refused.
  attached_ = true;
  if (rigidbody_) rigidbody_->colliders_.push_back(this);

  ShapeBuild sb;
  const b2Shape* shape = BuildShape(bodyFrame.Inverse() * t.LocalToWorld(), 1.0f / p->pixelsPerUnit(), sb);
  if (!shape) return;  // logged by the shape; stays attached so Rebuild() can retry
  b2FixtureDef fd;
  fd.shape = shape;
  fd.friction = friction;
  fd.restitution = restitution;
  fd.density = density;
  fd.isSensor = isTrigger;
  fd.userData.pointer = static_cast<uintptr_t>(Id().Packed());
  fd.filter.categoryBits = static_cast<uint16>(Layer());
  fd.filter.maskBits = 0xFFFF;
  fixture_ = body->CreateFixture(&fd);
  if (rigidbody_) rigidbody_->ApplyMass();
}

// The fixture goes before the own body, since destroying a body frees its fixtures and would leave
// fixture_ dangling. With no current Physics2D the pointers are just dropped.
void Collider2D::Detach() {
  if (!attached_) return;
  attached_ = false;
  parked_ = false;
  Physics2D* p = Physics2D::Current();
  if (fixture_ && p) p->DestroyFixture(fixture_);
  fixture_ = nullptr;
  if (rigidbody_) {
    auto& list = rigidbody_->colliders_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    rigidbody_->ApplyMass();
    rigidbody_ = nullptr;
  }
  if (ownBody_ && p) p->DestroyBody(ownBody_, &ownSlot_);
  ownBody_ = nullptr;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  const Physics2D* p = Physics2D::Current();
  // A parked fixture keeps its geometry and TestPoint would still answer from it. Edge and chain
  // shapes enclose nothing, so an EdgeCollider2D gives false.
  if (!fixture_ || parked_ || !p) return false;
  const Vec2 u = p->PixelsToUnits(worldPoint);
  return fixture_->TestPoint({u.x, u.y});
}

// ---- shapes ----

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) { t.Base<Collider2D>().Field("size", &BoxCollider2D::size); }

const b2Shape* BoxCollider2D::BuildShape(const Affine2& m, float inv, ShapeBuild& out) const {
  static bool warned = false;
  // Column lengths give the scale whatever the rotation: width 100 at scale 2 and 100 pixels per
  // unit makes a half width of 1. Skew is not kept; the box takes the angle of the x axis.
  const float hx = std::fabs(size.x) * ColumnLength(m.a, m.b) * 0.5f * inv;
  const float hy = std::fabs(size.y) * ColumnLength(m.c, m.d) * 0.5f * inv;
  // Written as negations so that NaN is refused too.
  if (!(hx > b2_linearSlop) || !(hy > b2_linearSlop)) {
    WarnOnce(warned, "[BoxCollider2D] '{}' has a box too small to simulate", gameObject()->Name());
    return nullptr;
  }
  out.polygon.SetAsBox(hx, hy, ToBody(m, offset, inv), std::atan2(m.b, m.a));
  return &out.polygon;
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
  t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

const b2Shape* CircleCollider2D::BuildShape(const Affine2& m, float inv, ShapeBuild& out) const {
  static bool warned = false;
  // The larger axis scale wins, as the shape stays round: radius 50 at scale (2, 1) and 100 pixels
  // per unit gives 1.
  const float r = std::fabs(radius) * std::max(ColumnLength(m.a, m.b), ColumnLength(m.c, m.d)) * inv;
  if (!(r > b2_linearSlop)) {
    WarnOnce(warned, "[CircleCollider2D] '{}' has a radius too small to simulate", gameObject()->Name());
    return nullptr;
  }
  out.circle.m_p = ToBody(m, offset, inv);
  out.circle.m_radius = r;
  return &out.circle;
}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
  t.Base<Collider2D>().Field("points", &PolygonCollider2D::points);
}

const b2Shape* PolygonCollider2D::BuildShape(const Affine2& m, float inv, ShapeBuild& out) const {
  static bool warned = false;
  const int n = static_cast<int>(points.size());
  b2Vec2 v[b2_maxPolygonVertices];
  // Checked before the copy, because v has room for b2_maxPolygonVertices points.
  bool ok = n >= 3 && n <= b2_maxPolygonVertices;
  if (ok) {
    for (int i = 0; i < n; ++i) v[i] = ToBody(m, offset + points[static_cast<size_t>(i)], inv);
    // Box2D silently replaces a degenerate hull with a unit box; require some real area.
    float area2 = 0;
    // Twice the area of the largest triangle fanned from the first point; points on one line give
    // 0 and are refused.
    for (int i = 1; i + 1 < n; ++i) area2 = std::max(area2, std::fabs(b2Cross(v[i] - v[0], v[i + 1] - v[0])));
    ok = area2 > 4 * b2_linearSlop * b2_linearSlop;
  }
  if (!ok) {
    WarnOnce(warned, "[PolygonCollider2D] '{}' needs 3 to {} points enclosing an area", gameObject()->Name(),
             b2_maxPolygonVertices);
    return nullptr;
  }
  // Set takes the convex hull, so a dent in the outline is filled.
  out.polygon.Set(v, n);
  return &out.polygon;
}

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
  t.Base<Collider2D>().Field("points", &EdgeCollider2D::points).Field("loop", &EdgeCollider2D::loop);
}

const b2Shape* EdgeCollider2D::BuildShape(const Affine2& m, float inv, ShapeBuild& out) const {
  static bool warned = false;
  const size_t n = points.size();
  std::vector<b2Vec2> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = ToBody(m, offset + points[i], inv);
  bool ok = n >= (loop ? 3u : 2u);
  for (size_t i = 1; ok && i < n; ++i) ok = b2DistanceSquared(v[i - 1], v[i]) > b2_linearSlop * b2_linearSlop;
  // CreateLoop adds the closing segment itself, so repeating the first point at the end would make
  // it zero length and is refused.
  if (ok && loop) ok = b2DistanceSquared(v.front(), v.back()) > b2_linearSlop * b2_linearSlop;
  if (!ok) {
    WarnOnce(warned, "[EdgeCollider2D] '{}' needs at least {} distinct points", gameObject()->Name(), loop ? 3 : 2);
    return nullptr;
  }
  // A lone segment collides from both sides. Chain segments are one-sided, solid to the right of
  // the point order: (0, 0) to (1, 0) stops what comes from below.
  if (n == 2 && !loop) {
    out.edge.SetTwoSided(v[0], v[1]);
    return &out.edge;
  }
  if (loop) {
    out.chain.CreateLoop(v.data(), static_cast<int32>(n));
  } else {
    // Ghost vertices continue the end segments straight on.
    out.chain.CreateChain(v.data(), static_cast<int32>(n), v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
  }
  return &out.chain;
}

}  // namespace engine
