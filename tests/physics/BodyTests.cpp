#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"
#include "physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, FallsUnderGravityInPixelsAndRestsOnTheFloor) {
  Floor();
  GameObject* box = Box("Box", {0, 500});
  RunSeconds(0.3f);
  // Free fall so far, integrated per fixed step (semi-implicit Euler): after n steps of dt the drop
  // is g·dt²·n(n+1)/2 metres, times pixels per unit.
  const float dt = engine.time().fixedDeltaTime;
  const float n = std::round(static_cast<float>(engine.time().fixedTime) / dt);
  const float expectedY = 500 - 9.81f * dt * dt * n * (n + 1) / 2 * physics.pixelsPerUnit();
  EXPECT_NEAR(box->transform().position().y, expectedY, 0.1f);
  EXPECT_LT(box->GetComponent<Rigidbody2D>()->velocity().y, 0);

  RunSeconds(2);
  // Half its size above the floor's top, give or take the skin Box2D keeps around polygons.
  EXPECT_NEAR(box->transform().position().y, 50, kSkin);
  EXPECT_NEAR(box->transform().position().x, 0, 0.5f);
  EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, 0, 1);
}

struct ScaleCase {
  const char* name;
  Vec2 scale;
  bool circle;
  float restingY;  // centre height once resting on the floor
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaledShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledShapeTest, ObjectScaleSizesTheShape) {
  const ScaleCase& c = GetParam();
  Floor();
  GameObject* o = Spawn("Body", {0, 400}, [&](GameObject& g) {
    g.transform().SetLocalScale(c.scale);
    g.AddComponent<Rigidbody2D>()->SetFixedRotation(true);
    if (c.circle)
      g.AddComponent<CircleCollider2D>()->radius = 50;
    else
      g.AddComponent<BoxCollider2D>()->size = {100, 100};
  });
  RunSeconds(2.5f);
  EXPECT_NEAR(o->transform().position().y, c.restingY, kSkin);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScaledShapeTest,
                         ::testing::Values(ScaleCase{"box", {1, 1}, false, 50}, ScaleCase{"tallBox", {1, 2}, false, 100},
                                           ScaleCase{"circle", {1, 1}, true, 50},
                                           ScaleCase{"bigCircle", {1.5f, 1.5f}, true, 75}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ChildColliderJoinsTheParentBodyWhateverTheOrder) {
  Floor();
  // The collider is added before the rigidbody on one object and sits on a child of the other.
  GameObject* sameObject = Spawn("Same", {-500, 300}, [](GameObject& g) {
    g.AddComponent<BoxCollider2D>();
    g.AddComponent<Rigidbody2D>();
  });
  GameObject* parent = Spawn("Parent", {500, 300}, [](GameObject& g) {
    g.AddComponent<Rigidbody2D>()->SetFixedRotation(true);
    GameObject* foot = g.CreateChild("Foot");
    foot->transform().SetLocalPosition({0, -100});
    foot->AddComponent<BoxCollider2D>();
  });
  EXPECT_EQ(physics.BodyCount(), 3u);  // floor + two rigidbodies, no stray static bodies
  auto* sameRb = sameObject->GetComponent<Rigidbody2D>();
  EXPECT_EQ(sameObject->GetComponent<BoxCollider2D>()->attachedRigidbody(), sameRb);
  EXPECT_EQ(parent->Find("Foot")->GetComponent<BoxCollider2D>()->attachedRigidbody(), parent->GetComponent<Rigidbody2D>());

  RunSeconds(2);
  EXPECT_NEAR(sameObject->transform().position().y, 50, kSkin);
  EXPECT_NEAR(parent->transform().position().y, 150, kSkin);  // the foot rests on the floor
  EXPECT_NEAR(parent->Find("Foot")->transform().position().y, 50, kSkin);

  // Without its rigidbody the collider stays where it is, on a static body of its own.
  sameRb->SetEnabled(false);
  EXPECT_EQ(sameObject->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  EXPECT_EQ(physics.BodyCount(), 3u);
  EXPECT_EQ(physics.OverlapPoint({-500, 50}), sameObject->GetComponent<BoxCollider2D>());
}

// Moved bodies are written back through their parent's world, worked out once for the bodies that
// share a parent. A parent that is itself a moving body changes that world within the same write-back:
// RiderB's slot comes after its parent's, RiderA's before it, so RiderB must be placed through the
// parent's new world, not the one RiderA was placed through. (RiderA shows its parent's move of this
// step until the next step takes it along; that is not what is checked here.)
TEST_F(BodyTest, NestedBodiesShowTheirBodiesPlacesUnderSharedAndMovingParents) {
  GameObject* holder = Spawn("Holder", {100, 200}, [](GameObject& g) {
    g.transform().SetLocalRotation(30);
    g.transform().SetLocalScale({2, 2});
  });
  std::vector<GameObject*> nested;  // checked: the balls and RiderB
  for (int i = 0; i < 3; ++i) {
    GameObject* b = holder->CreateChild("Ball" + std::to_string(i));
    b->transform().SetLocalPosition({60.0f * i, 0});
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<CircleCollider2D>()->radius = 10;
    nested.push_back(b);
  }
  GameObject* carrier = Spawn("Carrier", {-400, 300}, [](GameObject&) {});
  auto rider = [&](const char* name, Vec2 at) {
    GameObject* r = carrier->CreateChild(name);
    r->transform().SetLocalPosition(at);
    r->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    r->AddComponent<CircleCollider2D>()->radius = 10;
    return r;
  };
  rider("RiderA", {-60, 60});
  carrier->AddComponent<Rigidbody2D>()->SetAngularVelocity(90);
  carrier->AddComponent<CircleCollider2D>()->radius = 10;
  nested.push_back(rider("RiderB", {60, 60}));
  std::vector<Vec2> start;
  for (GameObject* o : nested) start.push_back(o->transform().position());

  RunSeconds(0.5f);
  EXPECT_LT(carrier->transform().position().y, 250);  // the moving parent fell
  for (size_t i = 0; i < nested.size(); ++i) {
    const Vec2 body = nested[i]->GetComponent<Rigidbody2D>()->position(), shown = nested[i]->transform().position();
    EXPECT_NEAR(shown.x, body.x, 0.01f) << nested[i]->Name();
    EXPECT_NEAR(shown.y, body.y, 0.01f) << nested[i]->Name();
    EXPECT_GT((body - start[i]).Length(), 5) << nested[i]->Name();  // fell, or went with its parent
  }
}

TEST_F(BodyTest, VelocityImpulseAndMassUsePixelsAndKilograms) {
  physics.SetGravity({0, 0});
  GameObject* box = Box("Box", {0, 0});  // 1 m² at density 1: 1 kg
  auto* rb = box->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(rb->mass(), 1.0f, 1e-4f);
  rb->AddImpulse({200, 0});
  EXPECT_NEAR(rb->velocity().x, 200, 0.01f);

  rb->SetMassOverride(4);
  EXPECT_NEAR(rb->mass(), 4.0f, 1e-4f);
  rb->SetVelocity({});
  rb->AddImpulse({200, 0});
  EXPECT_NEAR(rb->velocity().x, 50, 0.01f);

  const float x0 = box->transform().position().x;
  RunSeconds(1);
  const float elapsed = static_cast<float>(engine.time().fixedTime);
  EXPECT_NEAR(box->transform().position().x - x0, 50 * elapsed, 0.5f);
}

TEST_F(BodyTest, MisuseWithoutABodyReturnsDefaults) {
  GameObject* box = Box("Box", {0, 0});
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetEnabled(false);
  EXPECT_EQ(rb->body(), nullptr);
  EXPECT_EQ(rb->velocity(), Vec2{});
  rb->AddForce({1, 1});
  rb->MovePosition({10, 10});

  physics.SetGravity({0, 0});
  Spawn("Degenerate", {1000, 0}, [](GameObject& g) {
    g.AddComponent<PolygonCollider2D>()->points = {{0, 0}, {10, 0}, {20, 0}};  // no area
    g.AddComponent<EdgeCollider2D>()->points = {{0, 0}};
    g.AddComponent<BoxCollider2D>()->size = {0, 100};
  });
  Run(2);
  EXPECT_EQ(physics.OverlapPoint({1005, 0}), nullptr);
}

struct MoveCase {
  const char* name;
  bool rigidbody;
  RigidbodyType2D type;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovedByCodeTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedByCodeTest, BodyFollowsItsTransform) {
  const MoveCase& c = GetParam();
  GameObject* o = Spawn("Moved", {0, 300}, [&](GameObject& g) {
    if (c.rigidbody) g.AddComponent<Rigidbody2D>()->SetBodyType(c.type);
    g.AddComponent<BoxCollider2D>();
  });
  Run(3);
  EXPECT_EQ(o->transform().position(), (Vec2{0, 300}));  // neither falls
  o->transform().SetPosition({500, 300});
  o->transform().SetRotation(45);
  Run(1);
  auto* col = o->GetComponent<BoxCollider2D>();
  EXPECT_EQ(physics.OverlapPoint({500, 300}), col);
  EXPECT_EQ(physics.OverlapPoint({0, 300}), nullptr);
  EXPECT_EQ(physics.OverlapPoint({500, 365}), col);  // a corner of the box turned by 45°
}

INSTANTIATE_TEST_SUITE_P(Kinds, MovedByCodeTest,
                         ::testing::Values(MoveCase{"kinematic", true, RigidbodyType2D::Kinematic},
                                           MoveCase{"staticBody", true, RigidbodyType2D::Static},
                                           MoveCase{"colliderAlone", false, RigidbodyType2D::Static}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, KinematicMovePositionArrivesInOneStepAndPushesBodies) {
  Floor();
  GameObject* pusher = Spawn("Pusher", {0, 50}, [](GameObject& g) {
    g.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    g.AddComponent<BoxCollider2D>();
  });
  GameObject* crate = Box("Crate", {160, 50});
  RunSeconds(0.5f);
  auto* rb = pusher->GetComponent<Rigidbody2D>();
  // Slide right in steps of 20 px, one per fixed step.
  for (int i = 1; i <= 10; ++i) {
    const int before = static_cast<int>(engine.time().fixedTime / engine.time().fixedDeltaTime + 0.5);
    rb->MovePosition({20.0f * i, 50});
    do engine.Frame(kFrame);
    while (static_cast<int>(engine.time().fixedTime / engine.time().fixedDeltaTime + 0.5) == before);
    EXPECT_NEAR(pusher->transform().position().x, 20.0f * i, 0.01f);
  }
  EXPECT_EQ(rb->velocity(), Vec2{});  // the move ends after its step
  EXPECT_GT(crate->transform().position().x, 200);  // pushed out of the way
}

TEST_F(BodyTest, ComponentsBuiltFromDataBehaveAsConfigured) {
  Registry& reg = Registry::Get();
  const TypeInfo* rbType = reg.Find("Rigidbody2D");
  const TypeInfo* boxType = reg.Find("BoxCollider2D");
  ASSERT_TRUE(rbType && boxType);
  for (const char* name : {"CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D"}) {
    ASSERT_NE(reg.Find(name), nullptr) << name;
    EXPECT_TRUE(reg.Find(name)->IsA(reg.Of<Collider2D>())) << name;
  }
  LoadContext ctx("test.json");
  auto set = [&](Component* c, const TypeInfo* t, const char* field, const nlohmann::json& value) {
    const FieldInfo* f = t->FindField(field);
    ASSERT_NE(f, nullptr) << field;
    f->read(c, value, ctx, field);
  };
  auto obj = std::make_unique<GameObject>("FromData");
  auto rb = rbType->createComponent();
  set(rb.get(), rbType, "bodyType", "Kinematic");
  set(rb.get(), rbType, "gravityScale", 0.5);
  auto box = boxType->createComponent();
  set(box.get(), boxType, "size", nlohmann::json::array({40, 40}));
  set(box.get(), boxType, "isTrigger", true);
  ASSERT_TRUE(ctx.ok()) << ctx.errors().front();
  obj->AddComponent(std::move(rb), rbType, rbType->hooks);
  obj->AddComponent(std::move(box), boxType, boxType->hooks);
  GameObject* o = scene->AddRoot(std::move(obj));
  Run(10);
  EXPECT_EQ(o->transform().position(), Vec2{});  // kinematic: gravity does not move it
  auto* col = o->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(col->fixture() != nullptr && col->isTrigger);
  EXPECT_EQ(physics.OverlapPoint({19, 19}), col);
  EXPECT_EQ(physics.OverlapPoint({21, 0}), nullptr);
  EXPECT_STREQ(EnumName(RigidbodyType2D::Static), "Static");
}

}  // namespace
}  // namespace engine::test
