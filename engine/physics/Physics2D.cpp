/*
 * Runs the Box2D world behind an interface in pixels. A slot ties each body to a Transform: Step
 * pushes transforms that code moved into their bodies, advances the world, then writes moving
 * bodies back. Contacts are recorded as collider ids, and DispatchContacts later resolves them and
 * calls the components' hooks, so handlers run outside the step. Collision rules live in masks_,
 * which the contact filter reads directly, while ray and overlap queries take a layer mask of
 * their own. What is destroyed while the world is locked loses its id at once and is freed by
 * FlushDeferred.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLog.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

// The latest instance built; its destructor puts back the one before it.
Physics2D* gCurrent = nullptr;

static_assert(sizeof(uintptr_t) >= sizeof(uint64_t), "fixture user data holds a packed ObjectId");

// The low 32 bits are the id's first part, the high 32 its second: 0x0000000200000005 gives {5,
// 2}.
ObjectId Unpack(uintptr_t v) {
  return {static_cast<uint32_t>(v & 0xFFFFFFFFu), static_cast<uint32_t>(uint64_t(v) >> 32)};
}

ObjectId ColliderIdOf(b2Fixture* f) { return Unpack(f->GetUserData().pointer); }

// User data of 0 marks a fixture waiting to be destroyed. Callers test the result, as an id may
// also no longer resolve.
Collider2D* ColliderOf(b2Fixture* f) {
  uintptr_t v = f->GetUserData().pointer;
  return v ? static_cast<Collider2D*>(Object::Resolve(Unpack(v))) : nullptr;
}

// The fixture's layer index lives in its category bits (Box2D's 16 filter bits cannot hold 32
// layers as bits); the contact filter below reads the collision matrix instead.
int LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits; }

// Holds ids and copied geometry because the collider or contact may be gone by delivery. Points
// and velocities are still in metres.
struct ContactEvent {
  ObjectId a, b;
  bool begin = false;
  bool trigger = false;
  int pointCount = 0;
  b2Vec2 points[b2_maxManifoldPoints];
  b2Vec2 normal{0, 0};
  b2Vec2 velocityA{0, 0}, velocityB{0, 0};
};

// Compares exactly, since the slightest change of a parent must renew the inverse cached in Step.
bool SameAffine(const Affine2& x, const Affine2& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Stops an exception at the component that threw it, so the object's other components and the rest
// of the batch still get their calls.
template <class Fn, class Arg>
void SafeHook(Component* c, Fn fn, Arg arg, const char* what) {
  try {
    (c->*fn)(arg);
  } catch (const std::exception& e) {
    spdlog::error("[Physics2D] {} of '{}' threw: {}", what, c->gameObject()->Name(), e.what());
  } catch (...) {
    spdlog::error("[Physics2D] {} of '{}' threw", what, c->gameObject()->Name());
  }
}

}  // namespace

// Whether a component of the fixture's object may answer the hook: the same test Deliver makes
// before calling anything, plus the object's hook bits. Nothing runs game code inside the step, so
// what is true here still holds when the events go out.
namespace {
bool Heard(b2Fixture* f, uint8_t hook) {
  const Collider2D* c = ColliderOf(f);
  if (!c || c->IsDestroyed()) return false;
  const GameObject* go = c->gameObject();
  return go && !go->IsDestroyed() && (go->hooksSeen() & hook);
}
}  // namespace

// Records begin/end events by collider id only, for pairs where a component of either object
// answers them; nothing runs game code inside the step.
class ContactRecorder final : public b2ContactListener {
 public:
  std::vector<ContactEvent> events;

  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }

 private:
  void Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->GetUserData().pointer || !fb->GetUserData().pointer) return;
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    // Most pairs (a pile of bodies touching each other) have nobody listening on either side.
    const uint8_t hook = trigger ? kHookTrigger : kHookCollision;
    // One listening side is enough to keep the event; Deliver then serves both.
    if (!Heard(fa, hook) && !Heard(fb, hook)) return;
    ContactEvent& e = events.emplace_back();
    e.a = ColliderIdOf(fa);
    e.b = ColliderIdOf(fb);
    e.begin = begin;
    e.trigger = trigger;
    // Exits and triggers keep zero points, normal and velocities; Box2D computes no manifold for
    // sensors.
    if (begin && !e.trigger) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      e.pointCount = contact->GetManifold()->pointCount;
      for (int i = 0; i < e.pointCount; ++i) e.points[i] = wm.points[i];
      e.normal = wm.normal;
      // BeginContact comes before this contact is solved, so these are approach velocities. They
      // belong to the centre of mass and leave out spin.
      e.velocityA = fa->GetBody()->GetLinearVelocity();
      e.velocityB = fb->GetBody()->GetLinearVelocity();
    }
  }
};

// Refers to the mask table of Physics2D without copying it, so an edit there counts from the next
// pair tested.
class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const std::array<uint32_t, Physics2D::kLayerCount>& masks) : masks_(masks) {}
  // Layers 3 and 5 collide when bit 5 of masks_[3] is set. One row is enough because
  // SetLayerCollision keeps the table symmetric.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return (masks_[LayerOf(a)] >> LayerOf(b)) & 1u; }

 private:
  const std::array<uint32_t, Physics2D::kLayerCount>& masks_;
};

struct Physics2D::Impl {
  explicit Impl(const std::array<uint32_t, kLayerCount>& masks) : filter(masks) {}
  ContactRecorder recorder;
  LayerFilter filter;
  std::vector<ContactEvent> dispatching;
  std::vector<b2Fixture*> pendingFixtures;
  std::vector<b2Body*> pendingBodies;
};

Physics2D::Physics2D() : previous_(gCurrent) {
  masks_.fill(kAllLayers);
  layerNames_[0] = "Default";
  world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  impl_ = std::make_unique<Impl>(masks_);
  impl_->recorder.events.reserve(256);
  impl_->dispatching.reserve(256);
  slots_.reserve(1024);
  // The world keeps plain pointers to the listener and the filter, so impl_ must exist by now and
  // last as long as the world can call them.
  world_->SetContactListener(&impl_->recorder);
  world_->SetContactFilter(&impl_->filter);
  gCurrent = this;
}

Physics2D::~Physics2D() {
  // Bodies left by components that were never disabled go with the world.
  world_->SetContactListener(nullptr);
  world_.reset();
  if (gCurrent == this) gCurrent = previous_;
}

Physics2D* Physics2D::Current() { return gCurrent; }

// Gravity is in metres per second squared, with no pixel conversion, unlike the positions in this
// class.
Vec2 Physics2D::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

void Physics2D::SetPixelsPerUnit(float ppu) {
  static bool warned = false;
  // Existing bodies and shapes were converted with the old scale, so it is frozen once there is a
  // body, even a parked one. The negated test also refuses NaN.
  if (!(ppu > 0) || world_->GetBodyCount() > 0) {
    WarnOnce(warned, "[Physics2D] pixels per unit must be positive and set before any body exists");
    return;
  }
  pixelsPerUnit_ = ppu;
  invPixelsPerUnit_ = 1.0f / ppu;
}

// ---- step and sync ----

void Physics2D::Step(float dt) {
  // A zero, negative or NaN dt returns before any syncing, so moved transforms wait for the next
  // real step.
  if (!(dt > 0)) return;
  const float inv = invPixelsPerUnit_;
  // Bodies whose transforms code moved since the last sync follow them (teleport).
  for (BodySlot& s : slots_) {
    const Transform& t = *s.transform;
    // A root's local values are its world values. Others are compared in world space, so a moved
    // parent moves the body as well.
    const bool root = t.parent() == nullptr;
    const Vec2 p = root ? t.localPosition() : t.position();
    const float r = root ? t.localRotation() : t.rotation();
    // An exact test works because the last values are what the transform itself reported. Static
    // bodies have slots too and follow their objects here.
    if (p.x != s.lastPosition.x || p.y != s.lastPosition.y || r != s.lastRotation) {
      // The body keeps its velocity. At 100 pixels per unit, (200, 50) goes in as (2, 0.5).
      s.body->SetTransform({p.x * inv, p.y * inv}, r * kDeg2Rad);
      s.body->SetAwake(true);
      s.lastPosition = p;
      s.lastRotation = r;
    }
  }

  world_->Step(dt, velocityIterations, positionIterations);
  // The world is unlocked again here. Queued bodies lost their slots in DestroyBody, so the loop
  // below does not meet them.
  FlushDeferred();

  const float ppu = pixelsPerUnit_;
  // Bodies under one parent (a stream's pool holds hundreds) share its inverse and rotation, worked
  // out again only when the parent or its world changes. The values are the ones SetPosition,
  // SetRotation, position() and rotation() compute, so what the transform reports is unchanged.
  const Transform* parent = nullptr;
  Affine2 parentWorld, parentInverse;
  float parentRotation = 0;
  for (BodySlot& s : slots_) {
    // Bodies created with moves false take their place from the transform and do not write it.
    if (!s.moves) continue;
    b2Body* b = s.body;
    // Ends a velocity meant for one step. Handled ahead of the awake test, so a body that fell
    // asleep has its flag cleared too.
    if (s.stopAfterStep) {
      b->SetLinearVelocity(b2Vec2_zero);
      s.stopAfterStep = false;
    }
    if (!b->IsAwake()) continue;
    const b2Vec2& bp = b->GetPosition();
    const Vec2 p{bp.x * ppu, bp.y * ppu};
    // Box2D does not wrap angles: two full turns read 720 degrees, not 0.
    const float r = b->GetAngle() * kRad2Deg;
    Transform& t = *s.transform;
    if (t.parent() == nullptr) {
      t.SetLocalPosition(p);
      t.SetLocalRotation(r);
      s.lastPosition = p;
      s.lastRotation = r;
    } else {
      const Transform* pt = t.parent();
      const Affine2& pw = pt->LocalToWorld();
      const float pr = pt->rotation();
      // The pointer alone is not enough, because the parent may itself be a body that this loop
      // moved since the last child.
      if (pt != parent || !SameAffine(pw, parentWorld) || pr != parentRotation) {
        parent = pt;
        parentWorld = pw;
        parentInverse = pw.Inverse();
        parentRotation = pr;
      }
      t.SetLocalPosition(parentInverse.Apply(p));
      // A body at 90 degrees under a parent at 30 gets a local 60, and the cache below holds 90.
      t.SetLocalRotation(r - parentRotation);
      // Cache what the transform reports, so rounding through the parents is not seen as a move.
      s.lastPosition = parentWorld.Apply(t.localPosition());
      s.lastRotation = parentRotation + t.localRotation();
    }
  }
}

bool Physics2D::continuousPhysics() const { return world_->GetContinuousPhysics(); }
void Physics2D::SetContinuousPhysics(bool on) { world_->SetContinuousPhysics(on); }

// Parked colliders keep their slot but have a disabled body, so they are not counted.
size_t Physics2D::BodyCount() const {
  size_t n = 0;
  for (const BodySlot& s : slots_) n += s.body->IsEnabled() ? 1 : 0;
  return n;
}

// Fixtures go first: f->GetBody() must still be alive, and destroying a body frees whatever
// fixtures it has left.
void Physics2D::FlushDeferred() {
  for (b2Fixture* f : impl_->pendingFixtures) f->GetBody()->DestroyFixture(f);
  impl_->pendingFixtures.clear();
  for (b2Body* b : impl_->pendingBodies) world_->DestroyBody(b);
  impl_->pendingBodies.clear();
}

// The address of handle is stored and written again whenever the slot moves, so it and the
// transform must stay in place until DestroyBody. During a step the result is nullptr and *handle
// is untouched.
b2Body* Physics2D::CreateBody(const b2BodyDef& def, Transform* transform, int32_t* handle, bool moves) {
  static bool warned = false;
  if (world_->IsLocked()) {
    WarnOnce(warned, "[Physics2D] bodies cannot be created during the step");
    return nullptr;
  }
  b2Body* body = world_->CreateBody(&def);
  BodySlot& s = slots_.emplace_back();
  s.body = body;
  s.transform = transform;
  s.handle = handle;
  s.moves = moves;
  const bool root = transform->parent() == nullptr;
  // Starting from the current pose keeps the next Step from taking the new body for a moved one.
  s.lastPosition = root ? transform->localPosition() : transform->position();
  s.lastRotation = root ? transform->localRotation() : transform->rotation();
  *handle = static_cast<int32_t>(slots_.size() - 1);
  return body;
}

void Physics2D::DestroyBody(b2Body* body, int32_t* handle) {
  if (!body) return;
  // Swap and pop: with slots 0, 1 and 2, removing 0 moves slot 2 into its place and writes 0 to
  // that owner's handle. A negative handle has no slot.
  if (*handle >= 0) {
    size_t i = static_cast<size_t>(*handle);
    if (i + 1 != slots_.size()) {
      slots_[i] = slots_.back();
      *slots_[i].handle = static_cast<int32_t>(i);
    }
    slots_.pop_back();
    *handle = -1;
  }
  if (world_->IsLocked()) {
    // Box2D cannot destroy anything now, so the fixtures lose their ids at once; contact recording
    // and queries skip a fixture whose user data is 0.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
    impl_->pendingBodies.push_back(body);
  } else {
    world_->DestroyBody(body);  // reports EndContact for its touching contacts
  }
}

void Physics2D::DestroyFixture(b2Fixture* fixture) {
  if (!fixture) return;
  if (world_->IsLocked()) {
    fixture->GetUserData().pointer = 0;
    impl_->pendingFixtures.push_back(fixture);
  } else {
    // Ends its touching contacts on the spot; the exit events wait in the recorder for
    // DispatchContacts.
    fixture->GetBody()->DestroyFixture(fixture);
  }
}

// ---- contacts ----

namespace {

// Serves one side of an event; DispatchContacts calls it again with the roles swapped. self is
// tested on each call, so a collider destroyed by the first side's handlers gets nothing.
void Deliver(Collider2D* self, Collider2D* other, ObjectId otherId, const ContactEvent& e, bool selfIsB, float ppu) {
  if (!self || self->IsDestroyed()) return;
  GameObject* go = self->gameObject();
  if (!go || go->IsDestroyed()) return;
  const auto& comps = go->components();
  if (e.trigger) {
    auto fn = e.begin ? &Component::OnTriggerEnter2D : &Component::OnTriggerExit2D;
    const char* what = e.begin ? "OnTriggerEnter2D" : "OnTriggerExit2D";
    // Handlers may add components (the list may grow); only the ones there now are called.
    for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i)
      if (Component* c = comps[i].get(); !c->IsDestroyed()) SafeHook(c, fn, other, what);
    return;
  }
  Collision2D col;
  col.collider = other;
  col.rigidbody = other ? other->attachedRigidbody() : nullptr;
  col.thisCollider = self;
  col.colliderId = otherId;
  if (e.begin) {
    col.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) col.contacts[i] = {e.points[i].x * ppu, e.points[i].y * ppu};
    // The hook gets the normal from the other collider towards self. With A lying on B, Box2D
    // gives (0, -1): A receives (0, 1) and B receives (0, -1).
    const float s = selfIsB ? 1.0f : -1.0f;  // Box2D's normal points from A to B
    col.normal = {e.normal.x * s, e.normal.y * s};
    // With A at 3 and B at -1 metres per second along x, A is told 4 and B is told -4, before
    // scaling to pixels.
    const b2Vec2 rel = selfIsB ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    col.relativeVelocity = {rel.x * ppu, rel.y * ppu};
  }
  auto fn = e.begin ? &Component::OnCollisionEnter2D : &Component::OnCollisionExit2D;
  const char* what = e.begin ? "OnCollisionEnter2D" : "OnCollisionExit2D";
  // Arg is spelled out as a reference; if deduced it would be a value, and col would be copied for
  // each call.
  for (size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i)
    if (Component* c = comps[i].get(); !c->IsDestroyed()) SafeHook<decltype(fn), const Collision2D&>(c, fn, col, what);
}

}  // namespace

void Physics2D::DispatchContacts() {
  auto& pending = impl_->recorder.events;
  auto& batch = impl_->dispatching;
  // Handlers that disable colliders produce exit events; those go out in the next round. Objects
  // destroyed by handlers are only freed at the sweep after this, so resolved pointers stay valid.
  for (int round = 0; round < 4 && !pending.empty(); ++round) {
    // Handlers can add events while the batch is read, which would invalidate a loop over the same
    // vector. Events left after four rounds wait for the next call, so handlers that keep
    // switching colliders cannot hold the loop.
    batch.swap(pending);
    for (const ContactEvent& e : batch) {
      auto* a = static_cast<Collider2D*>(Object::Resolve(e.a));
      auto* b = static_cast<Collider2D*>(Object::Resolve(e.b));
      Deliver(a, b, e.b, e, false, pixelsPerUnit_);
      Deliver(b, a, e.a, e, true, pixelsPerUnit_);
    }
    batch.clear();
  }
}

// ---- layers ----

void Physics2D::SetLayerName(int layer, std::string name) {
  static bool warned = false;
  if (layer < 0 || layer >= kLayerCount) return WarnOnce(warned, "[Physics2D] layer {} out of range", layer);
  layerNames_[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& Physics2D::LayerName(int layer) const {
  // Gives an out-of-range layer a string that outlives the call, as the result is a reference.
  static const std::string empty;
  return layer >= 0 && layer < kLayerCount ? layerNames_[static_cast<size_t>(layer)] : empty;
}

int Physics2D::NameToLayer(std::string_view name) const {
  // Unnamed layers hold an empty name, so an empty search would match one of them. If two layers
  // share a name, the lower index wins.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layerNames_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names) const {
  static bool warned = false;
  uint32_t m = 0;
  // Names on layers 0 and 3 give 1 | 8 = 9. An unknown name adds nothing, and a mask of 0 makes
  // queries find nothing.
  for (std::string_view n : names) {
    int l = NameToLayer(n);
    if (l < 0)
      WarnOnce(warned, "[Physics2D] unknown layer '{}'", n);
    else
      m |= 1u << l;
  }
  return m;
}

bool Physics2D::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  static bool warned = false;
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount)
    return WarnOnce(warned, "[Physics2D] layer pair ({}, {}) out of range", a, b);
  // Used on both rows, since the filter looks at the row of whichever fixture comes first. For (2,
  // 5) that is bit 5 of row 2 and bit 2 of row 5.
  auto set = [collide](uint32_t& m, int bit) { m = collide ? (m | (1u << bit)) : (m & ~(1u << bit)); };
  set(masks_[static_cast<size_t>(a)], b);
  set(masks_[static_cast<size_t>(b)], a);
  // Existing contacts passed under the old masks and are not tested again until their fixtures are
  // refiltered.
  RefreshFilters();
}

uint32_t Physics2D::CollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? masks_[static_cast<size_t>(layer)] : 0u;
}

void Physics2D::ApplyFilter(b2Fixture* f, int layer) const {
  b2Filter filter;
  // Stores the index itself: layer 5 is 5, not 1 << 5. LayerFilter does not read maskBits.
  filter.categoryBits = static_cast<uint16>(layer);
  filter.maskBits = 0xFFFF;
  f->SetFilterData(filter);  // also refilters the existing contacts
}

// Reads each object's layer anew, so it also picks up layers changed since the fixture was made.
void Physics2D::RefreshFilters() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = ColliderOf(f)) ApplyFilter(f, c->Layer());
}

// ---- queries ----

namespace {

bool Accepts(b2Fixture* f, uint32_t mask, bool triggers) {
  return f->GetUserData().pointer && ((mask >> LayerOf(f)) & 1u) && (triggers || !f->IsSensor());
}

// Box2D reports hits in no set order and obeys the return value: -1 ignores the fixture, 1 goes on
// with the full ray, a fraction cuts the ray there. mask, triggers and all have no defaults and
// must be set before the cast, as must out when all is true.
struct RayCollector final : b2RayCastCallback {
  uint32_t mask;
  bool triggers;
  bool all;
  std::vector<RaycastHit2D>* out = nullptr;
  RaycastHit2D best;
  // Fractions run from 0 to 1, so the first hit beats 2.
  float bestFraction = 2;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Accepts(f, mask, triggers)) return -1;
    Collider2D* c = ColliderOf(f);
    if (!c) return -1;
    RaycastHit2D h{c, {point.x, point.y}, {normal.x, normal.y}, fraction};  // scaled afterwards
    if (all) {
      out->push_back(h);
      return 1;
    }
    if (fraction < bestFraction) {
      best = h;
      bestFraction = fraction;
    }
    return fraction;
  }
};

template <class Test>
struct OverlapCollector final : b2QueryCallback {
  OverlapCollector(uint32_t m, bool t, std::vector<Collider2D*>& o, Test test) : mask(m), triggers(t), out(o), test(test) {}
  uint32_t mask;
  bool triggers;
  std::vector<Collider2D*>& out;
  Test test;
  bool ReportFixture(b2Fixture* f) override {
    // The query matches bounding boxes; test decides on the real shape. Returning true keeps the
    // query going.
    if (!Accepts(f, mask, triggers) || !test(f)) return true;
    Collider2D* c = ColliderOf(f);
    // A chain reports one proxy per segment; list its collider once.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return true;
  }
};

template <class Test>
int QueryBox(b2World& w, const b2AABB& box, uint32_t mask, bool triggers, std::vector<Collider2D*>& out, Test test) {
  out.clear();
  OverlapCollector<Test> cb(mask, triggers, out, test);
  w.QueryAABB(&cb, box);
  return static_cast<int>(out.size());
}

// A chain has one child per segment, hence the loop; shape itself is tested as child 0, so it must
// have a single child, like a circle or polygon. Radii count, so boxes within Box2D's polygon skin
// of each other already overlap.
bool ShapeOverlaps(const b2Shape& shape, const b2Transform& xf, const b2Fixture* f) {
  const b2Shape* other = f->GetShape();
  const b2Transform& bx = f->GetBody()->GetTransform();
  for (int32 i = 0, n = other->GetChildCount(); i < n; ++i)
    if (b2TestOverlap(&shape, 0, other, i, xf, bx)) return true;
  return false;
}

// Stops at the first solid fixture of a dynamic body whose shape overlaps.
struct DynamicOverlapFinder final : b2QueryCallback {
  // Keeps references to the shape and transform, which must live until the query ends.
  DynamicOverlapFinder(uint32_t m, const b2Shape& s, const b2Transform& x) : mask(m), shape(s), xf(x) {}
  uint32_t mask;
  const b2Shape& shape;
  const b2Transform& xf;
  bool found = false;
  bool ReportFixture(b2Fixture* f) override {
    if (f->GetBody()->GetType() != b2_dynamicBody || !Accepts(f, mask, false)) return true;
    found = ShapeOverlaps(shape, xf, f);
    // False ends the query, so a later fixture cannot reset found.
    return !found;
  }
};

}  // namespace

// Finds the nearest hit. The direction's length does not matter: (2, 0) reaches as far as (1, 0).
// A circle or polygon that the ray starts inside is not hit.
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
  static bool warned = false;
  Vec2 dir = direction.Normalized();
  if (!(distance > 0) || dir.SqrLength() == 0) {
    WarnOnce(warned, "[Physics2D] Raycast needs a direction and a positive distance");
    return {};
  }
  RayCollector cb;
  cb.mask = layerMask;
  cb.triggers = queriesHitTriggers;
  cb.all = false;
  const Vec2 a = PixelsToUnits(origin), b = PixelsToUnits(origin + dir * distance);
  world_->RayCast(&cb, {a.x, a.y}, {b.x, b.y});
  if (!cb.best) return {};
  RaycastHit2D h = cb.best;
  h.point = UnitsToPixels(h.point);
  // A fraction of 0.5 on a 300 pixel ray is 150 pixels. The normal is a unit direction and needs
  // no scaling.
  h.distance = cb.bestFraction * distance;
  return h;
}

// Each chain segment is a hit of its own, so one EdgeCollider2D can appear several times, unlike
// in the overlap lists.
int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::vector<RaycastHit2D>& out,
                          uint32_t layerMask) const {
  static bool warned = false;
  out.clear();
  Vec2 dir = direction.Normalized();
  if (!(distance > 0) || dir.SqrLength() == 0) {
    WarnOnce(warned, "[Physics2D] RaycastAll needs a direction and a positive distance");
    return 0;
  }
  RayCollector cb;
  cb.mask = layerMask;
  cb.triggers = queriesHitTriggers;
  cb.all = true;
  cb.out = &out;
  const Vec2 a = PixelsToUnits(origin), b = PixelsToUnits(origin + dir * distance);
  world_->RayCast(&cb, {a.x, a.y}, {b.x, b.y});
  for (RaycastHit2D& h : out) {
    h.point = UnitsToPixels(h.point);
    h.distance *= distance;  // held the fraction until here
  }
  // Hits arrive in the order of Box2D's tree, not by distance.
  std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.distance < y.distance; });
  return static_cast<int>(out.size());
}

int Physics2D::OverlapPoint(Vec2 point, std::vector<Collider2D*>& out, uint32_t layerMask) const {
  const Vec2 p = PixelsToUnits(point);
  const b2Vec2 bp{p.x, p.y};
  b2AABB box;
  // A tiny box finds the candidates and TestPoint decides. Edge and chain shapes contain no point,
  // so they are not listed.
  box.lowerBound = bp - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = bp + b2Vec2(b2_epsilon, b2_epsilon);
  return QueryBox(*world_, box, layerMask, queriesHitTriggers, out, [bp](const b2Fixture* f) { return f->TestPoint(bp); });
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) const {
  // One list per thread, reused between calls. Where colliders overlap, the result is the one the
  // query met first, not the topmost.
  thread_local std::vector<Collider2D*> found;
  return OverlapPoint(point, found, layerMask) > 0 ? found.front() : nullptr;
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& out, uint32_t layerMask) const {
  static bool warned = false;
  if (!(radius > 0)) {
    out.clear();
    WarnOnce(warned, "[Physics2D] OverlapCircle needs a positive radius");
    return 0;
  }
  b2CircleShape circle;
  circle.m_radius = PixelsToUnits(radius);
  b2Transform xf;
  const Vec2 c = PixelsToUnits(center);
  // The circle is centred on its own origin; xf carries it to the query position.
  xf.Set({c.x, c.y}, 0);
  b2AABB box;
  circle.ComputeAABB(&box, xf, 0);
  return QueryBox(*world_, box, layerMask, queriesHitTriggers, out,
                  [&](const b2Fixture* f) { return ShapeOverlaps(circle, xf, f); });
}

int Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDeg, std::vector<Collider2D*>& out, uint32_t layerMask) const {
  static bool warned = false;
  // SetAsBox takes half extents: 200 by 100 pixels at 100 pixels per unit is (1, 0.5). A negative
  // size is refused, while BoxCollider2D uses its absolute value.
  const Vec2 half = PixelsToUnits(size) * 0.5f;
  if (!(half.x > 0) || !(half.y > 0)) {
    out.clear();
    WarnOnce(warned, "[Physics2D] OverlapBox needs a positive size");
    return 0;
  }
  b2PolygonShape poly;
  poly.SetAsBox(half.x, half.y);
  b2Transform xf;
  const Vec2 c = PixelsToUnits(center);
  xf.Set({c.x, c.y}, angleDeg * kDeg2Rad);
  b2AABB box;
  // Bounds of the rotated box, so its corners are covered at any angle.
  poly.ComputeAABB(&box, xf, 0);
  return QueryBox(*world_, box, layerMask, queriesHitTriggers, out,
                  [&](const b2Fixture* f) { return ShapeOverlaps(poly, xf, f); });
}

// Answers yes or no for dynamic bodies, sleeping ones included. Triggers are skipped whatever
// queriesHitTriggers says, and a size that is not positive gives false without a warning.
bool Physics2D::OverlapsDynamicBody(Vec2 center, Vec2 size, float angleDeg, uint32_t layerMask) const {
  const Vec2 half = PixelsToUnits(size) * 0.5f;
  if (!(half.x > 0) || !(half.y > 0)) return false;
  b2PolygonShape poly;
  poly.SetAsBox(half.x, half.y);
  b2Transform xf;
  const Vec2 c = PixelsToUnits(center);
  xf.Set({c.x, c.y}, angleDeg * kDeg2Rad);
  b2AABB box;
  poly.ComputeAABB(&box, xf, 0);
  DynamicOverlapFinder finder(layerMask, poly, xf);
  world_->QueryAABB(&finder, box);
  return finder.found;
}

}  // namespace engine
