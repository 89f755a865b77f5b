// Level-time movers on the virtual clock: arrival times with and without time boosts, the
// distance-timed path with its turn-back, the rock-zone scaling and zero travel times.
#include <gtest/gtest.h>

#include <cmath>

#include "scene/movers/LevelMovers.h"
#include "scene/spawn/ObjectSpawn.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

// Raises level times on movers and checks where they stand at chosen virtual seconds. Direction
// and Path build a mover while it is inactive, wire its targets and the shared events, then
// activate it and run a frame. Raising setupTime afterwards starts the timed travel, and addTime
// delays it or turns it back. Movers in one test share these events, so a mover is destroyed
// before the next one is built.
class MoversTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    setupTime = NewAsset<game::IntGameEvent>();
    addTime = NewAsset<game::IntGameEvent>();
  }
  engine::GameObject* Point(const std::string& name, engine::Vec2 at) {
    engine::GameObject* o = scene->CreateObject(name);
    o->transform().SetPosition(at);
    return o;
  }
  /// A kinematic body at the origin with a direction mover towards x = 600.
  game::ElementMoveDirection* Direction() {
    engine::GameObject* o = scene->CreateObject("Mover");
    o->SetActive(false);
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* m = o->AddComponent<game::ElementMoveDirection>();
    m->target.Set(Point("Target", {600, 0}));
    m->levelSetupTime = setupTime;
    m->levelAddTime = addTime;
    o->SetActive(true);
    Frames(1);
    return m;
  }
  float X(game::SceneEntity* c) { return c->transform().position().x; }

  game::IntGameEvent* setupTime = nullptr;
  game::IntGameEvent* addTime = nullptr;
};

TEST_F(MoversTest, DirectionMoverArrivalTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, int>> boosts;  // (second, amount)
    float arrival;
  };
  // The third case: the boost at second 20 has used 3 of its 10 s when the next comes at 23. The 7
  // s left are dropped for a fresh 10, so the delay is 3 + 10 = 13 s and arrival is at 73, not 80.
  const Case cases[] = {
      {"no boost", {}, 60},
      {"one 10 s boost delays by 10 s", {{20, 10}}, 70},
      {"a second boost replaces what is left of the first", {{20, 10}, {23, 10}}, 73},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::ElementMoveDirection* m = Direction();
    setupTime->Raise(60);
    float t = 0;
    for (auto [at, amount] : c.boosts) {
      // Boost times count from the start while Run takes a length, so t keeps the second reached
      // so far.
      Run(at - t);
      t = at;
      addTime->Raise(amount);
    }
    // Stops half a second before arrival. Without a boost the mover covers 10 units a second and
    // is at about 595 here, under the limit of 598.
    Run(c.arrival - 0.5f - t);
    EXPECT_LT(X(m), 598) << "arrived early";
    EXPECT_TRUE(m->IsMoving());
    Run(0.6f);
    EXPECT_NEAR(X(m), 600, 1.0f);
    // At 10 units a second a mover that did not stop would be 20 units too far by now.
    Run(2);
    EXPECT_NEAR(X(m), 600, 1.0f) << "stops at the target";
    EXPECT_FALSE(m->IsMoving());
    engine::Destroy(m->gameObject());
    Frames(1);
  }
}

TEST_F(MoversTest, DirectionMoverWithZeroTimeStandsStill) {
  game::ElementMoveDirection* m = Direction();
  setupTime->Raise(0);
  Run(1);
  EXPECT_FLOAT_EQ(X(m), 0);
  // The way along y is 0, and 0 divided by a zero time would be NaN, which a check of x alone
  // could miss.
  EXPECT_FALSE(std::isnan(m->transform().position().y));
}

TEST_F(MoversTest, DirectionMoverGoesBackPastItsStartOnWin) {
  game::ElementMoveDirection* m = Direction();
  m->isMoveBackWhenLose = true;
  setupTime->Raise(60);
  Run(30);  // at 300
  // The flag speaks of losing, but it is the win that sends the mover back.
  m->OnLevelWin();
  Run(1);
  // It ends as far behind its start as the target lies ahead: from 300 to -600 within one second.
  EXPECT_NEAR(X(m), -600, 2.0f);
}

TEST_F(MoversTest, LerpMoverStretchesByTheBoostAndArrivesAt70) {
  engine::GameObject* o = Point("Lerp", {0, 0});
  o->SetActive(false);
  auto* m = o->AddComponent<game::ElementMoveTransform>();
  m->target.Set(Point("Target", {700, 0}));
  m->levelSetupTime = setupTime;
  m->levelAddTime = addTime;
  o->SetActive(true);
  setupTime->Raise(60);
  Run(10);
  addTime->Raise(10);
  Run(25);
  // The boost makes the whole way last 60 + 10 = 70 s, so second 35 is halfway: 700 * 35 / 70 =
  // 350. Without the boost it would be about 408.
  EXPECT_NEAR(X(m), 350, 1.5f) << "glides at a seventieth of the way per second";
  // Second 69.5 puts the mover at about 695, still short of 697; the next run takes it just past
  // second 70.
  Run(34.5f);
  EXPECT_LT(X(m), 697);
  Run(0.6f);
  EXPECT_FLOAT_EQ(X(m), 700);
}

class PathMoverTest : public MoversTest {
 protected:
  // Targets are visited in the order given, starting from the origin. An empty list gives a mover
  // with nowhere to go.
  game::ElementMovePathTransofrm* Path(std::vector<engine::Vec2> at, bool turnBack) {
    engine::GameObject* o = Point("Path", {0, 0});
    o->SetActive(false);
    auto* m = o->AddComponent<game::ElementMovePathTransofrm>();
    for (size_t i = 0; i < at.size(); ++i) m->targets.emplace_back(Point("Target", at[i]));
    m->turnBackTime = turnBack;
    m->levelSetupTime = setupTime;
    m->levelAddTime = addTime;
    o->SetActive(true);
    Frames(1);
    return m;
  }
};

TEST_F(PathMoverTest, DistancesOneOneTwoArriveAt15And30And60) {
  game::ElementMovePathTransofrm* m = Path({{100, 0}, {200, 0}, {400, 0}}, false);
  setupTime->Raise(60);
  // Ends the test if the size is wrong, because the lines below index the list.
  ASSERT_EQ(m->ArrivalTimes().size(), 3u);
  // The legs are 100, 100 and 200 long, 400 together. They take their share of 60 s: 15, 15 and
  // 30, which add up to arrivals at 15, 30 and 60.
  EXPECT_FLOAT_EQ(m->ArrivalTimes()[0], 15);
  EXPECT_FLOAT_EQ(m->ArrivalTimes()[1], 30);
  EXPECT_FLOAT_EQ(m->ArrivalTimes()[2], 60);
  const float expectX[] = {100, 200, 400};
  float t = 0;
  for (int i = 0; i < 3; ++i) {
    const float arrive = m->ArrivalTimes()[size_t(i)];
    // The mover covers 400 / 60, about 6.7 units a second, so 0.2 s before an arrival it is about
    // 1.3 short, more than the 0.5 asked for.
    Run(arrive - 0.2f - t);
    EXPECT_LT(X(m), expectX[i] - 0.5f) << "target " << i << " early";
    // Ends 0.05 s after the arrival, when the index must have moved on to the next target.
    Run(0.25f);
    t = arrive + 0.05f;
    EXPECT_GE(m->CurrentIndex(), i + 1) << "target " << i;
    EXPECT_NEAR(X(m), expectX[i], 0.5f);
  }
}

TEST_F(PathMoverTest, TimeAddedAtTheEndTurnsBackToSecond45AndGoesOnSmoothly) {
  game::ElementMovePathTransofrm* m = Path({{600, 0}}, true);
  setupTime->Raise(60);
  Run(61);
  EXPECT_FLOAT_EQ(X(m), 600);
  // Adding 15 s after the end sets the clock to 60 - 15 = 45, and 600 * 45 / 60 = 450. The
  // position changes within the call, before a frame runs.
  addTime->Raise(15);
  EXPECT_NEAR(X(m), 450, 0.5f) << "where it was at second 45";
  Frames(1);
  EXPECT_NEAR(X(m), 450, 0.5f) << "the next frame goes on from the turn point";
  // Second 45 + 7.5 = 52.5 gives x = 525; the wider tolerance leaves room for the extra frame
  // above.
  Run(7.5f);
  EXPECT_NEAR(X(m), 525, 1.0f);
  Run(8);
  EXPECT_FLOAT_EQ(X(m), 600);
}

TEST_F(PathMoverTest, TimeAddedEarlyOnlyRecordsTheAmount) {
  game::ElementMovePathTransofrm* m = Path({{600, 0}}, true);
  setupTime->Raise(60);
  Run(30);
  const float before = X(m);
  addTime->Raise(15);
  EXPECT_FLOAT_EQ(X(m), before);
  // The end stays at second 60 although 15 s were added at second 30: with 30 + 30.2 s gone, the
  // mover has arrived.
  Run(30.2f);
  EXPECT_FLOAT_EQ(X(m), 600);
}

TEST_F(PathMoverTest, MissingTargetsAndZeroTime) {
  game::ElementMovePathTransofrm* none = Path({}, false);
  setupTime->Raise(60);
  Run(1);
  EXPECT_FLOAT_EQ(X(none), 0);
  engine::Destroy(none->gameObject());
  game::ElementMovePathTransofrm* zero = Path({{300, 0}}, false);
  setupTime->Raise(0);  // at least a hundredth of a second
  Frames(2);
  EXPECT_FLOAT_EQ(X(zero), 300);
}

TEST_F(MoversTest, RockZoneMoverScalesTheTimedPositionByTheFill) {
  struct Case {
    const char* name;
    int zoneCount;  // -1: no zone
    int ballsInside;
    float expectX;  // after 30 of 60 s towards x = 600
  };
  // Fill is the balls inside divided by the zone's count, and it scales the timed position, which
  // is 300 after 30 of 60 s. One ball of two gives 300 * 1/2 = 150, none gives 0.
  const Case cases[] = {{"no zone counts as full", -1, 0, 300}, {"empty zone stays at start", 2, 0, 0}, {"half-full zone goes half as far", 2, 1, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Zone, rocks, mover and target are children of this object, so destroying it clears the whole
    // case.
    engine::GameObject* root = scene->CreateObject("Case");
    game::RockZoneManager* zone = nullptr;
    if (c.zoneCount >= 0) {
      engine::GameObject* z = root->CreateChild("Zone");
      zone = z->AddComponent<game::RockZoneManager>();
      zone->count = c.zoneCount;
      for (int i = 0; i < c.ballsInside; ++i) {
        engine::GameObject* b = root->CreateChild("Rock");
        b->AddComponent<game::ObjectSpawn>();
        // The entry is reported by hand, without physics. The collider sits on a child of the rock
        // while ObjectSpawn is on the rock itself, and the zone must still count it as a ball.
        zone->OnTriggerEnter2D(b->CreateChild("Part")->AddComponent<engine::CircleCollider2D>());
      }
    }
    engine::GameObject* o = root->CreateChild("Mover");
    o->SetActive(false);
    o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* m = o->AddComponent<game::ElementMoveDirection3D>();
    engine::GameObject* t = root->CreateChild("Target");
    t->transform().SetPosition({600, 0});
    m->target.Set(t);
    m->rockZoneManager.Set(zone);
    // Lets the mover run without a contact; without this setting the king's mover of the same type
    // starts paused.
    m->playOnCreate = true;
    m->levelSetupTime = setupTime;
    o->SetActive(true);
    Frames(1);
    setupTime->Raise(60);
    Run(30);
    EXPECT_NEAR(X(m), c.expectX, 2.0f);
    m->OnLevelWin();  // without isMoveBackWhenLose nothing happens
    Frames(2);
    // The tolerance is a little wider than before the win, since the mover goes on towards its
    // target during the two frames.
    EXPECT_NEAR(X(m), c.expectX, 2.5f);
    engine::Destroy(root);
    Frames(1);
  }
}

}  // namespace
}  // namespace scenetest
