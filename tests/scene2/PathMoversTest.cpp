// Path movers and trail bodies: the Catmull-Rom path ends exactly on time, the dragon's body
// keeps at most its cap of points, the snake's body keeps sharp corners.
#include <gtest/gtest.h>

#include "scene/movers/PathMovers.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

// Moves path followers and trail bodies through simulated frames, then checks where they stand and
// which points they laid down. Point makes bare objects that serve as waypoints or as a head to
// follow. The scene tests wire components by hand, start them through an event, SetUp or CallMove,
// and step time with Frames or Run before reading state. The curve itself is plain geometry, so
// its test needs no scene or fixture.
class PathMoversTest : public SceneFixture {
 protected:
  engine::GameObject* Point(engine::Vec2 at) {
    engine::GameObject* o = scene->CreateObject("Waypoint");
    o->transform().SetPosition(at);
    return o;
  }
};

TEST_F(PathMoversTest, CatmullRomPathEndsExactlyAtTheLastPointAfterTheLevelTime) {
  auto* setup = NewAsset<game::IntGameEvent>();
  auto* add = NewAsset<game::IntGameEvent>();
  engine::GameObject* o = scene->CreateObject("PathMover");
  // The object stays inactive until its points, model and events are set, so the mover first wakes
  // up fully wired.
  o->SetActive(false);
  auto* m = o->AddComponent<game::ElementMovePath>();
  for (engine::Vec2 p : {engine::Vec2{0, 0}, {300, 200}, {600, -100}, {913.5f, 47.25f}}) m->pathPoints.emplace_back(Point(p));
  engine::GameObject* model = o->CreateChild("Model");
  m->model.Set(model);
  m->rotationTime = 0.1f;
  m->levelSetupTime = setup;
  m->levelAddTime = add;
  o->SetActive(true);
  Frames(1);
  setup->Raise(60);
  Run(20);
  add->Raise(10);  // a running path is not delayed
  // 20 + 39.5 = 59.5 s of the 60, so the mover must still be under way on the last stretch.
  Run(39.5f);
  EXPECT_TRUE(m->IsRunning());
  EXPECT_GE(m->CurrentPointIndex(), 2);
  EXPECT_NE(o->transform().position().x, 913.5f);
  // Now at 60.05 s. Had the 10 added seconds counted, the path would run until 70 s and this check
  // would fail.
  Run(0.55f);
  EXPECT_FALSE(m->IsRunning());
  // EXPECT_EQ allows no tolerance: the mover has to land on the last point itself, not on a curve
  // sample close to it.
  EXPECT_EQ(o->transform().position().x, 913.5f);
  EXPECT_EQ(o->transform().position().y, 47.25f);
  EXPECT_EQ(m->CurrentPointIndex(), 3);
  Run(0.2f);
  // The last segment runs from (600, -100) to (913.5, 47.25), a step of (313.5, 147.25), which is
  // about 25.2 degrees. The 0.2 s wait outlasts the 0.1 s rotationTime, so the turn is over.
  EXPECT_NEAR(model->transform().rotation(), std::atan2(147.25f, 313.5f) * 57.2958f, 0.1f) << "faces along the last segment";
}

TEST(WaypointPathShape, PassesThroughEveryWaypointAndHasNoPathBelowTwoPoints) {
  game::WaypointPath path;
  path.Build({{0, 0}, {100, 100}, {200, 0}}, game::PathKind::CatmullRom);
  // ShareAt turns a waypoint index into the share of the path that At expects, so the two must
  // agree on the same scale.
  const engine::Vec2 mid = path.At(path.ShareAt(1));
  EXPECT_NEAR(mid.x, 100, 0.01f);
  EXPECT_NEAR(mid.y, 100, 0.01f);
  EXPECT_NEAR(path.At(0).x, 0, 1e-4f);
  game::WaypointPath one;
  one.Build({{5, 5}}, game::PathKind::CatmullRom);
  EXPECT_TRUE(one.empty());
}

TEST_F(PathMoversTest, DragonBodyKeepsAtMostItsCapDroppingTheOldestFirst) {
  engine::GameObject* o = scene->CreateObject("Body");
  auto* line = o->AddComponent<game::LineRenderer>();
  auto* body = o->AddComponent<game::DragonBody>();
  engine::GameObject* head = Point({0, 0});
  body->SetUp(head);
  Frames(1);
  // 30 px a frame against a spacing of 50: a point every second frame.
  for (int i = 1; i <= 400; ++i) {
    head->transform().SetPosition({float(i) * 30, 0});
    Frames(1);
    ASSERT_LE(body->bodyPoints.size(), 100u);
  }
  EXPECT_EQ(body->bodyPoints.size(), 100u);
  // This is a copy, because the next two steps change the live list. They cover 60 px, enough for
  // one new point, so one old point drops out and before[1] becomes the front.
  const std::vector<engine::Vec2> before = body->bodyPoints;
  head->transform().SetPosition({401 * 30, 0});
  Frames(1);
  head->transform().SetPosition({402 * 30, 0});
  Frames(1);
  ASSERT_EQ(body->bodyPoints.size(), 100u);
  EXPECT_FLOAT_EQ(body->bodyPoints.back().x, 402 * 30);
  EXPECT_EQ(body->bodyPoints.front(), before[1]) << "the oldest went first";
  EXPECT_EQ(line->positionCount(), 100u);
  EXPECT_GT(body->MaterialTimeMove(), 0);
  body->ResetBody();
  EXPECT_EQ(line->positionCount(), 0u);
}

TEST_F(PathMoversTest, SnakeAddsThreeCornerCopiesOnATurnAndNoneWhileStraight) {
  engine::GameObject* o = scene->CreateObject("Snake");
  auto* snake = o->AddComponent<game::Snake>();
  engine::GameObject* head = o->CreateChild("Head");
  auto* line = o->CreateChild("Body")->AddComponent<game::LineRenderer>();
  snake->head.Set(head);
  snake->body.Set(line);
  snake->speedMove = 200;
  snake->distanceCreateNextPosBody = 50;
  snake->listTargetMove.emplace_back(Point({400, 0}));
  snake->listTargetMove.emplace_back(Point({400, 400}));
  snake->CallMove();
  // 1.9 s at 200 px/s is 380 px, 20 short of the corner at x = 400.
  Run(1.9f);  // straight along x
  auto copiesOf = [](const std::vector<engine::Vec2>& p) {
    int runs = 0;
    // Runs at the start (the body seeded on the head) do not count.
    for (size_t i = 3; i < p.size(); ++i) runs += p[i].x > 10 && p[i] == p[i - 1] && p[i] == p[i - 2] && p[i] == p[i - 3];
    return runs;
  };
  EXPECT_EQ(copiesOf(line->positions), 0) << "no copies while straight";
  Run(1.0f);  // past the corner, now along y
  EXPECT_GE(copiesOf(line->positions), 1) << "a sharp corner at the turn";
  // 4.4 s in total would cover 880 px, more than the 800 px route.
  Run(1.5f);
  EXPECT_FALSE(snake->IsMoving()) << "stops after the last target";
  EXPECT_FLOAT_EQ(head->transform().position().y, 400);
}

}  // namespace
}  // namespace scenetest
