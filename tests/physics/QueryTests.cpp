/*
 * Checks ray and overlap queries against a fixed row of boxes, by mask, trigger setting and
 * distance. The fixture places the boxes while it is being constructed, and the tests query them
 * without running a frame, so bodies must be ready as soon as an object joins the scene. Results
 * go into the fixture's shared vectors, whose old content a query replaces. With the default 100
 * px size, A spans 150 to 250 on x, B 350 to 450 and C 550 to 650.
 */
#include "physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// Three static boxes in a row on the x axis (A at 200 and B at 400 on layer 0, C at 600 on layer
// 5), and a trigger D overlapping A.
class QueryTest : public PhysicsFixture {
 protected:
  // These initialisers run StaticBox during construction. That works because the base class, with
  // its scene, is already built; StaticBox must not touch hits or found, which are constructed
  // later.
  Collider2D* a = StaticBox("A", {200, 0}, 0, false);
  Collider2D* b = StaticBox("B", {400, 0}, 0, false);
  Collider2D* c = StaticBox("C", {600, 0}, 5, false);
  Collider2D* d = StaticBox("D", {200, 0}, 0, true);

  Collider2D* StaticBox(const char* name, Vec2 at, int layer, bool trigger) {
    GameObject* o = Spawn(name, at, [&](GameObject& g) {
      g.layer = layer;
      g.AddComponent<BoxCollider2D>()->isTrigger = trigger;
    });
    return o->GetComponent<BoxCollider2D>();
  }
  std::vector<RaycastHit2D> hits;
  std::vector<Collider2D*> found;
  static constexpr uint32_t kAllButFive = ~(1u << 5);
};

TEST_F(QueryTest, RaycastFindsTheNearestHitInTheMask) {
  physics.queriesHitTriggers = false;
  RaycastHit2D h = physics.Raycast({0, 0}, {2, 0}, 1000);  // direction need not be unit length
  ASSERT_TRUE(h);
  EXPECT_EQ(h.collider, a);
  EXPECT_NEAR(h.point.x, 150, 0.01f);
  EXPECT_NEAR(h.distance, 150, 0.01f);
  EXPECT_NEAR(h.normal.x, -1, 1e-4f);

  // From the other side, and with C's layer masked out.
  h = physics.Raycast({1000, 0}, {-1, 0}, 1000, kAllButFive);
  ASSERT_TRUE(h);
  // C would answer first at 350 if its layer were not masked out. B's right edge is at 450, so the
  // distance is 1000 - 450 = 550.
  EXPECT_EQ(h.collider, b);
  EXPECT_NEAR(h.distance, 550, 0.01f);

  EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 100));   // too short
  EXPECT_FALSE(physics.Raycast({0, 0}, {0, 1}, 1000));  // wrong way
  EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}, 1000));  // no direction: logged, nothing hit
}

TEST_F(QueryTest, RaycastAllListsHitsNearestFirst) {
  ASSERT_EQ(physics.RaycastAll({1000, 0}, {-1, 0}, 2000, hits), 4);
  std::vector<Collider2D*> order;
  for (auto& h : hits) order.push_back(h.collider);
  EXPECT_EQ(order[0], c);
  EXPECT_EQ(order[1], b);
  EXPECT_NEAR(hits[0].distance, 350, 0.01f);
  EXPECT_NEAR(hits[1].distance, 550, 0.01f);
  EXPECT_NEAR(hits[2].distance, 750, 0.01f);  // A and D share their edge
  EXPECT_NEAR(hits[3].distance, 750, 0.01f);

  physics.queriesHitTriggers = false;
  // Turning triggers off removes D and the mask removes C, which leaves A and B.
  EXPECT_EQ(physics.RaycastAll({1000, 0}, {-1, 0}, 2000, hits, kAllButFive), 2);
}

TEST_F(QueryTest, OverlapQueriesRespectMasksAndTriggers) {
  struct Case {
    const char* name;
    std::function<int(std::vector<Collider2D*>&)> query;
    bool triggers;
    std::vector<Collider2D*> expected;
  };
  // The circles sit midway in the gap from 250 to 350: radius 60 reaches both boxes, radius 40
  // covers 260 to 340 and reaches neither. The long box covers 150 to 650; turned by 90 degrees it
  // covers only 395 to 405 on x, inside B.
  const Case cases[] = {
      {"point in A and D", [&](auto& out) { return physics.OverlapPoint({200, 0}, out); }, true, {a, d}},
      {"point, no triggers", [&](auto& out) { return physics.OverlapPoint({200, 0}, out); }, false, {a}},
      {"point in the gap", [&](auto& out) { return physics.OverlapPoint({300, 0}, out); }, true, {}},
      {"circle over the gap", [&](auto& out) { return physics.OverlapCircle({300, 0}, 60, out); }, false, {a, b}},
      {"circle short of both", [&](auto& out) { return physics.OverlapCircle({300, 0}, 40, out); }, false, {}},
      {"long box", [&](auto& out) { return physics.OverlapBox({400, 0}, {500, 10}, 0, out); }, false, {a, b, c}},
      {"long box, mask", [&](auto& out) { return physics.OverlapBox({400, 0}, {500, 10}, 0, out, kAllButFive); }, false, {a, b}},
      {"box turned upright", [&](auto& out) { return physics.OverlapBox({400, 0}, {500, 10}, 90, out); }, false, {b}},
  };
  for (const Case& k : cases) {
    physics.queriesHitTriggers = k.triggers;
    found.push_back(nullptr);  // queries clear what was there
    int n = k.query(found);
    // Overlap results have no promised order, so both lists are sorted before they are compared.
    std::sort(found.begin(), found.end());
    std::vector<Collider2D*> expected = k.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(n, static_cast<int>(expected.size())) << k.name;
    EXPECT_EQ(found, expected) << k.name;
  }
  EXPECT_EQ(physics.OverlapPoint({600, 0}, kAllButFive), nullptr);
  EXPECT_TRUE(c->OverlapPoint({640, 40}));
}

// The cell check of a landed brick: only a solid collider of a dynamic body counts; the static
// boxes A, B, C and the trigger D lie on the same row and never do.
TEST_F(QueryTest, OverlapsDynamicBodyCountsOnlySolidDynamicBodies) {
  auto body = [&](const char* name, Vec2 at, RigidbodyType2D type, bool trigger, int layer) {
    Spawn(name, at, [&](GameObject& g) {
      g.layer = layer;
      g.AddComponent<Rigidbody2D>()->SetBodyType(type);
      g.AddComponent<BoxCollider2D>()->isTrigger = trigger;
    });
  };
  // No frame may run in this test: E, F and H are dynamic and would fall away from the places the
  // cases probe.
  body("E", {200, 200}, RigidbodyType2D::Dynamic, false, 0);
  body("F", {400, 200}, RigidbodyType2D::Dynamic, true, 0);
  body("G", {600, 200}, RigidbodyType2D::Kinematic, false, 0);
  body("H", {800, 200}, RigidbodyType2D::Dynamic, false, 5);
  constexpr uint32_t kAll = Physics2D::kAllLayers;
  struct Case {
    const char* name;
    Vec2 at, size;
    uint32_t mask;
    bool expected;
  };
  const Case cases[] = {
      {"the static row", {400, 0}, {500, 10}, kAll, false},
      {"a dynamic box", {200, 200}, {80, 80}, kAll, true},
      {"a dynamic trigger", {400, 200}, {80, 80}, kAll, false},
      {"a kinematic box", {600, 200}, {80, 80}, kAll, false},
      {"a dynamic box on layer 5", {800, 200}, {80, 80}, kAll, true},
      {"the same, layer 5 masked out", {800, 200}, {80, 80}, kAllButFive, false},
      {"the gap between E and F", {300, 200}, {40, 40}, kAll, false},
      {"the whole upper row", {500, 200}, {800, 10}, kAll, true},
  };
  // Both settings must give the same answers. The whole upper row, 100 to 900, is true because of
  // E and H; F is a trigger and G is kinematic.
  for (bool triggers : {true, false}) {
    physics.queriesHitTriggers = triggers;  // triggers never count, whatever queries hit
    for (const Case& k : cases)
      EXPECT_EQ(physics.OverlapsDynamicBody(k.at, k.size, 0, k.mask), k.expected) << k.name;
  }
}

TEST_F(QueryTest, ChainColliderIsReportedOnce) {
  GameObject* ground = Spawn("Ground", {0, -300}, [](GameObject& g) {
    g.AddComponent<EdgeCollider2D>()->points = {{-300, 0}, {-100, 0}, {100, 0}, {300, 0}};
  });
  // The box covers -400 to 400 and so touches all three segments of the chain, yet the collider is
  // listed once.
  EXPECT_EQ(physics.OverlapBox({0, -300}, {800, 20}, 0, found), 1);
  EXPECT_EQ(found.front(), ground->GetComponent<EdgeCollider2D>());
  RaycastHit2D h = physics.Raycast({50, 0}, {0, -1}, 1000);
  EXPECT_EQ(h.collider, ground->GetComponent<EdgeCollider2D>());
  EXPECT_NEAR(h.distance, 300, 0.01f);
}

}  // namespace
}  // namespace engine::test
