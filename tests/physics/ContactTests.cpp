/*
 * Builds small physics scenes, steps them on a virtual clock and checks which contact callbacks
 * reach which objects, and with what data. A test spawns its bodies, runs the engine, then
 * compares positions and the string logs that CallbackLog components gathered on either side of a
 * contact. Distances are in pixels, 100 to the metre, so the waiting times follow from the drop
 * height and 9.81 m/s² gravity. The later tests change the world from inside a callback through
 * Reactor, or throw from one, and check that the remaining listeners are still called.
 */
#include "physics/PhysicsFixture.h"
#include "support/LogCheck.h"

namespace engine::test {
namespace {

using ContactTest = PhysicsFixture;

// rfind with position 0 can match only at the start, so this is a starts-with test. An empty
// prefix matches every entry and would give back an empty list.
std::vector<std::string> Without(const std::vector<std::string>& events, const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e.rfind(prefix, 0) != 0) out.push_back(e);
  return out;
}

TEST_F(ContactTest, LayerMatrixDecidesWhatCollides) {
  physics.SetLayerName(3, "Ghost");
  physics.SetLayerName(4, "Solid");
  Floor();
  GameObject* ghost = Box("Ghost", {-300, 200}, {100, 100}, physics.NameToLayer("Ghost"));
  GameObject* solid = Box("Solid", {300, 200}, {100, 100}, physics.NameToLayer("Solid"));
  // Set as (3, 0) and read back as (0, 3): the matrix is symmetric. Floor() uses layer 0, so Ghost
  // drops through it while Solid, on layer 4, lands.
  physics.SetLayerCollision(3, 0, false);
  EXPECT_FALSE(physics.GetLayerCollision(0, 3));
  EXPECT_TRUE(physics.GetLayerCollision(0, 4));
  EXPECT_EQ(physics.GetMask({"Ghost", "Solid"}), (1u << 3) | (1u << 4));

  RunSeconds(2);
  EXPECT_LT(ghost->transform().position().y, -500);  // fell through the floor
  EXPECT_NEAR(solid->transform().position().y, 50, kSkin);

  // Changing the matrix applies to contacts that already exist.
  physics.SetLayerCollision(4, 0, false);
  // One second of free fall covers about 490 px, so a box starting at 50 passes -100 easily once
  // its contact is dropped.
  RunSeconds(1);
  EXPECT_LT(solid->transform().position().y, -100);
}

TEST_F(ContactTest, TriggerReportsEnterAndExitOnBothObjects) {
  GameObject* zone = Spawn("Zone", {0, 0}, [](GameObject& g) {
    auto* c = g.AddComponent<BoxCollider2D>();
    c->size = {400, 100};
    c->isTrigger = true;
    g.AddComponent<CallbackLog>();
  });
  GameObject* ball = Spawn("Ball", {0, 300}, [](GameObject& g) {
    g.AddComponent<Rigidbody2D>();
    g.AddComponent<CircleCollider2D>()->radius = 20;
    g.AddComponent<CallbackLog>();
  });
  // The zone's top is at 50 and the ball's underside starts at 280, a drop of 230 px that takes
  // about 0.68 s. At 0.4 s it has fallen only about 78 px.
  RunSeconds(0.4f);
  EXPECT_EQ(zone->GetComponent<CallbackLog>()->events, std::vector<std::string>{});
  RunSeconds(1.5f);  // falls into the zone and out below it, not stopped by it
  EXPECT_LT(ball->transform().position().y, -200);
  EXPECT_EQ(zone->GetComponent<CallbackLog>()->events, (std::vector<std::string>{"trigger-enter:Ball", "trigger-exit:Ball"}));
  EXPECT_EQ(ball->GetComponent<CallbackLog>()->events, (std::vector<std::string>{"trigger-enter:Zone", "trigger-exit:Zone"}));
}

TEST_F(ContactTest, BouncingBallGetsEnterExitPairsWithContactData) {
  GameObject* floor = Floor();
  floor->AddComponent<CallbackLog>();
  GameObject* ball = Spawn("Ball", {0, 200}, [](GameObject& g) {
    g.AddComponent<Rigidbody2D>();
    auto* c = g.AddComponent<CircleCollider2D>();
    c->radius = 25;
    c->restitution = 0.6f;
    g.AddComponent<CallbackLog>();
  });
  RunSeconds(3);
  auto& ballLog = *ball->GetComponent<CallbackLog>();
  auto& floorLog = *floor->GetComponent<CallbackLog>();
  ASSERT_GE(ballLog.events.size(), 3u);  // bounced at least once
  for (size_t i = 0; i < ballLog.events.size(); ++i)
    EXPECT_EQ(ballLog.events[i], i % 2 == 0 ? "enter:Floor" : "exit:Floor") << i;
  EXPECT_EQ(floorLog.events.size(), ballLog.events.size());

  // First impact, seen from each side.
  const Collision2D& b = ballLog.enters.front();
  EXPECT_EQ(b.rigidbody, nullptr);  // the floor has no rigidbody
  EXPECT_EQ(b.thisCollider, ball->GetComponent<CircleCollider2D>());
  EXPECT_NEAR(b.normal.x, 0, 1e-3f);
  EXPECT_NEAR(b.normal.y, 1, 1e-3f);  // pushes the ball up
  ASSERT_GE(b.contactCount, 1);
  EXPECT_NEAR(b.contacts[0].y, 0, 3);
  // Dropped 175 px (1.75 m) before touching: about sqrt(2·g·h) metres per second.
  EXPECT_NEAR(b.relativeVelocity.y, -std::sqrt(2 * 9.81f * 1.75f) * 100, 40);

  const Collision2D& f = floorLog.enters.front();
  EXPECT_EQ(f.collider, ball->GetComponent<CircleCollider2D>());
  EXPECT_EQ(f.rigidbody, ball->GetComponent<Rigidbody2D>());
  // Collision data is given from the receiver's side: the normal points towards it and the
  // velocity is its own minus the other's. The ball sees about -586 px/s, the floor about +586.
  EXPECT_NEAR(f.normal.y, -1, 1e-3f);
  EXPECT_NEAR(f.relativeVelocity.y, -b.relativeVelocity.y, 1e-3f);
}

TEST_F(ContactTest, DestroyedPartnerStillEndsTheContact) {
  GameObject* floor = Floor();
  floor->AddComponent<CallbackLog>();
  GameObject* box = Box("Box", {0, 60});
  RunSeconds(0.5f);
  ASSERT_EQ(floor->GetComponent<CallbackLog>()->events, std::vector<std::string>{"enter:Box"});
  Destroy(box);
  Run(2);
  // The exit arrives with a null collider because the box no longer exists, so a handler must test
  // the pointer before using it.
  EXPECT_EQ(floor->GetComponent<CallbackLog>()->events, (std::vector<std::string>{"enter:Box", "exit:<gone>"}));
  // A collider without a Rigidbody2D still has a body; the one left is the floor's.
  EXPECT_EQ(physics.BodyCount(), 1u);
}

// Answers only the end of a trigger contact, through a base that overrides it.
class ExitCounter : public Component {
 public:
  int exits = 0;
  void OnTriggerExit2D(Collider2D*) override { ++exits; }
};
// Declares no hook itself, so the first check below holds only if the mask also finds overrides
// inherited from a base.
class DerivedExitCounter final : public ExitCounter {};
static_assert(HookMaskOf<DerivedExitCounter>() & kHookTrigger);
static_assert(!(HookMaskOf<DerivedExitCounter>() & kHookCollision));
static_assert(HookMaskOf<CallbackLog>() & kHookCollision);

// Pairs whose objects have no component answering a contact are not reported; these are the cases
// that still must be: one hook of the pair answered (through a base), and a listener that arrives
// while the contact is on.
TEST_F(ContactTest, ContactsReachListenersWithOneHookOrAddedDuringTheContact) {
  Spawn("Zone", {-400, 200}, [](GameObject& g) {
    auto* c = g.AddComponent<BoxCollider2D>();
    c->size = {200, 100};
    c->isTrigger = true;
  });
  GameObject* dropped = Spawn("Dropped", {-400, 500}, [](GameObject& g) {
    g.AddComponent<Rigidbody2D>();
    g.AddComponent<CircleCollider2D>()->radius = 20;
    g.AddComponent<DerivedExitCounter>();
  });
  GameObject* floor = Floor();
  GameObject* box = Box("Box", {300, 60});
  RunSeconds(0.5f);  // the box rests on the floor; nobody listens on either side yet
  auto* late = floor->AddComponent<CallbackLog>();
  // The ball meets the floor after 480 px, about 0.99 s into the test, so the log added at 0.5 s
  // records its enter.
  RunSeconds(1.5f);  // the dropped ball has passed through the zone onto the floor
  EXPECT_EQ(dropped->GetComponent<DerivedExitCounter>()->exits, 1);
  Destroy(box);
  Run(2);
  // The box has no enter here: its contact began before the log existed and is not replayed. Its
  // exit is still delivered, so a listener may get an exit without a matching enter.
  EXPECT_EQ(late->events, (std::vector<std::string>{"enter:Dropped", "exit:<gone>"}));
}

enum class Reaction { DestroySelf, DestroyOther, DeactivateSelf, DeactivateOther, SpawnBodies };

// Reacts to its first collision by changing the world from inside the callback.
class Reactor : public Component {
 public:
  Reaction reaction = Reaction::DestroySelf;
  Scene* scene = nullptr;
  int enters = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    // Later collisions only raise the counter, so a ball that lands again does not repeat the
    // change.
    if (enters++) return;
    GameObject* other = c.collider->gameObject();
    switch (reaction) {
      case Reaction::DestroySelf: Destroy(gameObject()); break;
      case Reaction::DestroyOther: Destroy(other); break;
      case Reaction::DeactivateSelf: gameObject()->SetActive(false); break;
      case Reaction::DeactivateOther: other->SetActive(false); break;
      case Reaction::SpawnBodies:
        // The loop below reads scene after this call, so the component has to stay alive until the
        // callback returns.
        Destroy(gameObject());
        for (int i = 0; i < 3; ++i) {
          GameObject* o = scene->CreateObject("Spawned");
          o->transform().SetPosition({-300.0f + 300 * i, 300});
          o->AddComponent<Rigidbody2D>();
          o->AddComponent<BoxCollider2D>();
        }
        break;
    }
  }
};

struct ReactionCase {
  const char* name;
  Reaction reaction;
  // True when Find still returns the object; a deactivated one counts as living although its body
  // is gone.
  bool ballLives;
  bool floorLives;
  // Ball and floor make two bodies. Destroying or deactivating one leaves 1; spawnBodies gives 2 -
  // 1 + 3 = 4.
  size_t bodiesAfter;
};
void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.name; }

class ReactionTest : public PhysicsFixture, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTest, HandlersMayDestroyAndCreateBodies) {
  const ReactionCase& c = GetParam();
  GameObject* floor = Floor();
  floor->AddComponent<CallbackLog>();
  Spawn("Ball", {0, 100}, [&](GameObject& g) {
    g.AddComponent<Rigidbody2D>();
    g.AddComponent<CircleCollider2D>()->radius = 25;
    auto* r = g.AddComponent<Reactor>();
    r->reaction = c.reaction;
    r->scene = scene;
    g.AddComponent<CallbackLog>();  // after the reactor: still called in the same dispatch
  });
  RunSeconds(3);
  GameObject* ball = scene->Find("Ball");
  EXPECT_EQ(ball != nullptr, c.ballLives);
  EXPECT_EQ(scene->Find("Floor") != nullptr, c.floorLives);
  EXPECT_EQ(physics.BodyCount(), c.bodiesAfter);
  if (ball) {
    EXPECT_EQ(ball->GetComponent<CallbackLog>()->events.front(), "enter:Floor");
  }
  if (c.floorLives) {
    auto events = floor->GetComponent<CallbackLog>()->events;
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events.front(), "enter:Ball");
    // The floor must hear an exit when the ball is gone and the floor is still active. Only the
    // prefix is compared, since the logged name depends on whether the partner still exists.
    if (!c.ballLives || c.reaction == Reaction::DeactivateSelf) {
      ASSERT_GE(events.size(), 2u);
      EXPECT_EQ(events[1].rfind("exit:", 0), 0u) << events[1];
    }
  }
  for (auto& root : scene->roots())
    if (root->Name() == "Spawned") {
      EXPECT_NEAR(root->transform().position().y, 50, kSkin);  // landed
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reactions, ReactionTest,
    ::testing::Values(ReactionCase{"destroySelf", Reaction::DestroySelf, false, true, 1},
                      ReactionCase{"destroyOther", Reaction::DestroyOther, true, false, 1},
                      ReactionCase{"deactivateSelf", Reaction::DeactivateSelf, true, true, 1},
                      ReactionCase{"deactivateOther", Reaction::DeactivateOther, true, true, 1},
                      ReactionCase{"spawnBodies", Reaction::SpawnBodies, false, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, ExceptionInAHandlerDoesNotLeaveTheFrame) {
  testsupport::ExpectLoggedError("[Physics2D]");
  struct Thrower : Component {
    void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
  };
  Floor();
  GameObject* box = Box("Box", {0, 100});
  box->AddComponent<Thrower>();
  box->AddComponent<CallbackLog>();
  // Thrower was added before the log, so the enter is recorded only if the exception is caught per
  // handler and not around the whole dispatch.
  EXPECT_NO_THROW(RunSeconds(1));
  EXPECT_EQ(Without(box->GetComponent<CallbackLog>()->events, "exit"), std::vector<std::string>{"enter:Floor"});
}

}  // namespace
}  // namespace engine::test
